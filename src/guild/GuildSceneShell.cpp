// The lobby's shell work as the hub does it: the ban notice, rewarded videos, store promotions
// and pending purchases, the purchase popups, the content entries the tick opens, the ticket
// clock, the tutorial hand, pending messages, top-bar redraws and the minute check.
#include <cstdio>
#include <string>

#include "battle/TutorialRingPulse.h"
#include "core/GameManager.h"
#include "core/GameSharing.h"
#include "core/HostActivity.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "guild/GuildButtons.h"
#include "guild/GuildOKPopup.h"
#include "guild/GuildScene.h"
#include "guild/GuildSceneOpeners.h"
#include "host/JavaBridge.h"
#include "lobby/ChattingPopup.h"
#include "lobby/MainScene.h"
#include "lobby/PromotionGrant.h"
#include "lobby/TicketClock.h"
#include "lobby/TownPromotionCheck.h"
#include "lobby/TownServerCheck.h"
#include "net/ServerLoadingPopup.h"
#include "shop/IapCatalogue.h"
#include "ui/AlarmPopup.h"

namespace {

// The count at which onVideoClick starts refusing: with 19 videos taken another may start, with 20
// message 120 is shown.
constexpr int kDailyVideoLimit = 20;
// The same kind of limit for the equipment video, counted separately in dailyEquipVideoCount.
constexpr int kEquipVideoLimit = 3;
// The longest remaining wait videoRefusal believes. A remainder of 600 still blocks the video,
// while 601 is not treated as a wait at all.
constexpr int kLongestCooldown = 600;
constexpr int kGrantRefused = 10000;

// Message kinds that the screens which raise them show themselves.
bool leftToOthers(int kind) {
    // For these kinds stepPendingMessage opens no popup and leaves the value as it is. Kinds
    // queued in this code, such as 76, 79 and 103, are not listed, so they are shown.
    switch (kind) {
        case 0: case 9999: case 12: case 81: case 97: case 98: case 99: case 107: case 108: return true;
        default: return false;
    }
}

host::JavaBridge& bridge() { return host::JavaBridge::getInstance(); }

}  // namespace

// ----- steps -------------------------------------------------------------------------------------

GuildScene::StepResult GuildScene::stepBanned(float) {
    // The pending flag is not cleared here, so running this step again would raise the notice and
    // schedule the logo again.
    if (!bannedNoticePending) return StepResult::Idle;
    alarm(121);
    scheduleOnce(&GuildScene::goToLogo, 3.0f);
    // goToLogo has its own one-shot timer, so stopping scheduleFunction does not cancel the move
    // to the logo three seconds later.
    unschedule(&GuildScene::scheduleFunction);
    return StepResult::EndFrame;
}

GuildScene::StepResult GuildScene::stepVideoLock(float dt) {
    // While a video plays the timer is normally zero, so the flag holds until a callback arrives.
    // The done callbacks set the timer to 1, and the flag then drops after a second: with frames
    // of 0.4 the timer goes 0.6, 0.2, -0.2 and the third frame releases it.
    if (!isVideoStillOnScreen || videoLockTimer <= 0.f) return StepResult::Idle;
    videoLockTimer -= dt;
    if (videoLockTimer <= 0.f) {
        videoLockTimer = 0.f;
        isVideoStillOnScreen = 0;
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepPromotionGrant(float) {
    const int product = savedata.getpopuptouchcnt();
    // Only products 13 to 15 are handled. For any other product the finished request is left
    // untouched, because reset() has not run yet.
    if (!done(61) || product < 13 || product > 15) return StepResult::Idle;
    GameManager* manager = GameManager::getInstance();
    // The product was copied before this call. The server's return value is read only afterwards,
    // here and in the other reply steps, so reset() must leave that value alone.
    reset();
    // Cleared before the grant is tried, so a refused grant also ends the running state.
    manager->promoGrantRunning = 0;
    if (!PromotionGrant::apply(savedata, product, savedata.getserverreturnvalue())) {
        // Nothing was granted: nothing is credited, and the player is told.
        alarm(70);
        return StepResult::Acted;
    }
    // Makes stepValueRefresh redraw the amounts.
    manager->balanceChanged = 1;
    const std::string productId = manager->promoProductId;
    promoResultPopup(productId);
    return StepResult::Acted;
}

// The daily video's reward shows through the reply's own flag (the toast below); the wait of its
// request ends here, or its spinner would stand for good.
GuildScene::StepResult GuildScene::stepDailyVideo(float) {
    if (!done(62)) return StepResult::Idle;
    reset();
    // A kind of 0 means there is nothing to refuse, and then only the wait is ended.
    if (const int kind = videoRefusalKind(savedata.getserverreturnvalue())) alarm(kind);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepVideoReward(float) {
    if (!videoRewardPending) return StepResult::Idle;
    GameManager* manager = GameManager::getInstance();
    sound.warning2sound();
    // Tickets take precedence over diamonds. With 2 tickets the message is globalstr677 filled
    // with 2; with 0 tickets and 50 diamonds it is globalstr678 filled with 50.
    const std::string message = videoRewardTickets < 1
                                    ? TextFormat::fill(manager->getLanguageString("globalstr678"), {videoRewardDia})
                                    : TextFormat::fill(manager->getLanguageString("globalstr677"), {videoRewardTickets});
    manager->showMessage(message, this);
    valueFunction();
    // The amounts are cleared together with the flag, and only after the message has been built
    // from them, so the next reward starts from zero.
    videoRewardPending = 0;
    videoRewardDia = 0;
    videoRewardTickets = 0;
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepPendingPurchase(float) {
    GameManager* manager = GameManager::getInstance();
    if (!manager->consumePurchasePending) return StepResult::Idle;
    // Cleared before the opener runs, so one purchase is taken up once even if the opener returns
    // early.
    manager->consumePurchasePending = 0;
    engine::log("isConsumeRewardArrived %s", manager->promoProductId.c_str());
    // A missing key gives 0, which is outside the opener's range and sends it to promoProductId
    // instead.
    GuildSceneOpeners::openDiaPurchase(this, engine::SettingsStore::getInstance().getInt("KEY_IAP_INDEX", 0));
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepConfirmation(float) {
    const int confirmation = savedata.getconformcnt2();
    if (confirmation < 1 || confirmation > 5) return StepResult::Idle;
    // Only queues the message; the popup comes from stepPendingMessage, which does not hold back
    // kind 103.
    savedata.setalarmcnt(103);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepPurchasePopups(float) {
    const int which = savedata.getticketpackcnt();
    if (which != 1 && which != 2) return StepResult::Idle;
    // The request is cleared before the popup opens, so one request opens one popup. 1 stands for
    // the pack popup and 2 for the ticket popup.
    savedata.setticketpackcnt(0);
    if (which == 1) {
        GuildSceneOpeners::openPackBuyPopup(this);
    } else {
        GuildSceneOpeners::openTicketBuyPopup(this, 100000);
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepArenaList(float) {
    // Takes the reply to the request questmoveFunction sends for quests 12 and 17, which it tells
    // apart beforehand through vspuretouchcnt.
    if (!done(23)) return StepResult::Idle;
    reset();
    // A refused list brought no opponents: the arena would open on the list's defaults.
    if (const int answer = savedata.getserverreturnvalue(); answer != 1) {
        refusal(answer, 193, 70);
        return StepResult::Acted;
    }
    pushArena();
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepGearList(float) {
    if (!done(31)) return StepResult::Idle;
    reset();
    // Pushed: its back pops back to this hub, whatever a round trip before left.
    savedata.setgearbackbuttononoff(0);
    // These values are written before the push, so they are already in place when the gear scene
    // is built.
    savedata.setfirstgeardep(1);
    savedata.setrealtempvalue17(98);
    GuildSceneOpeners::pushGearScene();
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepDragon(float) {
    // Quest 14 in questmoveFunction is one way here: it sets sendrankcnt to 1 and sends 41.
    if (!done(41)) return StepResult::Idle;
    reset();
    GuildSceneOpeners::openDragonPopup(this);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepHell(float) {
    // The counterpart for quest 10, which sets sendrankcnt to 2 and sends 42.
    if (!done(42)) return StepResult::Idle;
    reset();
    GuildSceneOpeners::openHellPopup(this);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepSkills(float) {
    if (!done(47)) return StepResult::Idle;
    reset();
    GuildSceneOpeners::openSkillUpgradePopup(this);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepQuestReset(float) {
    // The reply to the request from stepDayQuest. Progress is cleared only once the request is
    // done, not when it is sent.
    if (!done(48)) return StepResult::Idle;
    reset();
    for (int quest = 0; quest <= 21; ++quest) {
        // Quest 18 keeps its progress and its daily mark, so 21 of the 22 numbers from 0 to 21 are
        // cleared.
        if (quest == 18) continue;
        savedata.setquestvalue(quest, 0);
        savedata.setquesttodayonoff(quest, 0);
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepGearVideo(float) {
    if (!done(102)) return StepResult::Idle;
    reset();
    const int answer = savedata.getserverreturnvalue();
    // 1000 gives the same message as videoRefusal's daily limit, kGrantRefused gives 191, and 0
    // opens the card scene. Any other answer just ends the wait without telling the player
    // anything.
    if (answer == 1000) {
        alarm(120);
    } else if (answer == kGrantRefused) {
        alarm(191);
    } else if (answer == 0) {
        GuildSceneOpeners::pushAdEquipCardScene();
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepDayQuest(float) {
    // The reset shares the wait values: it waits until no request holds them.
    if (savedata.getdayquestinitcnt() == 1 || savedata.getwhatserverloading() != 0) return StepResult::Idle;
    // Marked before sending, so the next run of this step does not send a second reset. When the
    // wait values are busy the mark stays unset and the step tries again later.
    savedata.setdayquestinitcnt(1);
    send(48);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepNicknameChanged(float) {
    if (savedata.getrealtempvalue18() != 2) return StepResult::Idle;
    // In this mode only message 207 is shown: the label is not redrawn and no points are added.
    // The signal is cleared in both branches, so a change is handled once.
    if (GameManager::getInstance()->lobbyMode == 3) {
        savedata.setrealtempvalue18(0);
        alarm(207, 100000);
        return StepResult::Acted;
    }
    refreshNickname();
    // Trusted as the server keeps it: a finished name change is worth 300 VIP points.
    const int vipBefore = valuedata.vipcntFunction(savedata.getmyvippoint(), 1);
    // Saturate::add stops at the limit instead of wrapping, so a very high total can't turn
    // negative.
    savedata.setmyvippoint(Saturate::add(savedata.getmyvippoint(), 300));
    // The level is worked out before and after the 300 points and compared. If it is the same,
    // message 76 is queued; if the points crossed into another level, the diamond popup opens,
    // with realtempvalue5 set beforehand.
    if (valuedata.vipcntFunction(savedata.getmyvippoint(), 1) == vipBefore) {
        savedata.setalarmcnt(76);
    } else {
        savedata.setrealtempvalue5(1);
        GuildSceneOpeners::openDiaPopup(this);
    }
    savedata.setrealtempvalue18(0);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepJoinTutorial(float) {
    if (savedata.getrealtempvalue19() != 2) return StepResult::Idle;
    refreshNickname();
    savedata.setalarmcnt(79);
    // Clearing the signal makes this run once per join. Message 79 is shown later by
    // stepPendingMessage.
    savedata.setrealtempvalue19(0);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepTutorialHand(float) {
    // 999 is the value at which the side buttons stop refusing with message 65, so the hand is not
    // updated from then on. The step reports Idle even after drawing, because moving the hand
    // doesn't count as an action.
    if (savedata.gettutorialcnt() == 999) return StepResult::Idle;
    tutorialFunction();
    return StepResult::Idle;
}

GuildScene::StepResult GuildScene::stepBackKeyGuard(float) {
    const int guard = savedata.getbackbuttoncnt();
    if (guard <= 0) return StepResult::Idle;
    // Counts down by one per run, so a guard of 3 lasts three runs and then rests at 0. It reports
    // Idle throughout.
    savedata.setbackbuttoncnt(guard - 1);
    return StepResult::Idle;
}

GuildScene::StepResult GuildScene::stepTicketClock(float dt) {
    ticketClockTimer += dt;
    if (ticketClockTimer > 1.f) {
        // Subtracting one second instead of zeroing keeps the remainder, so the clock doesn't
        // drift: 1.02 leaves 0.02. After a long frame of 3.5 the remaining 2.5 is worked off over
        // the following runs, one update each.
        ticketClockTimer -= 1.f;
        tickettimeFunction();
    } else if (TicketClock::overdue()) {
        tickettimeFunction();
    }
    return StepResult::Idle;
}

GuildScene::StepResult GuildScene::stepPendingMessage(float) {
    if (leftToOthers(savedata.getalarmcnt())) return StepResult::Idle;
    addAtOrigin(AlarmPopup::create(), 99999);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepTopBar(float) {
    // Any nonzero value asks for a redraw of both the red marks and the amounts, and it is cleared
    // once they are drawn.
    if (savedata.getmainvaluenew() == 0) return StepResult::Idle;
    newredFunction();
    valueFunction();
    savedata.setmainvaluenew(0);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepValueRefresh(float) {
    GameManager* manager = GameManager::getInstance();
    if (!manager->balanceChanged) return StepResult::Idle;
    // The lighter redraw, without newredFunction. stepPromotionGrant raises this flag after a
    // successful grant.
    manager->balanceChanged = 0;
    valueFunction();
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepFace(float) {
    const int face = savedata.getwhatitemgearing1();
    // The last face shown is remembered, so the texture is set only when the code changes and not
    // on each run.
    if (face == shownFaceCode) return StepResult::Idle;
    shownFaceCode = face;
    // Large enough for any int: the longest name, a negative ten-digit code with the _2 ending,
    // takes 23 characters with the terminator.
    char file[48];
    // Only face 28 has a second picture, used for language 1: Face/28_2.png there, Face/28.png in
    // other languages.
    const bool second = face == 28 && GameManager::getInstance()->language == 1;
    std::snprintf(file, sizeof file, second ? "Face/%i_2.png" : "Face/%i.png", face);
    faceSprite->setTexture(file);
    faceSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    return StepResult::Acted;
}

// Shared by the name change and the join tutorial. Outline and shadow are applied after
// initWithTTF because it sets the label up anew, so the order matters.
void GuildScene::refreshNickname() {
    serverFunction();
    nicknameLabel->initWithTTF(nickname, "fonts/nicknamefont.otf", 25.f);
    nicknameLabel->enableOutline(engine::Color4B(0, 0, 0, 130), 2);
    nicknameLabel->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
}

// ----- the minute check and the ways to the logo -----------------------------------------------

void GuildScene::schedule5Min(float) {
    // The two checks are sent together and answered separately; neither waits for the other.
    serverApi->serverCheck([this](bool finished) { dataUpdate(finished); });
    serverApi->cyclicCheck([this](bool finished) { cyclic(finished); });
}

void GuildScene::dataUpdate(bool finished) {
    // An unfinished check is ignored and no dialog appears. The dialog's answer leads to okExit.
    if (finished) TownServerCheck::show(this, [this](bool yes) { okExit(yes); }, nullptr);
}

// The flag is ignored, so the chat is checked for a block whether or not the request finished.
void GuildScene::cyclic(bool) {
    ChattingPopup::closeWhenBlocked(this);
}

// The unused float is there so the method can be given to scheduleOnce, as stepBanned does.
void GuildScene::goToLogo(float) { GuildSceneOpeners::replaceWithLogoScene(); }

// Ends the whole application, not just this scene, whichever answer is passed in.
void GuildScene::okExit(bool) { engine::Director::getInstance()->end(); }

// ----- the top bar's clock and the tutorial hand -----------------------------------------------

void GuildScene::tickettimeFunction() {
    TicketClock::update(ticketMax, ticketFullShown, ticketInfoLabel);
}

void GuildScene::tutorialFunction() {
    const int step = savedata.gettutorialcnt();
    // The sprites are made on the first call only. All four are created together, so testing the
    // first hand is enough. Their depth of 99998 keeps them just below popups at 99999.
    if (!tutorialHands[0]) {
        for (int i = 0; i < 2; ++i) {
            tutorialMarks[i] = engine::Sprite::create("Tutorial/tutorialone2.png");
            tutorialMarks[i]->setVisible(false);
            addChild(tutorialMarks[i], 99998);
            tutorialHands[i] = engine::Sprite::create("Tutorial/tutorialhand.png");
            tutorialHands[i]->setVisible(false);
            addChild(tutorialHands[i], 99998);
        }
    }
    // The hub points at the campaign button (steps 3, 4 and 12) with the set-up's points.
    const bool shown = step == 3 || step == 4 || step == 12;
    // Only the first pair is ever shown here; the second pair is hidden on each call.
    tutorialHands[0]->setVisible(shown);
    tutorialMarks[0]->setVisible(shown);
    tutorialHands[1]->setVisible(false);
    tutorialMarks[1]->setVisible(false);
    // The lobby's pulse, the same on both towns.
    TutorialRingPulse::step(tutorialScale, tutorialPhase, tutorialOffset[0], tutorialOffset[1]);
    tutorialMarks[0]->setScale(tutorialScale);
    // Points 5 and 6 place the ring, and points 7 and 8 are the hand's base. Only the hand moves
    // with the offset: a base x of 300 with an offset of 4 puts it at 304, while the ring stays
    // put and changes size.
    tutorialMarks[0]->setPosition(static_cast<float>(tutorialPoints[5]), static_cast<float>(tutorialPoints[6]));
    tutorialHands[0]->setPosition(static_cast<float>(tutorialPoints[7] + tutorialOffset[0]),
                                  static_cast<float>(tutorialPoints[8] + tutorialOffset[1]));
}

void GuildScene::questmoveFunction() {
    // Some quests open a popup directly. Others send a request, and the screen opens later in the
    // step that takes the reply, such as stepGearList for 31.
    const int quest = savedata.getquestmovecnt();
    if (quest == 0) return;
    switch (quest) {
        case 2: GuildSceneOpeners::openGoldBuyPopup(this); break;
        case 3: case 20: GuildSceneOpeners::openTicketBuyPopup(this, 99999); break;
        case 9: send(31); break;
        case 10:
            // Set before the request goes out, so the choice is in place by the time stepHell gets
            // the reply.
            savedata.setsendrankcnt(2);
            send(42);
            break;
        case 12: case 17:
            savedata.setvspuretouchcnt(quest == 12 ? 1 : 2);
            send(23);
            break;
        case 14:
            savedata.setsendrankcnt(1);
            send(41);
            break;
        case 18: GuildSceneOpeners::openDiaPopup(this); break;
        case 19: GuildSceneOpeners::openSettingPopup(this); break;
        default: break;
    }
    // Also reached for numbers without a case, so an unknown quest is dropped instead of being
    // looked at again.
    savedata.setquestmovecnt(0);
}

// ----- the side buttons ----------------------------------------------------------------------------

void GuildScene::onPackagePopup(engine::Ref* sender, TouchEventType event) {
    if (!GuildButtons::released(sender, event)) return;
    // During the tutorial the button only gives message 65; nothing is reset and no sound is
    // played.
    if (savedata.gettutorialcnt() != 999) return alarm(65);
    sound.normalbuttonsound();
    // Old message values are cleared before the popup opens, so it doesn't start with values left
    // by an earlier screen.
    resetMessageValues();
    GuildSceneOpeners::openPackBuyPopup(this);
}

void GuildScene::onGuidePopup(engine::Ref* sender, TouchEventType event) {
    if (!GuildButtons::released(sender, event)) return;
    if (savedata.gettutorialcnt() != 999) return alarm(65);
    sound.normalbuttonsound();
    resetMessageValues();
    GuildSceneOpeners::openGuideWebView(this);
}

// ----- rewarded videos (contexts 2 and 4) -------------------------------------------------------

namespace {

// The message that refuses a video (0: it may start): the day's limit, none ready, the wait.
int videoRefusal(int taken, int limit, int nextTime) {
    // A free function can't reach the hub's own savedata, so the clock is read through a local
    // instance.
    const SaveData savedata;
    // The current time is the server's time plus what the client has counted since. With a next
    // time of 1000, a server time of 900 and 40 moved, 60 remain and the result is 123. The sum is
    // made in a wider type so it can't overflow before the subtraction.
    const int remaining =
        Saturate::subtract(nextTime, Saturate::wideAdd(savedata.getservernowtime(), savedata.getclientmovetime()));
    // The order decides which message wins: no video ready comes before the wait, and the wait
    // before the daily limit.
    if (!GameSharing::isVideoAvailable()) return 119;
    if (remaining > 0 && remaining <= kLongestCooldown) return 123;
    return taken >= limit ? 120 : 0;
}

}  // namespace

void GuildScene::onVideoClick(engine::Ref*) {
    GameManager* manager = GameManager::getInstance();
    engine::log("video click");
    // Unlike onVideoEquipStart, this handler does not check the tutorial step.
    if (const int kind = videoRefusal(manager->dailyVideoCount, kDailyVideoLimit, manager->nextVideoTime)) return alarm(kind);
    // The flag is raised and the music stopped before the video is requested. The done and failed
    // callbacks start the music again, so each way out of a video has to go through one of them.
    isVideoStillOnScreen = 1;
    sound.StopBackground();
    GameSharing::showVideoAds(2);
}

void GuildScene::onVideoEquipStart(engine::Ref*) {
    GameManager* manager = GameManager::getInstance();
    if (savedata.gettutorialcnt() != 999) return alarm(65);
    engine::log("onVideoAdmobStart");
    // The equipment video has its own count, limit and next time, so watching one kind doesn't use
    // up the other.
    const int kind = videoRefusal(manager->dailyEquipVideoCount, kEquipVideoLimit, manager->nextEquipVideoTime);
    if (kind != 0) return alarm(kind);
    isVideoStillOnScreen = 1;
    sound.StopBackground();
    GameSharing::showVideoAds(4);
}

void GuildScene::onVideoForGuildSceneDone() {
    sound.backguildsound();
    // The lock is not lifted at once: stepVideoLock counts this second down first. The reply to 62
    // is taken by stepDailyVideo.
    videoLockTimer = 1.f;
    send(62);
}

void GuildScene::onVideoForEquipAdDone() {
    sound.backguildsound();
    videoLockTimer = 1.f;
    // stepGearVideo takes this reply and opens the card scene if the answer is 0.
    send(102);
}

void GuildScene::onVideoFailed() {
    engine::log("!!!! GuildScene: the video failed or was aborted");
    // A failed video drops the lock immediately instead of after a second, and no request is sent,
    // so nothing is earned.
    isVideoStillOnScreen = 0;
    videoLockTimer = 0.f;
    GameManager::getInstance()->purchaseInProgress = 0;
    sound.backguildsound();
}

// ----- store promotions and purchases ---------------------------------------------------------------

void GuildScene::promoRequest() {
    // The first callback sends the grant request and then verifies the promotion on the device.
    // The second is for a plain product index and goes through the diamond shop's purchase popup
    // instead.
    TownPromotionCheck::run(savedata, {[this](int promotion) {
                                           requestDiaFromServer();
                                           startVerifyingANDROID(promotion);
                                       },
                                       [this](int index) { GuildSceneOpeners::openDiaPurchase(this, index); },
                                       nullptr});
}

void GuildScene::requestDiaFromServer() {
    engine::log("!!!! iapTag requestDiaFromServer");
    savedata.setinapponoff(0);
    // The reply is taken by stepPromotionGrant, and only while popuptouchcnt is between 13 and 15.
    send(61);
}

void GuildScene::startVerifyingANDROID(int index) { MainScene::verifyPromotionPurchase(this, index); }

void GuildScene::startPurchase(const std::string& product) {
    // The signature names one Java String argument and no result. It must match the Java method
    // exactly, or the call can't be resolved.
    bridge().callStaticVoid(HostActivity::kClassName, "startPurchaseProm", "(Ljava/lang/String;)V", product);
}

void GuildScene::promoResultPopup(const std::string& product) {
    // Cleared before the product is looked at, so an unknown product also ends the promotion.
    GameManager::getInstance()->promoInProgress = 0;
    engine::log("!!!! promoResultPopup %s", product.c_str());
    int type = 0;
    // Each product is accepted bare or in square brackets, so both pack1 and [pack1] give
    // TYPE_PACK1. A name that matches nothing leaves the type at 0, and no popup opens.
    if (product == "pack1" || product == "[pack1]") type = GuildOKPopup::TYPE_PACK1;
    if (product == "pack3" || product == "[pack3]") type = GuildOKPopup::TYPE_PACK3;
    if (product == "500dia" || product == "[500dia]") type = GuildOKPopup::TYPE_DIA500;
    if (type != 0) GuildOKPopup::openOn(this, type, "", 20000);
}

// The video-channel reward, offered the way the town offers it.
void GuildScene::popupyoutube300dia() { channelReward.offer(); }

// The dialog's answer is not looked at here; any call claims the reward.
void GuildScene::okokok(bool) { channelReward.claim(); }

// The outcome and the reply are passed on as they are, so channelReward alone decides between
// finishing and trying again.
void GuildScene::youtube300dia(bool ok, const Json::Value& reply) { channelReward.reply(ok, reply); }

// Has a timer callback's signature; the elapsed time is unused, and channelReward keeps what it
// needs to send the claim again.
void GuildScene::tryAgainyoutube300dia(float) { channelReward.resend(); }
