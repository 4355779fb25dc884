/*
 * Confirms a move to the chosen server, by signing in to an existing account or by starting a new
 * game there. The OK button starts the sign-in, and from then on the scheduled tick does the work:
 * it sends the account lookup, waits for the answer and passes it to handleSignInResult. A found
 * account starts a short count of ticks that ends in restartGame, an error offers a new game, and
 * a refusal can raise an alarm. State passes through SaveData, where the list scene has already
 * stored the slot that init reads.
 */
#include "boot/ServerMoveChoosePopup.h"

#include "boot/GoogleLoginResult.h"
#include "boot/GoogleSignIn.h"
#include "boot/IntroScene.h"
#include "boot/LogoScene.h"
#include "boot/ServerSlots.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "net/ServerWait.h"
#include "ui/CheckPopup.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;
using engine::ui::Widget;

namespace {
constexpr int kTitleRanking = 16;
constexpr int kAlarmZ = 99999;
// Above kAlarmZ, so the new-game question is not covered by an alarm.
constexpr int kNewGameZ = 9999900;
}  // namespace

ServerMoveChoosePopup* ServerMoveChoosePopup::create() { return engine::createNode<ServerMoveChoosePopup>(); }

ServerMoveChoosePopup::ServerMoveChoosePopup() = default;
ServerMoveChoosePopup::~ServerMoveChoosePopup() = default;

bool ServerMoveChoosePopup::init() {
    if (!Layer::init()) return false;
    restartCountdown = 0;
    // ServerChoosePopup leaves this at 9999, and scheduleFunction takes any value but 0 for a
    // waiting alarm.
    data.setalarmcnt(0);

    LayerListeners::touches(this, true);
    LayerListeners::keys(this);

    GameManager* manager = GameManager::getInstance();
    manager->blackSpriteCreate(this, 150);
    panel = engine::Sprite::create("Popup/okpopup2.png");
    manager->addChild_WindowCenterOffset(this, panel, 1, 0, 0);
    const engine::Size size = panel->getContentSize();
    const auto handler = [this](engine::Ref* s, Widget::TouchEventType t) { onClickbtn(s, t); };

    okButton = ScreenWidgets::addPanelButton(panel, "Button/okbutton.png", kOkTag, handler, "globalstr464", 1);
    closeButton = ScreenWidgets::addPanelButton(panel, "Button/closebutton.png", kCloseTag, handler, "globalstr463", -1);

    for (engine::Label*& label : infoLabels) {
        label = ScreenWidgets::makeLabel("", 24.f);
        label->setDimensions(585.f, 150.f);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        panel->addChild(label, 3);
    }
    const int slot = data.gettempserverchoose();
    // An empty key means the slot has no name to show, and the title is then left blank.
    const std::string nameKey = ServerSlots::chosenNameKey(slot);
    // The title drops the 585 by 150 box set in the loop above; it is one line hung from its top
    // edge, 15 below the panel's top.
    infoLabels[0]->setDimensions(0.f, 0.f);
    infoLabels[0]->setTTFConfig(engine::TTFConfig(manager->getLanguageString3(), 28.f));
    infoLabels[0]->setString(nameKey.empty() ? std::string() : manager->getLanguageString(nameKey));
    infoLabels[0]->setAnchorPoint(Vec2(0.5f, 1.f));
    infoLabels[0]->setPosition(size.width / 2.f, size.height - 15.f);
    infoLabels[1]->setPosition(size.width / 2.f, size.height / 2.f + 50.f);
    infoLabels[2]->setPosition(size.width / 2.f, size.height / 2.f + 10.f);
    for (engine::Label* label : infoLabels) {
        label->enableOutline(ScreenWidgets::kBlack, 1);
        ScreenWidgets::shadow(label);
    }

    // An open server shows both texts in the first label and leaves the second empty. Any other
    // status disables OK and shows two separate lines, 40 apart.
    if (ServerSlots::isOpen(ServerSlots::slotStatus(slot))) {
        infoLabels[1]->setTTFConfig(engine::TTFConfig(manager->getLanguageString3(), 22.f));
        infoLabels[1]->setString(manager->getLanguageString("globalstr1644") + "\n\n" +
                                 manager->getLanguageString("globalstr1645"));
    } else {
        okButton->setEnabled(false);
        for (int i = 1; i <= 2; ++i) {
            infoLabels[i]->setDimensions(0.f, 0.f);
            infoLabels[i]->setTTFConfig(engine::TTFConfig(manager->getLanguageString3(), 22.f));
        }
        infoLabels[1]->setString(manager->getLanguageString("globalstr874"));
        infoLabels[2]->setString(manager->getLanguageString("globalstr875"));
    }

    // Made before the tick is scheduled, because the sign-in steps there are handed this cover.
    dimCover = ScreenWidgets::addWaitCover(this);

    schedule(&ServerMoveChoosePopup::scheduleFunction);
    return true;
}

void ServerMoveChoosePopup::onClickbtn(engine::Ref* sender, Widget::TouchEventType type) {
    // followPress sees each touch event; the rest runs only when it returns true.
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    const auto* button = dynamic_cast<const engine::Node*>(sender);
    const int tag = button ? button->getTag() : 0;
    if (tag == kOkTag) googleloginFunction();
    // Comes last, since removal from the parent can end this object's life.
    if (tag == kCloseTag) removeFromParent();
}

void ServerMoveChoosePopup::googleloginFunction() {
    // Stored before the sign-in restarts; handleSignInResult and restartGame read this code later
    // to tell which kind of sign-in they are finishing.
    data.setgooglelogincode(2);
    GoogleSignIn::restart();
}

void ServerMoveChoosePopup::googleloginhandle(int value) { GoogleSignIn::googleloginhandle(value); }

void ServerMoveChoosePopup::scheduleFunction(float) {
    if (data.getalarmcnt() != 0) ScreenRequests::showPendingAlarm(this, kAlarmZ);
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (ScreenRequests::isDone(kTitleRanking)) {
        // Clears the finished wait before the scene changes, so the request is not still marked as
        // done for the scene that follows.
        ServerWait::clear();
        if (SaveData().gettutorialcnt() == 0) {
            LogoScene::openTutorialScene();
        } else if (engine::Scene* next = IntroScene::createScene()) {
            engine::Director::getInstance()->replaceScene(next);
        }
    }
    if (data.getbackbuttoncnt() >= 1) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
    // Runs ahead of the check for the lookup's answer: first the sign-in leads to a lookup, then
    // the lookup leads to a result.
    GoogleSignIn::lookUpWhenSignedIn(this, dimCover);
    if (ScreenRequests::isDone(GoogleSignIn::kAccountLookup)) {
        engine::log("SERVER_STATE::SERVER_USER_LOAD");
        ServerWait::clear();
        handleSignInResult();
    }
    // 0 means no restart is due. A found account sets 1 earlier in this same tick, so the count is
    // already 2 when the tick ends. The equality test lets restartGame run once, even if more
    // ticks follow.
    if (restartCountdown >= 1) {
        ++restartCountdown;
        if (restartCountdown == kRestartFrame) restartGame();
    }
}

void ServerMoveChoosePopup::handleSignInResult() {
    const int code = data.getgooglelogincode();
    switch (data.getserverreturnvalue()) {
        case GOOGLE_LOGIN_ACCOUNT_FOUND:
            GoogleSignIn::adoptFoundAccount(code, dimCover);
            restartCountdown = 1;
            break;
        case GOOGLE_LOGIN_ERROR: {
            // The first callback answers the question itself, the second its cancel side. Both
            // capture this popup, which is also the parent of the offer.
            data.setgooglelogincnt(0);
            GameManager* manager = GameManager::getInstance();
            CheckPopup* offer = CheckPopup::create();
            if (!offer) break;
            offer->conformPopup(manager->getLanguageString("globalstr528"),
                                manager->getLanguageString("globalstr1642") + "\n\n" +
                                    manager->getLanguageString("globalstr1643"),
                                [this](bool ok) { okNewGame(ok); }, false, "globalstr464", "globalstr463",
                                [this](bool ok) { okCancel(ok); });
            ScreenWidgets::addPopup(this, offer, kNewGameZ);
            break;
        }
        case GOOGLE_LOGIN_REFUSED:
            // A kind of 0 leaves alarmcnt alone; any other value is picked up by the first line of
            // the next tick.
            if (const int kind = GoogleSignIn::refusedKind(code)) data.setalarmcnt(kind);
            if (GoogleSignIn::isGoogle(code)) GoogleSignIn::googleloginhandle(99);
            break;
        default:
            break;
    }
}

void ServerMoveChoosePopup::restartGame() {
    // The reset comes before LogoScene is created, so the new scene starts from the loaded
    // account's data.
    GoogleSignIn::resetForLoadedAccount(data.getgooglelogincode(), "delId setuuidonoff 4", true);
    engine::Director::getInstance()->replaceScene(LogoScene::createScene());
}

void ServerMoveChoosePopup::okNewGame(bool ok) {
    if (!ok) return;
    // Until this point the slot was only a provisional choice; here it becomes the device's
    // server, before the new scene is made.
    data.setrealphoneservercnt(data.gettempserverchoose());
    engine::Director::getInstance()->replaceScene(LogoScene::createScene());
}

void ServerMoveChoosePopup::okCancel(bool ok) {
    // Lifts the cover so that the popup can be used again after the offer is turned down.
    if (ok) dimCover->setVisible(false);
}

// Claims each touch that reaches the layer and does nothing with it, as the buttons handle their
// own presses.
bool ServerMoveChoosePopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void ServerMoveChoosePopup::onTouchMoved(engine::Touch*, engine::Event*) {}
void ServerMoveChoosePopup::onTouchEnded(engine::Touch*, engine::Event*) {}

void ServerMoveChoosePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Ignored while an earlier back press is still counting down, and once a restart is under way,
    // so the popup cannot vanish before restartGame runs.
    if (data.getbackbuttoncnt() != 0 || key != engine::KeyCode::KEY_BACK || restartCountdown != 0) return;
    sound.normalbuttonsound();
    // Blocks further back presses for a few ticks: 3, 2, 1, 0. The list scene carries on the count
    // after this popup is gone.
    data.setbackbuttoncnt(3);
    // Puts back the three alarm values that ServerChoosePopup set on entry.
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    removeFromParent();
}
