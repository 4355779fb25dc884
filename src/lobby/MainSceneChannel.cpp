// The one-time reward for subscribing to the video channel, and the community page.
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "lobby/MainScene.h"
#include "boot/OutsidePages.h"

// Hands the steps of the one-time reward to channelReward and opens the outside pages. The four
// reward methods keep no state of their own, and only the server's reply passes its arguments on.
// The community and channel methods go straight to OutsidePages without touching the reward; the
// channel button first runs its own press colours and sound.
void MainScene::popupyoutube300dia() { channelReward.offer(); }

void MainScene::okokok(bool) { channelReward.claim(); }

void MainScene::youtube300dia(bool ok, const Json::Value& reply) { channelReward.reply(ok, reply); }

void MainScene::tryAgainyoutube300dia(float) { channelReward.resend(); }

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
        // The other events return inside the switch, so the code below it, which whitens the
        // button and opens the page, runs on the release alone.
        case TouchEventType::ENDED: break;
    }
    manager->FindChildNodeSetColor(button, engine::Color3B(255, 255, 255));
    button->setColor(engine::Color3B(255, 255, 255));
    sound.normalbuttonsound();
    OutsidePages::open(OutsidePages::channelPage());
}
