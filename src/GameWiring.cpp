/*
 * Forwards the calls declared in core/GameWiring.h to the boot, lobby, shop, net and ui classes,
 * so code using that header need not include them. The caller supplies what decides the outcome,
 * such as the account flag or the parent node.
 */
#include "core/GameWiring.h"

#include "boot/LoginPopup.h"
#include "boot/LogoScene.h"
#include "boot/ServerChoosePopup.h"
#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "lobby/LobbyNatives.h"
#include "net/NewServerLoadingPopup.h"
#include "net/ReturnpostApi.h"
#include "shop/PurchaseNatives.h"
#include "ui/AlarmPopup.h"

void GameWiring::defineNatives() {
    LoginPopup::defineNatives();
    LobbyNatives::define();
    PurchaseNatives::define();
}

engine::Scene* GameWiring::firstScene(bool deviceHasAccount) {
    if (deviceHasAccount) return LogoScene::createScene();
    return ServerChoosePopup::createScene();
}

void GameWiring::attachGameClient() { ReturnpostApi::attachToGameManager(); }

void GameWiring::showNetworkLoading(engine::Node* parent) { NewServerLoadingPopup::show(parent); }

void GameWiring::showCopiedBanner(engine::Node* parent, const std::string& text) {
    AlarmPopup* banner = AlarmPopup::create();
    // When no banner can be made, the call ends without showing anything.
    if (!banner) {
        return;
    }
    // The given text comes first, followed by a Korean phrase saying it was copied to the
    // clipboard, in yellow.
    banner->setNameLabel(text + " 이 클립보드에 복사되었습니다.", engine::Color3B(255, 255, 0), 600);
    banner->setAnchorPoint(engine::Vec2(0.f, 0.f));
    banner->setPosition(engine::Vec2(0.f, 0.f));
    // parent is used unchecked, so it must not be null.
    parent->addChild(banner, 999999);
}
