/*
 * Shows a scrolling grid of materials that is built bit by bit over the frame ticks. init reads
 * the progress and counts and lays out the cell rectangles; makeRows, run by each tick, then makes
 * the board, the tabs and the cells in view, shows the popup, and later adds rows as they scroll
 * in. Input handlers call finishBuild first, because the covers and cells they use are null until
 * made. One set of cells serves both bags: a switch changes shownBag, reloads the data and redraws
 * the cells already made. Other screens are handed their arguments through the save data.
 */
#include "gear/BagPopup.h"

#include <cmath>
#include <cstdint>

#include "battle/StageTouchPopup.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/extension/ScrollView.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/EnhanceScene.h"
#include "gear/GearPopupKit.h"
#include "lobby/InformationPopup.h"
#include "ui/AlarmPopup.h"

namespace {

using Kit = GearPopupKit;

constexpr float kContainerWidth = 837.f;
constexpr float kContainerHeight = 1298.f;
// Scroll offset that shows the top row. The view is 579 high, so 579 - 1298 = -719 would align the
// tops; this goes one unit further.
constexpr float kTopOffset = -720.f;
constexpr int kHelpTopic = 5;
// Cells made on each frame before the bag shows: a row's five cost about a frame's budget.
constexpr int kCellsPerFrame = 2;
const engine::Color3B kPressTint(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kCaption(235, 235, 235);
const engine::Color3B kGrey(150, 150, 150);

// Bag 1, row 2, column 3 gives "Item/5/2-3.png"; bag 2 uses the folder 7.
std::string picturePath(int bag, int row, int column) {
    return std::string("Item/") + (bag == 1 ? "5/" : "7/") + std::to_string(row) + "-" + std::to_string(column) + ".png";
}

// A popup that could not be made is skipped. The others go above the tabs, which lie at z 500.
template <class Popup>
void addOn(engine::Node* parent, Popup* popup, const engine::Vec2& at) {
    if (!popup) return;
    popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
    popup->setPosition(at);
    parent->addChild(popup, 99999);
}

}  // namespace

BagPopup* BagPopup::create() { return engine::createNode<BagPopup>(); }

BagPopup::~BagPopup() = default;

int BagPopup::stageOf(int column) {
    static constexpr int stages[5] = {1, 3, 5, 7, 10};
    // The range test comes first, so a column outside 1 to 5 gives 0 and does not reach the table.
    return column >= 1 && column <= 5 ? stages[column - 1] : 0;
}

int BagPopup::openCountOf(int progress) {
    static constexpr int inChapter[10] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
    // Past the last chapter the count goes on above 35: every cell is open, and the last one is
    // no longer the last open one.
    if (progress <= 0) return 0;
    // Entry 0 stands for a finished chapter: progress 10 gives 5 + 0 = 5, so stage 10 opens the
    // fifth cell, and 11 gives 6. Progress 22 gives 10 + 1 = 11.
    return 5 * (progress / 10) + inChapter[progress % 10];
}

bool BagPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("BagPopup");
    const int offset = GameManager::getInstance()->winWidthOffset;
    boardX = offset + 211;
    boardY = 2;
    pressedButton = 0;
    // This value is the request to reread the counts, polled by scheduleFunction; an old request
    // is dropped here.
    savedata.setrealtempvalue16(0);
    savedata.settrainingxxxonoff(2);
    savedata.setnormalstrongcnt(1);
    shownBag = 1;

    container = engine::Layer::create();
    container->setContentSize(engine::Size(kContainerWidth, kContainerHeight));
    // Rectangles in the container's coordinates, where y grows upwards, so row 1 has the highest
    // y: 1298 - 184 = 1114, and row 7 ends at 10. Cells are 156 by 174 on a pitch of 165 by 184,
    // and the gaps of 9 and 10 belong to no cell. All 35 exist from the start, as rowInView needs
    // them for rows not made yet.
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            cellRects[r - 1][c - 1] =
                ScrollRect{5 + 165 * (c - 1), static_cast<int32_t>(kContainerHeight) - 184 * r, 156, 174};
        }
    }
    scrollView = engine::extension::ScrollView::create(engine::Size(kContainerWidth, 579.f), container);
    scrollView->setAnchorPoint(engine::Vec2(0.f, 0.f));
    scrollView->setPosition(engine::Vec2(static_cast<float>(boardX + 16), static_cast<float>(boardY + 14)));
    scrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scrollView->setBounceable(true);
    scrollView->setContentSize(engine::Size(kContainerWidth, kContainerHeight));
    addChild(scrollView, 2);

    LayerListeners::keys(this);
    LayerListeners::follow(this, container);

    // The dim layer takes every touch that reaches it, so nothing beneath reacts.
    engine::ui::Button* dim = engine::ui::Button::create("Button/allcheckbutton.png");
    const engine::Vec2 centre = GameManager::getInstance()->getWindowCenterOffset();
    dim->setPosition(centre);
    dim->setScale(50.f);
    dim->setColor(engine::Color3B(0, 0, 0));
    dim->setOpacity(150);
    addChild(dim, 0);

    // What the bag shows is read now; its board, its tabs, then its cells, come on the frames
    // after, the popup shown on the frame after the rows in view stand. A touch or a key before
    // then makes them at once.
    hasTabs = savedata.getnowstage() >= kTabsFromStage;
    // Must be set before the ticks start, because rowInView works out from this offset which rows
    // to make.
    scrollView->setContentOffset(engine::Vec2(0.f, kTopOffset), false);
    // The open count and the item counts have to be in place before the first cell is made, since
    // makeCell fills it from them.
    bagvalueFunction();
    servervalueFunction();
    // No cell stands yet, so this pass finds nothing to fill.
    valueFunction();
    touchRect = ScrollRect{-1, -1, 1, 1};
    // Hidden, but the tick still runs; makeRows turns the popup visible once the rows in view are
    // done.
    setVisible(false);
    schedule(&BagPopup::scheduleFunction);
    return true;
}

// The board, its covers and title.
void BagPopup::makeBoard() {
    const int offset = GameManager::getInstance()->winWidthOffset;
    const std::string font = Kit::font();
    engine::Sprite* board = Kit::picture("Popup/bagpopup.png");
    board->setPosition(engine::Vec2(static_cast<float>(boardX), static_cast<float>(boardY)));
    addChild(board, 1);
    // Has no texture of its own: onTouchBegan gives it the close or the help picture and places
    // it.
    buttonCover = engine::Sprite::create();
    buttonCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    buttonCover->setVisible(false);
    addChild(buttonCover, 100);
    cellCover = Kit::picture("ButtonCover/gearframecover.png");
    cellCover->setVisible(false);
    // A child of the container, so it scrolls with the cell it covers.
    container->addChild(cellCover, 100);
    engine::Label* title = engine::Label::createWithTTF(Kit::text("globalstr1203"), font, 28.f);
    title->enableOutline(engine::Color4B::BLACK, 1);
    title->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    title->setPosition(engine::Vec2(static_cast<float>(offset + 640), static_cast<float>(boardY + 619)));
    addChild(title, 2);
}

// From stage 22 the tabs `from` to `to` (exclusive); with the last, they are coloured for the bag
// shown.
void BagPopup::makeTabs(int from, int to) {
    const std::string bag1 = Kit::text("globalstr1128");
    const std::string bag2 = Kit::text("globalstr1125");
    const std::string compose = Kit::text("globalstr1131");
    const std::string captions[4] = {bag1, bag2, bag1 + " " + compose, bag2 + " " + compose};
    for (int k = from; k < to; ++k) {
        engine::ui::Button* tab = engine::ui::Button::create("Button/buttonskill.png", "Button/buttonskill.png");
        tab->setPressedActionEnabled(false);
        if (engine::Scale9Sprite* clicked = tab->getRendererClicked()) clicked->setColor(kPressTint);
        // onClickTabBtn tells the tabs apart by this tag: 100 and 101 pick a bag, 102 and 103 open
        // the compose screen for bag 1 or 2.
        tab->setTag(100 + k);
        tab->setAnchorPoint(engine::Vec2(0.f, 0.f));
        tab->setPosition(engine::Vec2(0.f, static_cast<float>(493 - 62 * k)));
        tab->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClickTabBtn(sender, type); });
        addChild(tab, 500);
        tabs[k] = tab;
        engine::Label* caption = Kit::fitted(captions[k], 22.f, 130.f);
        caption->setTextColor(engine::Color4B(kCaption));
        caption->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
        caption->setPosition(engine::Vec2(65.f, 26.f));
        tab->addChild(caption, 1);
        tabCaptions[k] = caption;
    }
    // Colouring waits for the last tab; the popup is still hidden until then.
    if (to == 4) colourTabs();
}

// For a change made while the popup is open: rereads the counts and refills the cells. openCount
// and the scroll position stay as they are.
void BagPopup::refresh() {
    finishBuild();
    servervalueFunction();
    valueFunction();
}

// Redraws for the bag now in shownBag, which the caller must set first. Rows not made yet need
// nothing here, since makeCell takes its picture from shownBag when their turn comes.
void BagPopup::sunhubuttonFunction() {
    for (int r = 1; r <= rowsMade; ++r) {
        for (int c = 1; c <= kColumns; ++c) showPicture(r, c);
    }
    for (int c = 1; c <= cellsMade; ++c) showPicture(rowsMade + 1, c);
    colourTabs();
    scrollView->setContentOffset(engine::Vec2(0.f, kTopOffset), false);
    bagvalueFunction();
    servervalueFunction();
    valueFunction();
}

void BagPopup::colourTabs() {
    for (int k = 0; k < 4; ++k) {
        // Tabs are missing below stage 22 and while they are still being made.
        if (!tabs[k]) continue;
        // shownBag is 1 or 2, so only tab 0 or 1 can match; the two compose tabs stay grey.
        const bool shown = k == shownBag - 1;
        GameManager::getInstance()->FindChildNodeSetColor(tabs[k], shown ? kWhite : kGrey);
        tabCaptions[k]->setColor(shown ? kCaption : kGrey);
    }
}

// Each bag has its own progress value. This runs in init and on a bag switch, not on a refresh.
void BagPopup::bagvalueFunction() {
    openCount = openCountOf(shownBag == 1 ? savedata.getnowstage() : savedata.getnowstage_2());
}

void BagPopup::servervalueFunction() {
    for (int k = 0; k < 35; ++k) itemCounts[k] = shownBag == 1 ? savedata.getbagvalue(k) : savedata.getbagvalue_2(k);
}

// Touches only cells that exist. The others take the current counts when makeCell builds them.
void BagPopup::valueFunction() {
    for (int r = 1; r <= rowsMade; ++r) {
        for (int c = 1; c <= kColumns; ++c) fillCell(r, c);
    }
    // The cells made so far of a row still being made.
    for (int c = 1; c <= cellsMade; ++c) fillCell(rowsMade + 1, c);
}

// Cells are numbered row by row from 1: row 2, column 3 is 8, with its count at index 7.
void BagPopup::fillCell(int r, int c) {
    const int n = 5 * (r - 1) + c;
    Cell& cell = cells[r - 1][c - 1];
    cell.count->setVisible(false);
    cell.backing->setVisible(false);
    cell.lock->setVisible(true);
    whatnameFunction(r, c, shownBag);
    // whatnameFunction has just set the name and the size 18; refit fits the name to a width of
    // 140 and returns the size it used.
    nameFontSize = static_cast<int>(Kit::refit(cell.name, materialName, static_cast<float>(nameFontSize), 140.f));
    // A held material uncovers its cell even when its stage is not reached. A tap goes by
    // openCount alone, so such a cell still leads to the alarm message.
    if (n <= openCount || itemCounts[n - 1] >= 1) {
        cell.backing->setVisible(true);
        cell.lock->setVisible(false);
    }
    // The width limit is so large that a count is in practice not shrunk.
    Kit::refit(cell.count, std::to_string(itemCounts[n - 1]), 18.f, 100000.f);
    cell.count->setVisible(true);
}

void BagPopup::showPicture(int r, int c) {
    engine::Sprite* picture = cells[r - 1][c - 1].picture;
    picture->setTexture(picturePath(shownBag, r, c));
    picture->setAnchorPoint(engine::Vec2(0.f, 0.f));
    picture->setPosition(engine::Vec2(0.f, 0.f));
}

// A row's cells as the bag shown draws them: frame, name, lock, number cover, count, picture.
void BagPopup::makeRow(int r) {
    for (int c = 1; c <= kColumns; ++c) makeCell(r, c);
    ++rowsMade;
}

void BagPopup::makeCell(int r, int c) {
    const std::string font = Kit::font();
    const ScrollRect& rect = cellRects[r - 1][c - 1];
    Cell& cell = cells[r - 1][c - 1];
    cell.frame = Kit::picture("Gear/gearframe.png");
    cell.frame->setPosition(engine::Vec2(static_cast<float>(rect.x), static_cast<float>(rect.y)));
    container->addChild(cell.frame, 2);
    cell.name = engine::Label::createWithTTF("", font, 18.f);
    cell.name->setPosition(engine::Vec2(77.f, 18.f));
    cell.frame->addChild(cell.name, 3);
    cell.lock = Kit::picture("ButtonCover/gearframecover.png");
    cell.frame->addChild(cell.lock, 50);
    cell.backing = Kit::picture("Gear/gearnumbercover.png");
    cell.backing->setVisible(false);
    cell.frame->addChild(cell.backing, 3);
    cell.count = engine::Label::createWithTTF("", font, 18.f);
    cell.count->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    cell.count->setPosition(engine::Vec2(147.f, 157.f));
    cell.count->setVisible(false);
    cell.frame->addChild(cell.count, 3);
    cell.picture = Kit::picture(picturePath(shownBag, r, c));
    cell.frame->addChild(cell.picture, 1);
    // Comes last, since it writes to the name, lock, backing and count made above.
    fillCell(r, c);
}

// The offset is negative when scrolled up, so its opposite is the lowest visible y. At -720 the
// view spans 720 to 1299: row 4 (562 to 736) still shows a strip and counts, row 5 (378 to 552)
// does not.
bool BagPopup::rowInView(int r) const {
    const float low = -scrollView->getContentOffset().y;
    const float high = low + scrollView->getViewSize().height;
    const auto y = static_cast<float>(cellRects[r - 1][0].y);
    return y < high && y + static_cast<float>(cellRects[r - 1][0].height) > low;
}

// Before it shows: the board on the first frame, the tabs on the next two, then a few cells a
// frame, the popup hidden until the frame after the rows in view stand. Afterwards a row is made
// when it comes into view (with those above it), before it is drawn: rows never seen cost
// nothing.
void BagPopup::makeRows() {
    // All rows stand and the popup is visible, so the remaining ticks cost nothing here.
    if (rowsMade == kRows && shown) return;
    if (!shown) {
        if (!boardMade) {
            boardMade = true;
            makeBoard();
            return;
        }
        if (hasTabs && !tabs[0]) {
            makeTabs(0, 2);
            return;
        }
        if (hasTabs && !tabs[3]) {
            makeTabs(2, 4);
            return;
        }
        // The frame that first draws the whole bag makes nothing.
        if (rowsInViewMade) {
            shown = true;
            setVisible(true);
            return;
        }
        // At the opening offset four rows are in view: 20 cells, two a tick, take 10 ticks. With
        // the board, two ticks of tabs and the showing tick, the popup appears on tick 14, or on
        // tick 12 without tabs.
        for (int made = 0; made < kCellsPerFrame && !rowsInViewMade; ++made) {
            makeCell(rowsMade + 1, ++cellsMade);
            if (cellsMade < kColumns) continue;
            cellsMade = 0;
            ++rowsMade;
            // Rows are made from the top down, so the first one out of view ends the work. The
            // test for the last row comes first, as rowInView has no rectangle for row 8.
            rowsInViewMade = rowsMade == kRows || !rowInView(rowsMade + 1);
        }
        return;
    }
    // Looks for the lowest row in view and makes all down to it. A quick scroll from row 4 to row
    // 7 makes 5, 6 and 7 in one tick, which keeps rowsMade free of gaps.
    int deepest = rowsMade;
    for (int r = rowsMade + 1; r <= kRows; ++r) {
        if (rowInView(r)) deepest = r;
    }
    while (rowsMade < deepest) makeRow(rowsMade + 1);
}

// Runs the remaining build steps in one go. Each call of makeRows completes one step, the last of
// which sets shown; once it is set this does nothing.
void BagPopup::finishBuild() {
    while (!shown) makeRows();
}

void BagPopup::whatnameFunction(int row, int column, int bag) {
    nameFontSize = 18;
    // Numbers run from 1 to 70: bag 1 starts at 5 + 1 + 35 - 40 = 1 and ends at 35, bag 2 starts
    // at 5 + 1 + 70 - 40 = 36.
    materialName = GameManager::getInstance()->getLanguageString("material" + std::to_string(5 * row + column + 35 * bag - 40));
}

void BagPopup::onClickTabBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    finishBuild();
    auto* tab = dynamic_cast<engine::ui::Button*>(sender);
    if (!tab) return;
    GameManager* manager = GameManager::getInstance();
    const int tag = tab->getTag();
    using Type = engine::ui::Widget::TouchEventType;
    if (type == Type::BEGAN) {
        if (tag == 100 || tag == 101) manager->FindChildNodeSetColor(tab, kPressTint);
        return;
    }
    if (type == Type::MOVED) {
        if (!manager->containsPointWorld(tab, tab->getTouchMovePosition(), 0)) manager->FindChildNodeSetColor(tab, kWhite);
        return;
    }
    if (type != Type::ENDED) return;
    sound.normalbuttonsound();
    if (tag == 100 && shownBag == 2) {
        shownBag = 1;
        savedata.setnormalstrongcnt(1);
        sunhubuttonFunction();
    } else if (tag == 101 && shownBag == 1) {
        shownBag = 2;
        savedata.setnormalstrongcnt(2);
        sunhubuttonFunction();
    } else if (tag == 102 || tag == 103) {
        // Set before the scene is created, so that it can find there which bag to compose from.
        // The popup stays open beneath it.
        savedata.setenhancestartouchcnt(1);
        savedata.setgeardeptouchcnt(tag == 102 ? 100 : 101);
        if (EnhanceScene* scene = EnhanceScene::createScene()) engine::Director::getInstance()->pushScene(scene);
    } else {
        // The tab of the bag shown: only its press tint goes.
        colourTabs();
    }
}

// Wider than the cover picture, which starts at 813, 604 from the board's corner, so a near miss
// still counts.
bool BagPopup::inClose(float x, float y) const {
    return x >= static_cast<float>(boardX + 773) && x <= static_cast<float>(boardX + 923) &&
           y >= static_cast<float>(boardY + 595) && y <= static_cast<float>(boardY + 720);
}

bool BagPopup::inHelp(float x, float y) const {
    return x >= static_cast<float>(boardX - 60) && x <= static_cast<float>(boardX + 77) &&
           y >= static_cast<float>(boardY + 578) && y <= static_cast<float>(boardY + 720);
}

bool BagPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    finishBuild();
    const float x = touch->getLocation().x;
    const float y = touch->getLocation().y;
    const float o = static_cast<float>(GameManager::getInstance()->winWidthOffset);
    // Limits cell presses to the visible part of the grid; cells scrolled out above or below
    // cannot be hit.
    if (x - o >= 211.f && x - o <= 1066.f && y >= 21.f && y <= 595.f) {
        touchStart = engine::Vec2(x, y);
        // Turns the touch into container coordinates. At offset -720, a touch 450 right of the
        // side offset at y 300 becomes 216, 1004, which lies in row 2, column 2 (x 170 to 326, y
        // 930 to 1104).
        touchRect = ScrollRect{static_cast<int32_t>(x - 234.f - o),
                               static_cast<int32_t>(y - scrollView->getContentOffset().y - 16.f), 1, 1};
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kColumns; ++c) {
                const ScrollRect& rect = cellRects[r - 1][c - 1];
                if (!collision(rect, touchRect)) continue;
                touchedRow = r;
                touchedColumn = c;
                cellCover->setPosition(engine::Vec2(static_cast<float>(rect.x), static_cast<float>(rect.y)));
                cellCover->setVisible(true);
            }
        }
    }
    if (inClose(x, y)) {
        buttonCover->setTexture("ButtonCover/xcover.png");
        buttonCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        buttonCover->setPosition(engine::Vec2(static_cast<float>(boardX + 813), static_cast<float>(boardY + 604)));
        buttonCover->setVisible(true);
        pressedButton = 1;
    }
    if (inHelp(x, y)) {
        buttonCover->setTexture("ButtonCover/mulumcover.png");
        buttonCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        buttonCover->setPosition(engine::Vec2(static_cast<float>(boardX + 14), static_cast<float>(boardY + 598)));
        buttonCover->setVisible(true);
        pressedButton = 2;
    }
    return true;
}

void BagPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    finishBuild();
    const engine::Vec2 at = touch->getLocation();
    // A move of more than 25 in either direction is a scroll, so the cell is let go and the
    // release opens nothing. Exactly 25 is still a tap.
    if (touchedRow != 0 &&
        (std::fabs(at.x - touchStart.x) > kDragLimit || std::fabs(at.y - touchStart.y) > kDragLimit)) {
        cellCover->setVisible(false);
        touchedRow = 0;
        touchedColumn = 0;
    }
    // pressedButton survives leaving the area, so the cover returns with the finger; onTouchEnded
    // checks the place once more.
    if (pressedButton == 1) buttonCover->setVisible(inClose(at.x, at.y));
    if (pressedButton == 2) buttonCover->setVisible(inHelp(at.x, at.y));
}

void BagPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    finishBuild();
    buttonCover->setVisible(false);
    cellCover->setVisible(false);
    const engine::Vec2 at = touch->getLocation();
    if (touchedRow != 0 && touchedColumn != 0) {
        const int n = 5 * (touchedRow - 1) + touchedColumn;
        if (n <= openCount) {
            sound.normalbuttonsound();
            // Chapter and stage for the popup created below: row 2, column 4 gives 2 and 7.
            savedata.setrealtempvalue8(touchedRow);
            savedata.setrealtempvalue9(stageOf(touchedColumn));
            if (n == openCount) Kit::dismissMessages();
            addOn(this, StageTouchPopup::create(), engine::Vec2(0.f, 0.f));
        } else {
            // The stage just before the one that opens each column. Column 1 needs stage 10 of the
            // chapter before: row 3, column 1 names 2 and 10, while row 2, column 3 names 2 and 4.
            static constexpr int before[5] = {10, 2, 4, 6, 9};
            savedata.setrealtempvalue8(touchedColumn == 1 ? touchedRow - 1 : touchedRow);
            savedata.setrealtempvalue9(before[touchedColumn - 1]);
            savedata.setalarmcnt(17);
            addOn(this, AlarmPopup::create(), engine::Vec2(0.f, 0.f));
        }
    }
    if (pressedButton == 1 && inClose(at.x, at.y)) {
        sound.normalbuttonsound();
        Kit::dismissMessages();
        // Reset before close, which may destroy this popup; after it the method returns without
        // touching a member.
        touchedRow = touchedColumn = pressedButton = 0;
        close();
        return;
    }
    if (pressedButton == 2 && inHelp(at.x, at.y)) {
        sound.normalbuttonsound();
        savedata.setwhatpopupcnt(kHelpTopic);
        InformationPopup::openOn(this, kHelpTopic);
    }
    touchedRow = 0;
    touchedColumn = 0;
    pressedButton = 0;
}

void BagPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    finishBuild();
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    Kit::dismissMessages();
    // Written before close for the same reason: the popup may be gone afterwards.
    savedata.setbackbuttoncnt(3);
    close();
}

void BagPopup::close() { removeFromParent(); }

void BagPopup::scheduleFunction(float) {
    makeRows();
    // Takes one off each tick, so a 3 left by a back press holds off the next one for three ticks.
    if (savedata.getbackbuttoncnt() >= 1) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
    // A request to reread the counts, cleared once served. It may come during the build too; then
    // only the cells made so far are refilled.
    if (savedata.getrealtempvalue16() != 0) {
        servervalueFunction();
        valueFunction();
        savedata.setrealtempvalue16(0);
    }
}
