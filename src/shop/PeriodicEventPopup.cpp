/*
 * Draws the running periodic event as a popup and carries its paid draws from the touch to the
 * server's verdict. init lays out the panel and starts two timers, and initText then fills that
 * panel, so it has to come second. A draw button stores which draw was chosen, sendDraw sends the
 * request, and eventGachaCallbackFun either sends it again, offers a reload or applies the result.
 * The screen and the request steps share state through SaveData and GameManager: event goods,
 * reload state, back-key counter and pack flags. scheduleFunction polls those values, since a
 * reload answer or a pack purchase is noticed only there.
 */
#include "shop/PeriodicEventPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/base/Clock.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "lobby/InformationPopup.h"
#include "net/NewServerLoadingPopup.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "shop/DiaOkPopup.h"
#include "shop/GachaLinks.h"
#include "shop/ShopLabel.h"
#include "shop/ShopPlacement.h"
#include "ui/AlarmPopup.h"

namespace {

// Compared after the counter is raised, so counts 1, 2 and 3 send again and count 4 opens the
// reload popup.
constexpr int kRetriesBeforeGivingUp = 4;
// Flags at or above this mean the pack is sold. init offers the pack up to 999, the other side of
// the same limit, so the two tests must move together.
constexpr int kPackBought = 1000;
constexpr int kPopupZ = 99999;
// The reload state scheduleFunction waits for before it repeats the draw. It equals kPackBought by
// number only; the two are compared with different saved values.
constexpr int kGiveUpAnswered = 1000;
const engine::Color3B kGrey(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }

std::string text(const std::string& key) { return ShopLabel::text(key); }

std::string keyOf(int number) { return "globalstr" + std::to_string(number); }

// Both button states use the same picture and the press action is off, so the grey tint on the
// pressed renderer is what marks a touch here.
engine::ui::Button* makeButton(const std::string& picture, float scale) {
    engine::ui::Button* button = engine::ui::Button::create(picture, picture);
    button->setPressedActionEnabled(false);
    if (engine::Scale9Sprite* pressed = button->getRendererClicked()) pressed->setColor(kGrey);
    button->setScale(scale);
    return button;
}

// A label shrunk one point at a time while wider than the width (down to one point).
void shrinkTo(engine::Label* label, float size, float width) { ShopLabel::fit(label, label->getString(), size, width); }

}  // namespace

PeriodicEventPopup* PeriodicEventPopup::create() { return engine::createNode<PeriodicEventPopup>(); }

PeriodicEventPopup::~PeriodicEventPopup() = default;

// Up to id 12 each event owns three consecutive texts: id 1 gives 1565, 1566 and 1567, and id 12
// gives 1598, 1599 and 1600. Later ids break the pattern and are listed by hand. Ids 14 and up
// share title 1601, and every id above 15 gets the texts of the last line.
PeriodicEventPopup::EventKeys PeriodicEventPopup::keysOf(int uniqueId) {
    if (uniqueId <= 12) {
        const int base = 3 * uniqueId + 1562;
        return {keyOf(base), keyOf(base + 1), keyOf(base + 2)};
    }
    if (uniqueId == 13) return {keyOf(1938), keyOf(1939), keyOf(1940)};
    if (uniqueId == 14) return {keyOf(1601), keyOf(1941), keyOf(1942)};
    if (uniqueId == 15) return {keyOf(1601), keyOf(1943), keyOf(1944)};
    return {keyOf(1601), keyOf(1945), keyOf(1946)};
}

// The edge is applied once the label exists with its text; code that changes the text later
// applies it again.
engine::Label* PeriodicEventPopup::outlined(const std::string& value, float size) {
    engine::Label* label = ShopLabel::make(value, size);
    ShopLabel::darkEdge(label);
    return label;
}

// Builds what does not depend on the event's values. The labels and draw buttons stay null until
// initText, which is why the timers and setDrawsEnabled check for null.
bool PeriodicEventPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("PeriodicEventPopup");
    LayerListeners::keys(this);
    packFlags = savedata.getserverpackonoff();
    // The countdowns are measured from this moment, not from initText, so time spent between the
    // two calls already counts as elapsed.
    openTime = engine::Clock::nowNanos();
    GameManager* manager = GameManager::getInstance();
    manager->blackSpriteCreate(this, 150);

    // The source picture is 635 by 483 and its middle 550 by 380 stretches. The borders of 50
    // left, 50 top, 35 right and 53 bottom keep their size, so at 640 by 580 the middle becomes
    // 555 by 477.
    panel = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                         engine::Rect(50.f, 50.f, 550.f, 380.f));
    panel->setName("eventPanel");
    panel->setContentSize(engine::Size(640.f, 580.f));
    const engine::Vec2 centre = manager->getWindowCenterOffset();
    // Both conditions are needed: the pack is unsold and an event is running. The panel then moves
    // 200 to the right to leave room for the board on the left; otherwise it stays centred.
    const bool offerPack = packFlags <= 999 && manager->eventRunning != 0;
    panel->setPosition(centre + at(offerPack ? 200.f : 0.f, -26.f));
    addChild(panel, 1);
    if (offerPack) buildPackBoard();

    const engine::Size size = panel->getContentSize();
    mulumButton = makeButton("Button/mulumbutton.png", 1.1f);
    mulumButton->setName("infoButton");
    mulumButton->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClickMulumbtn(s, t); });
    ShopLabel::place(panel, mulumButton, 20.f, size.height / 2.f + 258.f, 106, 0.f, 0.5f);
    engine::ui::Button* close = makeButton("Button/xBtn2.png", 1.1f);
    close->setName("closeButton");
    close->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClosebtn(s, t); });
    ShopLabel::place(panel, close, size.width + 10.f, size.height / 2.f + 278.f, 106, 1.f, 0.5f);

    engine::Sprite* line = engine::Sprite::create("MainScene/line.png");
    line->setScale(0.5f);
    ShopLabel::place(panel, line, size.width / 2.f + 135.f, size.height / 2.f + 70.f, 1);
    line = engine::Sprite::create("MainScene/line.png");
    line->setScale(0.8f);
    ShopLabel::place(panel, line, size.width / 2.f, size.height / 2.f - 170.f, 1);
    // The first tick comes a second after opening, so initText writes the first countdown texts
    // itself. The second timer has no interval because it watches saved values that may change at
    // any moment.
    schedule(&PeriodicEventPopup::scheduleSec, 1.f);
    schedule(&PeriodicEventPopup::scheduleFunction);
    return true;
}

// Adds the board to the popup itself, not to the panel, so that scheduleFunction can find it by
// tag and remove it whole, with its button and labels, once the pack is sold.
void PeriodicEventPopup::buildPackBoard() {
    GameManager* manager = GameManager::getInstance();
    engine::Sprite* board = engine::Sprite::create("MainScene/pack_bg.png");
    board->setName("packBoard");
    board->setScale(1.1f);
    board->setPosition(manager->getWindowCenterOffset() + at(-320.f, -20.f));
    // This tag has the same number as kFirstDrawTag. The lookup still finds the board because the
    // draw button sits under the panel, while the board is a direct child of the popup.
    addChild(board, 1, kPackBoardTag);
    const float w = board->getContentSize().width;
    const float h = board->getContentSize().height;
    const bool korean = manager->language == 8;
    ShopLabel::place(board, engine::Sprite::create(korean ? "MainScene/pack_limit_ko.png" : "MainScene/pack_limit_en.png"),
                     10.f, h - 10.f, 0, 0.f, 1.f);
    ShopLabel::place(board, engine::Sprite::create(korean ? "MainScene/pack_super_ko.png" : "MainScene/pack_super_en.png"),
                     w / 2.f, 405.f, 0, 0.5f, 0.f);
    // Made at 15 points, then shrunk until it fits the board's width, since the length of the text
    // depends on the language.
    engine::Label* headline = ShopLabel::make(text("globalstr1831"), 15.f);
    shrinkTo(headline, 15.f, w);
    ShopLabel::place(board, headline, w / 2.f, 380.f, 0, 0.5f, 0.f);

    engine::ui::Button* buy = engine::ui::Button::create("MainScene/pack_buy.png", "MainScene/pack_buy.png");
    buy->setName("packBuyButton");
    buy->setPressedActionEnabled(false);
    buy->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onInappbtn(s, t); });
    ShopLabel::place(board, buy, w / 2.f, 35.f, 0, 0.5f, 0.f);
    // The store's price text of product 32 (store slot 31); empty when the store is silent.
    engine::Label* price = ShopLabel::make(manager->getIAPPrice(kSuperPack - 1), 28.f);
    price->setName("packPrice");
    price->setColor(engine::Color3B(163, 81, 9));
    ShopLabel::place(buy, price, buy->getContentSize().width / 2.f, buy->getContentSize().height / 2.f, 1);

    engine::Label* limit = ShopLabel::make(text("globalstr1828"), 24.f);
    shrinkTo(limit, 24.f, w - 20.f);
    limit->setColor(engine::Color3B(255, 0, 0));
    ShopLabel::place(board, limit, w / 2.f, 10.f, 0, 0.5f, 0.f);
    const std::pair<const char*, engine::Vec2> yellow[] = {
        {"globalstr1826", at(95.f, 300.f)}, {"globalstr1824", at(90.f, 210.f)}, {"globalstr1825", at(90.f, 120.f)}};
    for (const auto& [key, where] : yellow) {
        engine::Label* label = ShopLabel::make(text(key), 15.f);
        shrinkTo(label, 15.f, 125.f);
        label->setColor(engine::Color3B(249, 252, 94));
        ShopLabel::place(board, label, where.x, where.y, 0);
    }
}

// Turns the server's absolute times into seconds left: with the server at 1000, an end of 4600 and
// a reward date of 8200, the remains are 3600 and 7200. Only differences are kept, so the device's
// own date plays no part. Requires the panel from init, and is meant to run once, as each call
// adds a new set of nodes.
void PeriodicEventPopup::initText(int uniqueId, int currentServertime, int eventEnddate, int eventRewarddate,
                                  int goods, int /*gear4Probability*/, int gear5, int /*cri4Per*/, int cri5) {
    GameManager* manager = GameManager::getInstance();
    endRemain = eventEnddate - currentServertime;
    rewardRemain = eventRewarddate - currentServertime;
    useEventGoods = goods;
    gear5Probability = gear5;
    cri5Per = cri5;
    const engine::Size size = panel->getContentSize();
    const float cx = size.width / 2.f;
    const float cy = size.height / 2.f;

    engine::Sprite* frame = engine::Sprite::create("MainScene/goodsFrame.png");
    ShopLabel::place(panel, frame, 40.f, cy - 45.f, 99, 0.f, 0.5f);
    const std::string icon = "MainScene/Event/eventIcon" + std::to_string(uniqueId) + ".png";
    engine::Sprite* frameIcon = engine::Sprite::create(icon);
    frameIcon->setScale(0.5f);
    ShopLabel::place(frame, frameIcon, -20.f, frame->getContentSize().height / 2.f, 100, 0.f, 0.5f);
    goodsLabel = outlined(manager->insert_separator(std::to_string(savedata.getmyEventvalue()), ',', 3), 28.f);
    goodsLabel->setName("goodsLabel");
    // The cast drops the fraction of the frame's width before the margin is taken off: a width of
    // 200.5 puts the label's right edge at 170.
    ShopLabel::place(frame, goodsLabel, static_cast<float>(static_cast<int>(frame->getContentSize().width) - 30),
                     frame->getContentSize().height / 2.f, 102, 1.f, 0.5f);

    engine::Sprite* picture = engine::Sprite::create("MainScene/Event/eventImg" + std::to_string(uniqueId) + ".png");
    picture->setScale(0.8f);
    ShopLabel::place(panel, picture, cx - 180.f, cy + 90.f, 1);

    const EventKeys keys = keysOf(uniqueId);
    engine::Label* title = outlined(text(keys.title), 28.f);
    title->setName("eventTitle");
    ShopLabel::place(panel, title, cx, cy + 258.f, 1);
    const bool korean = manager->language == 8;
    // The fixed 335 by 150 box wraps the text, and the top-left anchor keeps its first line in
    // place however many lines follow.
    engine::Label* description = engine::Label::createWithTTF(text(keys.description), ShopLabel::font(), 23.f,
                                                              engine::Size(335.f, 150.f));
    description->setName("eventDescription");
    description->setColor(engine::Color3B(169, 196, 239));
    description->setLineSpacing(8.f);
    ShopLabel::place(panel, description, 280.f, korean ? 455.f : 500.f, 3, 0.f, 1.f);
    engine::Label* goodsText = engine::Label::createWithTTF(TextFormat::fill(text(keys.goods), {useEventGoods}),
                                                            ShopLabel::font(), 20.f, engine::Size(335.f, 150.f));
    goodsText->setName("eventGoodsText");
    goodsText->setLineSpacing(8.f);
    goodsText->setColor(engine::Color3B(255, 20, 20));
    ShopLabel::place(panel, goodsText, 280.f, korean ? 335.f : 358.f, 3, 0.f, 1.f);

    // One pass per draw button. The tag decides the name, the side of the panel and the member
    // that keeps the pointer, and onClickGachabtn later reads it back to tell the draws apart.
    const std::pair<int, const char*> draws[] = {{kFirstDrawTag, "globalstr596"}, {kSecondDrawTag, "globalstr1767"}};
    for (const auto& [tag, nameKey] : draws) {
        engine::ui::Button* button = makeButton("Popup/shoppopup_1.png", 0.9f);
        button->setTag(tag);
        button->setName(tag == kFirstDrawTag ? "drawButton1" : "drawButton2");
        button->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClickGachabtn(s, t); });
        ShopLabel::place(panel, button, cx + (tag == kFirstDrawTag ? -150.f : 150.f), cy - 227.f, 110);
        const float bx = button->getContentSize().width / 2.f;
        const float by = button->getContentSize().height / 2.f;
        engine::Sprite* buttonIcon = engine::Sprite::create(icon);
        buttonIcon->setScale(0.5f);
        ShopLabel::place(button, buttonIcon, bx, by, 108);
        ShopLabel::place(button, outlined(std::to_string(useEventGoods), 28.f), bx + 70.f, by, 108);
        ShopLabel::place(button, outlined(text(nameKey), 28.f), bx - 100.f, by, 108);
        (tag == kFirstDrawTag ? gachaButton1 : gachaButton2) = button;
    }
    // Stands after the loop because it needs both buttons with their icons and labels in place;
    // nodes added afterwards would miss the grey tint.
    if (savedata.getmyEventvalue() < useEventGoods) setDrawsEnabled(false);

    endTimeFormat = text("globalstr1602");
    rewardTimeFormat = text("globalstr1611");
    endTimeLabel = outlined("", 22.f);
    endTimeLabel->setName("endTime");
    ShopLabel::place(panel, endTimeLabel, cx, cy - 110.f, 1);
    rewardTimeLabel = outlined("", 22.f);
    rewardTimeLabel->setName("rewardTime");
    ShopLabel::place(panel, rewardTimeLabel, cx, cy - 140.f, 1);
    // Both formats and both labels must be set before this, since setCountdown uses them at once.
    setCountdown(endTimeLabel, endTimeFormat, endRemain, "globalstr1606");
    setCountdown(rewardTimeLabel, rewardTimeFormat, rewardRemain, "globalstr1612");
}

// A remain of 1 still shows a time; 0 or less shows the text of overKey instead, so a negative
// remain never reaches the formatter.
void PeriodicEventPopup::setCountdown(engine::Label* label, const std::string& format, int remain, const char* overKey) {
    textBuffer = remain < 1 ? text(overKey)
                            : TextFormat::fill(format, {GameManager::getInstance()->getRemainTime(remain)});
    // The width is far beyond any real text, so the label keeps its 22 points and fit serves here
    // to replace the string.
    ShopLabel::fit(label, textBuffer, 22.f, 100000.f);
    ShopLabel::darkEdge(label);
}

// Tints each draw button with its children and switches its touch to match. Missing buttons are
// skipped, so a call before initText does nothing.
void PeriodicEventPopup::setDrawsEnabled(bool enabled) {
    GameManager* manager = GameManager::getInstance();
    for (engine::ui::Button* button : {gachaButton1, gachaButton2}) {
        if (!button) continue;
        manager->FindChildNodeSetColor(button, enabled ? kWhite : kGrey);
        button->setEnabled(enabled);
    }
}

// Works out the remains afresh from the clock on each tick instead of counting down, so late or
// skipped ticks add no error. Part seconds are dropped: 2.9 s after opening counts as 2.
void PeriodicEventPopup::scheduleSec(float) {
    if (!endTimeLabel) return;
    const int elapsed = static_cast<int>((engine::Clock::nowNanos() - openTime) / 1000000000LL);
    setCountdown(endTimeLabel, endTimeFormat, endRemain - elapsed, "globalstr1606");
    setCountdown(rewardTimeLabel, rewardTimeFormat, rewardRemain - elapsed, "globalstr1612");
    // With 120 s left at opening, the tick at 119 still shows a time and the one at 120 closes the
    // draws. The texts were set just above, so the label keeps its final wording after the timer
    // stops. drawPeriodOver outlives the timer so that a late reply cannot switch the buttons on
    // again.
    if (rewardRemain <= elapsed) {
        drawPeriodOver = true;
        setDrawsEnabled(false);
        unschedule(&PeriodicEventPopup::scheduleSec);
    }
}

// Does two jobs: it answers the saved back-key and reload states, then follows the pack flags. The
// back-key counter goes first and drops by one a run, so a value of 3 holds a reload answer back
// for three runs.
void PeriodicEventPopup::scheduleFunction(float) {
    if (savedata.getbackbuttoncnt() >= 1) {
        savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
    } else if (savedata.getreloadonoff() == kGiveUpAnswered) {
        // The reload popup was closed: the same draw goes again.
        savedata.setreloadonoff(RELOAD_NORMAL);
        // The reload state is already normal here, so the next run does not send the draw a second
        // time.
        savedata.setnowloadingcnt(0);
        GameManager::getInstance()->showNetworkLoading(this);
        sendDraw();
    }
    // The comparison with the last seen value makes the change act once. On reaching 1000 the
    // board goes and the panel returns to the centre; a change that stays below 1000 is only
    // remembered.
    const int flags = savedata.getserverpackonoff();
    if (flags != packFlags) {
        packFlags = flags;
        if (flags >= kPackBought) {
            if (engine::Node* board = getChildByTag(kPackBoardTag)) board->removeFromParent();
            if (panel) panel->setPosition(GameManager::getInstance()->getWindowCenterOffset() + at(0.f, -26.f));
        }
    }
}

// Shared front of the button handlers, which go on only when it returns true. A press tints grey,
// a move off the button tints white, and a release tints white and returns true. A sender that is
// not a widget gives false. With wholeTree the tint reaches the button's children too.
bool PeriodicEventPopup::released(engine::Ref* sender, TouchEventType type, bool wholeTree) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return false;
    GameManager* manager = GameManager::getInstance();
    auto tint = [&](const engine::Color3B& colour) {
        if (wholeTree) manager->FindChildNodeSetColor(button, colour);
        else button->setColor(colour);
    };
    switch (type) {
        case TouchEventType::BEGAN: tint(kGrey); return false;
        case TouchEventType::MOVED:
            if (!manager->containsPointWorld(button, button->getTouchMovePosition(), 0)) tint(kWhite);
            return false;
        case TouchEventType::CANCELED: return false;
        case TouchEventType::ENDED: break;
    }
    tint(kWhite);
    return true;
}

// Tints the button alone, because the price label on it has its own brown, which a white tint over
// the whole tree would replace.
void PeriodicEventPopup::onInappbtn(engine::Ref* sender, TouchEventType type) {
    if (!released(sender, type, false)) return;
    sound.normalbuttonsound();
    // The product number is stored before the purchase popup opens, so it is already in place
    // while that popup is being built.
    savedata.setpopuptouchcnt(kSuperPack);
    DiaOkPopup::openFor(this, kSuperPack);
}

void PeriodicEventPopup::onClickMulumbtn(engine::Ref* sender, TouchEventType type) {
    if (!released(sender, type, true)) return;
    sound.normalbuttonsound();
    // The values go in this order: the gear figure first, then the cri figure. Both are 0 until
    // initText has run.
    const std::string body = TextFormat::fill(text("globalstr1608"), {gear5Probability, cri5Per});
    InformationPopup::openTextOn(this, text("globalstr1601"), body);
}

void PeriodicEventPopup::onClosebtn(engine::Ref* sender, TouchEventType type) {
    if (!released(sender, type, true)) return;
    sound.normalbuttonsound();
    // Comes last, since removal can destroy the popup and no member may be touched after it.
    removeFromParent();
}

// released has just tinted the button white, so it is greyed again here and disabled until the
// reply handler sets both buttons anew.
void PeriodicEventPopup::onClickGachabtn(engine::Ref* sender, TouchEventType type) {
    if (!released(sender, type, true)) return;
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    sound.normalbuttonsound();
    GameManager::getInstance()->FindChildNodeSetColor(button, kGrey);
    button->setEnabled(false);
    GameManager::getInstance()->showNetworkLoading(this);
    // Stored before sending because sendDraw takes no argument. A repeat from tryAgain or
    // scheduleFunction leaves the value as it is, so it still names the same draw.
    savedata.setrealtempvalue17(button->getTag() == kFirstDrawTag ? 1 : 2);
    sendDraw();
}

// The single place a draw is sent from, used by the first press, the timed repeat and the repeat
// after the reload popup. The callback holds a plain pointer to this popup, and a ticket from its
// own replyGuard goes along with the request.
void PeriodicEventPopup::sendDraw() {
    GameManager* manager = GameManager::getInstance();
    if (!manager->gameServerClient) {
        engine::log("!!!! PeriodicEventPopup: no game-server client for the event draw");
        return;
    }
    manager->gameServerClient->periodicEventGacha(
        replyGuard.ticket(), [this](bool ok, const Json::Value& reply) { eventGachaCallbackFun(ok, reply); });
}

// Exists to give the scheduler a method with a time argument. It neither picks a draw nor opens
// the waiting overlay.
void PeriodicEventPopup::tryAgain(float) { sendDraw(); }

// Takes a failed call first, then a reply with a verdict. The buttons are set before anything
// else, so the steps below can only switch them off again, as updateValue does when the goods run
// short.
void PeriodicEventPopup::eventGachaCallbackFun(bool ok, const Json::Value& reply) {
    // The draw period may have ended while the draw was out: then the buttons stay off.
    setDrawsEnabled(!drawPeriodOver);
    GameManager* manager = GameManager::getInstance();
    if (!ok) {
        manager->eventRetryCount += 1;
        if (manager->eventRetryCount < kRetriesBeforeGivingUp) {
            scheduleOnce(&PeriodicEventPopup::tryAgain, 2.f);
            return;
        }
        // Saved before the popup is made, so the state already reads as shown when the popup
        // appears; scheduleFunction acts only once it turns to kGiveUpAnswered.
        savedata.setreloadonoff(RELOAD_POPUP_SHOWN);
        if (ReloadPopup* popup = ReloadPopup::create()) {
            popup->setPopupType(1);
            popup->setAnchorPoint(at(0.f, 0.f));
            popup->setPosition(at(0.f, 0.f));
            addChild(popup, kPopupZ);
        }
        return;
    }
    // A success after failed attempts: the network-wait overlay goes with it.
    if (savedata.getreloadonoff() == RELOAD_FAILED) savedata.setreloadonoff(RELOAD_NORMAL);
    // The reply is an array whose first element holds the code and category and whose second holds
    // the goods and verdict. The size is checked for each, so a short or differently shaped reply
    // gives a null value instead of a read past the end.
    const Json::Value first = reply.isArray() && reply.size() > 0 ? reply[0] : Json::Value();
    const Json::Value second = reply.isArray() && reply.size() > 1 ? reply[1] : Json::Value();
    const int code = ServerReply::intOf(first, "realcode0");
    const int category = ServerReply::intOf(first, "category");
    const int goods = ServerReply::intOf(second, "event_goods");
    // The client hands on only a reply that names its verdict as a number.
    int verdict = 0;
    // Leaves before anything is saved, so a reply without a usable verdict does not overwrite the
    // player's goods.
    if (!ServerReply::requireVerdict(second, "returnvalue", verdict)) return;
    // The order matters: the new goods are saved before updateValue reads them back, and the code
    // and category are saved before the result screen is pushed.
    if (verdict == 1) {
        savedata.setmyEventvalue(goods);
        savedata.setsendenhance(0, code);
        savedata.setrealtempvalue4(category);
        updateValue();
        manager->lobbyMode = 0;
        GachaLinks::pushEventResult();
        return;
    }
    // Verdict 1000 shows text 1609 and 1001 shows 1610. Neither touches the saved goods, and any
    // other verdict passes without a message.
    if (verdict == 1000 || verdict == 1001) {
        AlarmPopup* banner = AlarmPopup::create();
        if (!banner) return;
        banner->setAnchorPoint(at(0.f, 0.f));
        banner->setPosition(at(0.f, 0.f));
        addChild(banner, kPopupZ);
        banner->setNameLabel(text(verdict == 1000 ? "globalstr1609" : "globalstr1610"), kWhite, 100);
    }
}

// Only ever switches the draws off. Holding exactly the price is enough: at a price of 10, goods
// of 10 leave the buttons alone and 9 disables them.
void PeriodicEventPopup::updateValue() {
    if (savedata.getmyEventvalue() < useEventGoods) setDrawsEnabled(false);
    if (goodsLabel) {
        ShopLabel::fit(goodsLabel,
                       GameManager::getInstance()->insert_separator(std::to_string(savedata.getmyEventvalue()), ',', 3),
                       28.f, 100000.f);
        ShopLabel::darkEdge(goodsLabel);
    }
}

// The back key works only while the shared counter is 0. Setting it to 3 makes other code with the
// same check ignore the key until it has run down. All saved state is written before the removal,
// which may destroy the popup.
void PeriodicEventPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    ShopPlacement::clearMessage();
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}
