// The screens the guild hub opens, one function each.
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
#include "guild/GuildDollMachingPopup.h"
#include "guild/GuildDollResultPopup.h"
#include "guild/GuildDollVsEndPopup.h"
#include "guild/GuildDollVsPopup.h"
#include "guild/GuildInfoPopup.h"
#include "guild/GuildRankingPopup.h"
#include "guild/GuildScene.h"
#include "guild/GuildSerchPopup.h"
#include "guild/GuildShopScene.h"
#include "guild/WorldGuildRecommentList.h"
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

// Places a popup without giving it a tag, so it can't be found later with getChildByTag;
// hasAllRankingPopup has to search by type for that reason. Callers pass 99999, except the guide's
// web view, which sits one higher at 100000.
void addAtOrigin(engine::Node* parent, engine::Node* child, int z) { PopupPlacement::place(parent, child, z); }

// A null scene is skipped, so a failed creation leaves the player on the running scene. Pushing
// keeps that scene on the director's stack, and popping the new one returns to it.
void push(engine::Scene* scene) {
    if (scene) engine::Director::getInstance()->pushScene(scene);
}

}  // namespace

// ----- guild membership
void GuildSceneOpeners::openGuildSerchPopup(GuildScene* hub) { GuildSerchPopup::openInSteps(hub); }
// The mode is read at the moment of opening, so guildRankingMode has to be set before this call.
// The caller picks the tag, with -1 for none.
void GuildSceneOpeners::openGuildRankingPopup(GuildScene* hub, int tag) {
    GuildRankingPopup::open(hub, GameManager::getInstance()->guildRankingMode, tag);
}

// ----- guild management
void GuildSceneOpeners::openGuildInfoPopup(GuildScene* hub) {
    // Nothing is placed when the panel could not be made. The tag given here is the one
    // refreshGuildInfoDoll looks the panel up by, so the two must stay the same.
    if (GuildInfoPopup* panel = GuildInfoPopup::createInSteps()) PopupPlacement::place(hub, panel, 99999, GuildScene::kGuildInfoTag);
}
void GuildSceneOpeners::refreshGuildInfoDoll(GuildScene* hub) {
    // A closed panel gives a null child, and the cast passes null through. A child of another type
    // under the same tag also casts to null, so in both cases the refresh does nothing.
    if (auto* panel = dynamic_cast<GuildInfoPopup*>(hub->getChildByTag(GuildScene::kGuildInfoTag))) panel->refreshDollPopup();
}

// ----- guild buffs and shop
void GuildSceneOpeners::pushGuildShopScene(bool inSteps) {
    // Both ways of making the shop may hand back null here, because push ignores it.
    push(inSteps ? GuildShopScene::createInSteps() : GuildShopScene::createScene());
}

// ----- guild wars
void GuildSceneOpeners::openGuildDefendTopPopup(GuildScene* hub) { GuildDefendTopPopup::openOverFramesOn(hub); }

// ----- the world guild war
void GuildSceneOpeners::openGuildDollResultPopup(GuildScene* hub) { GuildDollResultPopup::openInStepsOn(hub); }
void GuildSceneOpeners::openGuildDollMachingPopup(GuildScene* hub) { GuildDollMachingPopup::openInStepsOn(hub); }
void GuildSceneOpeners::openWorldGuildRecommentList(GuildScene* hub) { WorldGuildRecommentList::openOn(hub); }
void GuildSceneOpeners::openGuildDollVsEndPopup(GuildScene* hub) { GuildDollVsEndPopup::openInStepsOn(hub); }
void GuildSceneOpeners::openGuildDollVsPopup(GuildScene* hub) { GuildDollVsPopup::openOn(hub); }

// ----- screens already in the game
void GuildSceneOpeners::openChattingPopup(GuildScene* hub) { ChattingPopup::placeOn(hub); }
void GuildSceneOpeners::openTutorialGirlPopup(GuildScene* hub) { addAtOrigin(hub, TutorialGirlPopup::create(), 99999); }
void GuildSceneOpeners::openSettingPopup(GuildScene* hub) { addAtOrigin(hub, SettingPopup::create(), 99999); }
// The caller chooses the depth: questmoveFunction asks for 99999, stepPurchasePopups for 100000.
void GuildSceneOpeners::openTicketBuyPopup(GuildScene* hub, int z) { ticketbuyPopup::openOn(hub, z); }
void GuildSceneOpeners::openGoldBuyPopup(GuildScene* hub) { GoldBuyPopup::openOn(hub); }
void GuildSceneOpeners::openDiaPopup(GuildScene* hub) { DiaPopup::openOn(hub); }
void GuildSceneOpeners::openPackBuyPopup(GuildScene* hub) { PackBuyPopup::openOn(hub); }
// A pending store purchase: the diamond shop's purchase popup verifies and grants it.
void GuildSceneOpeners::openDiaPurchase(GuildScene* hub, int iapIndex) {
    // Valid indexes run from 1 to IAP_LAST. Anything else, such as the 0 that stepPendingPurchase
    // passes when no index is stored, is replaced by looking up promoProductId.
    if (iapIndex < 1 || iapIndex > IAP_LAST) iapIndex = IapCatalogue::indexOfProduct(GameManager::getInstance()->promoProductId);
    // The lookup can fail too. With an index below 1 there is no product to verify, so the
    // function stops before opening the shop.
    if (iapIndex < 1) {
        engine::log("!!!! iapTag the pending purchase names no product: nothing granted");
        return;
    }
    // The shop comes first because the purchase popup is opened through it and fetched from it.
    // Without a shop no request is sent.
    DiaPopup* shop = DiaPopup::openOn(hub);
    if (!shop) return;
    shop->showDiaOkPopup(iapIndex);
    // The popup exists only after showDiaOkPopup has run, so it is fetched afterwards and checked.
    // The request starts right here, with no tap from the player in between.
    if (DiaOkPopup* popup = shop->getOkPopup()) popup->requestDiaFromServer();
}
void GuildSceneOpeners::openAllRankingPopup(GuildScene* hub) { addAtOrigin(hub, AllRankingPopup::create(), 99999); }
// Checks the type of the hub's direct children, since openAllRankingPopup sets no tag. A popup
// nested deeper in the tree would not be found.
bool GuildSceneOpeners::hasAllRankingPopup(const GuildScene* hub) {
    for (const engine::Node* child : hub->getChildren()) {
        if (dynamic_cast<const AllRankingPopup*>(child)) return true;
    }
    return false;
}
void GuildSceneOpeners::openDragonPopup(GuildScene* hub) { addAtOrigin(hub, DragonPopup::create(), 99999); }
void GuildSceneOpeners::openHellPopup(GuildScene* hub) { addAtOrigin(hub, HellPopup::create(), 99999); }
void GuildSceneOpeners::openSkillUpgradePopup(GuildScene* hub) { addAtOrigin(hub, SkillUpgradePopup::create(), 99999); }
void GuildSceneOpeners::openLoadingPopup(GuildScene* hub) { LoadingPopup::addOverFrames(hub, engine::Vec2(0.f, 0.f)); }
// The web view is added to the hub as a child, although its factory is called createScene. At
// 100000 it covers popups placed at 99999.
void GuildSceneOpeners::openGuideWebView(GuildScene* hub) { addAtOrigin(hub, WebViewPopup::createScene(), 100000); }
void GuildSceneOpeners::pushGearScene() { GearScene::pushOverFrames(); }
void GuildSceneOpeners::pushAdEquipCardScene() { AdEquipCardScene::pushOverRunningScene(); }
void GuildSceneOpeners::pushVsPopup() { VsPopup::pushOverFrames(); }
void GuildSceneOpeners::pushPureVsPopup() { PureVsPopup::pushOverFrames(); }
void GuildSceneOpeners::replaceWithLogoScene() {
    // Replacing drops the running scene, so there is no hub left to pop back to. If the logo scene
    // can't be made, the current scene stays.
    if (engine::Scene* logo = LogoScene::createScene()) engine::Director::getInstance()->replaceScene(logo);
}
void GuildSceneOpeners::replaceWithMainScene(bool crossFade) {
    // The callback chooses what the director gets: the town itself, or the town wrapped in a
    // half-second cross fade. crossFade is captured by value so the callback doesn't depend on
    // this call's stack. The return type is spelled out because the two returns have different
    // pointer types.
    MainScene::replaceRunningScene([crossFade](MainScene* town) -> engine::Scene* {
        if (crossFade) return engine::TransitionCrossFade::create(0.5f, town);
        return town;
    });
}
void GuildSceneOpeners::replaceWithGuildScene() {
    // The swap happens inside the callback, so the running scene stays up while the new hub is
    // being made. A null hub means creation failed, and nothing is replaced.
    GuildScene::createOverFrames([](GuildScene* hub) {
        if (hub) engine::Director::getInstance()->replaceScene(hub);
    });
}
