// The all-contents ranking popup: tabs, the list redrawn per tab, row touches and the replies.
#include "pvp/AllRankingPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "core/TextFormat.h"
#include "lobby/InformationPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "pvp/ListPopupChores.h"
#include "pvp/RankingCell.h"
#include "pvp/RankingKind.h"
#include "pvp/RankingSheetFetch.h"
#include "ui/AlarmKind.h"
#include "ui/LabelTTFScroll.h"
#include "ui/RQTableView.h"

namespace {

using engine::Color3B;
using engine::Vec2;

constexpr int kAccepted = 1;
constexpr int kCloseEnough = 25;
constexpr int kTowerCaption = 7;
constexpr int kClose = 1;
constexpr int kHelp = 77;
const Color3B kRankBlue(169, 196, 239);

GameManager* gm() { return GameManager::getInstance(); }
std::string text(const char* key) { return key ? gm()->getLanguageString(key) : std::string(); }
std::string font() { return gm()->getLanguageString3(); }

}  // namespace

const RankingTab AllRankingPopup::kLocalTabTable[kLocalTabs] = {
    {"globalstr169", 7, 1, 6}, {"globalstr168", 6, 2, 5}, {"globalstr165", 3, 3, 4}, {"globalstr163", 1, 4, 3},
    {"globalstr164", 2, 5, 2}, {"globalstr167", 5, 6, 1}, {"globalstr166", 4, 7, 0}, {"globalstr1738", 8, 9, 7},
};
const RankingTab AllRankingPopup::kWorldTabTable[kWorldTabs] = {
    {"globalstr169", 7, 0, 6}, {"globalstr163", 1, 0, 2}, {"globalstr164", 2, 0, 3},
    {"globalstr1993", 3, 0, 4}, {"globalstr2063", 4, 0, 5},
};

AllRankingPopup* AllRankingPopup::create() { return engine::createNode<AllRankingPopup>(); }

AllRankingPopup::AllRankingPopup() = default;

AllRankingPopup::~AllRankingPopup() = default;

bool AllRankingPopup::worldMode() { return gm()->lobbyMode == 1 || gm()->lobbyMode == 3; }

bool AllRankingPopup::init() {
    if (!engine::Layer::init()) return false;
    // The ticks run in the order their nodes first asked: the list's, the runner's, the popup's.
    // On the frame a reply comes in, the list sees the reply the popup is about to take.
    list.makeLayer(worldMode() ? 6550 : 6509);
    list.holdDrawing();
    list.setOwnReplies({130, 38, 132, 5});
    // One row a frame out of view: the town beneath is drawn on every one of them.
    list.setRowsPerFrame(1);
    pressedButton = 0;
    originY = 2;
    captionIndex = 6;
    originX = gm()->winWidthOffset + 352;
    saveData.setsendrankcnt(1);
    saveData.setwhatrankcnt(7);
    LayerListeners::keys(this);
    // The list's layer stays in the (empty) scroll view, which holds it, until its rows are made.
    scrollView = engine::extension::ScrollView::create(engine::Size(755.f, 579.f), list.listLayer);
    scrollView->setAnchorPoint(Vec2(0.f, 0.f));
    scrollView->setPosition(Vec2(static_cast<float>(originX + 16), static_cast<float>(originY + 14)));
    scrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scrollView->setBounceable(true);
    scrollView->setContentSize(engine::Size(RankingListView::kWidth, RankingListView::kHeight));
    scrollView->setContentOffset(Vec2(0.f, RankingListView::kTopOffset), false);
    addChild(scrollView, 2);

    // Nothing is pending: the runner leaves on its first frame, with the back key free again.
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) {
        runner->setAnchorPoint(Vec2(0.f, 0.f));
        runner->setPosition(Vec2(0.f, 0.f));
        addChild(runner, 99999);
    }
    // A part a frame after it opens, hidden until the last: the dimmer, backdrop and title, the
    // list's first row, its fills in two parts, the first row drawn, the tabs,
    // then the other rows in view one at a time; the frame that shows it whole only draws it.
    // The opener's frame keeps what the ticks' order rests on: the list's layer and the runner.
    build.begin(this, {1});
    schedule(&AllRankingPopup::scheduleFunction);
    build.add(this, [this] { makeFrame(); });
    build.add(this, [this] { makeFirstRow(); });
    build.add(this, [this] { fillListHead(); });
    build.add(this, [this] { fillListValues(); });
    build.add(this, [this] { list.drawHeld(1); });
    // A tab costs about a tenth of a frame: three or two a part.
    build.add(this, [this] { makeTabCells(0, 2); });
    build.add(this, [this] { makeTabCells(3, 5); });
    build.add(this, [this] { makeTabCells(6, kLocalTabs - 1); });
    build.add(this, [this] { makeTabs(); });
    build.add(this, [this] { drawRowsInView(); });
    return true;
}

void AllRankingPopup::makeFrame() {
    gm()->blackSpriteCreate(this, 150);
    const bool world = worldMode();
    background = engine::Sprite::create("Popup/allrankpopup2.png");
    background->setAnchorPoint(Vec2(0.f, 0.f));
    background->setPosition(Vec2(static_cast<float>(originX - 210), static_cast<float>(originY)));
    addChild(background, 1);
    pressCover = engine::Sprite::create();
    pressCover->setAnchorPoint(Vec2(0.f, 0.f));
    pressCover->setVisible(false);
    addChild(pressCover, 100);
    titleLabel = engine::Label::createWithTTF(text(world ? "globalstr1971" : "globalstr157"), font(), 28.f);
    ListPopupChores::outlineAndShadow(titleLabel);
    titleLabel->setPosition(Vec2(static_cast<float>(gm()->winWidthOffset + 640), static_cast<float>(originY + 619)));
    addChild(titleLabel, 3);
}

void AllRankingPopup::makeFirstRow() {
    const bool world = worldMode();
    list.buildFirstRow();
    LayerListeners::follow(this, list.listLayer);

    countScroll = LabelTTFScroll::create("", font().c_str(), 22.f, 720.f, kRankBlue, true, true);
    countScroll->setPosition(Vec2(378.f, 146.f));
    countScroll->setVisible(!world);
    list.rowFrames[0]->addChild(countScroll, 3);
}

void AllRankingPopup::makeTabs() {
    // The table learns its cells only once it is set up: each step before the last would make
    // all eight tabs again.
    tabTable = RQTableView::create(nullptr, engine::Size(200.f, background->getContentSize().height - 74.f));
    tabTable->setDelegate(this);
    tabTable->setDirection(RQScrollView::Direction::VERTICAL);
    tabTable->setAnchorPoint(Vec2(0.f, 0.f));
    tabTable->setVerticalFillOrder(RQTableView::VerticalFillOrder::TOP_DOWN);
    tabTable->setPosition(Vec2(20.f, 20.f));
    background->addChild(tabTable, 2);
    tabTable->setDataSource(this);
    tabTable->reloadData();
    tabsAhead.clear();
}

void AllRankingPopup::makeTabCells(int first, int last) {
    const int count = static_cast<int>(numberOfCellsInTableView(nullptr));
    tabsAhead.resize(static_cast<std::size_t>(count));
    for (int tab = first; tab <= last && tab < count; ++tab) {
        tabsAhead[static_cast<std::size_t>(tab)] = makeTabCell(RankingCell::create(), tab);
    }
}

void AllRankingPopup::drawRowsInView() {
    if (!list.drawHeld(kRowsDrawnHidden)) {
        build.add(this, [this] { drawRowsInView(); });
    } else {
        // The frame that shows the popup draws all of it: nothing more is made on it.
        build.add(this, [] {});
    }
}

// ----- the tab table ----------------------------------------------------------------------------

engine::Size AllRankingPopup::cellSizeForTable(RQTableView*) { return engine::Size(186.f, 80.f); }

int64_t AllRankingPopup::numberOfCellsInTableView(RQTableView*) { return worldMode() ? kWorldTabs : kLocalTabs; }

RQTableViewCell* AllRankingPopup::tableCellAtIndex(RQTableView* table, int64_t index) {
    RankingCell* cell = dynamic_cast<RankingCell*>(table->dequeueCell());
    if (cell) {
        cell->removeAllChildrenWithCleanup(true);
    } else if (index >= 0 && index < static_cast<int64_t>(tabsAhead.size()) &&
               tabsAhead[static_cast<std::size_t>(index)]) {
        // Made ahead as this call would make it; it lives to the end of the frame, by when the
        // table holds it.
        engine::RefPtr<RankingCell>& ahead = tabsAhead[static_cast<std::size_t>(index)];
        cell = ahead.get();
        cell->retain();
        cell->autorelease();
        ahead = nullptr;
        return cell;
    } else {
        cell = RankingCell::create();
    }
    return makeTabCell(cell, index);
}

RankingCell* AllRankingPopup::makeTabCell(RankingCell* cell, int64_t index) {
    const bool world = worldMode();
    const int count = world ? kWorldTabs : kLocalTabs;
    const int tab = index >= 0 && index < count ? static_cast<int>(index) : 0;
    const RankingTab& row = world ? kWorldTabTable[tab] : kLocalTabTable[tab];
    cell->initWithCellSize(tableCellSizeForIndex(nullptr, index), tab, row.nameKey,
                           [this](engine::Ref* sender) { onClickConfirm(sender); });
    return cell;
}

void AllRankingPopup::onClickConfirm(engine::Ref* sender) {
    const auto* item = dynamic_cast<engine::Node*>(sender);
    const bool world = worldMode();
    const int count = world ? kWorldTabs : kLocalTabs;
    const int tab = item ? item->getTag() : -1;
    sound.normalbuttonsound();
    if (tab < 0 || tab >= count) return;
    const RankingTab& row = world ? kWorldTabTable[tab] : kLocalTabTable[tab];
    finishListTaking();
    saveData.setwhatrankcnt(row.kind);
    if (!world) saveData.setsendrankcnt(row.rankCode);
    captionIndex = row.captionIndex;
    ListPopupChores::startRequest(this, world ? 132 : 38);
}

// ----- the list ---------------------------------------------------------------------------------

void AllRankingPopup::serverFunction() { rows.load(worldMode(), saveData.getwhatrankcnt()); }

void AllRankingPopup::whatnameFunction() {
    const RankingKindRow& row = RankingKind::of(saveData.getwhatrankcnt());
    contentName = text(worldMode() && row.allWorldName ? row.allWorldName : row.allName);
    if (row.allNameSecond) contentName += " " + text(row.allNameSecond);
}

void AllRankingPopup::depFunction() {
    fillList();
    list.drawHeld();
}

void AllRankingPopup::fillList() {
    fillListHead();
    fillListValues();
}

void AllRankingPopup::fillListHead() {
    readListRows();
    drawListHead();
}

void AllRankingPopup::readListRows() {
    serverFunction();
    whatnameFunction();
    // The rows in view are drawn once, at the offset the list opens at, with all the fills.
    list.holdDrawing();
}

void AllRankingPopup::drawListHead() {
    const bool world = worldMode();
    const engine::Color4B black(0, 0, 0, 255);
    if (captionIndex == kTowerCaption) {
        countScroll->initLabel(text("globalstr1738") + " " + text("globalstr1750"), font(), 28.f,
                               Color3B(255, 255, 255), black, 1, black);
    } else {
        countScroll->initLabel(
            TextFormat::fill(text("globalstr162"), {contentName, ListPopupChores::separated(rows.participantCount)}),
            font(), 22.f, kRankBlue, black, 1, black);
    }
    countScroll->setPosition(Vec2(378.f, 146.f));
    const RankingKindRow& row = RankingKind::of(saveData.getwhatrankcnt());
    list.fillCaptions(world ? row.allWorldCaption : row.allCaption);
    list.fillServers(rows, world);
    scrollView->setContentOffset(Vec2(0.f, RankingListView::kTopOffset), false);
}

void AllRankingPopup::fillListValues() {
    valueFunction();
    shownKind = saveData.getwhatrankcnt();
    shownRankCode = saveData.getsendrankcnt();
    shownCaptionIndex = captionIndex;
}

void AllRankingPopup::takeListPart() {
    if (listPartsLeft == 2) {
        drawListHead();
        fillListValues();
        listPartsLeft = 1;
    } else if (list.drawHeld(kRowsDrawnShown)) {
        listPartsLeft = 0;
    }
}

void AllRankingPopup::finishListTaking() {
    if (listPartsLeft == 2) {
        drawListHead();
        fillListValues();
    }
    if (listPartsLeft > 0) list.drawHeld();
    listPartsLeft = 0;
}

void AllRankingPopup::valueFunction() {
    const bool world = worldMode();
    const RankingKindRow& row = RankingKind::of(saveData.getwhatrankcnt());
    list.fillRows(rows);
    list.fillRecords(rows, world ? row.allWorldRecord : row.allRecord);
    list.fillOwnRank(rows.ownRank, world);
}

// ----- touches ----------------------------------------------------------------------------------

bool AllRankingPopup::inList(float x, float y) const {
    return x >= originX + 16 && x <= originX + 771 && y >= originY + 14 && y <= originY + 593;
}
bool AllRankingPopup::inClose(float x, float y) const {
    return x >= originX + 712 && x <= originX + 852 && y >= originY + 593 && y <= originY + 720;
}
bool AllRankingPopup::inHelp(float x, float y) const {
    return x >= originX - 250 && x <= originX - 130 && y >= originY + 593 && y <= originY + 720;
}

bool AllRankingPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A row, a tab or a scroll acts on the whole list.
    finishListTaking();
    const Vec2 p = touch->getLocation();
    pressedButton = 0;
    touchedRow = 0;
    if (inList(p.x, p.y)) {
        touchStartX = p.x;
        touchStartY = p.y;
        touchPoint = ScrollRect{static_cast<int32_t>(p.x - static_cast<float>(originX + 16)),
                                static_cast<int32_t>(p.y - static_cast<float>(originY + 14) -
                                                     scrollView->getContentOffset().y),
                                0, 0};
        touchedRow = list.rowAt(touchPoint);
        list.highlight(touchedRow);
    }
    auto cover = [this](const char* picture, int x, int y, int code) {
        pressCover->initWithFile(picture);
        pressCover->setAnchorPoint(Vec2(0.f, 0.f));
        pressCover->setPosition(Vec2(static_cast<float>(x), static_cast<float>(y)));
        pressCover->setVisible(true);
        pressedButton = code;
    };
    if (inClose(p.x, p.y)) cover("ButtonCover/xcover.png", originX + 743, originY + 604, kClose);
    if (inHelp(p.x, p.y)) cover("ButtonCover/mulumcover.png", originX - 196, originY + 598, kHelp);
    return true;
}

void AllRankingPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const Vec2 p = touch->getLocation();
    if (touchedRow != 0) {
        const float dx = p.x - touchStartX;
        const float dy = p.y - touchStartY;
        if (dx > kCloseEnough || dx < -kCloseEnough || dy > kCloseEnough || dy < -kCloseEnough) {
            list.hideHighlight();
            touchedRow = 0;
        }
    }
    if (pressedButton == kClose) pressCover->setVisible(inClose(p.x, p.y));
    if (pressedButton == kHelp) pressCover->setVisible(inHelp(p.x, p.y));
}

void AllRankingPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const Vec2 p = touch->getLocation();
    pressCover->setVisible(false);
    list.hideHighlight();
    if (touchedRow != 0) {
        const int row = touchedRow;
        touchedRow = 0;
        sound.normalbuttonsound();
        openSheet(row);
    }
    if (pressedButton == kHelp && inHelp(p.x, p.y)) {
        sound.normalbuttonsound();
        saveData.setwhatpopupcnt(11);
        openInformationPopup();
    }
    if (pressedButton == kClose && inClose(p.x, p.y)) {
        sound.normalbuttonsound();
        removeFromParent();
    }
}

// Locally under 5, the fight's code: the guild hub leaves that reply to the popup while it is open.
void AllRankingPopup::openSheet(int row) {
    RankingSheetFetch::send(this, rows, row, worldMode(), saveData.getwhatrankcnt(), 5);
}

void AllRankingPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || saveData.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    ListPopupChores::resetMessage();
    saveData.setbackbuttoncnt(3);
    removeFromParent();
}

// ----- the tick ---------------------------------------------------------------------------------

void AllRankingPopup::sheetAnswered(bool crossServer) { RankingSheetFetch::answered(this, crossServer); }

void AllRankingPopup::rankAnswered() {
    ServerWait::clear();
    finishListTaking();
    const int verdict = saveData.getserverreturnvalue();
    if (verdict == kAccepted) {
        // The rows are read now; the rest of the fills and the rows in view come on the frames
        // after, as depFunction would make them now.
        readListRows();
        listPartsLeft = 2;
        return;
    }
    ListPopupChores::showMessage(this, AlarmKind::ofRefusal(verdict));
    // The list on screen stays; so do the kind and code a row's fetch reads.
    saveData.setwhatrankcnt(shownKind);
    saveData.setsendrankcnt(shownRankCode);
    captionIndex = shownCaptionIndex;
}

void AllRankingPopup::scheduleFunction(float) {
    if (listPartsLeft > 0) takeListPart();
    if (ListPopupChores::answered(130)) sheetAnswered(true);
    ListPopupChores::backGuardStep();
    ListPopupChores::retryOrGiveUp(this);
    if (ListPopupChores::answered(38) || ListPopupChores::answered(132)) rankAnswered();
    if (ListPopupChores::answered(5)) sheetAnswered(false);
}

// The rankings' help page, at the x-offset: the popup's own origin is the window's left edge.
void AllRankingPopup::openInformationPopup() { InformationPopup::openOn(this, 11, false); }
