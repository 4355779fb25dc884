/*
 * Lets the player choose an amount of gold, bounds it by the day's allowance and the gold owned,
 * and donates it after a confirmation. readValues gathers the figures, then four build methods
 * make the nodes in a fixed order, at once or step by step through hiddenBuild. donationAmount
 * carries the choice from the text box or max button to the donate button, which leaves it in
 * GameManager's guildSelectIndex. scheduleFunction polls for replies: 96 goes to onBuffAnswer,
 * while in the world guild town 157 leads to a second request, 158, before the dialog closes.
 */
#include "guild/GuildDonationPopup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/PlayData.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "guild/GuildBufPopup.h"
#include "guild/GuildEconomyKit.h"
#include "guild/GuildLvUpPopup.h"
#include "guild/GuildPanelTarget.h"
#include "net/ServerWait.h"
#include "ui/PopupPlacement.h"
#include "ui/ScreenWidgets.h"

namespace {

using Kit = GuildEconomyKit;
using engine::ui::Button;

constexpr int kBuffDonation = 96;
constexpr int kDollDonation = 157;
constexpr int kGuildInfo = 158;
// Success differs by request: 0 for the buff donation, read from guildReplyValue, but 1 for the
// doll donation, read from the server return value. The two must not be swapped.
constexpr int kDone = 0;
constexpr int kJoinWait = 1004;
constexpr int kDollDone = 1;
constexpr int kOneDay = 86400;
// The success banner is put on the parent one level above this, so it shows over a popup opened
// there at the same time. Banners on the dialog itself only have to clear its own children.
constexpr int kPopupZ = 100000;
constexpr int kBannerZ = 100001;
constexpr int kOwnBannerZ = 10000;
const engine::Color3B kResetColour(255, 255, 10);

GameManager* gm() { return GameManager::getInstance(); }

const char* buffNameKey(int buff) {
    switch (buff) {
        case 1: return "globalstr299";
        case 2: return "globalstr298";
        case 3: return "globalstr297";
        default: return "";
    }
}

// Integer division drops the rest: 45600 becomes 45000 and 999 becomes 0.
int64_t floorToThousands(int64_t gold) { return gold / 1000 * 1000; }

// Needed wherever a 64-bit amount goes into an int field, as a plain cast would turn a large
// amount into an unrelated number.
int clampToInt(int64_t value) {
    if (value > 2147483647) return 2147483647;
    if (value < -2147483647 - 1) return -2147483647 - 1;
    return static_cast<int>(value);
}

// Typed text as a decimal number: leading blanks and a sign, then digits up to the first other
// character; 0 without a digit. Saturated far beyond any allowance.
int64_t readAmount(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // The index moves past the sign in the same step that tests it, so digits start right after
    // it: " -25x" is read as -25.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Digits past this bound are skipped but still consumed. The value therefore stays below
        // 10^12, and the multiplication can't overflow however long the text is.
        if (value < 100000000000LL) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

Button* captioned(const std::string& picture, const char* key, float size, const ScreenWidgets::TouchHandler& handler) {
    Button* button = ScreenWidgets::makeButton(picture, 0, handler);
    gm()->addChild_LayerCenterOffset(button, Kit::label(Kit::text(key), size), 1, 0, 0);
    return button;
}

}  // namespace

GuildDonationPopup* GuildDonationPopup::openOn(engine::Node* panel) {
    return PopupPlacement::addTo<GuildDonationPopup>(panel, engine::Vec2(0.f, 0.f), kPopupZ);
}

GuildDonationPopup::~GuildDonationPopup() {
    // The box keeps this dialog as its delegate, so the link is cut before the dialog is gone. The
    // pointer is still null when the dialog closes before buildField has run.
    if (amountBox) amountBox->setDelegate(nullptr);
}

GuildDonationPopup* GuildDonationPopup::openInStepsOn(engine::Node* buffs) {
    if (!buffs) return nullptr;
    GuildDonationPopup* popup = engine::createNodeWith<GuildDonationPopup>([](GuildDonationPopup* made) {
        // Has to be set before init, which reads it to choose between building at once and
        // building in steps.
        made->inSteps = true;
        return made->init();
    });
    PopupPlacement::place(buffs, popup, kPopupZ);
    return popup;
}

bool GuildDonationPopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    if (inSteps) {
        // The allowance, the gold and the reset time as the dialog opens; its nodes after, in
        // the order a dialog made at once makes them. The build's listener goes first: a touch
        // on a hidden dialog makes it whole and goes no further.
        readValues();
        hiddenBuild.start(this, {[this] { buildButtons(); }, [this] { buildTexts(); },
                                 [this] { buildResetLine(); }, [this] { buildField(); }});
        LayerListeners::touches(this, true);
    } else {
        LayerListeners::touches(this, true);
        readValues();
        // The order matters: buildButtons makes the background the others add to, and buildField
        // comes last because it may disable donateButton and hide resetCaption.
        buildButtons();
        buildTexts();
        buildResetLine();
        buildField();
    }
    schedule(&GuildDonationPopup::scheduleFunction);
    return true;
}

void GuildDonationPopup::readValues() {
    GameManager* manager = gm();
    PlayData::Guild table;
    PlayData::read(table);
    dayCap = table.dayMaxDonationGold;
    const char* nameKey = buffNameKey(manager->guildSecondArg);
    const std::string name = *nameKey ? Kit::text(nameKey) : std::string();
    titleText = name + " " + Kit::text("globalstr1479");
    resetTimeText = manager->getRemainTime(manager->remainInitTime12);
    // Widened before subtracting and clamped afterwards, so no pair of figures can overflow. A cap
    // of 100000 with 30000 already given leaves 70000. The result is negative when more was given
    // than the cap.
    const int64_t remain = static_cast<int64_t>(dayCap) - savedata.getMyDayDonationValue();
    remainToday = clampToInt(remain);
    remainText = TextFormat::fill("%s: %s", {Kit::text("globalstr1504"),
                                             manager->insert_separator(std::to_string(remainToday), ',', 3)});
    const double gold = savedata.getmygoldvalue();
    // The gold is stored as a double. Converting NaN, an infinity or a value outside the 64-bit
    // range to an integer is undefined, so the first two become 0 and the rest is held within
    // 9.0e18 either way.
    goldOwned = std::isfinite(gold) ? static_cast<int64_t>(std::clamp(gold, -9.0e18, 9.0e18)) : 0;
    world = Kit::worldGuildTown();
    if (world) {
        // The doll pool has no daily allowance: only the gold owned and the limit bound it.
        remainToday = static_cast<int>(std::clamp<int64_t>(floorToThousands(goldOwned), 0, kDollLimit));
        // Replaces the allowance worked out above. remainText still holds the old figure, which is
        // why buildField hides its line in this town.
        dayCap = remainToday;
    }
}

void GuildDonationPopup::buildButtons() {
    GameManager* manager = gm();
    background = Kit::panel(this, engine::Size(1000.f, 460.f), 0);
    closeCover = Kit::closeCover(background, engine::Vec2(952.f, 416.f));
    cancelButton = captioned("Button/closebutton.png", "globalstr463", 25.f,
                             [this](engine::Ref* s, TouchEventType t) { onClickCloseBtn(s, t); });
    cancelButton->setName("cancelButton");
    manager->addChild_LayerCenterOffset(background, cancelButton, 103, -120, -150);
    donateButton = captioned("Button/okbutton.png", "globalstr1481", 25.f,
                             [this](engine::Ref* s, TouchEventType t) { onClickDonationBtn(s, t); });
    donateButton->setName("donateButton");
    manager->addChild_LayerCenterOffset(background, donateButton, 103, 120, -150);
}

void GuildDonationPopup::buildTexts() {
    GameManager* manager = gm();
    maxButton = captioned("Button/okbutton.png", "globalstr1542", 26.f,
                          [this](engine::Ref* s, TouchEventType t) { onClickMaxBtn(s, t); });
    maxButton->setScale(0.8f);
    maxButton->setName("maxButton");
    manager->addChild_LayerCenterOffset(background, maxButton, 40, 200, 45);

    titleLabel = Kit::label(titleText, 28.f);
    titleLabel->setName("title");
    manager->addChild_LayerCenterOffset(background, titleLabel, 3, 0, 200);
    infoLabel = Kit::label(Kit::text("globalstr1521"), 24.f);
    manager->addChild_LayerCenterOffset(background, infoLabel, 3, 0, -25);
}

void GuildDonationPopup::buildResetLine() {
    engine::Label* resetTime = Kit::label(resetTimeText, 24.f);
    resetTime->setColor(kResetColour);
    resetCaption = Kit::label(Kit::text("globalstr1532"), 24.f);
    resetCaption->setColor(kResetColour);
    resetCaption->setName("resetCaption");
    // The caption is moved left by half the time's width plus 7, so that caption and time together
    // sit near the middle: a time 100 wide puts the caption at -57.
    gm()->addChild_LayerCenterOffset(background, resetCaption, 1,
                                     -7 - static_cast<int>(resetTime->getContentSize().width / 2.f), -75);
    resetTime->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    // The time is a child of the caption and starts 20 past its right edge, cut to a whole number:
    // a caption 150.4 wide gives 160 + 10 = 170.
    resetTime->setPosition(static_cast<float>(static_cast<int>(resetCaption->getContentSize().width + 10.f) + 10),
                           resetCaption->getContentSize().height / 2.f);
    resetCaption->addChild(resetTime, 1);
}

void GuildDonationPopup::buildField() {
    GameManager* manager = gm();
    engine::Scale9Sprite* field = engine::Scale9Sprite::create("MainScene/alarmpopup3.png");
    amountBox = engine::ui::EditBox::create(engine::Size(400.f, 40.f), field);
    amountBox->setPlaceHolder(Kit::text("globalstr1503"));
    amountBox->setFont(Kit::font(), 26.f);
    amountBox->setPlaceholderFont(Kit::font(), 26.f);
    // Ten digits go up to 9999999999, more than an int holds, so the typed text is read as 64 bits
    // and clamped only at the end.
    amountBox->setMaxLength(10);
    amountBox->setInputMode(engine::ui::EditBox::InputMode::DECIMAL);
    amountBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::GO);
    amountBox->setDelegate(this);
    amountBox->setName("amountBox");
    manager->addChild_LayerCenterOffset(background, amountBox, 40, -100, 45);

    remainLine = Kit::label(remainText, 28.f);
    remainLine->setName("remainingLine");
    manager->addChild_LayerCenterOffset(background, remainLine, 40, 0, 110);

    // The doll pool has no allowance to show or reset. The donate button stays enabled there even
    // without gold; an amount of 0 is then met by the banner in onClickDonationBtn.
    if (world) {
        remainLine->setVisible(false);
        resetCaption->setVisible(false);
    } else if (remainToday <= 0) {
        donateButton->setEnabled(false);
    }
}

void GuildDonationPopup::showAmount(int64_t value) { amountBox->setText(std::to_string(value)); }

void GuildDonationPopup::editBoxTextChanged(engine::ui::EditBox*, const std::string& text) {
    int64_t typed = readAmount(text);
    // The allowance is applied first and the gold second. With 70000 left and 45600 owned, typing
    // 80000 becomes 70000 and then 45000. The box is rewritten only when a bound applies, so
    // typing within both is left alone.
    if (typed > remainToday) {
        typed = remainToday;
        showAmount(typed);
    }
    if (goldOwned < typed) {
        typed = floorToThousands(goldOwned);
        showAmount(typed);
    }
    donationAmount = clampToInt(typed);
}

void GuildDonationPopup::onClickMaxBtn(engine::Ref* sender, TouchEventType type) {
    // Nothing happens until followPress reports that the touch counts as a press; the other button
    // handlers start the same way.
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    // With 45600 owned and 70000 left the choice is 45000; with 500000 owned it is 70000. The
    // allowance is taken unrounded here, and the donate button rounds it later.
    donationAmount = goldOwned < remainToday ? clampToInt(floorToThousands(goldOwned)) : remainToday;
    showAmount(donationAmount);
}

void GuildDonationPopup::onClickDonationBtn(engine::Ref* sender, TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    if (donationAmount <= 0) {
        Kit::banner(this, Kit::text("globalstr1515"), kOwnBannerZ);
        return;
    }
    // Gold goes in whole thousands, so 1 to 999 would round down to nothing; it is turned down
    // with its own text before the rounding below.
    if (donationAmount < 1000) {
        amountBox->setText("0");
        Kit::banner(this, Kit::text("globalstr1521"), kOwnBannerZ);
        return;
    }
    // The confirmation has to show what will really be given, so rounding comes before it: 12999
    // is confirmed as 12000.
    donationAmount = donationAmount / 1000 * 1000;
    Kit::confirm(this, 99999, Kit::text("globalstr1540"),
                 TextFormat::fill("%s %s", {Kit::separated(donationAmount), Kit::text("globalstr1512")}),
                 [this](bool yes) { okDonation(yes); });
    showAmount(donationAmount);
    // startRequest is given no amount, only the request number; the amount is left here in the
    // shared GameManager.
    gm()->guildSelectIndex = donationAmount;
}

void GuildDonationPopup::okDonation(bool yes) {
    if (!yes) return;
    // The town is asked for again at this moment instead of using the world field from readValues.
    Kit::startRequest(this, Kit::worldGuildTown() ? kDollDonation : kBuffDonation);
}

void GuildDonationPopup::scheduleFunction(float) {
    Kit::countDownBackKey();
    // When this returns true the rest of the tick is skipped, so no reply is handled in the same
    // tick.
    if (Kit::retryOrGiveUp(this)) return;
    // At most one reply is handled in a tick, and each handler clears the wait first, so the same
    // reply is not taken twice.
    if (Kit::answered(kGuildInfo)) {
        onGuildInfoAnswer();
    } else if (Kit::answered(kDollDonation)) {
        onDollAnswer();
    } else if (Kit::answered(kBuffDonation)) {
        onBuffAnswer();
    }
}

void GuildDonationPopup::onGuildInfoAnswer() {
    ServerWait::clear();
    GuildPanelTarget::refreshLive();
    // The banner goes on the parent because the dialog leaves on the next line and would take its
    // own banner with it.
    Kit::banner(getParent(), Kit::text("globalstr1505"), kBannerZ);
    removeFromParent();
}

void GuildDonationPopup::onDollAnswer() {
    ServerWait::clear();
    switch (savedata.getserverreturnvalue()) {
        case kDollDone:
            engine::log("!!!!! 나의 길드정보 호출");
            // The dialog stays open through this second request; onGuildInfoAnswer closes it. The
            // wait is cleared at the top of the method, before the new one starts, so the clear
            // can't end the wrong wait.
            Kit::startRequest(this, kGuildInfo);
            break;
        case 10000: Kit::alarm(this, 191); break;
        case 11000: Kit::alarm(this, 193); break;
        default: Kit::alarm(this, 70); break;
    }
}

void GuildDonationPopup::onBuffAnswer() {
    ServerWait::clear();
    GameManager* manager = gm();
    const int verdict = manager->guildReplyValue;
    if (verdict == kDone) {
        engine::Node* parent = getParent();
        // The hub's top bar shows the new gold at its next tick.
        manager->balanceChanged = 1;
        Kit::banner(parent, Kit::text("globalstr1505"), kBannerZ);
        // The level-up popup, the panel's redraw and the buff rows come on the frames after, in
        // this order, while the screen stands still; the dialog goes with the last, so that a
        // wait for it ends there and the frames after are played as after a reply made at once.
        std::vector<std::function<void()>> parts;
        // Work is queued here and run later. With a panel of 3 parts and a GuildBufPopup as
        // parent, the list holds 1 + 3 + 1 = 5 entries, run one per call.
        if (manager->guildContext == 1) {
            parts.emplace_back([parent] { PopupPlacement::addTo<GuildLvUpPopup>(parent, engine::Vec2(0.f, 0.f), kPopupZ); });
            const GuildPanelTarget* panel = GuildPanelTarget::live();
            for (int i = 0; panel && i < panel->refreshPartCount(); ++i) {
                parts.emplace_back([i] {
                    // The panel is looked up again for each part instead of being captured, since
                    // it may have gone between two frames.
                    if (GuildPanelTarget* live = GuildPanelTarget::live()) live->refreshPart(i);
                });
            }
        }
        if (auto* buffs = dynamic_cast<GuildBufPopup*>(parent)) parts.emplace_back([buffs] { buffs->popupInfoUpdate(); });
        // With no context 1 and a parent of another type there is nothing to redraw, so the dialog
        // can go at once.
        if (parts.empty()) {
            removeFromParent();
            return;
        }
        // The queued parts hold bare pointers to the parent. This reference and the one to the
        // dialog keep both alive until the last frame, even if they are removed from the scene
        // meanwhile.
        engine::RefPtr<engine::Node> held(parent);
        engine::RefPtr<GuildDonationPopup> self(this);
        // The position is shared through a pointer because the lambda can't change its own
        // captures, and copies of it must go on counting from the same place.
        auto next = std::make_shared<std::size_t>(0);
        engine::Director::getInstance()->buildOverFrames(
            [held, self, next, parts = std::move(parts)] {
                parts[(*next)++]();
                if (*next < parts.size()) return true;
                self->removeFromParent();
                return false;
            },
            [held, self] {});
        return;
    }
    if (verdict == kJoinWait) {
        // Guild membership has to be a day old. Having joined 3600 seconds ago leaves 86400 - 3600
        // = 82800 to show. The dialog stays open whether or not the banner appears.
        const int64_t elapsed = static_cast<int64_t>(manager->currentServerTime) - savedata.getGuildJoinTimeValue();
        if (elapsed < kOneDay) {
            const int left = clampToInt(kOneDay - elapsed);
            Kit::banner(this, TextFormat::fill("%s : %s", {Kit::text("globalstr1538"), manager->getRemainTime(left)}),
                        kPopupZ);
        }
        return;
    }
    Kit::alarm(this, 70);
}

void GuildDonationPopup::onClickCloseBtn(engine::Ref* sender, TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    closePopup();
}

void GuildDonationPopup::closePopup() {
    sound.normalbuttonsound();
    Kit::clearBanner();
    // Comes last, as the dialog may be destroyed here; callers likewise do nothing after
    // closePopup.
    removeFromParent();
}

bool GuildDonationPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    Kit::coverBegan(closeCover, touch);
    // Claims every touch, so that the moves and the end of it also reach closeCover, which needs
    // all three to tell a press.
    return true;
}

void GuildDonationPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { Kit::coverMoved(closeCover, touch); }

void GuildDonationPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (Kit::coverEnded(closeCover, touch)) closePopup();
}

void GuildDonationPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Any key completes a dialog still being built, before takeBackKey decides whether this one
    // closes it.
    hiddenBuild.finish();
    if (Kit::takeBackKey(static_cast<int>(key))) closePopup();
}
