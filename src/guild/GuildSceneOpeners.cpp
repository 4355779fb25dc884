// The screens the guild hub opens. A screen of another area that is not in the game yet only
// names itself in the log; the area that builds it fills its function in.
#include "guild/GuildSceneOpeners.h"

#include "battle/LoadingPopup.h"
#include "battle/SkillUpgradePopup.h"
#include "boot/LogoScene.h"
#include "boot/TutorialGirlPopup.h"
#include "boot/WebViewPopup.h"
#include "contents/DragonPopup.h"
#include "contents/HellPopup.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "gear/AdEquipCardScene.h"
#include "gear/GearScene.h"
#include "guild/GuildDefendTopPopup.h"
#include "guild/GuildScene.h"
#include "lobby/ChattingPopup.h"
#include "lobby/MainScene.h"
#include "lobby/SettingPopup.h"
#include "pvp/AllRankingPopup.h"
#include "pvp/PureVsPopup.h"
#include "pvp/VsPopup.h"
#include "shop/DiaOkPopup.h"
#include "shop/DiaPopup.h"
#include "shop/GoldBuyPopup.h"
#include "shop/IapCatalogue.h"
#include "shop/PackBuyPopup.h"
#include "shop/ticketbuyPopup.h"
#include "ui/PopupPlacement.h"

namespace {

void laterScreen(const char* screen) { engine::log("!!!! GuildScene -> %s: not in the game yet", screen); }

void addAtOrigin(engine::Node* parent, engine::Node* child, int z) { PopupPlacement::place(parent, child, z); }

void push(engine::Scene* scene) {
    if (scene) engine::Director::getInstance()->pushScene(scene);
}

}  // namespace

// ----- guild membership
void GuildSceneOpeners::openGuildSerchPopup(GuildScene*) { laterScreen("GuildSerchPopup"); }
void GuildSceneOpeners::openGuildRankingPopup(GuildScene*, int) { laterScreen("GuildRankingPopup"); }

// ----- guild management
void GuildSceneOpeners::openGuildInfoPopup(GuildScene*) { laterScreen("GuildInfoPopup"); }
void GuildSceneOpeners::refreshGuildInfoDoll(GuildScene*) { laterScreen("GuildInfoPopup::refreshDollPopup"); }

// ----- guild buffs and shop
void GuildSceneOpeners::pushGuildShopScene() { laterScreen("GuildShopScene"); }

// ----- guild wars
void GuildSceneOpeners::openGuildDefendTopPopup(GuildScene* hub) { GuildDefendTopPopup::openOn(hub); }

// ----- the world guild war
void GuildSceneOpeners::openGuildDollResultPopup(GuildScene*) { laterScreen("GuildDollResultPopup"); }
void GuildSceneOpeners::openGuildDollMachingPopup(GuildScene*) { laterScreen("GuildDollMachingPopup"); }
void GuildSceneOpeners::openWorldGuildRecommentList(GuildScene*) { laterScreen("WorldGuildRecommentList"); }
void GuildSceneOpeners::openGuildDollVsEndPopup(GuildScene*) { laterScreen("GuildDollVsEndPopup"); }
void GuildSceneOpeners::openGuildDollVsPopup(GuildScene*) { laterScreen("GuildDollVsPopup"); }

// ----- screens already in the game
void GuildSceneOpeners::openChattingPopup(GuildScene* hub) { ChattingPopup::openOn(hub); }
void GuildSceneOpeners::openTutorialGirlPopup(GuildScene* hub) { addAtOrigin(hub, TutorialGirlPopup::create(), 99999); }
void GuildSceneOpeners::openSettingPopup(GuildScene* hub) { addAtOrigin(hub, SettingPopup::create(), 99999); }
void GuildSceneOpeners::openTicketBuyPopup(GuildScene* hub, int z) { ticketbuyPopup::openOn(hub, z); }
void GuildSceneOpeners::openGoldBuyPopup(GuildScene* hub) { GoldBuyPopup::openOn(hub); }
void GuildSceneOpeners::openDiaPopup(GuildScene* hub) { DiaPopup::openOn(hub); }
void GuildSceneOpeners::openPackBuyPopup(GuildScene* hub) { PackBuyPopup::openOn(hub); }
// A pending store purchase: the diamond shop's purchase popup verifies and grants it.
void GuildSceneOpeners::openDiaPurchase(GuildScene* hub, int iapIndex) {
    if (iapIndex < 1 || iapIndex > IAP_LAST) iapIndex = IapCatalogue::indexOfProduct(GameManager::getInstance()->promoProductId);
    if (iapIndex < 1) {
        engine::log("!!!! iapTag the pending purchase names no product: nothing granted");
        return;
    }
    DiaPopup* shop = DiaPopup::openOn(hub);
    if (!shop) return;
    shop->showDiaOkPopup(iapIndex);
    if (DiaOkPopup* popup = shop->getOkPopup()) popup->requestDiaFromServer();
}
void GuildSceneOpeners::openAllRankingPopup(GuildScene* hub) { addAtOrigin(hub, AllRankingPopup::create(), 99999); }
void GuildSceneOpeners::openDragonPopup(GuildScene* hub) { addAtOrigin(hub, DragonPopup::create(), 99999); }
void GuildSceneOpeners::openHellPopup(GuildScene* hub) { addAtOrigin(hub, HellPopup::create(), 99999); }
void GuildSceneOpeners::openSkillUpgradePopup(GuildScene* hub) { addAtOrigin(hub, SkillUpgradePopup::create(), 99999); }
void GuildSceneOpeners::openLoadingPopup(GuildScene* hub) { addAtOrigin(hub, LoadingPopup::create(), 99999); }
void GuildSceneOpeners::openGuideWebView(GuildScene* hub) { addAtOrigin(hub, WebViewPopup::createScene(), 100000); }
void GuildSceneOpeners::pushGearScene() { push(GearScene::createScene()); }
void GuildSceneOpeners::pushAdEquipCardScene() { AdEquipCardScene::pushOverRunningScene(); }
void GuildSceneOpeners::pushVsPopup() { push(VsPopup::createScene()); }
void GuildSceneOpeners::pushPureVsPopup() { push(PureVsPopup::createScene()); }
void GuildSceneOpeners::replaceWithLogoScene() {
    if (engine::Scene* logo = LogoScene::createScene()) engine::Director::getInstance()->replaceScene(logo);
}
void GuildSceneOpeners::replaceWithMainScene(bool crossFade) {
    engine::Scene* town = MainScene::createScene();
    if (!town) return;
    engine::Director* director = engine::Director::getInstance();
    if (crossFade) {
        director->replaceScene(engine::TransitionCrossFade::create(0.5f, town));
    } else {
        director->replaceScene(town);
    }
}
void GuildSceneOpeners::replaceWithGuildScene() {
    if (GuildScene* hub = GuildScene::createScene()) engine::Director::getInstance()->replaceScene(hub);
}
