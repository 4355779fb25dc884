/*
 * Shows the logo and walks the game from launch to its first playable scene. init prepares
 * settings, textures, push switches and host data; after that the tick drives everything, first
 * the fade and then a chain of server requests. The chain runs from the version check through
 * account creation, if the device has none, to the session, then a first nickname if one is
 * missing, and last the title ranking. Each finished step starts the next, and a refused one opens
 * the reload popup, whose choice the same tick picks up. When the ranking is accepted, handOver
 * opens the tutorial or the intro.
 */
#include "boot/LogoScene.h"

#include "boot/BootPreloads.h"
#include "boot/IntroScene.h"
#include "boot/NicknameCheck.h"
#include "boot/StoreUpdatePopup.h"
#include "boot/TutorialDragonScene.h"
#include "boot/TutorialNodesAhead.h"
#include "boot/TutorialStep.h"
#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "host/JavaBridge.h"
#include "net/SERVER_STATE.h"
#include "net/ServerWait.h"
#include "ui/CheckPopup.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

namespace {

constexpr int kTitleRanking = 16;
constexpr int kFirstNickname = 45;
constexpr int kNicknameDone = 55;
// The first nickname's answer for an account that has had its nickname for long.
constexpr int kNicknameMadeBefore = 100;
// Opacity steps per tick. Fading in from 255 by 7 takes 37 ticks; fading out from 0 by 10 takes
// 26, the last one being cut to 255.
constexpr int kFadeIn = 7;
constexpr int kFadeOut = 10;
constexpr int kLogoFrames = 120;
constexpr int kBlackFrames = 20;
constexpr int kPopupZ = 99999;
constexpr int kBootMessageZ = 100001;
constexpr const char* kString = "()Ljava/lang/String;";

// The host activity's text answer, or nothing when the bridge does not find the method.
bool activityText(const char* method, std::string& out) {
    host::JavaBridge& bridge = host::JavaBridge::getInstance();
    // A missing method returns false and leaves the output untouched, so callers keep what they
    // had stored.
    if (!bridge.hasStatic(HostActivity::kClassName, method, kString)) return false;
    out = bridge.callStaticString(HostActivity::kClassName, method, kString);
    return true;
}

void activityVoid(const char* method) {
    host::JavaBridge& bridge = host::JavaBridge::getInstance();
    // The signature stands for a method without arguments or result. Where the activity lacks it,
    // the call is skipped silently.
    if (!bridge.hasStatic(HostActivity::kClassName, method, "()V")) return;
    bridge.callStaticVoid(HostActivity::kClassName, method, "()V");
}

const char* const kPreloads[] = {
    "MainScene/background.png",      "MainScene/backgroundcity.png", "MainScene/backgroundmount.png",
    "MainScene/backgroundsky.png",   "MainScene/introscene.png",     "MainScene/fighter.png",
    "MainScene/fighter2.png",
};
// Loaded only while the tutorial count is 0, when the tutorial scene is the one that follows.
const char* const kDragonEffects[] = {
    "Effect/31-4.png", "Effect/32-2.png", "Effect/32-3.png", "Effect/33-2.png",
    "Effect/33-3.png", "Effect/34-3.png", "Effect/35-1.png", "Effect/35-2.png",
};

}  // namespace

LogoScene* LogoScene::createScene() { return engine::createNode<LogoScene>(); }

engine::Scene* LogoScene::createTutorialScene() { return TutorialDragonScene::createScene(); }

bool LogoScene::openTutorialScene() { return TutorialDragonScene::replaceWhenBuilt(); }

LogoScene::LogoScene() = default;
LogoScene::~LogoScene() = default;

bool LogoScene::init() {
    if (!Scene::init()) return false;
    setName("LogoScene");
    // A restart begins with no request pending, as a new run does: a wait the scene before left
    // (finished, failed or asking for a retry) is not this road's, and would run one of its steps.
    ServerWait::clear();
    // 99 marks a device that already has its account, so the identity is fetched only while
    // account creation is still ahead.
    if (data.getuuidonoff() != 99) getUUIDTokenFunction();
    // The count stays 0 until a first nickname is settled. An earlier boot that broke off before
    // that gets its defaults set again here.
    if (data.getskilljeryucnt() == 0) {
        data.setreviewcnt(0);
        data.setbackgroundsoundonoff(1);
        data.seteffectsoundonoff(1);
        // On the test server the count starts at 999, which is not 0, so the tutorial pictures are
        // not loaded and handOver goes to the intro.
        data.settutorialcnt(GameManager::getInstance()->testServer ? 999 : 0);
        data.settutorialdragoncnt(0);
    }
    sound.soundload();

    engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (const char* picture : kPreloads) textures.addImage(picture);
    if (data.gettutorialcnt() == 0) {
        for (const char* picture : kDragonEffects) textures.addImage(picture);
    }
    BootPreloads::start(data.gettutorialcnt() == 0);
    if (data.gettutorialcnt() == 0) TutorialNodesAhead::makeOver(this);

    coverOpacity = 255;
    frameCounter = 0;
    bootPhase = 0;
    // Starts fully opaque and, at z 10000, lies over the logo at z 1. Doubling its size and moving
    // it 300 to the left lets it reach beyond both sides of the design area.
    cover = engine::Sprite::create("Popup/popupblackcover.png");
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setPosition(-300.f, 0.f);
    cover->setOpacity(255);
    cover->setScale(2.f);
    addChild(cover, 10000);

    GameManager::getInstance()->addChild_WindowCenterOffset(this, engine::Sprite::create("MainScene/logoImg/Logo.png"),
                                                            1, 0, 0);
    data.setplatformcnt(2);

    getFcmTokenFunction();
    getGradleVersion();

    // A switch, not a table of member pointers: GCC's sanitizer build lost the table's index
    // across the call through it.
    const auto push = [this](int n, bool on) {
        switch (n) {
            case 1: on ? allPushon1() : allPushoff1(); break;
            case 2: on ? allPushon2() : allPushoff2(); break;
            case 3: on ? allPushon3() : allPushoff3(); break;
            case 4: on ? allPushon4() : allPushoff4(); break;
            case 5: on ? allPushon5() : allPushoff5(); break;
            case 6: on ? allPushon6() : allPushoff6(); break;
            default: break;
        }
    };
    for (int n = 1; n <= 6; ++n) {
        // The saved switches sit one higher than the push numbers, so push 1 reads switch 2 and
        // push 6 reads switch 7. A switch that is neither 0 nor 1 causes no call in either loop.
        if (data.getpushonoff(n + 1) == 1) push(n, true);
    }
    for (int n = 1; n <= 6; ++n) {
        if (data.getpushonoff(n + 1) == 0) push(n, false);
    }

    schedule(&LogoScene::scheduleFunction);
    return true;
}

void LogoScene::getUUIDTokenFunction() {
    std::string uuid;
    // Written only when the host answered, so a missing method does not wipe an identity saved
    // earlier.
    if (activityText("getUUIDTokenJNIFunction", uuid)) engine::SettingsStore::getInstance().setString("savuuid", uuid);
}

void LogoScene::getFcmTokenFunction() {
    std::string token;
    if (activityText("getFcmTokenJNIFunction", token)) {
        engine::SettingsStore::getInstance().setString("savfcmpush", token);
    }
}

void LogoScene::getGradleVersion() {
    std::string version;
    if (activityText("getVersionInfo", version)) GameManager::getInstance()->appVersionText = version;
    std::string device;
    if (activityText("getDeviceID", device)) deviceIdText = device;
}

void LogoScene::allPushon1() { activityVoid("allPushon1"); }
void LogoScene::allPushon2() { activityVoid("allPushon2"); }
void LogoScene::allPushon3() { activityVoid("allPushon3"); }
void LogoScene::allPushon4() { activityVoid("allPushon4"); }
void LogoScene::allPushon5() { activityVoid("allPushon5"); }
void LogoScene::allPushon6() { activityVoid("allPushon6"); }
void LogoScene::allPushoff1() { activityVoid("allPushoff1"); }
void LogoScene::allPushoff2() { activityVoid("allPushoff2"); }
void LogoScene::allPushoff3() { activityVoid("allPushoff3"); }
void LogoScene::allPushoff4() { activityVoid("allPushoff4"); }
void LogoScene::allPushoff5() { activityVoid("allPushoff5"); }
void LogoScene::allPushoff6() { activityVoid("allPushoff6"); }

// Both answers of the dialog end the game, so the argument is ignored.
void LogoScene::okExit(bool) { engine::Director::getInstance()->end(); }

// The tag names the runner node so that it can be found again: showBootMessage removes the one
// tagged kSessionRunnerTag. Requests that need no such removal pass -1.
void LogoScene::startRequest(int code, int tag) { ScreenRequests::start(this, code, 1, tag); }

void LogoScene::startSession() {
    // The session's reply brings the user index; a reply without one is a refusal.
    GameManager::getInstance()->accessIndex = -1;
    startRequest(SERVER_SESSION, kSessionRunnerTag);
}

void LogoScene::startTitleRanking() {
    // The title ranking hands out this session's login stamp; a reply without one is a refusal.
    GameManager::getInstance()->loginStamp = 0;
    startRequest(kTitleRanking, -1);
}

// Ends a step whose reply cannot be used. The wait is not cleared here, since the retry reads the
// request code from it; an alarm kind of 0 opens the reload popup without a message.
void LogoScene::refuseReply(int alarmKind) {
    engine::log("!!!! LogoScene: request %d refused (%d)", data.getwhatserverloading(), data.getserverreturnvalue());
    // The code and its reply count stay for the retry.
    data.setnowloadingcnt(0);
    // The player's choice comes back through this same value: scheduleFunction looks for the retry
    // and the give-up states in it.
    data.setreloadonoff(RELOAD_POPUP_SHOWN);
    ReloadPopup* popup = ReloadPopup::create();
    if (popup) {
        popup->setPopupType(0);
        ScreenWidgets::addPopup(this, popup, kPopupZ);
    }
    if (alarmKind != 0) ScreenRequests::showAlarm(this, alarmKind, kPopupZ);
}

int LogoScene::nicknameRefusalKind(int result) { return NicknameCheck::serverRefusalKind(result); }

// Moves the cover through its phases: 0 uncovers the logo, 1 holds it, 2 covers it and 3 waits on
// black before the first request. The checks are separate, so a phase that ends lets the next one
// begin in the same tick.
void LogoScene::fadeStep() {
    if (bootPhase == 0) {
        coverOpacity -= kFadeIn;
        if (coverOpacity <= 0) {
            // Clamped before the cast to eight bits: the last step goes from 3 to -4, which would
            // wrap to 252 and flash the cover back to nearly opaque.
            coverOpacity = 0;
            bootPhase = 1;
        }
        cover->setOpacity(static_cast<uint8_t>(coverOpacity));
    }
    if (bootPhase == 1) {
        // The counter is compared before it grows, so starting from 0 the phase ends on its 120th
        // tick.
        if (frameCounter++ == kLogoFrames - 1) bootPhase = 2;
    }
    if (bootPhase == 2) {
        const int before = coverOpacity;
        coverOpacity += kFadeOut;
        // Tested on the value before the step. From 240 the cover goes to 250 as usual; from 250
        // it would reach 260, so it is set to 255 instead.
        if (before >= 255 - kFadeOut) {
            coverOpacity = 255;
            bootPhase = 3;
            // The counter was used up by the logo phase and has to start again at 0 for the black
            // one.
            frameCounter = 0;
        }
        cover->setOpacity(static_cast<uint8_t>(coverOpacity));
    }
    if (bootPhase == 3) {
        if (frameCounter++ == kBlackFrames - 1) {
            bootPhase = 4;
            bootPhase = 5;
            startRequest(SERVER_VERSION_CHECK, -1);
        }
    }
}

void LogoScene::scheduleFunction(float) {
    // The scene can still tick after the hand-over; without this check it could start requests or
    // popups beside the next scene.
    if (handedOver) return;
    fadeStep();

    if (ScreenRequests::isDone(SERVER_VERSION_CHECK)) {
        ServerWait::clear();
        engine::log("delId SERVER_STATE::SERVER_VERSION_CHECK");
        // The version reply carries either the maintenance mark or the lowest build the server
        // accepts. With a lowest of 121, build 120 gets the update popup and build 121 goes on.
        const int lowest = data.getserverversion(0);
        if (lowest == kMaintenance) {
            // No branch moves on from 99, so the boot stops behind the popup.
            bootPhase = 99;
            ScreenWidgets::addPopup(this, StoreUpdatePopup::create(), kPopupZ);
        } else {
            bootPhase = 6;
            if (GameManager::getInstance()->clientBuild < lowest) {
                bootPhase = 99;
                ScreenWidgets::addPopup(this, StoreUpdatePopup::create(), kPopupZ);
            }
        }
    }

    if (bootPhase == 6) {
        // Advanced at once, so that the account or session request is started a single time.
        bootPhase = 7;
        data.setreloadonoff(RELOAD_NORMAL);
        engine::log("delId SERVER_STATE:: %d", data.getuuidonoff());
        if (data.getuuidonoff() != 99) {
            engine::log("delId SERVER_STATE::SERVER_USER_MAKE");
            startRequest(SERVER_USER_MAKE, kSessionRunnerTag);
        } else {
            engine::log("delId SERVER_STATE::SERVER_SESSION");
            startSession();
        }
    }

    if (ScreenRequests::isDone(SERVER_USER_MAKE)) {
        const int result = data.getserverreturnvalue();
        if (result == 1 || result == 2) {
            // 1 made, 2 the device already had one: either way it has an account now.
            engine::log("delId setuuidonoff 1");
            // Remembered as 99, so the next boot skips account creation and goes straight to the
            // session.
            data.setuuidonoff(99);
            startSession();
        } else if (result == 0) {
            // The device identity was refused: the same notice as a session key that is too short.
            ServerWait::clear();
            GameManager* manager = GameManager::getInstance();
            // This text is what triggers the notice: showBootMessage runs further down in the same
            // tick and finds it.
            manager->sessionText = manager->getLanguageString("globalstr1682");
        } else {
            refuseReply(0);
        }
    }

    if (ScreenRequests::isDone(SERVER_SESSION)) {
        // startSession armed the index with -1, so anything not above 0 means the reply brought no
        // user.
        if (GameManager::getInstance()->accessIndex <= 0) {
            refuseReply(0);
        } else if (data.getskilljeryucnt() != 0) {
            startTitleRanking();
        } else {
            const std::string nickname = GameManager::getInstance()->getLanguageString("globalstr1465");
            engine::SettingsStore& store = engine::SettingsStore::getInstance();
            // A new account first gets a default name in the game's language. It goes into both
            // keys, the lasting nickname and the pending one that the nickname popup shows.
            store.setString("savsetmyidchar", nickname);
            store.setString("savlastidchange", nickname);
            data.setsenduservaluecnt(11);
            startRequest(kFirstNickname, -1);
        }
    }

    // Placed after the account and session steps, so a message set by either is shown without
    // waiting for another tick.
    showBootMessage();

    if (ScreenRequests::isDone(kTitleRanking)) {
        if (GameManager::getInstance()->loginStamp == 0) {
            refuseReply(0);
        } else {
            ServerWait::clear();
            handOver();
            // The next scene has been requested, so the remaining checks must not run for this
            // one.
            return;
        }
    }

    if (ScreenRequests::isDone(kFirstNickname)) {
        const int result = data.getserverreturnvalue();
        if (result == kNicknameDone) {
            // Marks the first nickname as settled. Later boots then keep the player's settings and
            // go from the session directly to the title ranking.
            data.setskilljeryucnt(1);
            ServerWait::clear();
            startTitleRanking();
        } else if (result == kNicknameMadeBefore) {
            // The device lost its store and rejoined, by its device id, an account that made its
            // nickname long ago: the full load brings that nickname and the account's values,
            // and the tutorial is behind it, as for every loaded account.
            engine::log("!!!! LogoScene: the account already has its nickname; it is loaded as it is");
            data.setskilljeryucnt(1);
            // Moves on only a count that still stands at the dragon battle; other progress stays
            // as it is.
            if (data.gettutorialcnt() == TutorialStep::kDragonBattle) data.settutorialcnt(TutorialStep::kDone);
            ServerWait::clear();
            startTitleRanking();
        } else {
            // The kind may be 0 for a result without a message, and then just the reload popup
            // appears.
            refuseReply(nicknameRefusalKind(result));
        }
    }

    // The retry state is put back to normal first, so one choice by the player repeats the request
    // once.
    if (data.getreloadonoff() == RELOAD_RETRY) {
        data.setreloadonoff(RELOAD_NORMAL);
        data.setnowloadingcnt(0);
        // The same request as before; the ones that check their reply arm that check again.
        if (data.getwhatserverloading() == SERVER_SESSION) GameManager::getInstance()->accessIndex = -1;
        if (data.getwhatserverloading() == kTitleRanking) GameManager::getInstance()->loginStamp = 0;
        // Adds only a new runner. The code and values saved for the failed request are still in
        // place and are sent again.
        ScreenRequests::addRunner(this);
    }
    if (data.getreloadonoff() == RELOAD_GAVE_UP) {
        // Giving up does not leave the boot: the popup opens again, and marking it as shown keeps
        // the next tick from adding another.
        data.setreloadonoff(RELOAD_POPUP_SHOWN);
        ReloadPopup* popup = ReloadPopup::create();
        if (popup) {
            popup->setPopupType(0);
            ScreenWidgets::addPopup(this, popup, kPopupZ);
        }
    }
}

void LogoScene::showBootMessage() {
    GameManager* manager = GameManager::getInstance();
    // An empty text or a single character counts as no message.
    if (manager->sessionText.size() < 2) return;
    // Cleared before the dialog is made, so that it opens once and not again on each tick.
    manager->sessionText.clear();
    // Takes away the runner of the account or session request, which would otherwise keep working
    // behind the dialog.
    removeChildByTag(kSessionRunnerTag);
    CheckPopup* dialog = CheckPopup::create();
    if (!dialog) return;
    dialog->conformPopup(manager->getLanguageString("globalstr71"), manager->getLanguageString("globalstr1682"),
                         [this](bool ok) { okExit(ok); }, true, "globalstr464", "globalstr463", nullptr);
    ScreenWidgets::addPopup(this, dialog, kBootMessageZ);
}

void LogoScene::handOver() {
    // Set before the next scene is built. If building it fails, this scene stays on screen with
    // its tick stopped, and the log line tells where the boot ended.
    handedOver = true;
    const bool tutorial = data.gettutorialcnt() == 0;
    if (tutorial) {
        if (!openTutorialScene())
            engine::log("!!!! LogoScene: the boot road ends before %s, which could not be made", "TutorialDragonScene");
        return;
    }
    engine::Scene* next = IntroScene::createScene();
    if (!next) {
        engine::log("!!!! LogoScene: the boot road ends before %s, which could not be made", "IntroScene");
        return;
    }
    engine::Director::getInstance()->replaceScene(next);
}
