/*
 * Runs the entry popup of a tower battle, in a guild layout or, when the lobby mode is kWorldTown,
 * a world layout. It is built in parts: the first sets stored values, listeners and the panel, the
 * next ones add texts, and the last starts the timers. A touch release leads to a request code
 * being sent; scheduleFunction polls for the answers and calls the handler paired with the code,
 * which may show an alarm, open a ranking or start the battle. Ticket counts and damage totals
 * live in GameManager and the save data, so the texts are written again from there after a change.
 */
#include "guild/GuildDefendTopPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/BattleScene.h"
#include "battle/LabelFit.h"
#include "battle/LoadingPopup.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "guild/GuildSheetLinks.h"
#include "lobby/InformationPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "pvp/ListPopupChores.h"
#include "pvp/RankingPopup.h"
#include "ui/AlarmPopup.h"
#include "ui/PopupPlacement.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// The first five numbers are request codes; each one that is sent needs its row in
// scheduleFunction's table, or its answer is never picked up here.
constexpr int kWorldEnter = 139;
constexpr int kBuyEntry = 135;
constexpr int kWorldRanking = 132;
constexpr int kGuildRanking = 69;
constexpr int kTicketCheck = 22;
constexpr int kTowerContent = 104;
constexpr int kTowerTicket = 7;
constexpr int kTowerRanking = 3;
constexpr int kHelpTopic = 15;
// From here on, verdicts the reply handlers compare with the server's return value, kClosed below
// among them: kNoBalance leads to alarm 191, kClosed to 193.
constexpr int kDone = 1;
constexpr int kRefused = 0;
constexpr int kNoBalance = 10000;
// The largest low part of the guild's total damage (eight digits under the high part).
constexpr int kLowPartMost = 99999999;
constexpr int kClosed = 11000;

GameManager* gm() { return GameManager::getInstance(); }
std::string text(const char* key) { return gm()->getLanguageString(key); }
std::string font() { return gm()->getLanguageString3(); }

engine::Sprite* cover(const char* file, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
    sprite->setPosition(Vec2(x, y));
    sprite->setVisible(false);
    return sprite;
}

// The label starts empty; its words come later through fitted or styledLine, so the place and
// anchor given here must suit the final text.
engine::Label* line(float x, float y, const Vec2& anchor) {
    engine::Label* made = engine::Label::createWithTTF("", font(), 20.f);
    made->setAnchorPoint(anchor);
    made->setPosition(Vec2(x, y));
    return made;
}

// A label set to a text, fitted to a width, keeping its anchor.
void fitted(engine::Label* made, const std::string& words, const std::string& face, float size, float width) {
    // Read before the fit and put back after it, so the text stays tied to the same edge or centre
    // whatever fitToWidth does to the label.
    const Vec2 anchor = made->getAnchorPoint();
    LabelFit::fitToWidth(made, words, face, size, width);
    made->setAnchorPoint(anchor);
}

// Initialises the label again at size 20 and only then adds the outline and shadow; unlike fitted,
// it sets no limit on the width.
void styledLine(engine::Label* made, const std::string& words) {
    made->initWithTTF(words, font(), 20.f);
    ListPopupChores::outlineAndShadow(made);
}

// Converting NaN or a double outside the range of long long is undefined in C++, so these are
// handled before the cast: NaN gives 0 and the ends stop at 9.2e18, just under the type's limit of
// about 9.22e18. In between the fraction is dropped, 1234.9 giving 1234.
long long wholeDamage(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9.2e18) return 9200000000000000000LL;
    if (value <= -9.2e18) return -9200000000000000000LL;
    return static_cast<long long>(value);
}

}  // namespace

GuildDefendTopPopup* GuildDefendTopPopup::openOn(engine::Node* hub) {
    GuildDefendTopPopup* popup = create();
    // A null hub still gives back the popup, but without a parent; null comes back only when
    // create fails.
    if (!popup || !hub) return popup;
    popup->setAnchorPoint(Vec2(0.f, 0.f));
    popup->setPosition(Vec2(0.f, 0.f));
    hub->addChild(popup, 99999);
    return popup;
}

void GuildDefendTopPopup::openOverFramesOn(engine::Node* hub) { PopupPlacement::buildOverFramesOn<GuildDefendTopPopup>(hub); }

GuildDefendTopPopup::~GuildDefendTopPopup() = default;

// Read afresh on each call and not stored, so the lobby mode has to stay the same while the popup
// is open; otherwise a panel built for one layout would get the texts and requests of the other.
bool GuildDefendTopPopup::worldMode() const { return gm()->lobbyMode == kWorldTown; }

bool GuildDefendTopPopup::init() {
    if (!makeFirstPart()) return false;
    // The call in the condition does the work, one part at a time, and tells whether more remain,
    // so the body stays empty.
    while (makeNextPart()) {
    }
    return true;
}

// What it reads and writes of the stored values and the clock, its listeners and its panel.
bool GuildDefendTopPopup::makeFirstPart() {
    if (!engine::Layer::init()) return false;
    setName("GuildDefendTopPopup");
    saveData.setsendvalue1(kTowerContent);
    saveData.setloadingcnt(0);
    saveData.setwhatsendtouchcnt(6);
    GameManager* manager = gm();
    // A private copy of the server's time, moved on by scheduleSec once a second and compared with
    // the guild join time in enter.
    clock = manager->currentServerTime;
    panelX = manager->winWidthOffset + 381;
    panelY = 136;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    engine::ui::Button* dim = engine::ui::Button::create("Popup/popupblackcover.png");
    dim->setAnchorPoint(Vec2(0.f, 0.f));
    dim->setPosition(Vec2(-300.f, 0.f));
    dim->setOpacity(150);
    dim->setScale(2.f);
    addChild(dim, -1);

    const bool world = worldMode();
    panel = engine::Sprite::create(world ? "MainScene/world/towerpopup_02.png" : "GuildScene/towerpopup.png");
    panel->setAnchorPoint(Vec2(0.f, 0.f));
    panel->setPosition(Vec2(static_cast<float>(panelX), static_cast<float>(panelY)));
    addChild(panel, 1);

    // The covers are children of the panel, so these places count from its lower left corner. They
    // stay hidden until touched, yet their boxes serve as the hit areas of the four controls.
    infoCover = cover("ButtonCover/mulumcover.png", 15.f, 396.f);
    closeCover = cover("ButtonCover/xcover.png", 469.f, 402.f);
    rankingCover = cover("ButtonCover/rankingbuttoncover.png", 20.f, 21.f);
    enterCover = cover("ButtonCover/enhancecover.png", 189.f, 21.f);
    for (engine::Sprite* each : {infoCover, closeCover, rankingCover, enterCover}) panel->addChild(each, 100);
    // Kept for makeLines, which may run later than this part; in the world layout enterbtnchange
    // then writes the line again from the current ticket count.
    entriesOpening = world ? manager->worldTopTicket : saveData.getserverTowerEnterCount();
    partsMade = 0;
    return true;
}

// The counter goes up before the comparison, so the result tells whether another part is left. The
// order matters: makeRecords writes into labels that the two parts before it create. Every count
// from 3 on runs makeRecords, so callers must stop at the first false or the records and timers
// are set up again.
bool GuildDefendTopPopup::makeNextPart() {
    switch (partsMade++) {
        case 0: makeTitle(); break;
        case 1: makeButtonTexts(); break;
        case 2: makeLines(); break;
        default: makeRecords(); break;
    }
    return partsMade < kTextParts;
}

void GuildDefendTopPopup::makeTitle() {
    GameManager* manager = gm();
    const bool world = worldMode();
    titleLabel = engine::Label::createWithTTF(text(world ? "globalstr1993" : "globalstr647"), font(), 28.f);
    ListPopupChores::outlineAndShadow(titleLabel);
    // The title is a child of the popup and not of the panel, so its place needs the window offset
    // and panelY: 136 + 417 puts it at y 553.
    titleLabel->setPosition(Vec2(static_cast<float>(manager->winWidthOffset + 640), static_cast<float>(panelY + 417)));
    addChild(titleLabel, 3);

    descriptionLabel = line(210.f, 267.f, Vec2(0.f, 0.f));
    fitted(descriptionLabel, text(world ? "globalstr1998" : "globalstr648"), font(), 24.f, 265.f);
    descriptionLabel->setColor(Color3B(169, 196, 239));
    descriptionLabel->setLineSpacing(manager->language == 1 || manager->language == 20 ? 0.f : 8.f);
    panel->addChild(descriptionLabel, 3);
}

void GuildDefendTopPopup::makeButtonTexts() {
    const bool world = worldMode();
    rankingLabel = line(104.f, 56.f, Vec2(0.5f, 0.5f));
    fitted(rankingLabel, text(world ? "globalstr1251" : "globalstr649"), font(), 24.f, 135.f);
    panel->addChild(rankingLabel, 3);
    enterLabel = engine::Label::createWithTTF(text("globalstr650"), font(), 24.f);
    enterLabel->setPosition(Vec2(340.f, 56.f));
    panel->addChild(enterLabel, 3);
}

void GuildDefendTopPopup::makeLines() {
    rankLabel = line(210.f, 230.f, Vec2(0.f, 0.5f));
    guildDamageLabel = line(210.f, 200.f, Vec2(0.f, 0.5f));
    // The guild's damage at 200 is hidden in the world layout, so the player's own damage moves up
    // from 170 to 187 to narrow the gap under the rank.
    myDamageLabel = line(210.f, worldMode() ? 187.f : 170.f, Vec2(0.f, 0.5f));
    entriesLabel = line(210.f, 140.f, Vec2(0.f, 0.5f));
    for (engine::Label* each : {rankLabel, guildDamageLabel, myDamageLabel, entriesLabel}) panel->addChild(each, 3);
    fitted(entriesLabel, TextFormat::fill(text("globalstr527"), {entriesOpening}), font(), 20.f, 285.f);
    ListPopupChores::outlineAndShadow(entriesLabel);
}

void GuildDefendTopPopup::makeRecords() {
    whatpopupFunction();
    // Polling starts only in the last part, when all the labels that the reply handlers rewrite
    // exist.
    schedule(&GuildDefendTopPopup::scheduleFunction);
    schedule(&GuildDefendTopPopup::scheduleSec, 1.f);
    enterbtnchange();
}

void GuildDefendTopPopup::whatpopupFunction() {
    GameManager* manager = gm();
    const bool world = worldMode();
    // guildSelectIndex must hold the rank by now; the guild card uses the same field for its
    // opener's number, 10000 or 10001.
    styledLine(rankLabel,
               TextFormat::fill(text(world ? "globalstr1999" : "globalstr1403"), {manager->guildSelectIndex}));
    char digits[48];
    // The guild's total is split over two ints, the low one counting eight digits. High 12 and low
    // 345 print as 1200000345; without the zero padding they would read 12345.
    if (manager->guildTowerDamageHigh > 0) {
        // The low part fills eight digits under the high one: outside them the total would print
        // as no number at all.
        const int low = std::clamp(manager->guildSecondArg, 0, kLowPartMost);
        if (low != manager->guildSecondArg) {
            engine::log("!!!! guild tower damage: low part %d outside 0..%d, shown as %d", manager->guildSecondArg,
                        kLowPartMost, low);
        }
        std::snprintf(digits, sizeof digits, "%d%08d", manager->guildTowerDamageHigh, low);
    } else {
        // With no high part the low one is the whole total and is printed as it stands, without
        // the clamp.
        std::snprintf(digits, sizeof digits, "%d", manager->guildSecondArg);
    }
    styledLine(guildDamageLabel,
               TextFormat::fill(text("globalstr651"), {manager->insert_separator(digits, ',', 3)}));
    guildDamageLabel->setVisible(!world);
    // The two layouts keep the player's damage in different fields; the guild one is a double and
    // has to pass through wholeDamage before it can be printed with %lld.
    const long long mine = world ? manager->towerDamage : wholeDamage(manager->playerTowerDamage);
    std::snprintf(digits, sizeof digits, "%lld", mine);
    styledLine(myDamageLabel, TextFormat::fill(text("globalstr652"), {manager->insert_separator(digits, ',', 3)}));
}

// Brings the enter button and the entries line in step with the ticket counts, in the world layout
// only; the guild button keeps its first caption. With a ticket the button offers entry, with none
// but buys left it shows a price, and with neither it shows just another caption.
void GuildDefendTopPopup::enterbtnchange() {
    if (!worldMode()) return;
    // The extras of an earlier call go first, so repeated calls don't stack them and they vanish
    // once a ticket is there again.
    for (int tag : {kDiamondTag, kPriceTag, kBuysTag}) {
        if (engine::Node* child = panel->getChildByTag(tag)) child->removeFromParent();
    }
    GameManager* manager = gm();
    const char* caption = "globalstr1997";
    Vec2 at(340.f, 56.f);
    Vec2 anchor(0.5f, 0.5f);
    // With no ticket and 3 buys left, for example, the button gets the diamond picture, the price
    // 70 and the text (3 / 5).
    if (manager->worldTopTicket < 1 && manager->worldTopTicketBuy >= 1) {
        engine::Sprite* diamond = engine::Sprite::create("Popup/pvpbuydia.png");
        diamond->setAnchorPoint(Vec2(0.f, 0.f));
        diamond->setPosition(Vec2(189.f, 21.f));
        panel->addChild(diamond, 4, kDiamondTag);
        engine::Label* price = engine::Label::createWithTTF(std::to_string(getTicketPrice()), "fonts/nanum.otf", 23.f);
        ListPopupChores::outlineAndShadow(price);
        price->setAnchorPoint(Vec2(0.f, 0.5f));
        price->setPosition(Vec2(415.f, 58.f));
        panel->addChild(price, 3, kPriceTag);
        char buys[48];
        std::snprintf(buys, sizeof buys, "(%i / %i)", manager->worldTopTicketBuy, 5);
        engine::Label* left = engine::Label::createWithTTF(buys, "fonts/nanum.otf", 21.f);
        left->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
        left->setColor(Color3B(235, 235, 235));
        left->setPosition(Vec2(300.f, 47.f));
        panel->addChild(left, 1, kBuysTag);
        caption = "globalstr1338";
        at = Vec2(358.f, 73.f);
        // Anchored at its right end, a longer caption grows to the left, away from the price that
        // starts at 415.
        anchor = Vec2(1.f, 0.5f);
    } else if (manager->worldTopTicket < 1) {
        caption = "globalstr1389";
    }
    // The anchor has to be set before the fit, because fitted puts back the one it finds.
    enterLabel->setAnchorPoint(anchor);
    fitted(enterLabel, text(caption), font(), 24.f, 250.f);
    enterLabel->setPosition(at);
    fitted(entriesLabel, TextFormat::fill(text("globalstr527"), {manager->worldTopTicket}), font(), 20.f, 285.f);
    ListPopupChores::outlineAndShadow(entriesLabel);
}

// The field counts the buys still left, so the price climbs by 20 as they are used up: 30 with
// five left, 50 with four, up to 110 for the last one. The 0 is for no buys left, a case both
// callers rule out before they ask.
int GuildDefendTopPopup::getTicketPrice() const {
    const int buys = gm()->worldTopTicketBuy;
    if (buys > 4) return 30;
    if (buys == 4) return 50;
    if (buys == 3) return 70;
    if (buys == 2) return 90;
    if (buys == 1) return 110;
    return 0;
}

void GuildDefendTopPopup::scheduleSec(float) { clock = Saturate::add(clock, 1); }

void GuildDefendTopPopup::startRequest(int code) { ListPopupChores::startRequest(this, code); }

void GuildDefendTopPopup::showAlarm(int kind, float x) { ListPopupChores::showMessage(this, kind, Vec2(x, 0.f)); }

void GuildDefendTopPopup::close() {
    sound.normalbuttonsound();
    ListPopupChores::resetMessage();
    // Kept as the last step, since the popup may be freed once its parent lets go of it; the touch
    // and key handlers use nothing of it after close.
    removeFromParent();
}

// ----- touches ----------------------------------------------------------------------------------

bool GuildDefendTopPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 at = touch->getLocation();
    GameManager* manager = gm();
    // The margins here, 180 for the two corner signs and 0 for the two buttons, must match those
    // in onTouchMoved and onTouchEnded, or a lit cover would not agree with what a release
    // presses.
    for (auto [shown, margin] : {std::pair{closeCover, 180}, std::pair{rankingCover, 0}, std::pair{infoCover, 180},
                                 std::pair{enterCover, 0}}) {
        if (manager->containsPointWorld(shown, at, margin)) shown->setVisible(true);
    }
    return true;
}

void GuildDefendTopPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const Vec2 at = touch->getLocation();
    GameManager* manager = gm();
    // The corner signs follow the finger both ways, lighting up when it slides in. The two buttons
    // below only go dark when it leaves and light up again only with a new touch.
    for (engine::Sprite* held : {closeCover, infoCover}) held->setVisible(manager->containsPointWorld(held, at, 180));
    for (engine::Sprite* button : {rankingCover, enterCover}) {
        if (!manager->containsPointWorld(button, at, 0)) button->setVisible(false);
    }
}

// Only the point where the finger lifts counts, not where the touch began. Each branch hides its
// cover before acting, so none stays lit under whatever opens next.
void GuildDefendTopPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const Vec2 at = touch->getLocation();
    GameManager* manager = gm();
    // One release presses one control, the first that holds the point.
    if (manager->containsPointWorld(closeCover, at, 180)) {
        closeCover->setVisible(false);
        close();
        return;
    }
    if (manager->containsPointWorld(rankingCover, at, 0)) {
        rankingCover->setVisible(false);
        sound.normalbuttonsound();
        if (worldMode()) {
            saveData.setwhatrankcnt(kTowerRanking);
            startRequest(kWorldRanking);
        } else {
            startRequest(kGuildRanking);
        }
        return;
    }
    if (manager->containsPointWorld(infoCover, at, 180)) {
        infoCover->setVisible(false);
        sound.normalbuttonsound();
        InformationPopup::openOn(this, kHelpTopic);
        return;
    }
    if (manager->containsPointWorld(enterCover, at, 0)) {
        enterCover->setVisible(false);
        sound.normalbuttonsound();
        enter();
    }
}

// In the world layout a ticket asks for entry, no ticket but a buy left asks for a purchase, and
// with neither the press does nothing more. The guild layout needs an entry left and a full day
// since joining the guild before it asks for the ticket check.
void GuildDefendTopPopup::enter() {
    GameManager* manager = gm();
    if (worldMode()) {
        if (manager->worldTopTicket >= 1) {
            startRequest(kWorldEnter);
        } else if (manager->worldTopTicketBuy >= 1) {
            // A balance equal to the price is enough: with 3 buys left the price is 70, so 69
            // shows alarm 3 and 70 sends the request.
            if (saveData.getmydiavalue() < getTicketPrice()) {
                showAlarm(3);
            } else {
                saveData.setwhatrankcnt(kTowerRanking);
                startRequest(kBuyEntry);
            }
        }
        return;
    }
    if (saveData.getserverTowerEnterCount() < 1) {
        showAlarm(135);
        return;
    }
    // Widened to 64 bits before the subtraction, so that two far apart times can't overflow an
    // int.
    const int64_t elapsed = int64_t{clock} - saveData.getGuildJoinTimeValue();
    // At kDay - 1 the player still waits, with 1 left on the banner; at exactly kDay the check
    // goes ahead.
    if (elapsed <= kDay - 1) {
        showJoinWait(elapsed);
        return;
    }
    saveData.setsendticketcnt(kTowerTicket);
    // Set again although makeFirstPart did so, so that the value is right at the moment of this
    // request whatever was stored while the popup was open.
    saveData.setsendvalue1(kTowerContent);
    startRequest(kTicketCheck);
}

void GuildDefendTopPopup::showJoinWait(int64_t elapsed) {
    const std::string wait = gm()->getRemainTime(Saturate::into(int64_t{kDay} - elapsed));
    AlarmPopup* banner = AlarmPopup::create();
    if (!banner) return;
    banner->setNameLabel(text("globalstr1543") + " : " + wait, Color3B(255, 255, 255), 100);
    banner->setAnchorPoint(Vec2(0.f, 0.f));
    banner->setPosition(Vec2(0.f, 0.f));
    // One above the 99999 used for the world ranking, so the banner is drawn over it.
    addChild(banner, 100000);
}

void GuildDefendTopPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The counter lets one handler take a key press: raising it from 0 before closing makes any
    // other handler with the same test ignore the key while it stays raised.
    if (key != engine::KeyCode::KEY_BACK || saveData.getbackbuttoncnt() != 0) return;
    saveData.setbackbuttoncnt(3);
    close();
}

// ----- replies ----------------------------------------------------------------------------------

void GuildDefendTopPopup::scheduleFunction(float) {
    struct Step {
        int code;
        void (GuildDefendTopPopup::*then)();
    };
    static const Step steps[5] = {{kWorldEnter, &GuildDefendTopPopup::afterWorldEntry},
                                  {kBuyEntry, &GuildDefendTopPopup::afterBoughtEntry},
                                  {kWorldRanking, &GuildDefendTopPopup::afterWorldRanking},
                                  {kGuildRanking, &GuildDefendTopPopup::afterGuildRanking},
                                  {kTicketCheck, &GuildDefendTopPopup::afterTicketCheck}};
    // Every code is asked about each frame, so several answers can be handled in one pass, in the
    // order of the table.
    for (const Step& step : steps) {
        if (!ListPopupChores::answered(step.code)) continue;
        // Cleared before the handler runs, so that whatever the handler opens or shows comes after
        // the wait has ended.
        ServerWait::clear();
        (this->*step.then)();
        // The battle's cover or a closed popup ends the frame's work.
        if (!getParent()) return;
    }
}

void GuildDefendTopPopup::afterWorldEntry() {
    const int verdict = saveData.getserverreturnvalue();
    if (verdict == kNoBalance) return showAlarm(191);
    if (verdict == kClosed) return showAlarm(193);
    // Only the server's yes enters the battle.
    if (verdict != kDone) return showAlarm(70);
    enterbtnchange();
    // The stored damage goes back to zero only once entry is granted, so a refusal leaves the
    // earlier value alone.
    saveData.setserverTowerDamage(0.0);
    saveData.setloadingcnt(0);
    startBattle();
}

// A purchase gives one ticket but does not start the battle; the player presses enter again. From
// 5 buys left and no ticket it goes to 4 left and 1 ticket, and enterbtnchange swaps the price for
// the entry caption.
void GuildDefendTopPopup::afterBoughtEntry() {
    const int verdict = saveData.getserverreturnvalue();
    if (verdict == kDone) {
        GameManager* manager = gm();
        saveData.setmainvaluenew(3);
        showAlarm(1, -static_cast<float>(manager->winWidthOffset));
        manager->worldTopTicketBuy = Saturate::subtract(manager->worldTopTicketBuy, 1);
        manager->worldTopTicket = 1;
        enterbtnchange();
        return;
    }
    showAlarm(verdict == kClosed ? 193 : verdict == kNoBalance ? 191 : 70);
}

void GuildDefendTopPopup::afterWorldRanking() {
    // Only this verdict holds the ranking back; with any other it opens as a child of this popup
    // and so leaves the scene with it.
    if (saveData.getserverreturnvalue() == kNoBalance) return showAlarm(191);
    if (RankingPopup* ranking = RankingPopup::create()) {
        ranking->setAnchorPoint(Vec2(0.f, 0.f));
        ranking->setPosition(Vec2(0.f, 0.f));
        addChild(ranking, 99999);
    }
}

void GuildDefendTopPopup::afterGuildRanking() {
    // Set before the ranking is opened, so the mode is already in place while that is being built.
    gm()->guildRankingMode = 2;
    GuildSheetLinks::openGuildRanking(this);
}

// Four verdicts are told apart: 1 starts the battle, and 10000, 11000 and 0 show alarms 191, 193
// and 70. Any other number leaves the popup as it is, whereas afterWorldEntry answers it with
// alarm 70.
void GuildDefendTopPopup::afterTicketCheck() {
    const int verdict = saveData.getserverreturnvalue();
    if (verdict == kDone) {
        saveData.setloadingcnt(0);
        startBattle();
    } else if (verdict == kNoBalance) {
        showAlarm(191);
    } else if (verdict == kClosed) {
        showAlarm(193);
    } else if (verdict == kRefused) {
        showAlarm(70);
    }
}

// The callback holds a plain this, so the popup must still exist when the fade calls it.
void GuildDefendTopPopup::startBattle() { LoadingPopup::fadeToBattle(this, [this] { goToDefendTopScene(); }); }

void GuildDefendTopPopup::goToDefendTopScene() {
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_TOWERDEFENCE);
}
