/*
 * Runs a daily content's hub from one row of data. init reads the counts through serverFunction
 * and queues two build steps, the panel and then its labels; whatpopupFunction turns the counts
 * into one of three bottom rows: enter, buy or sold out. A touch goes through the cover buttons to
 * act, which opens a popup or starts a request. scheduleFunction later meets the answer, updates
 * SaveData, reads the counts again and redraws. Parameters for requests and popups are left in
 * SaveData just beforehand, so that order has to hold.
 */
#include "contents/DrahellHub.h"

#include <cmath>
#include <limits>

#include "battle/ResultCardRules.h"
#include "battle/ResultLinks.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobby/InformationPopup.h"
#include "net/ServerWait.h"
#include "pvp/RankingPopup.h"
#include "ui/AlarmPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/PopupPlacement.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kRefused = 10000;
constexpr int kNotOpen = 11000;
constexpr int kEntry = 5;
constexpr int kPurchase = 8;
constexpr int kWorldRaidStart = 145;
constexpr int kRanking = 38;
constexpr int kWorldRanking = 132;
constexpr int kWorldTicketBuy = 135;
constexpr int kWorldRaidPrice = 100;
constexpr int kWorldRaidBuys = 2;

const engine::Color3B kLight(235, 235, 235);

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

// en, fr, de, es, ru, br, id, vn and th: the languages of the latin, cyrillic and thai letters.
bool latinLanguage(int language) { return language == 0 || ResultCardRules::textTitleLanguage(language); }

// A real record as a 64-bit whole number (saturated; not-a-number is 0).
int64_t wholeRecord(double value) {
    // Not-a-number is the one value unequal to itself, and casting it or an out-of-range real to
    // an integer is undefined, so these cases are settled before the cast. kTop lies a little
    // under the 64-bit limit of about 9.223e18: 9.1e18 is cast, while 9.21e18 already becomes the
    // maximum.
    if (!(value == value)) return 0;
    constexpr double kTop = 9.2e18;
    if (value >= kTop) return std::numeric_limits<int64_t>::max();
    if (value <= -kTop) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// The same for a 32-bit rank: 3e9 becomes 2147483647, 12.9 is cut to 12 and not-a-number becomes
// 0.
int wholeRank(double value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The buttons drawn on the panel, from its lower left corner.
const CoverButtons::Button kButtons[] = {
    {1, 419.f, 559.f, 382.f, 522.f, "ButtonCover/xcover.png", at(469.f, 402.f)},
    {2, 20.f, 181.f, 21.f, 96.f, "ButtonCover/rankingbuttoncover.png", at(20.f, 21.f)},
    {3, 189.f, 499.f, 21.f, 96.f, "ButtonCover/enhancecover.png", at(189.f, 21.f)},
    {4, -25.f, 71.f, 390.f, 500.f, "ButtonCover/mulumcover.png", at(15.f, 396.f)},
};

// A caption of the bottom row: shadowed, light, fitted to its width.
engine::Label* caption(engine::Node* panel, const std::string& text, float size, float width, float x, float y) {
    engine::Label* label = engine::Label::createWithTTF("", font(), size);
    ResultCardRules::fitLabel(label, text, font(), size, width);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    label->setColor(kLight);
    label->setPosition(at(x, y));
    panel->addChild(label, 3);
    return label;
}

// whatpopupFunction calls this again after initWithTTF on the best, rank, entries and price
// labels; a further label that is re-initialised there needs its effects put back in the same way.
void outlined(engine::Label* label) {
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
}

}  // namespace

DrahellHub::DrahellHub(const HubTwin& row) : twin(row) {}

DrahellHub::~DrahellHub() = default;

// Needs both the raid row and the town, so the hell hub answers false even in the cross-server
// town. The counts and the presses ask anew, while the two build steps share the one answer taken
// in init.
bool DrahellHub::crossServerRaid() const { return twin.raid && GameManager::getInstance()->lobbyMode == kCrossServerTown; }

bool DrahellHub::init() {
    if (!engine::Layer::init()) return false;
    build.begin(this, {1});
    setName(twin.screen);
    GameManager* manager = GameManager::getInstance();
    savedata.setloadingcnt(0);
    if (twin.music != 0) savedata.setnowmusiccnt(twin.music);
    savedata.setwhatsendtouchcnt(twin.purchaseCode);
    originX = manager->winWidthOffset + 381;
    originY = 136;
    // Read before the build steps are queued, because the second step ends in whatpopupFunction,
    // which shows these counts.
    serverFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    manager->blackSpriteCreate(this, 150);
    // Which panel it shows is decided now, as the hub opens.
    const bool cross = crossServerRaid();
    // The two steps must stay in this order: buildValues adds its labels to the panel made here,
    // and whatpopupFunction writes to labels that are null until buildValues has run.
    build.add(this, [this, cross] { buildPanel(cross); });
    build.add(this, [this, cross] {
        buildValues(cross);
        whatpopupFunction();
    });
    schedule(&DrahellHub::scheduleFunction);
    return true;
}

void DrahellHub::buildPanel(bool cross) {
    GameManager* manager = GameManager::getInstance();
    panel = engine::Sprite::create(cross ? twin.crossPanel : twin.panel);
    panel->setAnchorPoint(at(0.f, 0.f));
    panel->setPosition(at(static_cast<float>(originX), static_cast<float>(originY)));
    addChild(panel, 1);
    buttons.build(panel, 100);
    for (const CoverButtons::Button& button : kButtons) buttons.add(button);

    title = engine::Label::createWithTTF(textOf(cross ? twin.crossTitleKey : twin.titleKey), font(), 28.f);
    outlined(title);
    title->setPosition(at(static_cast<float>(manager->winWidthOffset) + 640.f, static_cast<float>(originY) + 417.f));
    addChild(title, 3);

    buildDescription(latinLanguage(manager->language), textOf(cross ? twin.crossDescriptionKey : twin.descriptionKey));
}

void DrahellHub::buildValues(bool cross) {
    bestValue = engine::Label::createWithTTF("", font(), twin.valueSize);
    // Anchored at the middle of its left edge, the value grows to the right from x 333. The
    // captions beside it start at 231 and are fitted to a width of 100, so they end by 331.
    bestValue->setAnchorPoint(at(0.f, 0.5f));
    bestValue->setPosition(at(333.f, twin.bestY));
    panel->addChild(bestValue, 3);
    for (const auto& [key, y] : {std::pair<const char*, float>{"globalstr1252", 225.f}, {"globalstr1210", 190.f}}) {
        engine::Label* label = engine::Label::createWithTTF("", font(), 23.f);
        ResultCardRules::fitLabel(label, textOf(key), font(), 23.f, 100.f);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        label->setTextColor(engine::Color4B(235, 235, 235, 255));
        label->setAnchorPoint(at(0.f, 0.5f));
        label->setPosition(at(231.f, y));
        panel->addChild(label, 3);
    }
    entriesLine = engine::Label::createWithTTF("", font(), 21.f);
    entriesLine->setPosition(at(353.f, 148.f));
    panel->addChild(entriesLine, 3);
    rankValue = engine::Label::createWithTTF("", font(), twin.valueSize);
    rankValue->setAnchorPoint(at(0.f, 0.5f));
    // With the raid's bestY of 190 the rank lands at 225, level with the first caption of the loop
    // above, and the best value at 190, level with the second. A changed bestY moves the values
    // but not these captions.
    rankValue->setPosition(at(333.f, twin.bestY + 35.f));
    panel->addChild(rankValue, 3);
    priceLabel = engine::Label::createWithTTF("", "fonts/nanum.otf", 23.f);
    priceLabel->setPosition(at(415.f, 58.f));
    panel->addChild(priceLabel, 3);
    buysLine = engine::Label::createWithTTF("", "fonts/nanum.otf", 21.f);
    buysLine->setPosition(at(300.f, 47.f));
    panel->addChild(buysLine, 1);
    rankingCaption = caption(panel, textOf("globalstr1251"), 25.f, 150.f, 100.f, 57.f);
    // The main and the second caption start at the same spot; whatpopupFunction, which runs in the
    // same build step, places them and hides the one that is not needed.
    mainCaption = caption(panel, textOf(cross ? twin.crossEnterKey : twin.enterKey), 25.f, 300.f, 345.f, 57.f);
    secondCaption = caption(panel, textOf("globalstr1369"), 25.f, 300.f, 345.f, 57.f);
    buyPlate = engine::Sprite::create("Popup/pvpbuydia.png");
    buyPlate->setAnchorPoint(at(0.f, 0.f));
    buyPlate->setPosition(at(189.f, 21.f));
    panel->addChild(buyPlate, 4);
}

// Latin, cyrillic and thai texts take the smaller 18-point layout further left.
void DrahellHub::buildDescription(bool latin, const std::string& text) {
    // The box wraps the text at its width, and the upper left anchor below keeps the first line in
    // place however many lines follow.
    const engine::Size box = latin ? engine::Size(288.f, 250.f) : engine::Size(275.f, 250.f);
    description = engine::Label::createWithTTF(text, font(), latin ? 18.f : 22.f, box, engine::TextHAlignment::LEFT,
                                               engine::TextVAlignment::TOP);
    description->setLineSpacing(latin ? 0.f : 8.f);
    description->setColor(engine::Color3B(169, 196, 239));
    description->setAnchorPoint(at(0.f, 1.f));
    description->setPosition(latin ? at(214.f, 380.f) : at(240.f, 377.f));
    panel->addChild(description, 3);
}

// Refills the counts from what the device holds, without asking the server. It draws nothing, so a
// caller that wants the new counts seen runs whatpopupFunction afterwards.
void DrahellHub::serverFunction() {
    GameManager* manager = GameManager::getInstance();
    if (crossServerRaid()) {
        entriesLeft = manager->worldRaidTicket;
        // worldRaidTicketBuy holds the buys that remain, so it is turned into buys made: 2
        // remaining gives 0 made, 0 remaining gives 2.
        buysMade = kWorldRaidBuys - manager->worldRaidTicketBuy;
        buyLimit = kWorldRaidBuys;
        entryPrice = kWorldRaidPrice;
        bestRecord = manager->worldBestRecord;
        // The rank arrives in guildSelectIndex, the same field that DragonPopup sets to the grade
        // 100 when the cross-server raid starts.
        myRank = manager->guildSelectIndex;
        return;
    }
    entriesLeft = savedata.gettodaycontentsuse(twin.contents);
    buysMade = savedata.gettodaycontentsbuyonoff(twin.contents);
    buyLimit = valuedata.vipaddbuycnt(valuedata.vipcntFunction(savedata.getmyvippoint(), 1), twin.contents);
    // The price is looked up by the buys already made, so buysMade has to be filled first.
    entryPrice = valuedata.todaycontentsprice(twin.contents, buysMade);
    // A raid row in the cross-server town has returned above, so the town branch below serves the
    // hell row alone.
    if (twin.raid) {
        bestRecord = wholeRecord(savedata.getraidbest());
    } else if (manager->lobbyMode == kCrossServerTown) {
        bestRecord = wholeRecord(savedata.getrecrankvalue(3, 0));
    } else {
        bestRecord = savedata.gethellbest();
    }
    myRank = wholeRank(savedata.getrecrankvalue(4, 0));
}

// Redraws the values and the bottom row from the counts. An entry left shows the enter caption;
// none left shows the price and the remaining buys; none left and the limit used up turns that
// into the sold-out texts. The labels keep what an earlier call gave them, so the branches set
// anchors, places and visibility again.
void DrahellHub::whatpopupFunction() {
    GameManager* manager = GameManager::getInstance();
    const bool cross = crossServerRaid();
    const bool world = manager->lobbyMode == kCrossServerTown;

    bestValue->initWithTTF(bestText(), twin.raid ? "fonts/nanum.otf" : font(), twin.valueSize);
    outlined(bestValue);
    bestValue->setColor(engine::Color3B(30, 255, 30));

    rankValue->initWithTTF(TextFormat::fill(textOf("globalstr1295"),
                                            {manager->insert_separator(std::to_string(myRank), ',', 3)}),
                           font(), twin.valueSize);
    outlined(rankValue);
    rankValue->setColor(engine::Color3B(255, 255, 0));
    // The word replaces the number from 9999999 up, and just in the cross-server town: 9999998 is
    // still shown as a rank.
    if (world && myRank >= kUnranked) {
        rankValue->setString(textOf("globalstr684"));
        if (twin.redUnranked) rankValue->setColor(engine::Color3B(255, 0, 0));
    }

    entriesLine->initWithTTF(cross ? TextFormat::fill(textOf("globalstr899"), {entriesLeft, 1})
                                   : TextFormat::fill(textOf("globalstr527"), {entriesLeft}),
                             font(), 21.f);
    outlined(entriesLine);

    if (entriesLeft > 0) {
        buysLine->setVisible(false);
        buyPlate->setVisible(false);
        priceLabel->setVisible(false);
        mainCaption->setAnchorPoint(at(0.5f, 0.5f));
        mainCaption->setPosition(at(345.f, 57.f));
        ResultCardRules::fitLabel(mainCaption, textOf(cross ? twin.crossEnterKey : twin.enterKey), font(), 25.f, 300.f);
        mainCaption->setVisible(true);
        secondCaption->setVisible(false);
        return;
    }
    buyPlate->setVisible(true);
    // Anchored at its right edge, the caption ends at x 358 and grows to the left, away from the
    // price, which starts at 415 and grows to the right.
    mainCaption->setAnchorPoint(at(1.f, 0.5f));
    mainCaption->setPosition(at(358.f, 73.f));
    ResultCardRules::fitLabel(mainCaption, textOf("globalstr1338"), font(), 20.f, 170.f);
    mainCaption->setVisible(true);
    secondCaption->setVisible(false);
    priceLabel->initWithTTF(std::to_string(entryPrice), "fonts/nanum.otf", 23.f);
    outlined(priceLabel);
    priceLabel->setAnchorPoint(at(0.f, 0.5f));
    priceLabel->setVisible(true);
    // Shows the buys that remain, not those made: a limit of 3 with 1 made reads (2 / 3).
    buysLine->initWithTTF("(" + std::to_string(buyLimit - buysMade) + " / " + std::to_string(buyLimit) + ")",
                          "fonts/nanum.otf", 21.f);
    buysLine->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    buysLine->setTextColor(engine::Color4B(235, 235, 235, 255));
    buysLine->setVisible(true);
    // With a limit of 3 and 3 made, the buy layout just set is taken back. The second line is
    // hidden across servers, where pressMain does nothing once the buys are used up.
    if (buysMade >= buyLimit && entriesLeft < 1) {
        buysLine->setVisible(false);
        buyPlate->setVisible(false);
        priceLabel->setVisible(false);
        mainCaption->setAnchorPoint(at(0.5f, 0.5f));
        mainCaption->setPosition(at(345.f, cross ? 58.f : 72.f));
        ResultCardRules::fitLabel(mainCaption, textOf("globalstr1389"), font(), 19.f, 300.f);
        secondCaption->setPosition(at(345.f, 42.f));
        ResultCardRules::fitLabel(secondCaption, textOf("globalstr1369"), font(), 20.f, 300.f);
        secondCaption->setVisible(!cross);
    }
}

engine::Vec2 DrahellHub::onPanel(const engine::Touch* touch) const {
    const engine::Vec2 point = touch->getLocation();
    return at(point.x - static_cast<float>(originX), point.y - static_cast<float>(originY));
}

bool DrahellHub::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(onPanel(touch));
    // Claims the touch even when it began off the buttons, so that its moves and its end are
    // reported here too.
    return true;
}

void DrahellHub::onTouchMoved(engine::Touch* touch, engine::Event*) { buttons.moved(onPanel(touch)); }

void DrahellHub::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // An answer of 0 is NONE: the touch did not end as a press, and nothing is done.
    if (const int button = buttons.ended(onPanel(touch))) act(button);
}

void DrahellHub::act(int button) {
    switch (button) {
        case RANKING: pressRanking(); break;
        case MAIN:
            pressMain();
            // Redraws from the counts as they stand now; the result of a purchase shows later,
            // when the tick meets its answer.
            whatpopupFunction();
            break;
        case HELP:
            sound.normalbuttonsound();
            clearBanner();
            InformationPopup::openOn(this, twin.helpTopic);
            break;
        case CLOSE:
            sound.normalbuttonsound();
            clearBanner();
            // Removal comes last, since it may release the hub; nothing after it may touch a
            // member.
            removeFromParent();
            break;
        default: break;
    }
}

void DrahellHub::pressRanking() {
    sound.normalbuttonsound();
    savedata.setwhatrankcnt(twin.rankingKind);
    // The test is on the lobby and not on crossServerRaid, so the hell hub also asks for the
    // cross-server ranking while in that town.
    if (GameManager::getInstance()->lobbyMode == kCrossServerTown) {
        startRequest(kWorldRanking);
        return;
    }
    savedata.setsendrankcnt(twin.rankingCode);
    startRequest(kRanking);
}

// An entry left enters. With none left and buys below the limit, the diamonds are compared on the
// device first, so a short purse shows an alarm without a request. A limit of 3 with 3 made gives
// 0 == 3 - 3, the sold-out case.
void DrahellHub::pressMain() {
    const bool cross = crossServerRaid();
    if (entriesLeft >= 1) {
        sound.normalbuttonsound();
        enter();
    } else if (entriesLeft == 0 && buysMade < buyLimit) {
        if (savedata.getmydiavalue() < entryPrice) {
            showAlarm(3);
            return;
        }
        if (cross) {
            savedata.setwhatrankcnt(4);
            startRequest(kWorldTicketBuy);
        } else {
            startRequest(kPurchase);
        }
    } else if (entriesLeft == buysMade - buyLimit) {
        // Sold out: the shop on its VIP page, where a higher VIP level buys more (not across
        // servers, where the buys are the same for all).
        if (cross) return;
        sound.normalbuttonsound();
        savedata.setpopuptouchcnt(1);
        clearBanner();
        openDiaPopup();
    }
}

void DrahellHub::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The key is ignored while the back counter runs or getfullloadingcnt is above 0. Setting the
    // counter to 3 below makes another screen that tests it, such as the gold mine, ignore the key
    // as well until the counter is back at 0.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || savedata.getfullloadingcnt() > 0) return;
    sound.normalbuttonsound();
    clearBanner();
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}

// Puts the three alarm fields back before the hub closes or opens the help or the shop.
void DrahellHub::clearBanner() {
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
}

// Lists the request codes this hub looks after. A new request of the hub or a subclass has to be
// added here, or the tick neither finishes the build for it nor offers its retry and reload.
bool DrahellHub::waitsForOwnRequest() const {
    switch (savedata.getwhatserverloading()) {
        case kEntry: case kPurchase: case kRanking: case kWorldRanking: case kWorldTicketBuy: case kWorldRaidStart:
            return true;
        default: return false;
    }
}

void DrahellHub::startRequest(int code) { ScreenRequests::start(this, code, 1); }

void DrahellHub::showAlarm(int kind, float x) {
    // The kind travels through SaveData, as create takes no argument, so it has to be set before
    // the popup is made.
    savedata.setalarmcnt(kind);
    if (AlarmPopup* alarm = AlarmPopup::create()) {
        alarm->setAnchorPoint(at(0.f, 0.f));
        alarm->setPosition(at(x, 0.f));
        addChild(alarm, 99999);
    }
}

// Without notOpenToo the verdict 11000 is not told apart and shows 70 like other failures.
void DrahellHub::showRefusal(int verdict, bool notOpenToo) {
    if (verdict == kRefused) showAlarm(191);
    else if (notOpenToo && verdict == kNotOpen) showAlarm(193);
    else showAlarm(70);
}

// The shop's content lies at the window's x-offset: it is placed at the window's origin.
void DrahellHub::openDiaPopup() {
    if (engine::Node* shop = ResultLinks::diaPopup()) {
        shop->setAnchorPoint(at(0.f, 0.f));
        shop->setPosition(convertToNodeSpace(at(0.f, 0.f)));
        addChild(shop, 99999);
    }
}

// The answers handled here write to labels that are null until the build steps have run, so the
// build is finished early while a request of the hub is under way.
void DrahellHub::scheduleFunction(float) {
    BackKeyGuard::countDown();
    // An answer meets the whole hub.
    if (waitsForOwnRequest() || savedata.getloadingcnt() == 1) build.finish();
    const float x = static_cast<float>(GameManager::getInstance()->winWidthOffset);

    ownAnswers();
    if (ScreenRequests::isDone(kWorldTicketBuy)) {
        ServerWait::clear();
        // Unlike the entry purchase below, this answer changes no diamonds or VIP points here; the
        // tickets and buys are read again from GameManager.
        if (savedata.getserverreturnvalue() == 1) {
            savedata.setmainvaluenew(3);
            showAlarm(1, -x);
            serverFunction();
            whatpopupFunction();
        } else {
            showRefusal(savedata.getserverreturnvalue(), true);
        }
    } else if (ScreenRequests::isDone(kPurchase)) {
        ServerWait::clear();
        if (savedata.getserverreturnvalue() == 1) {
            // The level is taken before and after the points are added, which is how a level-up is
            // noticed. The price must be booked before serverFunction runs below, because that
            // replaces entryPrice with the price of the next buy.
            const int levelBefore = valuedata.vipcntFunction(savedata.getmyvippoint(), 1);
            // The diamonds spent count as VIP points one for one: a price of 100 adds 100 points
            // and takes 100 diamonds.
            savedata.setmyvippoint(Saturate::add(savedata.getmyvippoint(), entryPrice));
            const int levelAfter = valuedata.vipcntFunction(savedata.getmyvippoint(), 1);
            savedata.setmydiavalue(Saturate::subtract(savedata.getmydiavalue(), entryPrice));
            savedata.setmainvaluenew(3);
            if (levelAfter == levelBefore) {
                showAlarm(1);
            } else {
                // A new level opens the shop, with realtempvalue5 set first, in place of the
                // purchase alarm.
                savedata.setrealtempvalue5(1);
                openDiaPopup();
            }
            serverFunction();
            whatpopupFunction();
        } else {
            // The verdicts are not told apart for this purchase: 10000 shows 70 as well, where the
            // ticket buy would show 191.
            showAlarm(70);
        }
    }
    // The retry and the reload popup of this hub's requests and of its picker's entry (5), whose
    // failures the picker leaves to the hub.
    if (waitsForOwnRequest()) {
        ScreenRequests::retryWhenAsked(this);
        ScreenRequests::reloadWhenGivenUp(this);
    }
    if (ScreenRequests::isDone(kRanking) || ScreenRequests::isDone(kWorldRanking)) {
        ServerWait::clear();
        // A verdict other than 10000 opens the list.
        if (savedata.getserverreturnvalue() == kRefused) {
            showAlarm(191);
        } else {
            // The list moves its own children by the x-offset for these kinds.
            PopupPlacement::addTo<RankingPopup>(this, at(0.f, 0.f));
        }
    }
}
