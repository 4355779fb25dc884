// The one-time reward for subscribing to the video channel, and the community page.
#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "lobby/MainScene.h"
#include "net/ReloadCode.h"
#include "boot/OutsidePages.h"
#include "net/ServerReply.h"
#include "ui/CheckPopup.h"

namespace {
constexpr int kChannelReward = 300;
}  // namespace

void MainScene::popupyoutube300dia() {
    GameManager* manager = GameManager::getInstance();
    CheckPopup* offer = CheckPopup::create();
    if (!offer) return;
    addAtOrigin(offer, 99999);
    offer->conformPopup(manager->getLanguageString("globalstr777"),
                        TextFormat::fill(manager->getLanguageString("globalstr678"), {kChannelReward}),
                        [this](bool yes) { okokok(yes); }, true, "globalstr464", "globalstr463", nullptr);
}

void MainScene::okokok(bool) {
    savedata.setreloadonoff(RELOAD_NORMAL);
    savedata.setnowloadingcnt(0);
    GameManager* manager = GameManager::getInstance();
    manager->showNetworkLoading(this);
    if (!manager->gameServerClient) {
        engine::log("!!!! MainScene: no game-server client for the channel reward");
        return;
    }
    manager->gameServerClient->youtube300dia(
        replyGuard.ticket(), [this](bool ok, const Json::Value& reply) { youtube300dia(ok, reply); });
}

void MainScene::youtube300dia(bool ok, const Json::Value& reply) {
    GameManager* manager = GameManager::getInstance();
    if (ok) {
        // A success after failed attempts: the wait overlay goes with it.
        if (savedata.getreloadonoff() == RELOAD_FAILED) savedata.setreloadonoff(RELOAD_NORMAL);
        const Json::Value head = reply.isArray() && !reply.empty() ? reply[0] : Json::Value();
        const int answer = ServerReply::intOf(head, "return", 50);
        if (answer == 0) {
            savedata.setmydiavalue(savedata.getmydiavalue() + kChannelReward);
            manager->balanceChanged = 1;
            savedata.setyoutubeFlag(1);
        } else {
            // Refused: the reward stays offered and nothing is marked as taken.
            engine::log("!!!! channel reward refused: %d", answer);
            showKind(70);
        }
        return;
    }
    eventRetryOrGiveUp(&MainScene::tryAgainyoutube300dia);
}

void MainScene::tryAgainyoutube300dia(float) {
    GameManager* manager = GameManager::getInstance();
    if (!manager->gameServerClient) return;
    manager->gameServerClient->youtube300dia(
        replyGuard.ticket(), [this](bool ok, const Json::Value& reply) { youtube300dia(ok, reply); });
}

void MainScene::naverCafeGo(bool) { OutsidePages::open(OutsidePages::communityPage()); }

void MainScene::onYoutubeBtn(engine::Ref* sender, TouchEventType event) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    GameManager* manager = GameManager::getInstance();
    switch (event) {
        case TouchEventType::BEGAN:
            manager->FindChildNodeSetColor(button, engine::Color3B(130, 130, 130));
            button->setColor(engine::Color3B(130, 130, 130));
            return;
        case TouchEventType::MOVED:
            if (!manager->containsPointWorld(button, button->getTouchMovePosition(), 0)) {
                manager->FindChildNodeSetColor(button, engine::Color3B(255, 255, 255));
                button->setColor(engine::Color3B(255, 255, 255));
            }
            return;
        case TouchEventType::CANCELED: return;
        case TouchEventType::ENDED: break;
    }
    manager->FindChildNodeSetColor(button, engine::Color3B(255, 255, 255));
    button->setColor(engine::Color3B(255, 255, 255));
    sound.normalbuttonsound();
    OutsidePages::open(OutsidePages::channelPage());
}
