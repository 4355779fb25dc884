#include "shop/newQuestPopup.h"

#include <cstdio>

#include "boot/BootRequests.h"
#include "boot/BootWidgets.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/Engine.h"
#include "lobby/InitTimeHelpPopup.h"
#include "lobby/InformationPopup.h"
#include "lobby/LvUpPopup.h"
#include "lobby/MainCell.h"
#include "lobby/MainScene.h"
#include "net/ServerWait.h"
#include "shop/ShopLabel.h"
#include "ui/LayerListeners.h"
#include "ui/RQTableView.h"

namespace {

using TouchEventType = engine::ui::Widget::TouchEventType;

constexpr int kClaim = 19;
constexpr int kServerTime = 1002;
constexpr int kDone = 1;
constexpr int kRefused = 10000;
constexpr int kClose = 1;
constexpr int kHelp = 2;
constexpr int kQuestHelpTopic = 1;
constexpr int kInitTimeZ = 7777;

int targetOf(int quest) {
    switch (quest) {
        case 0: case 20: return 10;
        case 7: case 10: return 5;
        case 11: case 16: return 3;
        default: return 1;
    }
}

// Quests 17 and 19 stay in the list after their reward was taken today.
bool staysWhenTaken(int quest) { return quest == 17 || quest == 19; }

// Experience of a quest's claim (quest index), 0 for the others.
int experienceOf(int quest) {
    switch (quest) {
        case 0: case 8: case 9: case 10: case 11: case 12: case 13: case 15: case 16: return 100;
        case 1: case 2: return 30;
        case 7: return 50;
        default: return 0;
    }
}

int diamondsOf(int quest) {
    switch (quest) {
        case 3: case 4: case 5: case 6: case 14: case 21: case 24: return 100;
        case 20: return 50;
        default: return 0;
    }
}

}  // namespace

newQuestPopup::~newQuestPopup() = default;

bool newQuestPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* manager = GameManager::getInstance();
    const float offset = static_cast<float>(manager->winWidthOffset);
    x0 = manager->winWidthOffset + 280;
    savedata.setrealtempvalue17(0);
    savedata.setquestmovecnt(0);
    if (savedata.getgoogleloginonoff() == 1 || savedata.getgamecenterloginonoff() == 3 ||
        savedata.getappleIDloginonoff() == 5) {
        savedata.setquestvalue(18, 1);
    }

    auto* cover = engine::ui::Button::create("Button/allcheckbutton.png");
    cover->setScale(50.f);
    cover->setColor(engine::Color3B(0, 0, 0));
    cover->setOpacity(150);
    const engine::Vec2 centre = manager->getWindowCenterOffset();
    ShopLabel::place(this, cover, centre.x, centre.y, 0);

    panel = engine::Sprite::create("Popup/questpopup.png");
    ShopLabel::place(this, panel, static_cast<float>(x0), static_cast<float>(y0), 1, 0.f, 0.f);
    const engine::Size panelSize = panel->getContentSize();

    SettingQuestData();

    touchLayer = engine::Layer::create();
    touchLayer->setContentSize(engine::Size(699.f, static_cast<float>(shown.size()) * 112.f + 10.f));
    addChild(touchLayer, 1);

    table = RQTableView::create(this, engine::Size(panelSize.width, panelSize.height - 80.f));
    table->setDelegate(this);
    table->setDirection(RQScrollView::Direction::VERTICAL);
    table->setAnchorPoint(engine::Vec2(0.f, 0.f));
    table->setVerticalFillOrder(RQTableView::VerticalFillOrder::TOP_DOWN);
    table->setPosition(engine::Vec2(static_cast<float>(x0), static_cast<float>(y0 + 20)));
    addChild(table, 2);
    table->reloadData();

    engine::Label* title = ShopLabel::make(ShopLabel::text("globalstr834"), 28.f);
    ShopLabel::darkEdge(title);
    ShopLabel::place(this, title, offset + 640.f, static_cast<float>(y0 + 619), 3);

    initTimeButton = BootWidgets::makeButton("Button/initTimeBtn.png", -1, [this](engine::Ref* sender, TouchEventType event) {
        onClickInitTimeBtn(sender, event);
    });
    initTimeButton->setScale(1.06f);
    ShopLabel::place(panel, initTimeButton, panelSize.width / 2.f - 260.f, panelSize.height / 2.f + 295.f, 5);

    buttons.build(this, 100);
    const float x = static_cast<float>(x0);
    const float y = static_cast<float>(y0);
    buttons.add({kClose, x + 631.f, x + 771.f, y + 593.f, y + 720.f, "ButtonCover/xcover.png",
                 engine::Vec2(x + 671.f, y + 604.f)});
    buttons.add({kHelp, x - 60.f, x + 66.f, y + 590.f, y + 720.f, "ButtonCover/mulumcover.png",
                 engine::Vec2(x + 13.f, y + 598.f)});

    keyListener = LayerListeners::keys(this);
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, touchLayer);
    touchListener = touches;

    for (int quest = 0; quest < kQuests; ++quest) std::printf("quest2,%i\n", savedata.getquestvalue(quest));
    engine::log("allquestcnt: %d", kQuests);
    schedule(&newQuestPopup::scheduleFunction);
    return true;
}

bool newQuestPopup::bCheckSucessData(int quest) const {
    if (quest == 17 && savedata.getdiabuyonoff(8) != 0) return true;
    if (quest == 19 && savedata.getmonthticketcnt() != 0) return true;
    return savedata.getquestvalue(quest) >= targetOf(quest);
}

void newQuestPopup::SettingQuestData() {
    const int level = savedata.getmainlv();
    const int stage = savedata.getnowstage();
    // Quest and the content whose unlock level it waits for.
    static const int kLocks[][2] = {{14, 1}, {11, 2}, {12, 5}, {16, 6}, {15, 7}, {13, 8}, {10, 9}, {9, 10}};
    std::vector<engine::RefPtr<QuestData>> rows;
    for (int quest = 0; quest < kQuests; ++quest) {
        bool complete = false;
        bool listed = true;
        if (savedata.getquesttodayonoff(quest) == 1) {
            complete = true;
            listed = staysWhenTaken(quest);
        } else {
            complete = bCheckSucessData(quest);
        }
        for (const auto& lock : kLocks) {
            if (lock[0] == quest && level < valuedata.contentsbonginlv(lock[1])) listed = false;
        }
        if (quest >= 3 && quest <= 6 && stage <= 10) listed = false;
        if (quest == 21 && stage <= 25) listed = false;
        if ((quest == 22 || quest == 23) && level <= 14) listed = false;
        if (quest == 24 && level <= 49) listed = false;
        auto* row = new QuestData(quest, complete, listed);
        row->autorelease();
        rows.emplace_back(row);
    }
    SortingList(rows);
}

void newQuestPopup::SortingList(const std::vector<engine::RefPtr<QuestData>>& rows) {
    shown.clear();
    auto takenToday = [this](const QuestData& row) {
        return staysWhenTaken(row.quest) && savedata.getquesttodayonoff(row.quest) == 1;
    };
    for (const auto& row : rows) {
        if (row->listed && row->complete && !takenToday(*row)) shown.push_back(row);
    }
    for (const auto& row : rows) {
        if (row->listed && (!row->complete || takenToday(*row))) shown.push_back(row);
    }
}

std::vector<int> newQuestPopup::shownQuests() const {
    std::vector<int> out;
    for (const auto& row : shown) out.push_back(row->quest);
    return out;
}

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
    return engine::Size(panel ? panel->getContentSize().width : 0.f, 110.f);
}

int64_t newQuestPopup::numberOfCellsInTableView(RQTableView*) { return static_cast<int64_t>(shown.size()); }

RQTableViewCell* newQuestPopup::tableCellAtIndex(RQTableView* view, int64_t index) {
    MainCell* cell = dynamic_cast<MainCell*>(view->dequeueCell());
    if (cell) {
        cell->removeAllChildrenWithCleanup(true);
    } else {
        cell = MainCell::create();
    }
    if (index < 0 || index >= static_cast<int64_t>(shown.size())) return cell;
    const QuestData& row = *shown[static_cast<std::size_t>(index)];
    cell->initWithCellSize(tableCellSizeForIndex(view, index), index,
                           [this](engine::Ref* sender) { onClickConfirm(sender); }, row.quest, row.complete);
    return cell;
}

void newQuestPopup::showMessage(int kind) { BootRequests::showAlarm(this, kind, 99999); }

void newQuestPopup::onClickConfirm(engine::Ref* sender) {
    const auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    const int quest = item->getTag();
    const QuestData* row = shownRow(quest);
    if (!row) return;
    if (staysWhenTaken(quest) && savedata.getquesttodayonoff(quest) == 1) {
        showMessage(31);
        return;
    }
    if (row->complete) {
        sound.normalbuttonsound();
        savedata.setsendtouchcnt(quest + 1);
        BootRequests::start(this, kClaim, 1);
        return;
    }
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    sound.normalbuttonsound();
    savedata.setquestmovecnt(quest + 1);
    closeThis();
}

void newQuestPopup::bosangFunction() {
    const int quest = savedata.getsendtouchcnt() - 1;
    if (const int experience = experienceOf(quest)) {
        savedata.setmainxp(Saturate::add(savedata.getmainxp(), experience));
        bool levelled = false;
        // Every level the experience completes is raised, one level-up popup each.
        for (;;) {
            const int full = valuedata.xpfullvalueFunction(savedata.getmainlv());
            if (full <= 0 || savedata.getmainxp() < full) break;
            savedata.setmainxp(savedata.getmainxp() - full);
            LvUpPopup* levelUp = LvUpPopup::create();
            if (!levelUp) break;
            levelUp->setAnchorPoint(engine::Vec2(0.f, 0.f));
            levelUp->setPosition(engine::Vec2(0.f, 0.f));
            addChild(levelUp, 100000);
            levelled = true;
        }
        if (!levelled) savedata.setmainvaluenew(111);
        return;
    }
    if (const int diamonds = diamondsOf(quest)) {
        savedata.setmydiavalue(Saturate::add(savedata.getmydiavalue(), diamonds));
        savedata.setmainvaluenew(3);
        return;
    }
    if (quest == 22 || quest == 23) {
        savedata.setMyDonationPointValue(Saturate::add(savedata.getMyDonationPointValue(), 100));
        savedata.setmainvaluenew(3);
    }
}

void newQuestPopup::claimReply() {
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kRefused) return showMessage(191);
    if (verdict != kDone) return showMessage(70);
    const int code = savedata.getsendtouchcnt();
    if (code == 18) {
        savedata.setquesttodayonoff(17, 1);
        savedata.setmainvaluenew(3);
        savedata.setmydiavalue(Saturate::add(savedata.getmydiavalue(), 300));
        showMessage(58);
    } else if (code == 19) {
        savedata.setquesttodayonoff(18, 1);
        savedata.setmainvaluenew(3);
        savedata.setmydiavalue(Saturate::add(savedata.getmydiavalue(), 500));
        showMessage(62);
    } else if (code == 20) {
        savedata.setquesttodayonoff(19, 1);
        savedata.setmainvaluenew(1);
        savedata.setmyticketvalue(Saturate::add(savedata.getmyticketvalue(), 30), true);
        savedata.setticketstarttime(Saturate::add(savedata.getticketstarttime(), -18000));
        showMessage(106);
    } else {
        bosangFunction();
        if (code >= 1 && code <= kQuests) savedata.setquesttodayonoff(code - 1, 1);
        showMessage(62);
    }
    SettingQuestData();
    touchLayer->setContentSize(engine::Size(699.f, static_cast<float>(shown.size()) * 112.f + 10.f));
    table->reloadData();
}

void newQuestPopup::scheduleFunction(float) {
    const int code = savedata.getwhatserverloading();
    if (code == kClaim || code == kServerTime) {
        if (BootRequests::retryWhenAsked(this) || BootRequests::reloadWhenGivenUp(this)) return;
    }
    if (BootRequests::isDone(kClaim)) {
        claimReply();
    } else if (BootRequests::isDone(kServerTime)) {
        ServerWait::clear();
        if (InitTimeHelpPopup* help = InitTimeHelpPopup::create()) {
            help->setAnchorPoint(engine::Vec2(0.f, 0.f));
            help->setPosition(engine::Vec2(0.f, 0.f));
            addChild(help, kInitTimeZ);
        }
    }
    if (savedata.getbackbuttoncnt() > 0) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
}

// Leaves reloadonoff as it is.
void newQuestPopup::onClickInitTimeBtn(engine::Ref* sender, TouchEventType event) {
    if (!BootWidgets::followPress(sender, event)) return;
    savedata.setwhatserverloading(kServerTime);
    savedata.setfullloadingcnt(1);
    savedata.setnowloadingcnt(0);
    BootRequests::addRunner(this);
}

bool newQuestPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(touch->getLocation());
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
        InformationPopup::openOn(this, kQuestHelpTopic);
    }
}

void newQuestPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    savedata.setbackbuttoncnt(3);
    closeThis();
}

void newQuestPopup::closeThis() {
    engine::RefPtr<newQuestPopup> keep(this);
    if (keyListener) getEventDispatcher()->removeEventListener(keyListener);
    if (touchListener) getEventDispatcher()->removeEventListener(touchListener);
    keyListener = nullptr;
    touchListener = nullptr;
    if (auto* town = dynamic_cast<MainScene*>(GameManager::getInstance()->liveMainScene)) town->questmoveFunction();
    if (touchLayer) touchLayer->removeFromParent();
    touchLayer = nullptr;
    removeFromParent();
}
