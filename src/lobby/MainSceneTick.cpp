// The town's frame tick: the state machine over the server waits the town started, the flags
// other screens and the host leave behind, the drifting sky, the entry cover, the ticket clock,
// pending banners and redraws.
#include <cmath>
#include <string>

#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "guild/GuildMembership.h"
#include "host/JavaBridge.h"
#include "lobby/MainScene.h"
#include "lobby/PromotionGrant.h"
#include "lobby/TicketClock.h"
#include "lobby/TownStreet.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/AlarmKind.h"
#include "ui/AlarmPopup.h"
#include "ui/PopupPlacement.h"

namespace {

// Drives the town once a frame through scheduleFunction. It drops a wait that another screen has
// taken over, handles the first answers and the ban notice, polls the promotion check, and, while
// no check is running, goes on to the grant, the server waits and the town's motion. A request
// travels through shared save values: startRequest sets the code, replies raise a counter,
// requestComplete recognises the end, and the branch for that code clears the wait before it acts.
// Several branches return early once another screen covers the town, so their order matters.
constexpr int kRefused = 10000;

// Message kinds that the screens which raise them show themselves.
bool leftToOthers(int kind) {
    // The kinds listed here raise no banner in runTownMotion. 9999 is the resting value that
    // resetMessageValues writes; a new kind missing from this list gets a banner from the tick.
    switch (kind) {
        case 0: case 9999: case 12: case 81: case 97: case 98: case 99: case 107: case 108: return true;
        default: return false;
    }
}

}  // namespace

// ----- waits ---------------------------------------------------------------------------------

bool MainScene::requestComplete(int code) const {
    // Three things must agree: the town started this code, the shared values still hold it, and
    // the replies counted have reached the number expected. The first test keeps the town from
    // consuming a wait that another screen started with the same code.
    return ownRequestCode == code && savedata.getwhatserverloading() == code &&
           savedata.getnowloadingcnt() >= savedata.getfullloadingcnt();
}

// Call this before handling an answer that may start the next request. After code 116, for
// example, clearing later would wipe out the request 47 just started. The branches read the
// server's return value after this call, so it has to survive the clearing.
void MainScene::clearWait() {
    ServerWait::clear();
    ownRequestCode = 0;
}

// There is one set of wait values, so a new request replaces the one before it. The shared code
// and ownRequestCode must be set together, or requestComplete cannot become true.
void MainScene::startRequest(int code, int replies) {
    ServerWait::start(code, replies);
    ownRequestCode = code;
    addAtOrigin(ServerLoadingPopup::create(), 100000);
}

void MainScene::addAtOrigin(engine::Node* node, int z, int tag) { PopupPlacement::place(this, node, z, tag); }

void MainScene::showKind(int kind) {
    savedata.setalarmcnt(kind);
    addAtOrigin(AlarmPopup::create(), 99999);
}

// 999 stands for a finished tutorial. Any other value shows kind 65 and returns true, which tells
// the caller to stop.
bool MainScene::refusedByTutorial() {
    if (savedata.gettutorialcnt() == 999) return false;
    showKind(65);
    return true;
}

void MainScene::showFreeText(const std::string& text, const engine::Color3B& color, int frames) {
    AlarmPopup* banner = AlarmPopup::create();
    if (!banner) return;
    addAtOrigin(banner, 99999);
    banner->setNameLabel(text, color, frames);
}

void MainScene::resetMessageValues() {
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
}

// The cover starts again at full opacity and runTownMotion fades it by 20 a frame. Called just
// before a scene is pushed, it makes the town fade in when the player comes back.
void MainScene::coverBlack() {
    blackCoverOpacity = 255;
    if (blackCover) blackCover->setOpacity(255);
}

// ----- the tick ------------------------------------------------------------------------------

void MainScene::scheduleFunction(float dt) {
    GameManager* manager = GameManager::getInstance();
    // Another screen has put its own request in the wait values: its replies are not ours.
    if (ownRequestCode != 0 && savedata.getwhatserverloading() != ownRequestCode) ownRequestCode = 0;

    if (requestComplete(140)) {
        clearWait();
        const int answer = savedata.getserverreturnvalue();
        if (answer == 1) {
            openPackGearPopup();
        } else {
            showKind(answer == kRefused ? 191 : 70);
        }
    }
    if (requestComplete(131)) {
        clearWait();
        const int answer = savedata.getserverreturnvalue();
        if (answer == 1) {
            // Set before the change of scene, because the hub opens in the mode held here.
            manager->lobbyMode = 1;
            replaceWithGuildScene(true);
        } else {
            showKind(answer == kRefused ? 191 : 70);
        }
    }
    if (requestComplete(116)) {
        clearWait();
        if (savedata.getserverreturnvalue() == 1) {
            // Purpose 2 makes the branch for code 47 open the gold popup once the bag has been
            // read; without it the skill screen would open.
            bagRequestPurpose = 2;
            startRequest(47);
        } else {
            showKind(70);
        }
    }

    if (eventTimeLabel) {
        // The clock is brought to nanoseconds to match initTime, and the difference goes back to
        // whole seconds. With 3600 seconds left at the start and 60 elapsed, the label shows 3540;
        // at 3600 elapsed it is hidden.
        const int elapsed = static_cast<int>((engine::Clock::wallSeconds() * 1000000000 - initTime) / 1000000000);
        const std::string& text = eventCountdown.of(eventStartLeft - elapsed, manager->language,
                                                    [manager](int left) { return manager->getRemainTime(left); });
        // The label is rebuilt just when its text changes, not on each frame, and the outline is
        // applied again after each rebuild.
        if (text != eventTimeText) {
            eventTimeText = text;
            eventTimeLabel->initWithTTF(text, manager->getLanguageString3(), 20.f);
            eventTimeLabel->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        }
        if (eventStartLeft <= elapsed) eventTimeLabel->setVisible(false);
    }

    // The flag stays up, so it is the unscheduling that keeps the notice from being raised again
    // next frame. goToLogo is scheduled separately and still runs three seconds later.
    if (bannedNoticePending) {
        showKind(121);
        scheduleOnce(&MainScene::goToLogo, 3.0f);
        unschedule(&MainScene::scheduleFunction);
        return;
    }

    if (isVideoStillOnScreen && videoLockTimer > 0.f) {
        videoLockTimer -= dt;
        if (videoLockTimer <= 0.f) {
            videoLockTimer = 0.f;
            isVideoStillOnScreen = 0;
        }
    }

    // Polled before the test below, so a check that starts in this frame already holds back the
    // waits and the motion, and one given up in this frame releases them at once.
    pollPromotion(dt);

    if (manager->promoInProgress == 0) {
        if (!grantPromotionProduct()) return;
        runServerWaits();
        runTownMotion(dt);
    }

    if (requestComplete(998)) {
        savedata.setgameovercnt(1);
        clearWait();
        openNewQuestPopup();
    }
    unlockTower();
}

void MainScene::pollPromotion(float dt) {
    GameManager* manager = GameManager::getInstance();
    if (manager->promoInProgress) {
        // The activity answers a promotion check through promDiaFunction; one that never comes
        // must not hold the town (its waits and touches) for good.
        promoWaitTime += dt;
        if (promoWaitTime >= kPromoAnswerTimeout) {
            engine::log("!!!! promotion check unanswered after %.0f s: given up", static_cast<double>(promoWaitTime));
            manager->promoInProgress = 0;
            promoWaitTime = 0.f;
        }
    } else {
        promoWaitTime = 0.f;
    }
    if (manager->marketCode != 1) return;
    // A starting delay rather than an interval: after it has run out it is held at 0, so the next
    // frame with a positive dt passes again and a pending check is picked up promptly.
    promoPollDelay -= dt;
    if (promoPollDelay >= 0.f) return;
    promoPollDelay = 0.f;
    if (!manager->promoCheckPending) return;
    // Both flags change before the activity is called, so an answer that arrives during the call
    // finds a running check, and its end is not overwritten afterwards.
    manager->promoInProgress = 1;
    manager->promoCheckPending = 0;
    promoWaitTime = 0.f;
    engine::log("!!!! isPromRewardArrived %s", manager->promoProductId.c_str());
    host::JavaBridge& bridge = host::JavaBridge::getInstance();
    if (!bridge.hasStatic(HostActivity::kClassName, "promIAPWithGivingDiaAway", "()V")) {
        // Nothing will report back: the check is over before it began.
        engine::log("!!!! promIAPWithGivingDiaAway: the activity has no such method");
        manager->promoInProgress = 0;
        return;
    }
    bridge.callStaticVoid(HostActivity::kClassName, "promIAPWithGivingDiaAway", "()V");
}

// Step 8: false when the tick ends here for this frame.
bool MainScene::grantPromotionProduct() {
    // Products 13 to 15 are the promotions granted here. For others, or while 61 is unfinished,
    // true lets the tick go on with the wait untouched.
    const int product = savedata.getpopuptouchcnt();
    if (!requestComplete(61) || product < 13 || product > 15) return true;
    GameManager* manager = GameManager::getInstance();
    engine::log("!!!!iapTag saveClass.getnowloadingcnt() >= saveClass.getfullloadingcnt() main");
    clearWait();
    manager->promoGrantRunning = 0;
    const int verdict = savedata.getserverreturnvalue();
    if (!PromotionGrant::apply(savedata, product, verdict)) {
        // Nothing was granted: nothing is credited, and the player is told.
        showKind(70);
        // Just product 15 with verdict 0 ends the tick for this frame; product 13 with verdict 0
        // shows the same message and goes on.
        if (product != 15 || verdict != 0) return true;
        engine::log("!!!!! returnValue : 0");
        return false;
    }
    // runTownMotion sees this later in the same tick and refreshes the displayed values.
    manager->balanceChanged = 1;
    promoResultPopup(manager->promoProductId, 0);
    return true;
}

void MainScene::runServerWaits() {
    GameManager* manager = GameManager::getInstance();
    if (requestComplete(999)) {
        clearWait();
        openBookPopup();
    }
    // While a daily reward popup is already in the town the wait stays as it is, so no second
    // popup is stacked on it.
    if (requestComplete(123) && !getChildByTag(kDailyRewardTag)) {
        clearWait();
        // Without the season (a refusal, or a verdict of no meaning) the popup would show an
        // empty or an earlier one: the player is told instead.
        const int verdict = savedata.getserverreturnvalue();
        if (verdict == 1) {
            openDailyRewardPopup();
        } else {
            engine::log("!!!! daily rewards answered %d: not opened", verdict);
            showKind(70);
        }
    }

    // The daily video's reward shows through the reply's own flag; its wait ends here, and a
    // video the server refused (its wait not over, the day's videos taken) says so.
    if (requestComplete(62)) {
        clearWait();
        if (const int kind = videoRefusalKind(savedata.getserverreturnvalue())) showKind(kind);
    }
    if (manager->videoRewardsEnabled) {
        updateNextVideoAvailable();
        updateEquipNextVideoAvailable();
    }
    if (videoRewardPending) {
        sound.warning2sound();
        // Tickets take precedence: with 2 tickets the text is globalstr677 filled with 2, and the
        // diamond amount is shown just when there are no tickets. The amounts are zeroed after the
        // text is built.
        const std::string message =
            videoRewardTickets >= 1 ? TextFormat::fill(manager->getLanguageString("globalstr677"), {videoRewardTickets})
                                   : TextFormat::fill(manager->getLanguageString("globalstr678"), {videoRewardDia});
        manager->showMessage(message, this);
        valueFunction();
        videoRewardPending = 0;
        videoRewardDia = 0;
        videoRewardTickets = 0;
    }

    if (manager->consumePurchasePending) {
        manager->consumePurchasePending = 0;
        // A missing setting gives 0, which openDiaPurchase treats as no index and replaces by
        // looking up promoProductId.
        const int index = engine::SettingsStore::getInstance().getInt("KEY_IAP_INDEX", 0);
        engine::log("!!!! iapTag isConsumeRewardArrived %s ,iapIndex : %d", manager->promoProductId.c_str(), index);
        openDiaPurchase(index);
    }
}

void MainScene::runTownMotion(float dt) {
    GameManager* manager = GameManager::getInstance();

    // The sky moves one unit every fourth frame. A piece that reaches -1340 jumps to 2680, 4020
    // units to the right, which is three times 1340 for the three pieces. The test by equality
    // relies on steps of exactly one; a larger step could jump past -1340.
    skyTick += 1;
    if (skyTick >= 4) {
        skyTick = 0;
        for (int& x : skyX) x -= 1;
    }
    for (int i = 0; i < 3; ++i) {
        if (skyX[i] == -1340) skyX[i] = 2680;
        skySprites[i]->setPosition(static_cast<float>(skyX[i]), 720.f);
    }
    const double innerX = townScroll->getInnerContainerPosition().x;
    // The backgrounds follow the scroll more slowly than the town, for depth: at -790.2 the city
    // stands at -360 and the mountains at -219.5.
    citySprite->setPositionX(static_cast<float>(innerX / 2.195));
    mountainSprite->setPositionX(static_cast<float>(innerX / 3.6));

    if (blackCoverOpacity > 0) {
        // From 255 the cover passes 235, 215 and so on to 15, then 0, in 13 frames. The comparison
        // keeps the value from going below zero before the cast to uint8_t.
        blackCoverOpacity = blackCoverOpacity > 20 ? blackCoverOpacity - 20 : 0;
        blackCover->setOpacity(static_cast<uint8_t>(blackCoverOpacity));
    }

    const int confirmation = savedata.getconformcnt2();
    if (confirmation >= 1 && confirmation <= 5) savedata.setalarmcnt(103);

    if (savedata.getticketpackcnt() == 1) {
        savedata.setticketpackcnt(0);
        openPackBuyPopup(100000);
    }
    if (savedata.getticketpackcnt() == 2) {
        savedata.setticketpackcnt(0);
        openTicketBuyPopup(100000);
    }

    // A retry or a give-up of the town's own request; other screens serve theirs.
    const bool ownWait = ownRequestCode != 0 && savedata.getwhatserverloading() == ownRequestCode;
    if (ownWait && savedata.getreloadonoff() == RELOAD_RETRY) {
        savedata.setreloadonoff(RELOAD_NORMAL);
        // With the reply counter at 0 the request counts as unfinished again, while its code stays
        // in place for the new replies.
        savedata.setnowloadingcnt(0);
        addAtOrigin(ServerLoadingPopup::create(), 100000);
    }
    if (ownWait && savedata.getreloadonoff() == RELOAD_GAVE_UP) {
        // Moving on to the shown state lets the popup be created once, not again on each frame.
        savedata.setreloadonoff(RELOAD_POPUP_SHOWN);
        if (ReloadPopup* popup = ReloadPopup::create()) {
            popup->setPopupType(0);
            addAtOrigin(popup, 99999);
        }
    }

    if (requestComplete(23)) {
        clearWait();
        const int arena = savedata.getvspuretouchcnt();
        // A refused list brought no opponents: the arena would open on the list's defaults.
        if (savedata.getserverreturnvalue() != 1) {
            showKind(AlarmKind::ofRefusal(savedata.getserverreturnvalue()));
        } else if (arena == 1 || arena == 2) {
            savedata.setloadingbackgroundcnt(arena == 1 ? 12 : 11);
            savedata.setvspurebackbuttononoff(1);
            coverBlack();
            resetMessageValues();
            if (arena == 1) {
                pushVsPopup();
            } else {
                pushPureVsPopup();
            }
        }
    }
    if (requestComplete(26)) {
        clearWait();
        openPostPopup();
    }
    // Code 36 is the second half of a chain begun by 30, and gearChainPending tells it from a 36
    // started for another purpose. Standing above the test for 30, this one looks at the new
    // request on the next tick at the earliest.
    if (requestComplete(36) && gearChainPending) {
        gearChainPending = 0;
        clearWait();
        savedata.setnewredonoff(0, 0);
        savedata.setmainvaluenew(7);
        coverBlack();
        doubleTouchGuard = 1;
        resetMessageValues();
        savedata.setgearbackbuttononoff(0);
        savedata.setfirstgeardep(1);
        pushGearScene();
        // The equipment screen is on top from now: a wait the town started in this frame would
        // stand under it, unanswered, so the rest of the tick waits for the town's return.
        return;
    }
    if (requestComplete(30)) {
        // No clearWait is needed here, since startRequest overwrites the finished wait.
        gearChainPending = 1;
        startRequest(36);
    }
    if (requestComplete(31)) {
        clearWait();
        // Pushed: its back pops back to this town, whatever a round trip before left.
        savedata.setgearbackbuttononoff(0);
        savedata.setfirstgeardep(1);
        savedata.setrealtempvalue17(98);
        pushGearScene();
        return;
    }
    if (requestComplete(37)) {
        clearWait();
        // A refused list brought no rows: the rankings would open on the list's defaults.
        if (savedata.getserverreturnvalue() != 1) {
            showKind(AlarmKind::ofRefusal(savedata.getserverreturnvalue()));
        } else {
            openAllRankingPopup();
        }
    }
    if (requestComplete(41)) {
        clearWait();
        openDragonPopup();
    }
    if (requestComplete(42)) {
        clearWait();
        openHellPopup();
    }
    if (requestComplete(47)) {
        clearWait();
        // The same bag read serves three screens: 1 opens the bag, 2 the gold popup, and the rest
        // the skill screen, whose opener resets the message values itself. The purpose goes back
        // to 0 so that it cannot steer a later read.
        if (bagRequestPurpose == 1) {
            resetMessageValues();
            openBagPopup();
        } else if (bagRequestPurpose == 2) {
            resetMessageValues();
            openGoldMakePopup();
        } else {
            openSkillUpgradePopup();
        }
        bagRequestPurpose = 0;
    }
    if (requestComplete(48)) {
        clearWait();
        // Daily quests 0 to 21 go back to zero, except 18, which is kept, and 20, which is kept
        // while getBuySpecial is true.
        const bool specialLine = DailyRewardManager::getInstance()->getBuySpecial();
        for (int i = 0; i <= 21; ++i) {
            if (i == 18 || (i == 20 && specialLine)) continue;
            savedata.setquestvalue(i, 0);
            savedata.setquesttodayonoff(i, 0);
        }
    }
    if (requestComplete(75)) {
        clearWait();
        TownStreet::fadeOut(this, [this] { goToGuildScene(); });
    }
    if (requestComplete(102)) {
        clearWait();
        // Answers other than 1000, 10000 and 0 end the wait without a message.
        const int answer = savedata.getserverreturnvalue();
        if (answer == 1000) {
            showKind(120);
        } else if (answer == kRefused) {
            showKind(191);
        } else if (answer == 0) {
            pushAdEquipCardScene();
        }
    }
    if (requestComplete(86)) {
        clearWait();
        const int type = GuildMembership::acknowledgeStored();
        if (type != 0) openGuildOKPopup(type, "");
    }
    // The reset shares the wait values: it waits until no request holds them.
    if (savedata.getdayquestinitcnt() != 1 && savedata.getwhatserverloading() == 0) {
        // Marked as done before sending, so the reset is not requested again on the next frame.
        savedata.setdayquestinitcnt(1);
        startRequest(48);
    }
    if (savedata.getrealtempvalue18() == 2) {
        refreshNickname();
        // The level is taken before the 300 points are added, since comparing it with the level
        // afterwards decides between banner 76 and opening the diamond shop.
        const int vipBefore = valuedata.vipcntFunction(savedata.getmyvippoint(), 1);
        savedata.setmyvippoint(savedata.getmyvippoint() + 300);
        if (valuedata.vipcntFunction(savedata.getmyvippoint(), 1) == vipBefore) {
            savedata.setalarmcnt(76);
        } else {
            savedata.setrealtempvalue5(1);
            openDiaPopup(true);
        }
        savedata.setrealtempvalue18(0);
    }
    if (savedata.getrealtempvalue19() == 2) {
        refreshNickname();
        savedata.setalarmcnt(79);
        savedata.setrealtempvalue19(0);
    }

    if (savedata.gettutorialcnt() != 999) tutorialFunction();
    if (savedata.getbackbuttoncnt() >= 1) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
    ticketClockTimer += dt;
    if (ticketClockTimer > 1.0f) {
        // Subtracting keeps the remainder: 1.02 leaves 0.02 for the next second. After a long
        // frame the backlog is worked off one second a frame, 3.2 becoming 2.2.
        ticketClockTimer -= 1.0f;
        tickettimeFunction();
    } else if (TicketClock::overdue()) {
        tickettimeFunction();
    }
    contentsaniFunction();

    if (!leftToOthers(savedata.getalarmcnt())) {
        if (AlarmPopup* banner = AlarmPopup::create()) {
            banner->setAnchorPoint(engine::Vec2(0.f, 0.f));
            banner->setPosition(0.f, 0.f);
            addChild(banner, 999999);
        }
    }
    if (savedata.getmainvaluenew() != 0) {
        newredFunction();
        valueFunction();
        savedata.setmainvaluenew(0);
    }
    if (manager->balanceChanged) {
        manager->balanceChanged = 0;
        valueFunction();
    }
    const int face = savedata.getwhatitemgearing1();
    // faceCode remembers the picture on display, so the texture is loaded just when the face
    // changes. Face 28 in language 1 has its own file, Face/28_2.png.
    if (faceSprite && face != faceCode) {
        faceCode = face;
        char file[48];
        std::snprintf(file, sizeof file, face == 28 && manager->language == 1 ? "Face/%i_2.png" : "Face/%i.png", face);
        faceSprite->setTexture(file);
        faceSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    }
    checkDoubleTouch();
}

void MainScene::refreshNickname() {
    nickname = engine::SettingsStore::getInstance().getString("savsetmyidchar", "");
    setNicknameLabel(25.f);
}

// The grey 105, 105, 105 marks the tower as still locked. Turning it white makes this method
// return early on later ticks, so the blinking is started once and not piled up each frame.
void MainScene::unlockTower() {
    if (!street.tower || !street.tower->isVisible() || savedata.getnowstage() < 41) return;
    const engine::Color3B colour = street.tower->getColor();
    if (colour.r != 105 || colour.g != 105 || colour.b != 105) return;
    street.tower->setColor(engine::Color3B(255, 255, 255));
    if (engine::Node* plate = street.tower->getChildByTag(kTowerTag)) plate->setVisible(true);
    engine::Node* lightA = street.tower->getChildByTag(1000);
    engine::Node* lightB = street.tower->getChildByTag(10000);
    if (lightA && lightB) {
        lightA->setVisible(true);
        lightB->setVisible(true);
        auto* blink = engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeOut::create(0.8f), engine::FadeIn::create(0.8f)));
        lightA->runAction(blink);
        // The second light gets a clone, so the two nodes do not share one action object; both
        // blink in a cycle of 1.6 seconds.
        lightB->runAction(blink->clone());
    }
}
