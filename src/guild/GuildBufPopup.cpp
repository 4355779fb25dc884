/*
 * Shows the guild's buffs as a row of cards and handles the button on each card. The same cards
 * serve two settings: in the world-guild town they show the doll values held by GameManager,
 * elsewhere the donation totals from the save data measured against the buff table. init() builds
 * the cards once, and popupInfoUpdate() afterwards only rewrites labels. A press on a card's
 * button stores its number, counted from 1, in guildSecondArg and may send a request;
 * scheduleFunction() polls for the reply and hands it to onTimeAnswer() or onUpgradeAnswer().
 */
#include "guild/GuildBufPopup.h"

#include <cstdio>
#include <utility>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "guild/GuildBufProgressPopup.h"
#include "guild/GuildDonationPopup.h"
#include "guild/GuildEconomyKit.h"
#include "guild/GuildPanelTarget.h"
#include "lobby/InformationPopup.h"
#include "net/ServerWait.h"
#include "ui/PopupPlacement.h"
#include "ui/ScreenWidgets.h"

namespace {

using Kit = GuildEconomyKit;

constexpr int kMaster = 1;
constexpr int kHelpTopic = 20;
constexpr int kTimeRequest = 1002;
constexpr int kUpgradeRequest = 156;
constexpr int kUpgradeDone = 1;
constexpr int kPopupZ = 100000;
const engine::Color3B kStatColour(235, 235, 50);
const engine::Color3B kDonationColour(235, 235, 35);

GameManager* gm() { return GameManager::getInstance(); }

// The doll values of row 1 attack, 2 defence, 3 HP.
struct DollRow {
    int level;
    int increment;
    int cost;
};
// Numbers start at 1, unlike the label arrays. Rows other than 1 and 2 fall through to HP, so a
// caller must pass 1 to 3 to get the row it means.
DollRow dollRow(int row) {
    GameManager* m = gm();
    switch (row) {
        case 1: return {m->dollAttackLevel, m->dollAttackIncrement, m->dollAttackUpgradeCost};
        case 2: return {m->dollDefenceLevel, m->dollDefenceIncrement, m->dollDefenceUpgradeCost};
        default: return {m->dollHpLevel, m->dollHpIncrement, m->dollHpUpgradeCost};
    }
}

// The format must take exactly two ints. Output beyond 63 characters would be cut, a length that
// two numbers and a slash cannot reach.
std::string printed(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string donationText(double total) {
    char text[64];
    // Rounds to a whole number before grouping, so 1234567.0 is printed as 1234567 and shown as
    // 1,234,567.
    std::snprintf(text, sizeof text, "%0.0f", total);
    return gm()->insert_separator(text, ',', 3);
}

// The gold icon stands left of its donation label, whatever width the label has now.
void placeGoldIcon(engine::Sprite* icon, engine::Label* label) {
    // The label's text must be final and the icon must have a parent before this runs. A width of
    // 101 gives a half of 50 and an offset of -60; the label sits 10 to the right of the centre,
    // so its left edge is near -40, some 20 from the icon's centre.
    if (!icon || !label) return;
    const int halfWidth = static_cast<int>(label->getContentSize().width) / 2;
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    gm()->setPosition_LayerCenterOffset(icon->getParent(), icon, -halfWidth - 10, 90, 0.5f, 0.5f);
}

void setLabel(engine::Label* label, const std::string& text, float size) {
    if (!label) return;
    label->setTTFConfig(engine::TTFConfig(Kit::font(), size));
    label->setString(text);
}

}  // namespace

GuildBufPopup* GuildBufPopup::openOn(engine::Node* panel) {
    return PopupPlacement::addTo<GuildBufPopup>(panel, engine::Vec2(0.f, 0.f), kPopupZ);
}

std::vector<GuildBufPopup::sBufShopStruct> GuildBufPopup::readBufList() {
    PlayData::Guild table;
    // An unreadable table gives an empty list and no error.
    if (PlayData::read(table) != PlayData::Load::Loaded) return {};
    for (const sBufShopStruct& buff : table.buffs) {
        for (const sBufInfoStruct& info : buff.info) engine::log("!!!! needGold : %d", info.needGold);
    }
    // A member of a local object is not moved by a plain return, so std::move saves copying the
    // list.
    return std::move(table.buffs);
}

// Returns the buff's value and reports the level through the reference. The level is written only
// when at least one has been reached, so callers must start it at 0. The temporary buff is there
// because the PlayData functions take a whole buff; only its levels are filled in.
int GuildBufPopup::getCurretStat(double total, const std::vector<sBufInfoStruct>& levels, int& level) {
    sBufShopStruct buff;
    buff.info = levels;
    const int reached = PlayData::buffLevel(buff, total);
    if (reached > 0) level = reached;
    return PlayData::buffValue(buff, total);
}

double GuildBufPopup::levelPercent(int level, int64_t total) {
    PlayData::Guild table;
    if (PlayData::read(table) != PlayData::Load::Loaded) return 0.0;
    return PlayData::levelBarPercent(table, level, total);
}

GuildBufPopup::~GuildBufPopup() = default;

bool GuildBufPopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager* manager = gm();
    // With 0 here the first popupInfoUpdate() picks out no buff card to redraw, as bufItem() has
    // just filled them. The marker on the next line claims coming server-time answers for this
    // popup.
    manager->guildSecondArg = 0;
    manager->guildTargetUser = kTimeMarker;

    background = Kit::panel(this, engine::Size(760.f, 620.f), -30);
    guildLvLabel = Kit::label("", 26.f);
    guildLvLabel->setName("guildLvLabel");
    manager->addChild_LayerCenterOffset(background, guildLvLabel, 3, 0, 200);

    helpButton = ScreenWidgets::makeButton("Button/mulumbutton2.png", 0,
                                         [this](engine::Ref* s, TouchEventType t) { onClickHelpBtn(s, t); });
    helpButton->setName("helpButton");
    background->addChild(helpButton, 102);
    manager->setPosition_LayerTopOffset(background, helpButton, -360, 36, 0.5f, 1.f);
    closeCover = Kit::closeCover(background, engine::Vec2(713.f, 577.f));

    engine::Label* title = Kit::label(Kit::text(Kit::worldGuildTown() ? "globalstr2091" : "globalstr1495"), 28.f);
    title->setName("title");
    background->addChild(title, 3);
    manager->setPosition_LayerTopOffset(background, title, 0, manager->language == 7 ? -5 : -15, 0.5f, 1.f);

    bufShopList = readBufList();
    // Cards are 220 wide and start 234 apart, so three of them stand at 36, 270 and 504 with gaps
    // of 14, and the last ends at 724, leaving 36 free on the right of the 760-wide panel.
    for (int i = 0; i < rowCount(); ++i) {
        const sBufShopStruct& buff = bufShopList[i];
        bufRows[i] = bufItem(i + 1, savedata.getMyGuildDonationValue(i), buff.nameKey, buff.iconName, buff.maxUpgrade,
                             buff.info);
        bufRows[i]->setName("bufRow" + std::to_string(i));
        manager->addChild_LayerLeftOffset(background, bufRows[i], 1, 36 + 234 * i, -280, 0.f, 0.5f);
    }
    popupInfoUpdate();
    schedule(&GuildBufPopup::scheduleFunction);
    return true;
}

// Gives up guildTargetUser only while it still holds this popup's marker; a value another screen
// has written since is left alone.
void GuildBufPopup::cleanup() {
    // No later server-time answer is left for a screen that is gone.
    if (gm()->guildTargetUser == kTimeMarker) gm()->guildTargetUser = 0;
    engine::Layer::cleanup();
}

// Builds one card and keeps its labels in the arrays at buffId - 1 for the redraw methods; the
// caller adds the returned node. The unnamed int is not used: the highest level shown comes from
// the size of levels. In the world-guild town the figures written here are replaced by
// redrawDollRows() before init() returns.
engine::Node* GuildBufPopup::bufItem(int buffId, double total, const std::string& nameKey, const std::string& iconName,
                                     int, const std::vector<sBufInfoStruct>& levels) {
    GameManager* manager = gm();
    const int index = buffId - 1;
    const bool world = Kit::worldGuildTown();
    engine::Layer* row = engine::Layer::create();
    row->setContentSize(engine::Size(220.f, 430.f));

    engine::Scale9Sprite* frame = engine::Scale9Sprite::create("MainScene/frame.png", engine::Rect(0.f, 0.f, 154.f, 316.f),
                                                               engine::Rect(32.f, 32.f, 32.f, 32.f));
    frame->setPreferredSize(engine::Size(220.f, 430.f));
    frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    frame->setPosition(0.f, 0.f);
    row->addChild(frame, 105);

    engine::Label* name = engine::Label::createWithTTF(Kit::text(nameKey), Kit::font(), 23.f);
    name->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    name->setName("name");
    manager->addChild_LayerCenterOffset(row, name, 106, 0, 170);

    int level = 0;
    const int value = getCurretStat(total, levels, level);
    statLabels[index] = Kit::label(TextFormat::fill("%d%% %s", {value, Kit::text("globalstr1518")}), 22.f);
    statLabels[index]->setColor(kStatColour);
    statLabels[index]->setName("stat");
    manager->addChild_LayerCenterOffset(row, statLabels[index], 106, 0, 130);

    donationLabels[index] = Kit::label(donationText(total), 23.f);
    donationLabels[index]->setColor(kDonationColour);
    donationLabels[index]->setName("donation");
    manager->addChild_LayerCenterOffset(row, donationLabels[index], 106, 10, 89);
    goldIcons[index] = engine::Sprite::create("MainScene/guildGold.png");
    goldIcons[index]->setScale(0.7f);
    // Added to the card first, because placeGoldIcon() works from the icon's parent.
    row->addChild(goldIcons[index], 106);
    placeGoldIcon(goldIcons[index], donationLabels[index]);

    engine::Node* icon = nullptr;
    if (world) {
        icon = engine::Sprite::create(iconName);
    } else {
        icon = ScreenWidgets::makeButton(iconName, kIconTagBase + buffId,
                                       [this](engine::Ref* s, TouchEventType t) { onClickBufInfoBtn(s, t); });
    }
    icon->setTag(kIconTagBase + buffId);
    icon->setScale(1.1f);
    icon->setName("icon");
    manager->addChild_LayerCenterOffset(row, icon, 106, 0, -20);
    if (!world) {
        engine::Sprite* mark = engine::Sprite::create("Button/mulumbutton.png");
        mark->setScale(0.8f);
        manager->addChild_LayerCenterOffset(icon, mark, 108, 48, 48);
    }
    // The level hangs on the icon, so the icon's scale of 1.1 applies to it as well.
    levelLabels[index] = Kit::label(printed("%d/%d", level, static_cast<int>(levels.size())), 25.f);
    levelLabels[index]->setName("level");
    manager->addChild_LayerCenterOffset(icon, levelLabels[index], 106, 0, -50);

    // The button is left out only in the world-guild town, for a player whose guild code is not
    // kMaster.
    if (!world || savedata.getserverGuildCode() == kMaster) {
        engine::ui::Button* donate = ScreenWidgets::makeButton(
            "Button/movebutton.png", buffId, [this](engine::Ref* s, TouchEventType t) { onClickGuildDonationBtn(s, t); });
        donate->setName("donateButton");
        manager->addChild_LayerCenterOffset(row, donate, 107, 0, -150);
        engine::Label* caption = Kit::label(Kit::text(world ? "globalstr1328" : "globalstr1477"), 22.f);
        manager->addChild_LayerCenterOffset(donate, caption, 108, 0, 0);
    }
    return row;
}

// Rewrites the heading, then in the world-guild town all the cards, elsewhere only the one named
// by guildSecondArg: 2 redraws index 1, and 0 or a number past the last card redraws none.
void GuildBufPopup::popupInfoUpdate() {
    guildLvText();
    if (Kit::worldGuildTown()) {
        redrawDollRows();
        return;
    }
    const int buff = gm()->guildSecondArg;
    if (buff >= 1 && buff <= rowCount()) redrawBuffRow(buff - 1);
}

void GuildBufPopup::redrawBuffRow(int index) {
    const std::vector<sBufInfoStruct>& levels = bufShopList[index].info;
    const double total = savedata.getMyGuildDonationValue(index);
    int level = 0;
    const int value = getCurretStat(total, levels, level);
    setLabel(statLabels[index], TextFormat::fill("%d%% %s", {value, Kit::text("globalstr1518")}), 22.f);
    setLabel(donationLabels[index], donationText(total), 23.f);
    // Placed again after the text, since a total with more digits moves the label's left edge.
    placeGoldIcon(goldIcons[index], donationLabels[index]);
    setLabel(levelLabels[index], printed("%d/%d", level, static_cast<int>(levels.size())), 25.f);
}

// Only the rows that were built are rewritten: a short or missing table has fewer.
void GuildBufPopup::redrawDollRows() {
    for (int i = 0; i < rowCount(); ++i) {
        const DollRow doll = dollRow(i + 1);
        setLabel(levelLabels[i], "LV : " + std::to_string(doll.level), 25.f);
        setLabel(statLabels[i], TextFormat::fill(Kit::text("globalstr2100"), {Kit::separated(doll.increment)}), 22.f);
        setLabel(donationLabels[i], Kit::separated(doll.cost), 23.f);
        placeGoldIcon(goldIcons[i], donationLabels[i]);
    }
}

void GuildBufPopup::guildLvText() {
    if (!guildLvLabel) return;
    if (Kit::worldGuildTown()) {
        const int64_t pool = gm()->dollDonationPool;
        setLabel(guildLvLabel, Kit::text("globalstr2099") + " : " + Kit::separated(pool < 0 ? 0 : pool), 26.f);
        return;
    }
    const int level = gm()->guildLevel;
    const double percent = levelPercent(level, savedata.getGuildAccumulatedDonationValue());
    setLabel(guildLvLabel, TextFormat::fill("%s: %d(EXP %.2f%%)", {Kit::text("globalstr1480"), level, percent}), 26.f);
}

void GuildBufPopup::scheduleFunction(float) {
    Kit::countDownBackKey();
    // Reload values 1 and 998 are dealt with before any answer, and a tick handles at most one of
    // these cases.
    const int reload = savedata.getreloadonoff();
    if (reload == 1 || reload == 998) {
        Kit::retryOrGiveUp(this);
        return;
    }
    if (Kit::answered(kTimeRequest)) {
        // Another screen's server-time request (the hub's shop) is left to it.
        if (gm()->guildTargetUser != kTimeMarker) return;
        onTimeAnswer();
        return;
    }
    if (Kit::answered(kUpgradeRequest)) onUpgradeAnswer();
}

void GuildBufPopup::onTimeAnswer() {
    ServerWait::clear();
    // The subtraction is done in 64 bits. Exactly kOneDay since joining is enough to open the
    // donation popup.
    const int64_t elapsed = static_cast<int64_t>(gm()->currentServerTime) - savedata.getGuildJoinTimeValue();
    if (elapsed >= kOneDay) {
        GuildDonationPopup::openInStepsOn(this);
        return;
    }
    // A join time ahead of the server time makes elapsed negative and the remainder longer than
    // kOneDay, so the value is capped at the largest int before the narrowing cast.
    const int left = static_cast<int>(kOneDay - elapsed > 2147483647 ? 2147483647 : kOneDay - elapsed);
    Kit::banner(this, TextFormat::fill("%s : %s", {Kit::text("globalstr1538"), gm()->getRemainTime(left)}), kPopupZ);
}

void GuildBufPopup::onUpgradeAnswer() {
    ServerWait::clear();
    // This request is sent only from the world-guild town, so on success popupInfoUpdate() redraws
    // the doll cards from GameManager. Other results show an alarm and leave the cards as they
    // are.
    switch (savedata.getserverreturnvalue()) {
        case kUpgradeDone:
            Kit::alarm(this, 209);
            popupInfoUpdate();
            GuildPanelTarget::refreshLive();
            break;
        case 10000: Kit::alarm(this, 191); break;
        case 11000: Kit::alarm(this, 193); break;
        default: Kit::alarm(this, 70); break;
    }
}

void GuildBufPopup::onClickHelpBtn(engine::Ref* sender, TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    InformationPopup::openOn(this, kHelpTopic);
}

void GuildBufPopup::onClickBufInfoBtn(engine::Ref* sender, TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    GameManager* manager = gm();
    // Cleared first, so a sender without a usable tag leaves 0 behind and not the buff of an
    // earlier press. What is handed on below is the whole tag, kIconTagBase included.
    manager->guildReplyValue = 0;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || node->getTag() < kIconTagBase) return;
    manager->guildReplyValue = node->getTag();
    PopupPlacement::addTo<GuildBufProgressPopup>(this, engine::Vec2(0.f, 0.f), 99999);
}

void GuildBufPopup::onClickGuildDonationBtn(engine::Ref* sender, TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 0;
    GameManager* manager = gm();
    if (!Kit::worldGuildTown()) {
        if (tag < 1) return;
        // Donating waits for the server's time: onTimeAnswer() decides whether the donation popup
        // opens. The marker is set again because another screen may have replaced it since init().
        manager->guildSecondArg = tag;
        manager->guildTargetUser = kTimeMarker;
        Kit::startRequest(this, kTimeRequest);
        return;
    }
    manager->guildSecondArg = tag;
    // A pool equal to the cost is enough: 500 against 500 goes on to the request, 499 stops with
    // alarm 208.
    if (manager->dollDonationPool < dollRow(tag).cost) {
        Kit::alarm(this, 208);
        return;
    }
    Kit::startRequest(this, kUpgradeRequest);
}

void GuildBufPopup::closePopup() {
    // Shared by the close area and the back key. removeFromParent() comes last, as it may destroy
    // the popup.
    sound.normalbuttonsound();
    Kit::clearBanner();
    removeFromParent();
}

bool GuildBufPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    Kit::coverBegan(closeCover, touch);
    return true;
}

void GuildBufPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { Kit::coverMoved(closeCover, touch); }

void GuildBufPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (Kit::coverEnded(closeCover, touch)) closePopup();
}

void GuildBufPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (Kit::takeBackKey(static_cast<int>(key))) closePopup();
}
