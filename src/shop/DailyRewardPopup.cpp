#include "shop/DailyRewardPopup.h"

#include <algorithm>

#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "core/GameSharing.h"
#include "core/LayerListeners.h"
#include "core/RewardManager.h"
#include "engine/Engine.h"
#include "net/ServerWait.h"
#include "shop/DailyRewardCell.h"
#include "shop/DiaOkPopup.h"
#include "shop/ShopLabel.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"
#include "ui/RQTableView.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

namespace {

using TouchEventType = engine::ui::Widget::TouchEventType;

constexpr int kClaim = 124;
constexpr int kSeason = 123;
constexpr int kDone = 1;
constexpr int kNoVideo = 119;
constexpr int kPointsShort = 185;
constexpr int kClaimed = 186;
constexpr int kPassOwned = 187;
constexpr int kRefusedClaim = 70;
constexpr int kSuperPass = 33;
constexpr int kSpecialBase = 1000;
const engine::Size kCellSize(170.f, 576.f);
// Parts made on each frame after the popup opens: its side, the side's texts, the pass's buy
// button, its table, its menu, then each row in two halves (the reward, then the button), and
// last a frame that only draws the whole popup.
constexpr int kPartsPerFrame = 1;
// A reread makes a half row a frame: the town behind it is costly to draw.
constexpr int kRefreshPartsPerFrame = 1;

std::string languageImage(const char* stem) {
    const bool korean = GameManager::getInstance()->language == 8;
    return std::string("MainScene/") + stem + (korean ? "_kr.png" : "_en.png");
}

engine::Label* outlined(const std::string& key, float size, float width) {
    const std::string text = ShopLabel::text(key);
    engine::Label* label = ShopLabel::make(text, size);
    ShopLabel::fit(label, text, size, width);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    return label;
}

}  // namespace

DailyRewardPopup* DailyRewardPopup::create() { return engine::createNode<DailyRewardPopup>(); }

DailyRewardPopup* DailyRewardPopup::createWhole() {
    DailyRewardPopup* popup = create();
    if (popup) popup->build.finish();
    return popup;
}

DailyRewardPopup::~DailyRewardPopup() = default;

void DailyRewardPopup::onEnter() { engine::Layer::onEnter(); }

bool DailyRewardPopup::init() {
    if (!engine::Layer::init()) return false;
    build.begin(this, {kPartsPerFrame});
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    skipVideoAd = false;
    revealOnRefresh = false;
    DailyRewardManager::getInstance()->setDailyUpdateStep(0);
    LayerListeners::keys(this);
    GameManager::getInstance()->blackSpriteCreate(this, 150);
    // The rest on the frames after, in this order; the table's reload queues its rows after them.
    build.add(this, [this] { makeSide(); });
    build.add(this, [this] { makeSideTexts(); });
    build.add(this, [this] { makeBuyButton(); });
    // The reward list, read anew, takes a frame of its own: the list made ahead is checked
    // against its file and the old one let go.
    build.add(this, [] { RewardManager::getInstance()->createList(); });
    build.add(this, [this] { makeTable(); });
    build.add(this, [this] { makeMenu(); });
    schedule(&DailyRewardPopup::scheduleFunction);
    return true;
}

void DailyRewardPopup::makeSide() {
    background = engine::Sprite::create("MainScene/daily_bg.png");
    const engine::Size own = getContentSize();
    ShopLabel::place(this, background, own.width / 2.f, own.height / 2.f, 1);
    const engine::Size B = background->getContentSize();
    ShopLabel::place(background, engine::Sprite::create(languageImage("daily_training")), B.width / 2.f, B.height + 20.f,
                     1, 0.5f, 0.f);
    side = engine::Sprite::create("MainScene/daily_c_pot.png");
    ShopLabel::place(background, side, 0.f, B.height / 2.f, 10, 0.f, 0.5f);
    const engine::Size P = side->getContentSize();
    ShopLabel::place(side, engine::Sprite::create(languageImage("daily_super")), P.width / 2.f, P.height - 40.f, 10,
                     0.5f, 1.f);
    engine::Sprite* second = engine::Sprite::create(languageImage("daily_remove"));
    ShopLabel::place(side, second, P.width / 2.f, P.height / 2.f - 60.f, 10);
    underSecond = second->getPositionY() - second->getContentSize().height / 2.f;
}

void DailyRewardPopup::makeSideTexts() {
    const engine::Size P = side->getContentSize();
    ShopLabel::place(side, outlined("globalstr1878", 15.f, P.width), P.width / 2.f, underSecond - 30.f, 10, 0.5f, 1.f);
    engine::Label* highlight = outlined("globalstr1879", 20.f, P.width);
    highlight->setTextColor(engine::Color4B(255, 255, 85, 255));
    ShopLabel::place(side, highlight, P.width / 2.f, underSecond - 80.f, 10, 0.5f, 1.f);
}

void DailyRewardPopup::makeBuyButton() {
    const engine::Size P = side->getContentSize();
    buyButton = ScreenWidgets::makeButton("MainScene/daily_buy_button.png", -1,
                                        [this](engine::Ref* sender, TouchEventType event) { onBuyButton(sender, event); });
    buyButton->setName("superPassBuy");
    ShopLabel::place(side, buyButton, P.width / 2.f, 30.f, 10, 0.5f, 0.f);
    const engine::Size buySize = buyButton->getContentSize();
    engine::Label* price = ShopLabel::make(GameManager::getInstance()->getIAPPrice(kSuperPass - 1), 28.f);
    price->setDimensions(buySize.width, buySize.height);
    price->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    price->setVerticalAlignment(engine::TextVAlignment::CENTER);
    ShopLabel::place(buyButton, price, buySize.width / 2.f, buySize.height / 2.f, 1);
}

void DailyRewardPopup::makeTable() {
    const engine::Size B = background->getContentSize();
    const engine::Size P = side->getContentSize();
    // The columns are made by the reload, in the direction and fill order set before it.
    auto* view = RQTableView::create(nullptr, engine::Size(B.width - P.width, kCellSize.height));
    view->setDelegate(this);
    view->setDirection(RQScrollView::Direction::HORIZONTAL);
    view->setAnchorPoint(engine::Vec2(0.f, 0.f));
    view->setVerticalFillOrder(RQTableView::VerticalFillOrder::TOP_DOWN);
    view->setPosition(engine::Vec2(P.width, 0.f));
    background->addChild(view, 2);
    view->setDataSource(this);
    // Reloading goes back to the first column, so the scroll follows it.
    view->reloadData();
    view->setContentOffsetIdx(getScrollingIndex());
    // Known to the tick from here on, whose reload needs the columns.
    table = view;
}

void DailyRewardPopup::makeMenu() {
    ShopLabel::place(side, outlined("globalstr1880", 23.f, 670.f), 620.f, -30.f, 10, 0.5f, 1.f);

    RQMenu* menu = RQMenu::create();
    menu->setPosition(engine::Vec2(0.f, 0.f));
    addChild(menu, 100);
    const engine::Rect box = background->getBoundingBox();
    RQMenuItem* close = RQMenuItem::create("Button/xBtn3.png", "Button/xBtn3.png",
                                           [this](engine::Ref* sender) { onClickButton(sender); });
    close->setTag(kCloseTag);
    close->setAnchorPoint(engine::Vec2(1.f, 0.f));
    close->setPosition(engine::Vec2(box.getMaxX() - 10.f, box.getMaxY()));
    menu->addChild(close);
    if (GameManager::getInstance()->testServer) {
        RQMenuItem* skip = RQMenuItem::create("MainScene/daily_all_get_button.png", "MainScene/daily_all_get_button_c.png",
                                              [this](engine::Ref* sender) { onClickButton(sender); });
        skip->setTag(kSkipVideoTag);
        skip->setAnchorPoint(engine::Vec2(1.f, 1.f));
        skip->setPosition(engine::Vec2(200.f, 500.f));
        menu->addChild(skip);
        const std::string text = "광고 안보고 하기";
        engine::Label* caption = ShopLabel::make(text, 23.f);
        ShopLabel::fit(caption, text, 23.f, skip->getContentSize().width);
        caption->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
        ShopLabel::place(skip, caption, skip->getContentSize().width / 2.f, skip->getContentSize().height / 2.f, 10);
    }
    // After the rows the table queued: the frame that first draws the whole popup makes nothing.
    build.add(this, [] {});
}

// ---- the table -----------------------------------------------------------------------------

engine::Size DailyRewardPopup::cellSizeForTable(RQTableView*) { return kCellSize; }

int64_t DailyRewardPopup::numberOfCellsInTableView(RQTableView*) {
    return std::max(0, DailyRewardManager::getInstance()->getEndDay());
}

RQTableViewCell* DailyRewardPopup::tableCellAtIndex(RQTableView* view, int64_t index) {
    DailyRewardCell* cell = dynamic_cast<DailyRewardCell*>(view->dequeueCell());
    if (cell) {
        build.drop(cell);
        refresh.drop(cell);
        cell->setVisible(true);
        cell->removeAllChildrenWithCleanup(true);
    } else {
        cell = DailyRewardCell::create();
    }
    cell->initWithCellSize(tableCellSizeForIndex(view, index), index,
                           [this](engine::Ref* sender) { onClickConfirm(sender); });
    const int n = static_cast<int>(index);
    const engine::RefPtr<DailyRewardCell> kept(cell);
    // While the popup is made its build queues the rows; on a reread the refresh does, and the day
    // stays hidden until its last half; otherwise they are made at once.
    const bool later = !build.isBuilding() && refresh.isBuilding();
    HiddenBuild& queue = build.isBuilding() ? build : refresh;
    if (later) cell->setVisible(false);
    queue.add(cell, [kept, n] { kept->setRowReward(2 * n, 0); });
    queue.add(cell, [kept, n] { kept->setRowButton(2 * n, 0); });
    queue.add(cell, [kept, n] { kept->setRowReward(2 * n + 1, 1); });
    queue.add(cell, [kept, n, later] {
        kept->setRowButton(2 * n + 1, 1);
        if (later) kept->setVisible(true);
    });
    return cell;
}

int DailyRewardPopup::getScrollingIndex() const {
    const DailyRewardManager* daily = DailyRewardManager::getInstance();
    int step = daily->getNormalEndStep();
    if (daily->getBuySpecial()) step = std::min(step, daily->getSpecialEndStep());
    if (step >= daily->getEndDay() - 6) step = daily->getEndDay() - 6;
    return std::max(0, step);
}

// ---- input ---------------------------------------------------------------------------------

void DailyRewardPopup::onBuyButton(engine::Ref* sender, TouchEventType event) {
    if (!ScreenWidgets::followPress(sender, event)) return;
    if (DailyRewardManager::getInstance()->getBuySpecial()) return showMessage(kPassOwned);
    sound.normalbuttonsound();
    DiaOkPopup::openFor(this, kSuperPass, kBuyPopupTag);
}

void DailyRewardPopup::onClickButton(engine::Ref* sender) {
    const auto* item = dynamic_cast<engine::Node*>(sender);
    const int tag = item ? item->getTag() : -1;
    engine::log("onClickButton tag = %d", tag);
    if (tag == kSkipVideoTag) {
        skipVideoAd = true;
        return;
    }
    if (tag == kCloseTag) {
        sound.normalbuttonsound();
        closePopup();
    }
}

void DailyRewardPopup::closePopup() {
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}

void DailyRewardPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getfullloadingcnt() > 0) return;
    sound.normalbuttonsound();
    closePopup();
}

void DailyRewardPopup::showMessage(int kind) { ScreenRequests::showAlarm(this, kind, 99999); }

void DailyRewardPopup::keepStep(bool special, int step) {
    const DailyRewardManager* daily = DailyRewardManager::getInstance();
    const std::vector<int> steps = special ? daily->getSpecialData() : daily->getNormalData();
    keptSpecial = special;
    keptStep = step;
    keptValue = (step >= 0 && step < static_cast<int>(steps.size())) ? steps[static_cast<std::size_t>(step)] : 0;
}

void DailyRewardPopup::putStepBack() {
    if (keptStep < 0) return;
    DailyRewardManager* daily = DailyRewardManager::getInstance();
    if (keptSpecial) {
        daily->settingSpecialData(keptStep, keptValue);
    } else {
        daily->settingNormalData(keptStep, keptValue);
    }
    keptStep = -1;
}

void DailyRewardPopup::onClickConfirm(engine::Ref* sender) {
    const auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    engine::log("onClickMenu tag = %d", tag);
    sound.normalbuttonsound();
    const int step = (tag - 1) / 2;
    DailyRewardManager* daily = DailyRewardManager::getInstance();
    GameManager* manager = GameManager::getInstance();
    if (tag % 2 == 0) {
        if (!daily->checkNormalRewardGet(step)) {
            manager->dailyRewardStep = step;
            return showMessage(kPointsShort);
        }
        daily->setDailyUpdateStep(step + 1);
        if (daily->getBuySpecial() || skipVideoAd) return goToNormalRewardServer();
        if (GameSharing::isVideoAvailable()) {
            sound.StopBackground();
            GameSharing::showVideoAds(1);
            return;
        }
        return showMessage(kNoVideo);
    }
    if (tag < 0) return;
    if (!daily->checkSpecialRewardGet(step)) {
        manager->dailyRewardStep = 0;
        return showMessage(kPointsShort);
    }
    daily->setDailyUpdateStep(step + kSpecialBase + 1);
    RewardManager* rewards = RewardManager::getInstance();
    rewards->settingClientReward(DUNGEON_KIND_DAILY_SPECIAL, step + 1);
    keepStep(true, step);
    for (const ObjRewardInfo* entry : rewards->getServerRewardArray()) {
        if (!entry) continue;
        daily->settingSpecialData(step,
                                  daily->getDailyRewardInfo(static_cast<REWARD_KIND>(entry->nItem), entry->nItemIndex));
    }
    startRequest(kClaim);
}

void DailyRewardPopup::goToNormalRewardServer() {
    DailyRewardManager* daily = DailyRewardManager::getInstance();
    const int pending = daily->getDailyUpdateStep();
    if (pending < 1 || pending > kSpecialBase - 1) {
        engine::log("!!!! daily reward: no normal step waits for its claim (%d)", pending);
        return;
    }
    RewardManager* rewards = RewardManager::getInstance();
    rewards->settingClientReward(DUNGEON_KIND_DAILY_NORMAL, pending);
    keepStep(false, pending - 1);
    for (const ObjRewardInfo* entry : rewards->getServerRewardArray()) {
        if (!entry) continue;
        daily->settingNormalData(pending - 1,
                                 daily->getDailyRewardInfo(static_cast<REWARD_KIND>(entry->nItem), entry->nItemIndex));
    }
    startRequest(kClaim);
}

void DailyRewardPopup::startRequest(int code) {
    savedata.setwhatserverloading(code);
    sound.backmainsound();
    savedata.setfullloadingcnt(1);
    savedata.setnowloadingcnt(0);
    ScreenRequests::addRunner(this);
}

// ---- the tick ------------------------------------------------------------------------------

void DailyRewardPopup::scheduleFunction(float) {
    // A refresh asked for before the table is made waits for it.
    if (savedata.getdiapopuprefrash() == 1 && table) {
        savedata.setdiapopuprefrash(0);
        table->reloadData();
        table->setContentOffsetIdx(getScrollingIndex());
    }
    const int code = savedata.getwhatserverloading();
    if (code == kClaim || code == kSeason) {
        if (ScreenRequests::retryWhenAsked(this) || ScreenRequests::reloadWhenGivenUp(this)) return;
    }
    if (ScreenRequests::isDone(kClaim)) {
        ServerWait::clear();
        if (savedata.getserverreturnvalue() == kDone) {
            keptStep = -1;
            savedata.setmainvaluenew(4);
            showMessage(kClaimed);
            revealOnRefresh = true;
            startRequest(kSeason);
        } else {
            // A refused reward never shows as taken.
            putStepBack();
            showMessage(kRefusedClaim);
        }
        return;
    }
    if (ScreenRequests::isDone(kSeason)) {
        ServerWait::clear();
        if (savedata.getserverreturnvalue() != kDone) {
            // The season was not read again: what the popup shows is the one before.
            engine::log("!!!! daily rewards answered %d: the season shown is the earlier one",
                        savedata.getserverreturnvalue());
            showMessage(kRefusedClaim);
        }
        if (revealOnRefresh) {
            revealOnRefresh = false;
            DailyRewardManager::getInstance()->setShowEquipAniEnable(true);
        }
        // A table still to be made shows the season as it is then.
        if (!table) return;
        refreshDays();
    }
}

void DailyRewardPopup::refreshDays() {
    if (!refreshHolder) {
        refreshHolder = engine::Node::create();
        addChild(refreshHolder);
    }
    if (!table->keepsLayout()) {
        // The whole list made again is made at once, where it stood.
        refresh.finish();
        const engine::Vec2 offset = table->getContentOffset();
        table->reloadData();
        table->setContentOffset(offset, false);
        return;
    }
    // The reply's frame only starts the refresh: the days are compared on the next frame, and
    // each that changed is made again on a frame of its own before its halves are made.
    refresh.begin(refreshHolder, {kRefreshPartsPerFrame});
    refresh.add(this, [this] { queueChangedDays(); });
}

void DailyRewardPopup::queueChangedDays() {
    // A list whose length changed since is reloaded by the reply that changed it.
    if (!table->keepsLayout()) return;
    // Most days look as before the claim: only the columns that changed are made again.
    const auto unchanged = [](const RQTableViewCell& cell) {
        const auto* day = dynamic_cast<const DailyRewardCell*>(&cell);
        return day && day->showsCurrentLook();
    };
    for (const int64_t index : table->staleCells(unchanged)) {
        refresh.add(this, [this, index] {
            // A day scrolled away meanwhile comes back made from the season read.
            if (table->cellAtIndex(index)) table->updateCellAtIndex(index);
        });
    }
}
