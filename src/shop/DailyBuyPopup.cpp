/*
 * Runs a daily diamond purchase from the panel to the applied reply, with the differences between
 * shops read from rule and the virtual hooks. init builds the panel, serverFunction works out the
 * counters from the saved state, and positionFunction turns them into texts. A press on buy starts
 * a spend request and sets ownRequest; scheduleFunction follows that request each tick and passes
 * its reply to onBuyReply. An accepted reply goes on to applyBuy, which updates the saved state
 * and the counters before the texts are drawn again.
 */
#include "shop/DailyBuyPopup.h"

#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "net/DailyBuyAnswer.h"
#include "net/ServerWait.h"
#include "shop/DiaPopup.h"
#include "shop/ShopLabel.h"
#include "shop/ShopPlacement.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

// Alarm kinds: the first answers a server verdict of 0, the second a price above the diamonds
// held.
constexpr int kRefusedKind = 70;
constexpr int kShortKind = 3;
constexpr int kBackKeyBlockFrames = 3;
constexpr int kQuestMenu = 3;

}  // namespace

float DailyBuyPopup::offset() const { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }

// When the popup itself lies at the window's offset, adding it here would shift the content twice,
// so only the contentAtOffset rule adds it.
float DailyBuyPopup::x(float designX) const { return rule.contentAtOffset ? designX + offset() : designX; }

bool DailyBuyPopup::init() {
    if (!engine::Layer::init()) return false;
    baseY = kBaseY;
    savedata.setwhatsendtouchcnt(rule.spendCode);
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager::getInstance()->blackSpriteCreate(this, 150);

    const float px = rule.panelX;
    const float by = static_cast<float>(baseY);
    panel = engine::Sprite::create(rule.panelPicture);
    ShopLabel::place(this, panel, x(px), by, 1, 0.f, 0.f);
    vipCaption = ShopLabel::make("", 25.f);
    ShopLabel::shadow(vipCaption);
    vipCaption->setTextColor(engine::Color4B(235, 235, 235, 255));
    // A child of the panel, so positionFunction places it in the panel's own coordinates, not the
    // design's.
    panel->addChild(vipCaption, 13);
    vipButtonCover = engine::Sprite::create("Popup/vipbuttoncover.png");
    ShopLabel::place(panel, vipButtonCover, 0.f, 0.f, 10, 0.f, 0.f);
    vipButtonCover->setVisible(false);
    // Made without a picture: each press gives it the texture and place of the button held.
    pressCover = engine::Sprite::create();
    pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    pressCover->setVisible(false);
    addChild(pressCover, 100);

    titleLabel = ShopLabel::make(ShopLabel::text(rule.titleKey), 28.f);
    ShopLabel::darkEdge(titleLabel);
    ShopLabel::place(this, titleLabel, x(px + 318.f), by + 452.f, rule.labelZ);
    subtitleLabel = ShopLabel::make(ShopLabel::text(rule.subtitleKey), 24.f);
    subtitleLabel->setColor(engine::Color3B(169, 196, 239));
    ShopLabel::place(this, subtitleLabel, x(px + 318.f), by + 210.f, rule.labelZ);
    countLabel = ShopLabel::make("", 20.f);
    ShopLabel::darkEdge(countLabel);
    ShopLabel::place(this, countLabel, x(px + 318.f), by + 165.f, rule.labelZ);
    priceLabel = ShopLabel::make("", 24.f, rule.priceFont);
    ShopLabel::shadow(priceLabel);
    ShopLabel::place(this, priceLabel, x(px + 350.f), by + 66.f, rule.labelZ, 0.f, 0.5f);

    // The order matters: the extras come after the common parts they may build on, the counters
    // next, and the texts last because they read the counters.
    buildExtras();
    serverFunction();
    positionFunction();
    schedule(&DailyBuyPopup::scheduleFunction);
    return true;
}

// For example, VIP level 2 with 4 buys made today gives buyMax 6, buyLeft 2 and a buyPrice of 20 x
// 4 + 30 = 110.
void DailyBuyPopup::serverFunction() {
    const int level = valuedata.vipcntFunction(savedata.getmyvippoint(), 1);
    const int used = savedata.gettodaycontentsuse(rule.contents);
    buyMax = valuedata.vipaddbuycnt(level, rule.contents);
    buyLeft = Saturate::subtract(buyMax, used);
    diaHave = savedata.getmydiavalue();
    buyPrice = valuedata.todaycontentsprice(rule.contents, used);
}

// Shows one of two states: with buys left, the count and the price; with none, a notice in place
// of the count, no price, and the VIP cover over the button.
void DailyBuyPopup::positionFunction() {
    const std::string font = ShopLabel::font();
    if (buyLeft >= 1) {
        countLabel->initWithTTF(TextFormat::fill(ShopLabel::text("globalstr604"), {buyLeft, buyMax}), font, 20.f);
        priceLabel->setString(std::to_string(buyPrice));
        priceLabel->setVisible(true);
        ShopLabel::fit(vipCaption, ShopLabel::text("globalstr1284"), 25.f, 80.f);
        // Anchored by its right edge at 302, the caption grows leftwards and keeps clear of the
        // price, which starts 350 from the panel's left edge.
        vipCaption->setAnchorPoint(engine::Vec2(1.f, 0.5f));
        vipCaption->setPosition(engine::Vec2(302.f, 65.f));
        vipButtonCover->setVisible(false);
        return;
    }
    countLabel->initWithTTF(ShopLabel::text("globalstr605"), font, 19.f);
    // Without the yellowOnlyKorean rule every language gets the colour; with it, only language 8
    // does.
    const bool yellow = !rule.yellowOnlyKorean || GameManager::getInstance()->language == 8;
    if (yellow) {
        // The length check stops a shorter text early: one of 30 letters is coloured from 19 to
        // 29. A position that has no letter sprite is skipped.
        for (int i = 19; i <= 39 && i < countLabel->getStringLength(); ++i) {
            if (engine::Sprite* letter = countLabel->getLetter(i)) letter->setColor(engine::Color3B(255, 255, 0));
        }
    }
    priceLabel->setVisible(false);
    ShopLabel::fit(vipCaption, ShopLabel::text("globalstr1369"), 25.f, 180.f);
    // With the price hidden the caption is centred on the button, so the anchor has to change
    // along with the position; the other state sets both back.
    vipCaption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    vipCaption->setPosition(engine::Vec2(318.f, 65.f));
    vipButtonCover->setVisible(true);
}

// ---- touches --------------------------------------------------------------------------------

DailyBuyPopup::Rect DailyBuyPopup::closeRect() const {
    const float by = static_cast<float>(baseY);
    return Rect{rule.panelX + 560.f, rule.panelX + 700.f, by + 430.f, by + 570.f};
}

DailyBuyPopup::Rect DailyBuyPopup::buyRect() const {
    const float by = static_cast<float>(baseY);
    return Rect{rule.panelX + 218.f, rule.panelX + 418.f, by + 30.f, by + 103.f};
}

// Ids other than close and buy go to the shop's own test, which answers false unless overridden.
bool DailyBuyPopup::holds(int button, float designX, float y) const {
    if (button == kClose) return closeRect().holds(designX, y);
    if (button == kBuy) return buyRect().holds(designX, y);
    return extraButtonHolds(button, designX, y);
}

void DailyBuyPopup::showPressCover(const char* picture, float designX, float y) {
    pressCover->setVisible(true);
    pressCover->setTexture(picture);
    pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    pressCover->setPosition(engine::Vec2(x(designX), y));
}

void DailyBuyPopup::pressButton(int button) {
    const float by = static_cast<float>(baseY);
    if (button == kClose) showPressCover("ButtonCover/xcover.png", rule.panelX + 589.f, by + 437.f);
    else if (button == kBuy) showPressCover("ButtonCover/buttoncover1.png", rule.panelX + 217.f, by + 28.f);
    else pressExtra(button);
    // Remembered until the touch ends, since moves and the release are tested against this button
    // alone.
    pressedButton = button;
}

bool DailyBuyPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    const float dx = at.x - offset();
    // Close is tried before buy, and buy before the extras, so where areas overlap the earlier one
    // wins. An extra id of 0 means no button was hit.
    if (holds(kClose, dx, at.y)) pressButton(kClose);
    else if (holds(kBuy, dx, at.y)) pressButton(kBuy);
    else if (const int extra = extraButtonAt(dx, at.y)) pressButton(extra);
    return true;
}

void DailyBuyPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedButton == 0) return;
    const engine::Vec2 at = touch->getLocation();
    // Sliding off the button hides the cover and sliding back shows it again; the button stays
    // held either way.
    pressCover->setVisible(holds(pressedButton, at.x - offset(), at.y));
}

void DailyBuyPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    pressCover->setVisible(false);
    const int pressed = pressedButton;
    // Cleared before the action runs, because closing can destroy the popup. The action needs the
    // release to fall inside the button first pressed; anywhere else cancels it.
    pressedButton = 0;
    const engine::Vec2 at = touch->getLocation();
    if (pressed == 0 || !holds(pressed, at.x - offset(), at.y)) return;
    if (pressed == kClose) return closeWithSound();
    if (pressed == kBuy) return buyAction();
    actExtra(pressed);
}

void DailyBuyPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    if (rule.backNeedsIdle && savedata.getfullloadingcnt() > 0) return;
    // Until its runner's first tick holds the key, a back key would take the buy's runner away
    // with the popup and the server's answer would count into nothing.
    if (ownRequest) return;
    // While this counter is not 0 the handler above ignores the back key, so one press does not
    // also close another screen that checks it.
    savedata.setbackbuttoncnt(kBackKeyBlockFrames);
    closeWithSound();
}

void DailyBuyPopup::closeWithSound() {
    sound.normalbuttonsound();
    ShopPlacement::clearMessage();
    removeFromParent();
}

// ---- the buy --------------------------------------------------------------------------------

void DailyBuyPopup::buyAction() {
    // Three outcomes: a buy when both price and count allow it, the diamond shop when the day's
    // buys are used up, and a message when diamonds are short. The used-up case is tested before
    // the price, so a player with no buys left and too few diamonds gets the shop, not the
    // message.
    if (buyPrice <= diaHave && buyLeft >= 1) {
        sound.normalbuttonsound();
        // The code is the shop's own even if another screen set it since this one opened.
        savedata.setwhatsendtouchcnt(rule.spendCode);
        // From here the tick follows the request and the back key is refused, until onBuyReply
        // clears the flag.
        ownRequest = true;
        ScreenRequests::start(this, kBuyCode, 1);
        return;
    }
    if (buyLeft == 0) {
        sound.normalbuttonsound();
        savedata.setpopuptouchcnt(1);
        ShopPlacement::clearMessage();
        openDiaPopup();
        return;
    }
    if (buyPrice > diaHave) showKind(kShortKind, rule.messagesOnParent);
}

void DailyBuyPopup::openDiaPopup() { DiaPopup::openOn(this); }

void DailyBuyPopup::showKind(int kind, bool onParent) {
    // Falls back to this popup when the rule asks for the parent but there is none.
    engine::Node* where = onParent && getParent() ? getParent() : this;
    ScreenRequests::showAlarm(where, kind, kZOrder);
}

void DailyBuyPopup::showKindHere(int kind) { showKind(kind, false); }

void DailyBuyPopup::scheduleFunction(float) {
    // The extras and the back key's countdown run on every tick, before the returns below, so they
    // go on while no request is open.
    tickExtras();
    BackKeyGuard::countDown();
    // Only the shop's own request: a purchase popup over it follows its own.
    if (!ownRequest || savedata.getwhatserverloading() != kBuyCode) return;
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    // Until the request is done each tick ends here, after the retry and reload checks have had
    // their turn.
    if (!ScreenRequests::isDone(kBuyCode)) return;
    onBuyReply();
}

void DailyBuyPopup::onBuyReply() {
    // Dropped before the verdict is read, so later ticks do not apply the same reply again and the
    // back key works once more.
    ownRequest = false;
    ServerWait::clear();
    const int answer = savedata.getserverreturnvalue();
    // A refusal changes neither the balances nor the day's count; it only shows its message on
    // this popup.
    if (answer == 0) return showKindHere(kRefusedKind);
    if (answer != 1) {
        // A verdict this screen does not know leaves no way on but to ask again: the wait stays
        // the shop's, for its tick to open the reload popup.
        ownRequest = true;
        ServerWait::failAnswered(kBuyCode, 1);
        return;
    }
    applyBuy();
}

void DailyBuyPopup::applyBuy() {
    const int quest = savedata.getquestvalue(rule.quest) + 1;
    savedata.setquestvalue(rule.quest, quest);
    if (quest >= 1 && savedata.getquesttodayonoff(rule.quest) == 0) savedata.setnewredonoff(kQuestMenu, 1);
    // The server's figures where its reply names them: its day may have turned at its reset
    // since this popup counted the day's buys, and its price with it.
    const std::optional<DailyBuyAnswer::Figures> server = DailyBuyAnswer::take();
    applyGoods();
    // After applyGoods, so that the server's gold replaces whatever the shop's own sum left in the
    // balance.
    if (server && server->gold) savedata.setmygoldvalue(*server->gold);
    savedata.setmainvaluenew(rule.refreshCode);
    const int boughtToday = server ? server->buysToday : savedata.gettodaycontentsuse(rule.contents) + 1;
    // The price paid belongs to the count before this buy: if the server says 5 buys today, it is
    // the price at 4, or 110. Without server figures it is the price the panel showed.
    const int price = server ? valuedata.todaycontentsprice(rule.contents, boughtToday - 1) : buyPrice;
    buyLeft = server ? Saturate::subtract(buyMax, boughtToday) : buyLeft - 1;
    savedata.settodaycontentsuse(rule.contents, boughtToday);
    // Read before the points are added, as the comparison further down needs the level from before
    // the buy. The diamonds paid count one for one as VIP points, so a price of 110 adds 110.
    const int levelBefore = valuedata.vipcntFunction(savedata.getmyvippoint(), 1);
    savedata.setmyvippoint(Saturate::add(savedata.getmyvippoint(), price));
    const int levelAfter = valuedata.vipcntFunction(savedata.getmyvippoint(), 1);
    savedata.setmydiavalue(server ? server->diamonds : Saturate::subtract(savedata.getmydiavalue(), price));
    diaHave = server ? server->diamonds : Saturate::subtract(diaHave, price);
    // Reads the day's count stored above, so it has to follow that line: after the fifth buy it
    // gives 130 for the next one.
    buyPrice = valuedata.todaycontentsprice(rule.contents, savedata.gettodaycontentsuse(rule.contents));
    positionFunction();
    if (levelAfter == levelBefore) {
        showKind(rule.unchangedKind, rule.messagesOnParent);
        return;
    }
    // Set before the diamond shop opens, which is where the new VIP level is announced; the plain
    // message is skipped in that case.
    savedata.setrealtempvalue5(1);
    openDiaPopup();
}
