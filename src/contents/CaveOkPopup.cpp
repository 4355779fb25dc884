/*
 * Builds the popup and then runs it as a chain of requests, whose replies are picked up by a poll
 * each frame. A button handler only checks, fills in savedata and starts a request;
 * scheduleFunction notices the answer and calls the matching handler, which starts the next step.
 * Entering goes from the ticket check to the loading overlay, the fade and the battle. Sweeping
 * goes from the ticket use to the result report and the result scene. Request parameters and
 * verdicts both travel through savedata, so parameters have to be written before a request starts.
 */
#include "contents/CaveOkPopup.h"

#include "battle/BattleScene.h"
#include "battle/LoadingPopup.h"
#include "battle/ResultCardRules.h"
#include "contents/CaveEndScene.h"
#include "contents/CaveRules.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/NumberComma.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/AlarmPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

namespace {

constexpr int kTicketCheck = 22;
constexpr int kTicketUse = 98;
constexpr int kCaveResult = 3;
constexpr int kCaveCheckCode = 2;
constexpr int kAllowed = 1;
constexpr int kRefused = 10000;
constexpr int kTutorialDone = 999;
// The repeat road enters on the 14th frame after init (repeatTicks counts from 1).
constexpr int kRepeatEntryTick = 15;

const engine::Color3B kLight(235, 235, 235);

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

void toOrigin(engine::Node* node) {
    node->setAnchorPoint(at(0.f, 0.f));
    node->setPosition(at(0.f, 0.f));
}

// Makes a button's text, shrunk or fitted by fitLabel to a width of 150. The anchor is the middle
// of the left edge, so x is where the text begins and dy moves it off the button's mid-height: the
// sweep caption uses 15 to leave room for the count below it.
engine::Label* caption(engine::Node* button, const std::string& key, float size, float x, float dy) {
    engine::Label* label = engine::Label::createWithTTF("", font(), size);
    ResultCardRules::fitLabel(label, textOf(key), font(), size, 150.f);
    label->setColor(kLight);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    label->setAnchorPoint(at(0.f, 0.5f));
    label->setPosition(at(x, button->getContentSize().height / 2.f + dy));
    button->addChild(label, 3);
    return label;
}

}  // namespace

CaveOkPopup::~CaveOkPopup() = default;

bool CaveOkPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("CaveOkPopup");
    GameManager* manager = GameManager::getInstance();
    // The panel's lower left corner. The close area and its cover are placed from the same two
    // values, so moving the panel moves them with it.
    baseX = 322 + manager->winWidthOffset;
    baseY = 110;
    const int cave = savedata.getrealtempvalue7();
    // 0 means no repeat. Starting at 1 both turns the count in scheduleFunction on and makes
    // enter() ignore the button.
    repeatTicks = savedata.getautoreonoff() == 1 ? 1 : 0;
    // Kept for the popup's life because both ways of spending tickets hand it to runTicketClock.
    ticketCap = CaveRules::ticketCap(savedata.getmainlv());

    manager->blackSpriteCreate(this, 150);
    panel = engine::Sprite::create("Popup/caveokpopup2.png");
    panel->setAnchorPoint(at(0.f, 0.f));
    panel->setPosition(at(static_cast<float>(baseX), static_cast<float>(baseY)));
    addChild(panel, 1);
    // Starts without a picture; onTouchBegan gives it one when the close button is pressed. Its
    // z-order of 100 puts it above the panel and the texts.
    pressCover = engine::Sprite::create();
    pressCover->setVisible(false);
    addChild(pressCover, 100);

    const float centreX = 640.f + static_cast<float>(manager->winWidthOffset);
    titleLabel = engine::Label::createWithTTF(textOf("globalstr455"), font(), 28.f);
    titleLabel->enableOutline(engine::Color4B::BLACK, 1);
    titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    titleLabel->setPosition(at(centreX, 562.f));
    addChild(titleLabel, 3);

    engine::Sprite* frame = engine::Sprite::create("Gear/gearframe.png");
    frame->setAnchorPoint(at(0.f, 0.f));
    frame->setPosition(at(239.f, 205.f));
    panel->addChild(frame, 5);
    engine::Sprite* reward = engine::Sprite::create(CaveRules::materialPicture(cave));
    reward->setAnchorPoint(at(0.f, 0.f));
    reward->setPosition(at(0.f, 12.f));
    frame->addChild(reward, 6);
    engine::Label* rewardName = engine::Label::createWithTTF(textOf(CaveRules::materialKey(cave)), font(), 18.f);
    rewardName->setPosition(at(77.f, 18.f));
    frame->addChild(rewardName, 6);

    engine::Label* note = engine::Label::createWithTTF(textOf("globalstr456"), font(), 22.f);
    note->enableOutline(engine::Color4B::BLACK, 1);
    note->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    note->setPosition(at(centreX, 280.f));
    addChild(note, 3);

    // Needs the panel, since the menu is added to it.
    createButton();
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    schedule(&CaveOkPopup::scheduleFunction);
    return true;
}

void CaveOkPopup::createButton() {
    RQMenu* menu = RQMenu::create();
    menu->setPosition(at(0.f, 0.f));
    panel->addChild(menu, 10);
    // One handler serves both buttons, and onClickConfirm tells them apart by tag.
    auto confirm = [this](engine::Ref* sender) { onClickConfirm(sender); };

    RQMenuItem* sweepButton = RQMenuItem::create("Button/sotangbutton.png", "Button/sotangbutton_c.png", confirm);
    sweepButton->setName("sweepButton");
    sweepButton->setTag(kSweepTag);
    sweepButton->setAnchorPoint(at(0.f, 0.f));
    sweepButton->setPosition(at(40.f, 30.f));
    menu->addChild(sweepButton);
    caption(sweepButton, "globalstr1151", 25.f, 120.f, 15.f);
    // Fills textBuffer, which the label below reads, so it must come first. The label isn't kept,
    // so the count shown is the one from when the popup opened.
    numbercommaFunction(savedata.getmysotangvalue());
    engine::Label* count = engine::Label::createWithTTF(textBuffer, "fonts/nanum.otf", 26.f);
    count->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    count->setPosition(at(142.f, 22.f));
    sweepButton->addChild(count, 1);

    RQMenuItem* enterButton =
        RQMenuItem::create("Popup/caveokpopup_2_1.png", "Popup/caveokpopup_2_1_c.png", confirm);
    enterButton->setName("enterButton");
    enterButton->setTag(kEnterTag);
    enterButton->setAnchorPoint(at(0.f, 0.f));
    // Placed by the sweep picture's width with a gap of 20: a picture 250 wide would put this
    // button at x 310.
    enterButton->setPosition(at(40.f + sweepButton->getContentSize().width + 20.f, 30.f));
    menu->addChild(enterButton);
    caption(enterButton, "globalstr1219", 27.f, 40.f, 0.f);
}

void CaveOkPopup::onClickConfirm(engine::Ref* sender) {
    const auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    // Any tag other than kEnterTag is taken as a sweep, so a further button on this handler needs
    // its own test here.
    if (item->getTag() == kEnterTag) enter();
    else sweep();
}

void CaveOkPopup::enter() {
    // On the repeat road the tick sends the ticket check itself, so a press here must not send a
    // second one.
    if (repeatTicks != 0) return;
    savedata.setboxvalue(0);
    // A shortage is caught here without asking the server: 2 tickets against a cost of 3 bring
    // alarm 44. The repeat road calls sendTicketCheck directly and relies on the server's verdict.
    if (savedata.getmyticketvalue() < CaveRules::kTickets) {
        showAlarm(44);
        return;
    }
    sendTicketCheck();
}

void CaveOkPopup::sendTicketCheck() {
    savedata.setsendticketcnt(kCaveCheckCode);
    savedata.setsendvalue1(CaveRules::kBattleContent);
    request.start(this, kTicketCheck);
}

void CaveOkPopup::sweep() {
    if (savedata.gettutorialcnt() != kTutorialDone) {
        showAlarm(65);
        return;
    }
    savedata.setserversotangonoff(0);
    // sweepRefusal gives 0 when the sweep may go on, otherwise the number of the alarm to show.
    if (const int refusal = CaveRules::sweepRefusal(savedata.getmyticketvalue(), savedata.getmysotangvalue())) {
        showAlarm(refusal);
        return;
    }
    sound.normalbuttonsound();
    savedata.setsendvalue1(CaveRules::kSweepContent);
    request.start(this, kTicketUse);
}

void CaveOkPopup::showAlarm(int kind) {
    // create() takes no argument, so the kind is passed through alarmcnt and must be set before
    // it.
    savedata.setalarmcnt(kind);
    if (AlarmPopup* alarm = AlarmPopup::create()) {
        toOrigin(alarm);
        addChild(alarm, 99999);
    }
}

// Works in the panel's space, edges included. With no window offset the area covers x 842 to 992
// and y 500 to 660 on the scene.
bool CaveOkPopup::insideClose(const engine::Vec2& point) const {
    const float x = point.x - static_cast<float>(baseX);
    const float y = point.y - static_cast<float>(baseY);
    return x >= 520.f && x <= 670.f && y >= 390.f && y <= 550.f;
}

bool CaveOkPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (insideClose(touch->getLocation())) {
        pressCover->setTexture("ButtonCover/xcover.png");
        pressCover->setAnchorPoint(at(0.f, 0.f));
        pressCover->setPosition(at(static_cast<float>(baseX) + 586.f, static_cast<float>(baseY) + 437.f));
        pressCover->setVisible(true);
        pressedButton = 1;
    }
    return true;
}

void CaveOkPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // Only the cover follows the finger. The press itself is kept, so sliding back in and
    // releasing still closes.
    if (pressedButton == 1) pressCover->setVisible(insideClose(touch->getLocation()));
}

void CaveOkPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    pressCover->setVisible(false);
    // Both the start and the end of the touch must be on the close area.
    const bool close = pressedButton == 1 && insideClose(touch->getLocation());
    pressedButton = 0;
    if (!close) return;
    sound.normalbuttonsound();
    // Comes last because the parent may hold the reference that keeps this popup alive.
    removeFromParent();
}

void CaveOkPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Besides the usual back key count, a running full loading also blocks closing.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || savedata.getfullloadingcnt() > 0) return;
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}

void CaveOkPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    request.followFailures(this);

    // The branches exclude each other, so at most one reply is handled per frame. When the result
    // scene has been put in place the function returns, as this popup goes with the old scene.
    if (request.answered(kCaveResult)) {
        // Whatever the verdict: the result scene reads it and shows a refusal itself.
        savedata.setgameovercnt(1);
        if (CaveEndScene::replaceWhenBuilt()) return;
    } else if (request.answered(kTicketUse)) {
        sweepAnswered();
    } else if (request.answered(kTicketCheck)) {
        ticketCheckAnswered();
    }

    // The flag limits this to the overlay this popup opened. Both values are reset so the fade is
    // started once.
    if (loading && savedata.getloadingcnt() == 1) {
        savedata.setloadingcnt(0);
        loading = false;
        startFade();
    }

    if (repeatTicks >= 1) {
        // From 1 the first frame gives 2 and the 14th gives 15, the entry tick. The count runs on
        // past it, so if another request is waiting the test is repeated each frame until it is
        // free.
        ++repeatTicks;
        // Never over a request that waits (a sweep pressed meanwhile): its reply comes first.
        if (repeatTicks >= kRepeatEntryTick && !repeatEntrySent && savedata.getwhatserverloading() == 0) {
            repeatEntrySent = true;
            sendTicketCheck();
        }
    }
}

void CaveOkPopup::sweepAnswered() {
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == CaveRules::kSweepGranted) {
        CaveRules::runTicketClock(savedata, ticketCap);
        CaveRules::countSweepQuest(savedata);
        // The number of boxes is drawn here and stored before the result request starts.
        savedata.setcaveboxcnt(CaveRules::drawBoxes());
        savedata.setsendvalue1(CaveRules::kSweepContent);
        request.start(this, kCaveResult);
    } else {
        // One refusal code has its own alarm; every other verdict shares alarm 70.
        showAlarm(verdict == kRefused ? 191 : 70);
    }
}

void CaveOkPopup::ticketCheckAnswered() {
    const int verdict = savedata.getserverreturnvalue();
    if (verdict != kAllowed) {
        showAlarm(verdict == kRefused ? 191 : 70);
        return;
    }
    // Tickets leave the local count only after the server has agreed: 10 become 7. The ticket
    // clock runs afterwards, so it sees the reduced count.
    savedata.setmyticketvalue(savedata.getmyticketvalue() - CaveRules::kTickets, true);
    CaveRules::runTicketClock(savedata, ticketCap);
    sound.normalbuttonsound();
    // Reset before the overlay is added, or a 1 left from an earlier loading would start the fade
    // at once.
    savedata.setloadingcnt(0);
    if (LoadingPopup::addOverFrames(this, at(0.f, 0.f))) loading = true;
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
}

void CaveOkPopup::startFade() {
    if (fading) return;
    fading = true;
    // The callback holds a bare pointer to this popup, which must therefore still exist when the
    // fade ends.
    LoadingPopup::fadeToBattle(this, [this] { goToCaveScene(); });
}

void CaveOkPopup::goToCaveScene() {
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_CAVE);
}

void CaveOkPopup::numbercommaFunction(int value) { textBuffer = NumberComma::text(value); }
