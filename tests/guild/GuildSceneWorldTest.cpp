// The World town's and the world-guild town's entries: the arenas' list, the raid, the tower,
// the hell shortcut that has no request, the rankings, the world-guild card and opponents, and
// the battle's hand-off of a world guild war's end to a new hub.
#include "GuildHubFixture.h"
#include "battle/BattleResultScenes.h"
#include "contents/DragonPopup.h"
#include "contents/HellPopup.h"
#include "engine/director/Director.h"
#include "guild/GuildDefendTopPopup.h"
#include "net/ReloadPopup.h"
#include "pvp/AllRankingPopup.h"
#include "pvp/PureVsPopup.h"
#include "pvp/VsPopup.h"

namespace {

class GuildSceneWorld : public GuildHubFixture {
public:
    bool pushed(const char* name) const {
        engine::Scene* scene = h().scene();
        return scene && scene != hub && scene->getName() == name;
    }
};

TEST_F(GuildSceneWorld, ARefusedArenaListNeverOpensAnArena) {
    struct Case {
        int mode;
        int answer;
        int arena;
        const char* scene;  // pushed, or nullptr
        int message;
    };
    const Case cases[] = {{1, 10000, 1, nullptr, 191}, {1, 11000, 2, nullptr, 193}, {0, 11000, 1, nullptr, 193},
                          {3, 10000, 2, nullptr, 191}, {1, 1, 1, "VsPopup", 0},     {1, 1, 2, "PureVsPopup", 0},
                          {0, 0, 1, "VsPopup", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " answer " + std::to_string(c.answer) + " arena " +
                     std::to_string(c.arena));
        fresh(c.mode);
        holdReplies();
        save.setvspuretouchcnt(c.arena);
        complete(127, c.answer);
        h().step(2);
        if (c.scene) {
            EXPECT_TRUE(pushed(c.scene));
            EXPECT_EQ(save.getloadingbackgroundcnt(), c.arena == 1 ? 12 : 11);
            EXPECT_EQ(hub->getCoverOpacity() > 200, true) << "the cover stands until the hub shows again";
            engine::Director::getInstance()->popScene();
            h().step();
        } else {
            EXPECT_EQ(h().scene(), hub);
            EXPECT_EQ(save.getwhatserverloading(), 0);
            EXPECT_TRUE(showsKind(c.message));
        }
    }
}

TEST_F(GuildSceneWorld, TheRaidAndTheTowerOfTheWorldTown) {
    struct Case {
        int code;
        int answer;
        bool dragon;
        bool tower;
        int message;
    };
    const Case cases[] = {{144, 1, true, false, 0},       {144, 10000, false, false, 191},
                          {144, 11000, false, false, 193}, {144, 4, false, false, 70},
                          {138, 1, false, true, 0},        {138, 3, false, true, 0},
                          {138, 10000, false, false, 191}, {138, 11000, false, false, 193}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " answers " + std::to_string(c.answer));
        fresh(1);
        holdReplies();
        h().clearLog();
        complete(c.code, c.answer);
        h().step(2);
        EXPECT_EQ(save.getwhatserverloading(), 0);
        EXPECT_EQ(h().find<DragonPopup>(hub) != nullptr, c.dragon);
        EXPECT_EQ(h().find<GuildDefendTopPopup>(hub) != nullptr, c.tower);
        if (c.message) EXPECT_TRUE(showsKind(c.message));
    }
}

TEST_F(GuildSceneWorld, TheHellShortcutEndsItsWaitThroughTheReloadRoad) {
    openHub(1);
    hub->showHell();
    EXPECT_EQ(save.getwhatrankcnt(), 5);
    EXPECT_EQ(save.getwhatserverloading(), 133);
    // No request answers 133: the runner gives up and the reload popup offers the way on.
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>(hub) != nullptr; }, 3000));
    // A completion of 133 (a later runner's) opens the hell hub for kind 5 and the raid for 4.
    struct Case {
        int kind;
        std::size_t hells;
        std::size_t raids;
    };
    for (const Case& c : {Case{5, 1, 0}, Case{4, 1, 1}, Case{3, 1, 1}}) {
        SCOPED_TRACE(c.kind);
        save.setwhatrankcnt(c.kind);
        complete(133, 1);
        h().step();
        EXPECT_EQ(save.getwhatserverloading(), 0);
        EXPECT_EQ(h().findAllOf<HellPopup>(hub).size(), c.hells);
        EXPECT_EQ(h().findAllOf<DragonPopup>(hub).size(), c.raids);
    }
}

TEST_F(GuildSceneWorld, TheWorldRankingListOpensOnlyWhenTheHubAskedForIt) {
    openHub(1);
    holdReplies();
    complete(132, 1);
    h().step();
    EXPECT_EQ(save.getwhatserverloading(), 132) << "another screen's cross-server ranking";
    ServerWait::clear();
    tap(h().findAll([](const engine::Node* n) { return n->getTag() == 5 && dynamic_cast<const engine::ui::Button*>(n); },
                    hub)
            .front());
    ASSERT_EQ(save.getwhatserverloading(), 132);
    complete(132, 1);
    h().step();
    EXPECT_NE(h().find<AllRankingPopup>(hub), nullptr);
    EXPECT_FALSE(hub->isWorldRankRequested());
}

TEST_F(GuildSceneWorld, TheWorldGuildTownsCardAndOpponents) {
    member(5, 1);
    holdReplies();
    struct Case {
        int code;
        int answer;
        int next;
        const char* named;
        int message;
    };
    const Case cases[] = {{73, 1, 153, nullptr, 0},         {153, 1, 0, "GuildInfoPopup", 0},
                          {153, 10000, 0, nullptr, 191},    {153, 2, 0, nullptr, 70},
                          {150, 1, 0, "WorldGuildRecommentList", 0}, {150, 11000, 0, nullptr, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " answers " + std::to_string(c.answer));
        fresh(3);
        h().clearLog();
        GameManager::getInstance()->guildVsMode = 1;
        complete(c.code, c.answer);
        h().step(2);
        EXPECT_EQ(save.getwhatserverloading(), c.next);
        if (c.named) EXPECT_TRUE(opened(c.named));
        if (c.message) EXPECT_TRUE(showsKind(c.message));
        if (c.code == 150) EXPECT_EQ(GameManager::getInstance()->guildVsMode, c.answer == 11000 ? 0 : 1);
    }
}

TEST_F(GuildSceneWorld, TheShopOfTheWorldGuildTownOpensAtOnce) {
    member(5, 2);
    openHub(3);
    h().clearLog();
    // The shop stands at 1400..1700 x 155..405 in the world-guild town.
    scrollTo(-800.f);
    tapStreet({1550.f, 280.f});
    EXPECT_EQ(save.getwhatserverloading(), 0);
    h().step();
    EXPECT_TRUE(opened("GuildShopScene"));
}

TEST_F(GuildSceneWorld, TheBattlesWarEndIsSentOnceByTheNewHub) {
    member(5, 1);
    openWindow();
    http->clearRules();
    answer("wroldguildend", Reply::ok(R"([{"return":1}])"));
    // As the battle's controls leave it: the war's end waiting, the world-guild town chosen.
    GameManager::getInstance()->lobbyMode = 3;
    save.setwhatserverloading(163);
    save.setfullloadingcnt(1);
    save.setnowloadingcnt(0);
    engine::Director::getInstance()->replaceScene(BattleResultScenes::createGuildScene());
    ASSERT_TRUE(h().stepUntil([this] { return dynamic_cast<GuildScene*>(h().scene()) != nullptr; }, 10));
    hub = dynamic_cast<GuildScene*>(h().scene());
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("wroldguildend"), 1u);
    EXPECT_TRUE(opened("GuildDollVsEndPopup"));
}

}  // namespace
