// Hell training and the dragon raid against the loopback game server over real HTTP: a player
// touches the town's buildings, opens the hubs on the rank the server sent, enters through the
// hub (and the raid's picker) into the battles on the server's entries, and hell's battle, fought
// out on automatic casting, ends in its result scene with the entry spent on both sides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServer.h"
#include "support/LoopbackTown.h"
#include "battle/BattleScene.h"
#include "battle/DraHellVsPureEndScene.h"
#include "battle/SkillButtonPopup.h"
#include "battle/StageTestFixture.h"
#include "contents/DragonChoosePopup.h"
#include "contents/DragonPopup.h"
#include "contents/HellPopup.h"
#include "engine/ui/Button.h"
#include "lobby/MainScene.h"

namespace {

constexpr std::int64_t kServerNow = 1766830000;

class DungeonRoad : public LoopbackTown {
protected:
    DungeonRoad() : LoopbackTown(44, kServerNow, {"battle", "stages", "contents"}, stage_test::stageTexts()) {}

    // A player at level 40 with strong gear and the day's two entries of each content.
    bool bootDungeonPlayer() {
        if (!bootAccount("device-dungeon-road", false)) return false;
        userIndex = save.getrecaccessindex();
        server.editPlayer(userIndex, [](gameserver::Player& p) {
            p.level = 40;
            p.progress[0] = 40;
            for (std::size_t slot = 0; slot < 3; ++slot) {
                p.equipped[slot] = 30;
                p.equippedPlus[slot] = 9;
            }
        });
        if (!runCode(36)) return false;
        save.settutorialcnt(999);
        return save.getmainlv() == 40 && save.gettodaycontentsuse(3) == 2 && save.gettodaycontentsuse(5) == 2;
    }
    void touchCentre(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        h().touch(node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
        frame();
    }
    void switchToAutomatic() {
        ASSERT_TRUE(frameUntil([&] { return h().find<SkillButtonPopup>() != nullptr; }, 600));
        for (int n = 0; n < 60; ++n) frame();
        touchCentre(h().find<SkillButtonPopup>()->autobutton);
        EXPECT_EQ(save.getautoonoff(), 1);
    }

    int userIndex = 0;
};

TEST_F(DungeonRoad, TownHellHubEntryBattleAndResult) {
    ASSERT_TRUE(bootDungeonPlayer());
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    const std::size_t before = server.requests().size();
    touchInTown(town, engine::Vec2(1450.f, 500.f));
    ASSERT_TRUE(frameUntil([&] { return h().find<HellPopup>() != nullptr; }, 600));
    HellPopup* hub = h().find<HellPopup>();
    EXPECT_EQ(hub->entriesLeft, 2);
    EXPECT_EQ(hub->myRank, 1);

    std::srand(5);
    h().touch(725.f, 194.f);  // enter
    ASSERT_TRUE(frameUntil([&] { return h().find<BattleScene>() != nullptr; }, 2000));
    EXPECT_EQ(h().find<BattleScene>()->battletype, BATTLE_TYPE_HELL);
    EXPECT_EQ(save.gettodaycontentsuse(5), 1);
    switchToAutomatic();
    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<DraHellVsPureEndScene*>(h().scene()) != nullptr; }, 59 * 900));
    EXPECT_EQ(pagesSince(before), (std::vector<std::string>{"/drahellmyrank.php 2", "/contentsuse7.php 5",
                                                            "/ticketuse3.php 6", "/drahellvspureend3.php 2"}));
    const gameserver::Player stored = *server.player(userIndex);
    EXPECT_EQ(stored.dungeon.entries[1], 1);
    EXPECT_FALSE(stored.dungeon.battleOpen[1]);
}

TEST_F(DungeonRoad, TownRaidHubPickerAndBattle) {
    ASSERT_TRUE(bootDungeonPlayer());
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    const std::size_t before = server.requests().size();
    touchInTown(town, engine::Vec2(1560.f, 250.f));
    ASSERT_TRUE(frameUntil([&] { return h().find<DragonPopup>() != nullptr; }, 600));
    h().touch(725.f, 194.f);  // enter: the picker
    frame();
    ASSERT_NE(h().find<DragonChoosePopup>(), nullptr);
    engine::Node* first = nullptr;
    for (engine::ui::Button* b : h().findAllOf<engine::ui::Button>())
        if (b->getTag() == 1 && b->getName() == DragonChoosePopup::gradeNameKey(1)) first = b;
    ASSERT_NE(first, nullptr);
    touchCentre(first);
    ASSERT_TRUE(frameUntil([&] { return h().find<BattleScene>() != nullptr; }, 2000));
    EXPECT_EQ(h().find<BattleScene>()->battletype, BATTLE_TYPE_DRAGONRAID);
    EXPECT_EQ(h().find<BattleScene>()->dragonlevel, 1);
    EXPECT_EQ(save.gettodaycontentsuse(3), 1);
    EXPECT_EQ(pagesSince(before), (std::vector<std::string>{"/drahellmyrank.php 1", "/contentsuse7.php 3"}));
    EXPECT_EQ(server.player(userIndex)->dungeon.entries[0], 1);
}

}  // namespace
