// The start-up work of every town visit beside the layout: the back key, the event check, the
// chat, tutorial repairs, music and left-over hand-off values, the ad decision, the bag read a
// result screen asked for, the ban lookup and the second store's pending purchase.
#include <cstdint>
#include <cstdio>

#include "boot/TutorialStep.h"
#include "core/GameManager.h"
#include "core/GameSharing.h"
#include "core/HostActivity.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "host/JavaBridge.h"
#include "lobby/MainScene.h"
#include "lobby/TownEntryResets.h"

void MainScene::startEventCheck() {
    LayerListeners::keys(this);

    ReturnpostApi* client = GameManager::getInstance()->gameServerClient;
    if (!client) {
        engine::log("!!!! MainScene: no game-server client for the event check");
        return;
    }
    client->periodicEventCheck(replyGuard.ticket(), [this](bool ok, const Json::Value& reply) {
        eventBtnCheckCallbackFun(ok, reply);
    });
}

void MainScene::startChat() {
    if (GameManager::getInstance()->chattingBlock != 0 || savedata.getnowstage() < 5) return;
    openChattingPopup();
}

void MainScene::repairTutorial() {
    // A restart in the middle of the tutorial resumes at the step the equipment shows.
    const int step = TutorialStep::resumeFromEquipment();
    if (TutorialStep::guideSpeaksAt(step)) openTutorialGirlPopup();
}

void MainScene::startMusicAndResets() {
    if (savedata.getbackmainsoundonoff() == 0) sound.backmainsound();
    blackCoverOpacity = 255;
    TownEntryResets::apply(savedata);
    savedata.setquestmovecnt(0);
    nickname = engine::SettingsStore::getInstance().getString("savsetmyidchar", "");
}

void MainScene::adCheck() {
    GameManager* manager = GameManager::getInstance();
    if (!manager->contentLeftFlag || savedata.getmainlv() < 2) return;
    const int since = manager->currentServerTime - manager->lobbyTimeMark;
    engine::log("!!!!! GM->totalCash : %d, time : %d", manager->totalCash, since);
    // Taken unsigned: a server time behind the last decision counts as long ago.
    if (static_cast<uint32_t>(since) < 181u) return;
    manager->contentLeftFlag = 0;
    manager->lobbyTimeMark = manager->currentServerTime;
    if (manager->totalCash <= 0) GameSharing::showAdmob();
}

void MainScene::contentRefreshAndReturn() {
    if (savedata.getrealtempvalue14() == 1) {
        contentsonoffFunction();
        savedata.setrealtempvalue14(0);
    }
    if (savedata.getgameovermovecnt() == 1) {
        savedata.setgameovermovecnt(0);
        resetMessageValues();
        bagRequested = 1;
        bagRequestPurpose = 0;
        startRequest(47);
    }
}

void MainScene::banLookupAndConsume() {
    GameManager* manager = GameManager::getInstance();
    engine::log("server index: %d", savedata.getrealphoneservercnt());
    const int server = engine::SettingsStore::getInstance().getInt("savsetrealphoneservercnt", 0);
    char user[48];
    std::snprintf(user, sizeof user, "%c%d", static_cast<char>(96 + server), savedata.getrecaccessindex());
    engine::log("user id: %s", user);
    askPlatformBanStatus();

    if (manager->marketCode == 2 && manager->promoConsumeDone == 0) {
        manager->promoConsumeDone = 1;
        host::JavaBridge::getInstance().callStaticVoid(HostActivity::kClassName, "oneStoreConsumeIAPWithGivingDiaAway",
                                                       "()V");
    }
    if (manager->developerBuild && savedata.gettutorialcnt() == 999 && savedata.getidmakeonoff() != 1) {
        openTutorialJoinPopup();
    }
}
