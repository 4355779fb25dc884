/*
 * Reads the quests' state into rows, sorts them and shows them in a table whose cells are filled
 * through build queues. Two lists keep data and display apart: presses are judged by `shown`,
 * while the table draws `listed`, which is copied from `shown` just before a reload. A claim goes
 * out from onClickConfirm, its reply is picked up by the scheduled tick, and the table follows one
 * tick later through `tableStale`. Each way out ends in closeThis, which hands the listeners and
 * the touch layer to the shared frame code.
 */
#include "shop/newQuestPopup.h"

#include <optional>
#include <vector>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "lobby/MainCell.h"
#include "lobby/MainScene.h"
#include "net/ServerWait.h"
#include "shop/QuestListFrame.h"
#include "shop/QuestRewards.h"
#include "shop/ShopLabel.h"
#include "ui/BackKeyGuard.h"
#include "ui/RQTableView.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

namespace {

using TouchEventType = engine::ui::Widget::TouchEventType;

constexpr int kClaim = QuestRewards::kClaim;
constexpr int kServerTime = QuestListFrame::kServerTime;
constexpr int kClose = QuestListFrame::kClose;
constexpr int kHelp = QuestListFrame::kHelp;

}  // namespace

newQuestPopup::~newQuestPopup() = default;

newQuestPopup* newQuestPopup::createWhole() {
    newQuestPopup* popup = create();
    // Runs the queued steps now, so the caller can use the panel and table without waiting for
    // later frames.
    if (popup) popup->build.finish();
    return popup;
}

bool newQuestPopup::init() {
    if (!engine::Layer::init()) return false;
    // The frame and the table on the first frame after it opens, then a row a frame, then a frame
    // that only draws the whole list.
    build.begin(this, {2, 1});
    // Set before the queued makeFrame and makeTable run, as both position their nodes by it.
    x0 = GameManager::getInstance()->winWidthOffset + 280;
    savedata.setrealtempvalue17(0);
    // 0 means that no quest was chosen; onClickConfirm stores the quest plus 1, so quest 0 leaves
    // a 1.
    savedata.setquestmovecnt(0);
    QuestRewards::markSignIn();
    // Each quest's value read once, for the list and for the lines below.
    int read[kQuests];
    for (int quest = 0; quest < kQuests; ++quest) read[quest] = savedata.getquestvalue(quest);
    // Fills `shown` before the queued makeTable sizes the touch layer by it and copies it.
    settingQuestData(read);
    build.add(this, [this] { makeFrame(); });
    // Queued after makeFrame because it reads the size of the panel made there.
    build.add(this, [this] { makeTable(); });

    for (int quest = 0; quest < kQuests; ++quest) engine::log("quest2,%i", read[quest]);
    engine::log("allquestcnt: %d", kQuests);
    schedule(&newQuestPopup::scheduleFunction);
    return true;
}

void newQuestPopup::makeFrame() {
    const QuestListFrame::Built frame = QuestListFrame::build(
        this, x0, y0, buttons, [this](engine::Ref* sender, TouchEventType event) { onClickInitTimeBtn(sender, event); });
    panel = frame.panel;
    initTimeButton = frame.initTimeButton;
}

void newQuestPopup::makeTable() {
    const engine::Size panelSize = panel->getContentSize();
    touchLayer = engine::Layer::create();
    // 112 a row plus 10: all 25 quests would make it 2810 high.
    touchLayer->setContentSize(engine::Size(699.f, static_cast<float>(shown.size()) * 112.f + 10.f));
    addChild(touchLayer, 1);

    // The rows are made once, by the reload, in the fill order set before it.
    auto* view = RQTableView::create(nullptr, engine::Size(panelSize.width, panelSize.height - 80.f));
    view->setDelegate(this);
    view->setDirection(RQScrollView::Direction::VERTICAL);
    view->setAnchorPoint(engine::Vec2(0.f, 0.f));
    view->setVerticalFillOrder(RQTableView::VerticalFillOrder::TOP_DOWN);
    view->setPosition(engine::Vec2(static_cast<float>(x0), static_cast<float>(y0 + 20)));
    addChild(view, 2);
    view->setDataSource(this);
    // Must precede reloadData, which asks for the cell count and the cells, and both come from
    // `listed`.
    listed = shown;
    view->reloadData();
    table = view;
    // After the rows the reload queued: the frame that first draws the whole list makes nothing.
    build.add(this, [] {});

    keyListener = LayerListeners::keys(this);
    auto* touches = engine::EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so the table under the same finger can still receive them.
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, touchLayer);
    touchListener = touches;
}

bool newQuestPopup::bCheckSucessData(int quest) const { return reachesGoal(quest, nullptr); }

bool newQuestPopup::reachesGoal(int quest, const int* values) const {
    // A nonzero product value completes the quest whatever its progress.
    if (QuestRewards::productValue(quest) != 0) return true;
    const int value = values ? values[quest] : savedata.getquestvalue(quest);
    // Reaching the goal exactly is enough.
    return value >= QuestRewards::goalOf(quest);
}

void newQuestPopup::SettingQuestData() { settingQuestData(nullptr); }

// Makes one row per quest, hidden ones included, and leaves the choice and order of those shown to
// SortingList. The day's taken flags, the level and the stage are read afresh on each call;
// `values` replaces just the reads of quest progress.
void newQuestPopup::settingQuestData(const int* values) {
    const int level = savedata.getmainlv();
    const int stage = savedata.getnowstage();
    // By quest, the content whose unlock level it waits for (0 for none).
    static constexpr int kLockOf[kQuests] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 9, 2, 5, 8, 1, 7, 6};
    std::vector<engine::RefPtr<QuestData>> rows;
    rows.reserve(kQuests);
    // The first call adds null entries, which are filled below; a later call finds the rows of the
    // call before.
    made.resize(kQuests);
    for (int quest = 0; quest < kQuests; ++quest) {
        bool complete = false;
        bool listed = true;
        const bool taken = savedata.getquesttodayonoff(quest) == 1;
        // Kept apart from the row: a quest that stays listed when taken can have the same two
        // flags before and after its claim, and this alone then moves it down the list.
        takenToday[quest] = taken;
        if (taken) {
            complete = true;
            listed = QuestRewards::staysWhenTaken(quest);
        } else {
            complete = reachesGoal(quest, values);
        }
        // The table names the first 17 quests and the rest are 0, so quests 17 to 24 have no
        // content lock. Quest 9, for example, waits for the level of content 10.
        if (kLockOf[quest] != 0 && level < valuedata.contentsbonginlv(kLockOf[quest])) listed = false;
        // The limits here are inclusive: quests 3 to 6 are hidden at stage 10 and can appear at
        // 11.
        if (quest >= 3 && quest <= 6 && stage <= 10) listed = false;
        if (quest == 21 && stage <= 25) listed = false;
        if ((quest == 22 || quest == 23) && level <= 14) listed = false;
        if (quest == 24 && level <= 49) listed = false;
        // A row reads as before when nothing of it changed: the list made again after a claim
        // makes only the claimed quest's row anew.
        engine::RefPtr<QuestData>& row = made[static_cast<std::size_t>(quest)];
        // A changed row is replaced, not edited, because `listed` may still hold the old one until
        // the table takes the new list.
        if (!row || row->complete != complete || row->listed != listed) {
            auto* fresh = new QuestData(quest, complete, listed);
            fresh->autorelease();
            row = fresh;
        }
        rows.push_back(row);
    }
    SortingList(rows);
}

// Two passes with opposite conditions put each listed row in exactly one group, in quest order
// within it. If quest 0 is unfinished, 1 is complete and 2 is taken but stays, the order is 1, 0,
// 2.
void newQuestPopup::SortingList(const std::vector<engine::RefPtr<QuestData>>& rows) {
    shown.clear();
    // Read once by SettingQuestData, just before.
    auto takenNow = [this](const QuestData& row) {
        // The range check comes before the array read, since rows can be passed in from outside
        // the class.
        return QuestRewards::staysWhenTaken(row.quest) && row.quest >= 0 && row.quest < kQuests &&
               takenToday[row.quest];
    };
    for (const auto& row : rows) {
        if (row->listed && row->complete && !takenNow(*row)) shown.push_back(row);
    }
    for (const auto& row : rows) {
        if (row->listed && (!row->complete || takenNow(*row))) shown.push_back(row);
    }
}

std::vector<int> newQuestPopup::shownQuests() const {
    std::vector<int> out;
    for (const auto& row : shown) out.push_back(row->quest);
    return out;
}

// Searches the newest list, not the one the table draws; null means the quest is no longer shown.
const QuestData* newQuestPopup::shownRow(int quest) const {
    for (const auto& row : shown) {
        if (row->quest == quest) return row.get();
    }
    return nullptr;
}

bool newQuestPopup::shownComplete(int quest) const {
    const QuestData* row = shownRow(quest);
    return row && row->complete;
}

engine::Size newQuestPopup::cellSizeForTable(RQTableView*) {
    // The width is 0 until makeFrame has set the panel.
    return engine::Size(panel ? panel->getContentSize().width : 0.f, 110.f);
}

int64_t newQuestPopup::numberOfCellsInTableView(RQTableView*) { return static_cast<int64_t>(listed.size()); }

RQTableViewCell* newQuestPopup::tableCellAtIndex(RQTableView* view, int64_t index) {
    MainCell* cell = dynamic_cast<MainCell*>(view->dequeueCell());
    if (cell) {
        // A reused cell may still have a fill waiting in either queue; left there, it would run
        // later and put the old quest over the new one.
        build.drop(cell);
        relist.drop(cell);
        // Undoes the hiding of a cell whose dropped step would have made it visible.
        cell->setVisible(true);
        cell->clear();
    } else {
        cell = MainCell::create();
    }
    // An index past the list gets a cleared or new cell with no quest in it.
    if (index < 0 || index >= static_cast<int64_t>(listed.size())) return cell;
    const QuestData& row = *listed[static_cast<std::size_t>(index)];
    // The queued step shares ownership of the cell, so the cell is still alive when the step runs.
    const engine::RefPtr<MainCell> kept(cell);
    const engine::Size size = tableCellSizeForIndex(view, index);
    // Copied out of the row because the step may run after `listed` has been replaced.
    const int quest = row.quest;
    const bool complete = row.complete;
    // While the list is made its build queues the rows; a row a claim's new list makes is made on
    // the frame after, hidden until then; otherwise at once.
    const bool later = !build.isBuilding() && relisting;
    if (later) {
        relist.begin(relistHolder, {1});
        cell->setVisible(false);
    }
    HiddenBuild& queue = build.isBuilding() ? build : relist;
    queue.add(cell, [this, kept, size, index, quest, complete, later] {
        kept->initWithCellSize(size, index, [this](engine::Ref* sender) { onClickConfirm(sender); }, quest, complete);
        if (later) kept->setVisible(true);
    });
    return cell;
}

void newQuestPopup::showMessage(int kind) { ScreenRequests::showAlarm(this, kind, 99999); }

void newQuestPopup::onClickConfirm(engine::Ref* sender) {
    const auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    const int quest = item->getTag();
    // After a claim the table still draws the old rows for a tick. A press on one is judged by the
    // new list, and does nothing if the quest has gone from it.
    const QuestData* row = shownRow(quest);
    if (!row) return;
    // Checked before `complete`, because a taken quest is also marked complete and would otherwise
    // be claimed again.
    if (QuestRewards::staysWhenTaken(quest) && savedata.getquesttodayonoff(quest) == 1) {
        showMessage(31);
        return;
    }
    if (row->complete) {
        sound.normalbuttonsound();
        // The quest travels as its number plus 1, so quest 0 is sent as 1.
        savedata.setsendtouchcnt(quest + 1);
        ScreenRequests::start(this, kClaim, 1);
        return;
    }
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    sound.normalbuttonsound();
    savedata.setquestmovecnt(quest + 1);
    closeThis();
}

void newQuestPopup::bosangFunction() { QuestRewards::grantReward(this); }

// The claim's frame grants the reward and lists the quests anew, which presses read from then
// on; the table takes the new list on the frame after, so that no frame does both.
void newQuestPopup::claimReply() {
    ServerWait::clear();
    bool applied = false;
    // The message is shown whether or not the claim was applied; `applied` decides if the lists
    // are rebuilt.
    showMessage(QuestRewards::applyClaim(this, applied));
    if (!applied) return;
    SettingQuestData();
    tableStale = true;
}

void newQuestPopup::showListed() {
    // Cleared first, so one claim leads to one reload.
    tableStale = false;
    listed = shown;
    // The touch layer follows the new row count, as a claimed quest may have left the list.
    touchLayer->setContentSize(engine::Size(699.f, static_cast<float>(listed.size()) * 112.f + 10.f));
    // Made at the first claim and reused by later ones.
    if (!relistHolder) {
        relistHolder = engine::Node::create();
        addChild(relistHolder);
    }
    // The rows whose quest looks as before keep their nodes, moved to the quest's new place; the
    // others are made on the next frame.
    relisting = true;
    // One slot per new row, filled when first needed, so a look is worked out once however many
    // old cells are compared with it.
    std::vector<std::optional<MainCell::Look>> looks(listed.size());
    table->reloadKeeping([this, &looks](const RQTableViewCell& cell, int64_t index) {
        const auto* row = dynamic_cast<const MainCell*>(&cell);
        if (!row || index < 0 || index >= static_cast<int64_t>(listed.size())) return false;
        std::optional<MainCell::Look>& look = looks[static_cast<std::size_t>(index)];
        const QuestData& quest = *listed[static_cast<std::size_t>(index)];
        if (!look) look = MainCell::lookOf(quest.quest, quest.complete);
        return row->shownLook() == *look;
    });
    // The flag is true just during the reload, which is how tableCellAtIndex tells these rows from
    // those made by scrolling.
    relisting = false;
}

void newQuestPopup::scheduleFunction(float) {
    // Stands before the reply check below: a reply handled in this tick sets the flag too late for
    // it, which puts the reload on the next tick.
    if (tableStale) showListed();
    const int code = savedata.getwhatserverloading();
    if (code == kClaim || code == kServerTime) {
        // A retry or a reload ends the tick here, before the reply checks and the back-key
        // countdown.
        if (ScreenRequests::retryWhenAsked(this) || ScreenRequests::reloadWhenGivenUp(this)) return;
    }
    if (ScreenRequests::isDone(kClaim)) {
        claimReply();
    } else if (ScreenRequests::isDone(kServerTime)) {
        QuestListFrame::showServerTime(this);
    }
    BackKeyGuard::countDown();
}

// Leaves reloadonoff as it is.
void newQuestPopup::onClickInitTimeBtn(engine::Ref* sender, TouchEventType event) {
    if (!ScreenWidgets::followPress(sender, event)) return;
    QuestListFrame::startServerTime(this);
}

bool newQuestPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(touch->getLocation());
    // Accepts the touch even when no button is under it, as the engine sends moves and the end
    // just for accepted touches.
    return true;
}

void newQuestPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { buttons.moved(touch->getLocation()); }

void newQuestPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const int pressed = buttons.ended(touch->getLocation());
    if (pressed == kClose) {
        sound.normalbuttonsound();
        savedata.setalarmcnt(9999);
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
        closeThis();
    } else if (pressed == kHelp) {
        sound.normalbuttonsound();
        QuestListFrame::help(this);
    }
}

void newQuestPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The key is ignored while the counter is not yet back to 0.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    // Makes screens that test this counter, as this one does, ignore the key until it has run
    // down, so one press does not close two of them.
    savedata.setbackbuttoncnt(3);
    closeThis();
}

void newQuestPopup::closeThis() {
    engine::Node* container = touchLayer;
    // Cleared before the handover, so a second call would pass null instead of the same layer. It
    // is also null if the popup closes before makeTable has run.
    touchLayer = nullptr;
    QuestListFrame::close(this, keyListener, touchListener, container);
}
