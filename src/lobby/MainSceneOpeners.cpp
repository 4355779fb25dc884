// The screens of the other areas that the town opens. Until a screen is part of the game its
// opening function only names it (and what it would be handed) in the log; the area that builds
// the screen fills the function in. Places and z-orders are those the screens expect.
#include <string>

#include "battle/MirrorPopup.h"
#include "battle/SkillUpgradePopup.h"
#include "battle/StageMapPopup.h"
#include "boot/HackuserPopup.h"
#include "boot/LogoScene.h"
#include "boot/TutorialGirlPopup.h"
#include "boot/TutorialJoinPopup.h"
#include "contents/CavePopup.h"
#include "contents/DragonPopup.h"
#include "contents/GoldMakePopup.h"
#include "contents/HellPopup.h"
#include "contents/IllusionPopup.h"
#include "contents/MuhanTopScene.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Scene.h"
#include "gear/AdEquipCardScene.h"
#include "gear/BagPopup.h"
#include "gear/BookPopup.h"
#include "gear/GearScene.h"
#include "guild/GuildOKPopup.h"
#include "guild/GuildScene.h"
#include "lobby/ChattingPopup.h"
#include "lobby/InformationPopup.h"
#include "lobby/MainScene.h"
#include "lobby/SettingPopup.h"
#include "net/ServerHelper.h"
#include "pvp/AllRankingPopup.h"
#include "pvp/PureVsPopup.h"
#include "pvp/VsPopup.h"
#include "shop/DailyRewardPopup.h"
#include "shop/DiaOkPopup.h"
#include "shop/DiaPopup.h"
#include "shop/GachaBoxScene.h"
#include "shop/GoldBuyPopup.h"
#include "shop/IapCatalogue.h"
#include "shop/LevelPassPopup.h"
#include "shop/newQuestPopup.h"
#include "shop/PackBuyPopup.h"
#include "shop/PackGearPopup.h"
#include "shop/PeriodicEventPopup.h"
#include "shop/PostPopup.h"
#include "shop/ShopPopup.h"
#include "shop/ticketbuyPopup.h"
#include "shop/VideoAdsEquipHelpPopup.h"
#include "shop/VideoAdsHelpPopup.h"
#include "tools/testPopup.h"

// Gacha: the daily lucky bag (z 99999) and the gacha hall (pushed).
void MainScene::openShopPopup() { addAtOrigin(ShopPopup::create(), 99999); }
void MainScene::pushGachaBoxScene() {
    if (GachaBoxScene* hall = GachaBoxScene::createScene()) engine::Director::getInstance()->pushScene(hall);
}

// Campaign stages (z 99999, no tag).
void MainScene::openStageMapPopup() {
    if (StageMapPopup* map = StageMapPopup::create()) {
        map->setAnchorPoint(engine::Vec2(0.f, 0.f));
        map->setPosition(engine::Vec2(0.f, 0.f));
        addChild(map, 99999);
    }
}

// Battle results: the mirror battle's entry (z 99999).
void MainScene::openMirrorPopup() { addAtOrigin(MirrorPopup::create(), 99999); }

// Dungeons, gold mine, trials and the tower: popups at z 99999, the tower scene pushed.
void MainScene::openCavePopup() { addAtOrigin(CavePopup::create(), 99999); }
// The illusion trial: a node of the scene kind, never run by the director, over the town.
void MainScene::openIllusionPopup() {
    resetMessageValues();
    addAtOrigin(IllusionPopup::createScene(), 99999);
}
void MainScene::openDragonPopup() { addAtOrigin(DragonPopup::create(), 99999); }
void MainScene::openHellPopup() { addAtOrigin(HellPopup::create(), 99999); }
void MainScene::openGoldMakePopup(int z) { addAtOrigin(GoldMakePopup::create(), z); }
void MainScene::pushMuhanTopScene() {
    if (MuhanTopScene* tower = MuhanTopScene::createScene()) engine::Director::getInstance()->pushScene(tower);
}

// Guild: the hub replaces the town (in the mode of GameManager::lobbyMode); the one-button
// notice at z 10000 (the promotion notices at 20000).
void MainScene::replaceWithGuildScene(bool crossFade) {
    // Made over the frames before the change, the town standing still meanwhile.
    GuildScene::createOverFrames([crossFade](GuildScene* hub) {
        if (!hub) return;
        engine::Director* director = engine::Director::getInstance();
        if (crossFade) {
            director->replaceScene(engine::TransitionCrossFade::create(0.5f, hub));
        } else {
            director->replaceScene(hub);
        }
    });
}
void MainScene::openGuildOKPopup(int type, const std::string& text) {
    GuildOKPopup::openOn(this, type, text, type >= 1 && type <= 4 ? 10000 : 20000);
}

// Arenas (pushed: their back pops them).
void MainScene::pushVsPopup() {
    VsPopup::pushOverFrames();
}
void MainScene::pushPureVsPopup() { PureVsPopup::pushOverFrames(); }

// Rewards, quests and mail.
// The mailbox at z 99999 (after its read, 26), the quest list at z 99999, the daily rewards at z 20000 (tag 20011, which the video callbacks
// look for), the level pass at z 100000 (tag 12355), the video help popups at z 99999.
void MainScene::openPostPopup() {
    // Made a part a frame (the town stands still meanwhile), then added.
    engine::RefPtr<MainScene> town(this);
    PostPopup::openOverFrames([town](PostPopup* mailbox) { town->addAtOrigin(mailbox, 99999); });
}
void MainScene::openNewQuestPopup() { addAtOrigin(newQuestPopup::create(), 99999); }
void MainScene::openDailyRewardPopup() { addAtOrigin(DailyRewardPopup::create(), 20000, kDailyRewardTag); }
void MainScene::openLevelPassPopup() { addAtOrigin(LevelPassPopup::create(), 100000, kLevelPassTag); }
void MainScene::openVideoAdsHelpPopup() { addAtOrigin(VideoAdsHelpPopup::create(), 99999); }
void MainScene::openVideoAdsEquipHelpPopup() { addAtOrigin(VideoAdsEquipHelpPopup::create(), 99999); }

// Collection book and gear packs.
void MainScene::openBookPopup() { BookPopup::openOn(this); }
void MainScene::openPackGearPopup() { PackGearPopup::openOn(this); }
void MainScene::pushAdEquipCardScene() { AdEquipCardScene::pushOverRunningScene(); }

// Gear and skills.
void MainScene::openBagPopup() {
    if (BagPopup* bag = BagPopup::create()) {
        bag->setAnchorPoint(engine::Vec2(0.f, 0.f));
        bag->setPosition(engine::Vec2(0.f, 0.f));
        bag->setTag(kBagPopupTag);
        addChild(bag, 99999);
    }
}
// The equipment screen, pushed: leaving it pops back to the town.
void MainScene::pushGearScene() {
    GearScene::pushOverFrames();
}
// The skill screen over the town (z 99999), after the bag was read for this visit.
void MainScene::openSkillUpgradePopup() {
    resetMessageValues();
    addAtOrigin(SkillUpgradePopup::create(), 99999);
}

// Rankings.
void MainScene::openAllRankingPopup() {
    if (AllRankingPopup* popup = AllRankingPopup::create()) {
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(0.f, 0.f));
        addChild(popup, 99999);
    }
}

// Settings and help (z 99999): the settings at (0, 0), laid out at the offset by themselves;
// the help page at the wide-screen x-offset.
void MainScene::openSettingPopup() { addAtOrigin(SettingPopup::create(), SettingPopup::kPopupZ); }
void MainScene::openInformationPopup(int topic) { InformationPopup::openOn(this, topic); }

// Shop and purchases: the diamond shop (tag 14355 where asked); a pending purchase through the
// shop's purchase popup, whose grant the town then asks for; the popups of packages and tickets
// (z 100000 from the tick) and of gold.
void MainScene::openDiaPopup(bool withTag) { DiaPopup::openOn(this, withTag ? kDiaPopupTag : -1); }
void MainScene::openDiaPurchase(int iapIndex) {
    // The last popup's product is lost with the settings: the store's product text names it.
    if (iapIndex < 1 || iapIndex > IAP_LAST) iapIndex = IapCatalogue::indexOfProduct(GameManager::getInstance()->promoProductId);
    if (iapIndex < 1) {
        engine::log("!!!! iapTag the pending purchase names no product: nothing granted");
        return;
    }
    auto* shop = dynamic_cast<DiaPopup*>(getChildByTag(kDiaPopupTag));
    if (!shop) shop = DiaPopup::openOn(this, kDiaPopupTag);
    if (!shop) return;
    shop->showDiaOkPopup(iapIndex);
    if (DiaOkPopup* popup = shop->getOkPopup()) popup->requestDiaFromServer();
}
// Grant-only: the popup shows nothing, the loading layer covers it while the purchase is
// verified and granted.
void MainScene::openPurchaseVerification(int iapIndex) {
    DiaOkPopup* popup = DiaOkPopup::openFor(this, iapIndex);
    if (!popup) return;
    GameManager::getInstance()->showLoading(popup, false);
    DiaOkPopup::startVerifying();
}
void MainScene::openTicketBuyPopup(int z) { ticketbuyPopup::openOn(this, z); }
void MainScene::openGoldBuyPopup() { GoldBuyPopup::openOn(this); }
void MainScene::openPackBuyPopup(int) { PackBuyPopup::openOn(this); }
void MainScene::openPeriodicEventPopup(int uniqueId, int serverTime, int endDate, int rewardDate, int goods,
                                       int gear4, int gear5, int cri4, int cri5) {
    PeriodicEventPopup* popup = PeriodicEventPopup::create();
    if (!popup) return;
    popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
    popup->setPosition(engine::Vec2(0.f, 0.f));
    popup->initText(uniqueId, serverTime, endDate, rewardDate, goods, gear4, gear5, cri4, cri5);
    addChild(popup, 100000);
}

// Chat: the overlay at z 10000 with tag 55555; init's next part hands it its chat client.
void MainScene::openChattingPopup() {
    ChattingPopup* chat = ChattingPopup::placeOn(this);
    // Its hidden window waits for the frames that make the town's buttons.
    if (chat && !isBuilt()) chat->setWindowWait(buildWait + (kBuildSteps - nextBuildStep) + 1);
}

// Tutorial: the guide dialogue and the nickname entry (z 99999).
void MainScene::openTutorialGirlPopup() { addAtOrigin(TutorialGirlPopup::create(), 99999); }
void MainScene::openTutorialJoinPopup() { addAtOrigin(TutorialJoinPopup::create(), 99999); }

// Boot: the suspension notice and the logo scene that restarts the boot road.
void MainScene::openHackuserPopup() { addAtOrigin(HackuserPopup::create(), 99999); }
void MainScene::replaceWithLogoScene() {
    if (engine::Scene* logo = LogoScene::createScene()) engine::Director::getInstance()->replaceScene(logo);
}

// Developer tools (z 20000).
// The developer panel (z 20000), from the test button of a developer build.
void MainScene::openTestPopup() { addAtOrigin(testPopup::create(), 20000); }

// Publisher platform client: the banned-user lookup (its reply raises bannedNoticePending).
// The next lookup's envelope is sealed once the town is quiet (pictureAheadStep), off the entry frame.
void MainScene::askPlatformBanStatus() { ServerHelper::getInstance()->sendBanLookup(); }
