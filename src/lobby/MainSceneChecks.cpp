// The minute check (chat ban, suspension, maintenance window), the back key, the guild notice
// acknowledgement and the town's exits.
#include <ctime>
#include <string>

#include "core/GameEnvironment.h"
#include "core/GameManager.h"
#include "core/GameSharing.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "guild/GuildMembership.h"
#include "lobby/ChattingPopup.h"
#include "lobby/MainScene.h"
#include "lobby/TownServerCheck.h"
#include "ui/EndPopup.h"

// Sends two server checks and acts on their answers, handles the back key and holds the ways out
// of the town. One answer goes through dataUpdate to the server notice, whose two callbacks end
// the game or open the community page; the other goes to cyclic, which looks at the chat and
// suspension state. The back key removes the nodes collected by retainNode, newest first, before
// it shows EndPopup.
void MainScene::schedule5Min(float) {
    serverApi->serverCheck([this](bool done) { dataUpdate(done); });
    serverApi->cyclicCheck([this](bool done) { cyclic(done); });
}

void MainScene::dataUpdate(bool done) {
    if (!done) return;
    GameManager* manager = GameManager::getInstance();
    if (manager->webViewOpen == 0 && !GameSharing::isVideoAvailable()) GameSharing::admobCreate();
    TownServerCheck::show(this, [this](bool yes) { okExit(yes); }, [this](bool yes) { naverCafeGo(yes); });
}

void MainScene::cyclic(bool) {
    ChattingPopup::closeWhenBlocked(this);
    const int suspension = savedata.getrechackusercnt();
    // Only counts from 1 to 9999 open the popup; 0 and 10000 do not.
    if (suspension >= 1 && suspension <= 9999) openHackuserPopup();
}

void MainScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    const bool back = key == engine::KeyCode::KEY_BACK;
    const bool loading = GameManager::getInstance()->loadingOverlayShown != 0;
    // During the tutorial the back key only shows kind 65. The count of 3 makes both tests in this
    // method refuse further presses until it is 0 again.
    if (savedata.getbackbuttoncnt() == 0 && savedata.gettutorialcnt() != 999 && back && !loading) {
        savedata.setbackbuttoncnt(3);
        showKind(65);
    }
    if (savedata.getbackbuttoncnt() != 0 || savedata.gettutorialcnt() != 999 ||
        savedata.getbackbuttoninapponoff() != 0 || loading) {
        return;
    }
    engine::log("onUnityAdsFinish isVideoStillOnScreen: %d", isVideoStillOnScreen);
    if (!back || isVideoStillOnScreen != 0) return;
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    if (!retainedNodes.empty()) {
        // The local reference keeps the node alive, because pop_back drops the list's own before
        // removeFromParent runs. With two nodes collected, two accepted presses remove them and a
        // third shows EndPopup.
        engine::RefPtr<engine::Node> newest = retainedNodes.back();
        retainedNodes.pop_back();
        newest->removeFromParent();
        return;
    }
    addAtOrigin(EndPopup::create(), 99999);
}

void MainScene::checkGuildAlarm() {
    if (!GuildMembership::stored().unseenChange()) return;
    sound.normalbuttonsound();
    startRequest(86);
}

void MainScene::goToLogo(float) { replaceWithLogoScene(); }

void MainScene::okExit(bool) { GameEnvironment::endDirector(); }

void MainScene::serverFunction() {
    nickname = engine::SettingsStore::getInstance().getString("savsetmyidchar", "");
}

void MainScene::retainNode(engine::Node* node) {
    if (node) retainedNodes.emplace_back(node);
}
