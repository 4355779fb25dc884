/*
 * Builds a rate table as one tall picture in a vertical scroll view and lays its text labels on
 * the picture as children, so they scroll with it. In init the picture comes first: fillTable
 * needs tablePicture as a parent and whatpopupFunction needs tableHeight. The touch handlers share
 * pressed, which a press on the close rectangle sets and a release reads. A release inside that
 * rectangle removes the popup, and so does the back key when the guard accepts it.
 */
#include "shop/GachaPersentPopup.h"

#include <string>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/extension/ScrollView.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/GachaCover.h"
#include "shop/ShopLabel.h"
#include "ui/BackKeyGuard.h"

namespace {

constexpr float kViewWidth = 826.f;
constexpr float kViewHeight = 418.f;
// Six stars times five rows; rowY and the star titles in fillTable both count on blocks of five.
constexpr int kRows = 30;
constexpr int kStars = 6;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }

// One section of the table: its header row, its thirty item rows and its six star titles.
struct Section {
    // Numbers that end the text keys: 1410 gives "globalstr1410". One entry for each x in
    // kHeaderX.
    int headers[4];
    const char* rowFamily;
    // Added to the row index to end the key, so the second section runs from itemname106 to
    // itemname135.
    int firstRow;
    // In the picture's space, with the rows running down from it. The first section goes from its
    // header at 1526 to its last row at 801, which clears the second header at 740.
    float headerY;
};
const Section kSections[] = {
    {{1410, 1415, 1411, 1412}, "stageDropItem", 1, 1526.f},
    {{1410, 1216, 1411, 1412}, "itemname", 106, 740.f},
};
const float kHeaderX[] = {40.f, 321.f, 626.f, 748.f};

engine::Label* systemLabel(engine::Node* parent, const std::string& text, float size, float x, float y) {
    engine::Label* label = engine::Label::createWithSystemFont(text, ShopLabel::font(), size);
    ShopLabel::place(parent, label, x, y, 3);
    return label;
}

}  // namespace

GachaPersentPopup::~GachaPersentPopup() = default;

bool GachaPersentPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GachaPersentPopup");
    GachaCover::add(this, 150);
    panel = engine::Sprite::create("Popup/gachapersentpopup.png");
    ShopLabel::place(this, panel, 210.f, 110.f, 1, 0.f, 0.f);

    container = engine::Layer::create();
    scrollView = engine::extension::ScrollView::create(engine::Size(kViewWidth, kViewHeight), container);
    scrollView->setName("ratesScroll");
    scrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scrollView->setBounceable(true);
    ShopLabel::place(this, scrollView, 226.f, 130.f, 3, 0.f, 0.f);

    title = ShopLabel::make("", 28.f);
    ShopLabel::darkEdge(title);
    ShopLabel::place(this, title, 640.f, 581.f, 3);
    closeCover = engine::Sprite::create("ButtonCover/xcover.png");
    closeCover->setVisible(false);
    addChild(closeCover, 100);

    tablePicture = engine::Sprite::create("Popup/gachapersent.png");
    tablePicture->setName("ratesTable");
    tableHeight = tablePicture->getContentSize().height;
    ShopLabel::place(container, tablePicture, 10.f, tableHeight + 10.f, 5, 0.f, 1.f);
    fillTable();
    whatpopupFunction();

    LayerListeners::keys(this);
    auto* touches = engine::EventListenerTouchOneByOne::create();
    // Touches are passed on, so a drag over the table can still scroll it although onTouchBegan
    // claims each touch.
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, container);
    schedule(&GachaPersentPopup::scheduleFunction);
    return true;
}

void GachaPersentPopup::fillTable() {
    GameManager* manager = GameManager::getInstance();
    for (const Section& section : kSections) {
        for (int h = 0; h < 4; ++h) {
            engine::Label* header = systemLabel(tablePicture, ShopLabel::text("globalstr" + std::to_string(section.headers[h])),
                                                18.f, kHeaderX[h], section.headerY);
            if (h == 3) {
                // The last header is re-made in the language's TrueType font to fit its column.
                ShopLabel::fit(header, header->getString(), 18.f, 110.f);
            }
            header->enableOutline(engine::Color4B(0, 0, 0, 110), 1);
        }
        const float top = section.headerY - 28.f;
        for (int j = 0; j < kRows; ++j) {
            const std::string key = section.rowFamily + std::to_string(section.firstRow + j);
            systemLabel(tablePicture, manager->getLanguageString(key), 15.f, 321.f, rowY(top, j));
        }
        // Each title stands on the middle row of its block: 121 is five rows of 23 plus the gap of
        // 6, and 46 is two rows down. Star 2 lands at top - 167, the same y as row 7.
        for (int star = 1; star <= kStars; ++star) {
            const std::string text = TextFormat::fill(manager->getLanguageString("globalstr1267"), {star});
            systemLabel(tablePicture, text, 16.f, 41.f, top - 46.f - 121.f * static_cast<float>(star - 1));
        }
    }
}

void GachaPersentPopup::whatpopupFunction() {
    ShopLabel::fit(title, ShopLabel::text("globalstr544"), 28.f, 100000.f);
    closeCover->setAnchorPoint(at(0.f, 0.f));
    closeCover->setPosition(at(1122.f, 564.f));
    // The extra 20 leaves a margin of 10 above and below the picture, which hangs by its top edge
    // from tableHeight + 10.
    container->setContentSize(engine::Size(kViewWidth, tableHeight + 20.f));
    scrollView->setContentSize(engine::Size(kViewWidth, tableHeight + 20.f));
    // The top of the table shows first, whatever its height.
    scrollView->setContentOffset(at(0.f, 398.f - tableHeight));
}

void GachaPersentPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
}

// The edges count as inside. With a window offset of 100, a touch at x 1100 is tested as 1000 and
// passes the x test.
bool GachaPersentPopup::insideClose(const engine::Touch* touch) const {
    const float x = touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = touch->getLocation().y;
    return x >= 972.f && x <= 1112.f && y >= 495.f && y <= 635.f;
}

bool GachaPersentPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (insideClose(touch)) {
        closeCover->setVisible(true);
        pressed = 1;
    }
    // Claimed even when it misses the button, so the move and end handlers follow; pressed tells
    // them where the touch began.
    return true;
}

void GachaPersentPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // Sliding off hides the cover but leaves pressed at 1, so sliding back shows it again.
    if (pressed == 1) closeCover->setVisible(insideClose(touch));
}

void GachaPersentPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    closeCover->setVisible(false);
    // Both ends of the touch must lie in the rectangle, and pressed is read before it is cleared
    // for the next touch.
    const bool close = pressed == 1 && insideClose(touch);
    pressed = 0;
    if (!close) return;
    // The sound comes before the removal, which can free the popup and its sound member with it.
    sound.normalbuttonsound();
    removeFromParent();
}

void GachaPersentPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    removeFromParent();
}
