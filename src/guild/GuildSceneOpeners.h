#pragma once

class GuildScene;

// Every screen the guild hub opens, one function each (place, z-order and tag are in its
// comment), so that the hub names none of the other areas' screens.
class GuildSceneOpeners final {
public:
    // ----- guild membership: the finder, another guild's card, the rankings
    // The finder over the hub (z 99999): the recommended guilds after 72, the versus opponents
    // after 121 (GameManager::guildVsMode still set), the pending application after 76.
    static void openGuildSerchPopup(GuildScene* hub);
    // The rankings popup (z 99999) in the mode GameManager::guildRankingMode holds; tag 19900
    // after 125, 126 and 165, no tag (-1) after 68.
    static void openGuildRankingPopup(GuildScene* hub, int tag);

    // ----- guild management: my guild's panel
    // My guild's panel (z 99999, tag 10900) after 73 outside the world-guild town and after 153.
    static void openGuildInfoPopup(GuildScene* hub);
    // The panel's doll refresh, when the panel (tag 10900) is open.
    static void refreshGuildInfoDoll(GuildScene* hub);

    // ----- guild buffs and shop
    // The guild point shop, pushed: after 1002 (GameManager::guildTargetUser not 4000) with its
    // cards made on the frames after the push (`inSteps`: that frame also takes the reply), and
    // made at once from the shop in the world-guild town.
    static void pushGuildShopScene(bool inSteps);

    // ----- guild wars: the tower entry
    // The tower defence entry (z 99999) after 71, and after 138 in the World town.
    static void openGuildDefendTopPopup(GuildScene* hub);

    // ----- the world guild war (all z 99999)
    static void openGuildDollResultPopup(GuildScene* hub);     // after 159 with a result
    static void openGuildDollMachingPopup(GuildScene* hub);    // after 160 state 0 with a fresh match
    static void openWorldGuildRecommentList(GuildScene* hub);  // after 150
    static void openGuildDollVsEndPopup(GuildScene* hub);      // after 163 answering 1
    static void openGuildDollVsPopup(GuildScene* hub);         // after 160 state 0 without a match

    // ----- screens already in the game
    // The chat overlay only: the hub hands it its client with its next part.
    static void openChattingPopup(GuildScene* hub);
    static void openTutorialGirlPopup(GuildScene* hub);
    static void openSettingPopup(GuildScene* hub);
    static void openTicketBuyPopup(GuildScene* hub, int z);
    static void openGoldBuyPopup(GuildScene* hub);
    static void openDiaPopup(GuildScene* hub);
    static void openPackBuyPopup(GuildScene* hub);
    static void openDiaPurchase(GuildScene* hub, int iapIndex);
    static void openAllRankingPopup(GuildScene* hub);
    // Whether that popup is open on the hub: its rows' sheets come back under the duel's code.
    static bool hasAllRankingPopup(const GuildScene* hub);
    static void openDragonPopup(GuildScene* hub);
    static void openHellPopup(GuildScene* hub);
    static void openSkillUpgradePopup(GuildScene* hub);
    static void openLoadingPopup(GuildScene* hub);
    static void openGuideWebView(GuildScene* hub);
    static void pushGearScene();
    static void pushAdEquipCardScene();
    static void pushVsPopup();
    static void pushPureVsPopup();
    static void replaceWithLogoScene();
    static void replaceWithMainScene(bool crossFade);
    // A new hub (in the mode GameManager::lobbyMode holds) replaces the running scene, made over
    // the frames before (GuildScene::createOverFrames).
    static void replaceWithGuildScene();
};
