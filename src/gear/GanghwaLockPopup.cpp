/*
 * Lays the items of GanghwaLockList out as a scrolling grid and flips an item's switch when its
 * cell is tapped. Cells, touch cover and hit rectangles all live in the coordinates of the
 * scrolled content, so a touch is converted before it is compared. A press is remembered in
 * pressedrow and pressedcolumn, dropped if the finger drags, and acted on at release. Each flip
 * goes to SaveData at once, so closing has nothing left to store.
 */
#include "gear/GanghwaLockPopup.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/extension/ScrollView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "ui/BackKeyGuard.h"
#include "ui/PressCover.h"

namespace {

using Kit = GearPopupKit;
using engine::Vec2;

const engine::Color4B kBlack(0, 0, 0, 255);
constexpr int kTutorialDone = 999;

}  // namespace

GanghwaLockPopup::~GanghwaLockPopup() = default;

bool GanghwaLockPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* manager = GameManager::getInstance();
    const int offset = manager->winWidthOffset;

    engine::ui::Button* cover = engine::ui::Button::create("Popup/popupblackcover.png");
    cover->setAnchorPoint(Vec2(0.f, 0.f));
    cover->setPosition(Vec2(-300.f, 0.f));
    cover->setOpacity(150);
    cover->setScale(2.f);
    addChild(cover, -1);

    engine::Scale9Sprite* nine = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                                              engine::Rect(50.f, 50.f, 550.f, 380.f));
    nine->setContentSize(engine::Size(680.f, 665.f));
    manager->addChild_WindowCenterOffset(this, nine, 1, -offset, 0);
    panel = nine;

    // The button stands where its picture is drawn, 15 beyond the panel's right edge.
    engine::ui::Button* close = Kit::tintedButton("Button/xBtn2.png");
    close->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClickClosebtn(sender, type); });
    close->addChild(Kit::picture("Button/xBtn2.png"), 12);
    close->setName("closeButton");
    manager->addChild_LayerRightOffset(panel, close, 106, 15, 317, 1.f, 0.5f);

    const float middle = panel->getContentSize().height / 2.f;
    const float centre = panel->getContentSize().width / 2.f;
    engine::Label* title = engine::Label::createWithTTF(Kit::text("globalstr1700"), Kit::font(), 28.f);
    title->enableOutline(kBlack, 1);
    title->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    title->setPosition(Vec2(centre, middle + 299.f));
    panel->addChild(title, 6);
    engine::Label* note = engine::Label::createWithTTF(Kit::text("globalstr1702"), Kit::font(), 22.f);
    note->enableOutline(kBlack, 1);
    note->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    note->setTextColor(engine::Color4B(255, 22, 22, 255));
    note->setPosition(Vec2(centre, middle - 339.f));
    panel->addChild(note, 15);

    content = engine::Layer::create();
    scrollview = engine::extension::ScrollView::create(engine::Size(666.f, 583.f), content);
    scrollview->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scrollview->setBounceable(true);
    scrollview->setAnchorPoint(Vec2(0.f, 0.f));
    scrollview->setPosition(Vec2(0.f, 16.f));
    panel->addChild(scrollview, 170);

    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Cells are 164 apart across and 184 down, while the rectangle is 156 by 174, which
            // leaves gaps that hit nothing. Row 1, column 2 lies at x 343, y 560. The frame is
            // placed from the same numbers, so picture and hit area move together.
            cellrect[r][c] = ScrollRect{15 + 164 * c, 744 - 184 * r, 156, 174};
            engine::Sprite* frame = Kit::picture("Gear/gearframe.png");
            frame->setPosition(Vec2(static_cast<float>(cellrect[r][c].x), static_cast<float>(cellrect[r][c].y)));
            content->addChild(frame, 200);
            cellframe[r][c] = frame;
            engine::Sprite* icon = Kit::picture("Button/lockIcon.png");
            icon->setScale(1.5f);
            icon->setPosition(Vec2(55.f, 68.f));
            frame->addChild(icon, 310);
            lockicon[r][c] = icon;
        }
    }
    // One cover serves all cells and is moved to the pressed one. As a child of the content it
    // scrolls along with them, and z-order 500 puts it above the frames at 200.
    touchcover = Kit::picture("ButtonCover/gearframecover.png");
    touchcover->setVisible(false);
    content->addChild(touchcover, 500);

    // It does not swallow: the scroll view beneath drags with the same finger.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, content);
    LayerListeners::keys(this);

    // Needs the frames, the lock icons and the scroll view, so it runs after all of them are
    // built.
    geartouchFunction();
    schedule(&GanghwaLockPopup::scheduleFunction);
    return true;
}

void GanghwaLockPopup::whatnameFunction(int category, int star, int item) {
    // Reset for each item, because firstgearinFunction overwrites it with the fitted size.
    // Otherwise one long name would make all the names after it start out small.
    namefontsize = 18;
    nametext = Kit::text(GearItem::textKey(category, star, item));
    starpath = "Gear/star" + std::to_string(star) + ".png";
}

// Fills the cells row by row in list order. It adds new name, star and picture nodes on each call,
// so a second call would lay another set over the first. itemcount may exceed neither the list nor
// the number of cells.
void GanghwaLockPopup::firstgearinFunction() {
    const auto& items = GanghwaLockList::items();
    for (int n = 0; n < itemcount; ++n) {
        const int r = n / kColumns;
        const int c = n % kColumns;
        const GanghwaLockList::Item item = items[static_cast<size_t>(n)];
        whatnameFunction(item.category, GearItem::starOf(item.code), GearItem::itemOf(item.code));
        engine::Sprite* frame = cellframe[r][c];
        engine::Label* name = engine::Label::createWithTTF("", Kit::font(), 18.f);
        namefontsize = static_cast<int>(Kit::refit(name, nametext, static_cast<float>(namefontsize), 140.f));
        name->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
        name->setPosition(Vec2(77.f, 18.f));
        frame->addChild(name, 201);
        cellname[r][c] = name;
        Kit::holder(frame, Vec2(77.f, 52.f), 300)->setTexture(starpath);
        engine::Sprite* picture = Kit::holder(frame, Vec2(4.f, 170.f), 202, Vec2(0.f, 1.f));
        picture->setTexture(GearItem::imagePath(item.category, item.code));
        picture->setAnchorPoint(Vec2(0.f, 1.f));
        // The icon stands for a locked switch, and a switch that was never written counts as
        // locked.
        lockicon[r][c]->setVisible(savedata.getganghwaLockvalue(item.category, item.code) == 0);
    }
}

void GanghwaLockPopup::geartouchFunction() {
    firstgearinFunction();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            cellrect[r][c].y = 744 - 184 * r;
            cellframe[r][c]->setPositionY(static_cast<float>(cellrect[r][c].y));
            cellactive[r][c] = 1;
            cellframe[r][c]->setVisible(true);
        }
    }
    // Rounds up, so a partly filled last row counts as a row.
    const int rows = (itemcount + kColumns - 1) / kColumns;
    if (rows >= 3) {
        // For 5 rows the height is 2 * 184 + 553 = 921 and the offset 29 - 368 = -339. The
        // content's upper edge then lies at 582 in a view 583 high, so the list opens at its first
        // row.
        content->setContentSize(engine::Size(638.f, static_cast<float>((rows - 3) * 184 + 553)));
        scrollview->setContentOffset(Vec2(0.f, static_cast<float>(29 - (rows - 3) * 184)), false);
    }
    const int rest = itemcount % kColumns;
    // Switches off the cells behind the last item. With four columns and 18 items the rest is 2,
    // and the last two cells are hidden and skipped by the hit test.
    if (rest != 0 && rows >= 1) {
        for (int c = rest; c < kColumns; ++c) {
            cellactive[rows - 1][c] = 0;
            cellframe[rows - 1][c]->setVisible(false);
        }
    }
}

bool GanghwaLockPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 point = PressCover::designPoint(touch);
    // A press outside the visible list picks no cell, even if a scrolled-out cell lies at that
    // place.
    if (point.x < 298.f || point.x > 944.f || point.y < 62.f || point.y > 595.f) return true;
    touchstart = point;
    const float scrolled = scrollview->getContentOffset().y;
    // Moves the point from the screen into the content by taking off the list's corner and the
    // scroll offset. At offset -339 a press at (700, 500) becomes (402, 793), which lies in row 0,
    // column 2.
    touchrect = ScrollRect{static_cast<int32_t>(point.x - 298.f), static_cast<int32_t>(point.y - 46.f - scrolled), 1, 1};
    pressedrow = 0;
    pressedcolumn = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (cellactive[r][c] == 0 || !collision(cellrect[r][c], touchrect)) continue;
            // Stored one higher than the index, so that 0 can mean that nothing is pressed.
            pressedrow = r + 1;
            pressedcolumn = c + 1;
            touchcover->setPosition(cellframe[r][c]->getPosition());
            touchcover->setVisible(true);
        }
    }
    return true;
}

void GanghwaLockPopup::dropPress() {
    touchcover->setVisible(false);
    pressedrow = 0;
    pressedcolumn = 0;
}

void GanghwaLockPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedrow == 0) return;
    const Vec2 point = PressCover::designPoint(touch);
    // Moving past the limit on either axis means scrolling, not tapping. The press does not come
    // back if the finger returns, because a pressedrow of 0 ends this method at once.
    if (std::fabs(point.x - touchstart.x) > kDragLimit || std::fabs(point.y - touchstart.y) > kDragLimit) dropPress();
}

void GanghwaLockPopup::onTouchEnded(engine::Touch*, engine::Event*) {
    touchcover->setVisible(false);
    // Where the finger lifts is not tested, as onTouchMoved has already dropped any press that
    // strayed.
    if (pressedrow != 0) {
        const int r = pressedrow - 1;
        const int c = pressedcolumn - 1;
        const GanghwaLockList::Item item = GanghwaLockList::items()[static_cast<size_t>(r * kColumns + c)];
        engine::Sprite* icon = lockicon[r][c];
        // The icon is flipped first and the stored value taken from it, so the two agree: visible
        // stores 0, hidden stores 1.
        icon->setVisible(!icon->isVisible());
        savedata.setganghwaLockvalue(item.category, item.code, icon->isVisible() ? 0 : 1);
    }
    pressedrow = 0;
    pressedcolumn = 0;
}

void GanghwaLockPopup::onClickClosebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    if (!Kit::followTint(sender, event)) return;
    sound.normalbuttonsound();
    removeFromParent();
}

void GanghwaLockPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    // The back key does nothing before the tutorial is finished or while a full loading is
    // counted.
    if (savedata.gettutorialcnt() != kTutorialDone || savedata.getfullloadingcnt() >= 1) return;
    sound.normalbuttonsound();
    Kit::dismissMessages();
    // Holds the key for a few ticks, so the screen beneath does not take the same press.
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}

void GanghwaLockPopup::scheduleFunction(float) {
    // The back key works only at a count of 0, so the hold has to run down while this popup is
    // open.
    BackKeyGuard::countDown();
}
