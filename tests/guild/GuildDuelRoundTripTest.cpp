// The guild duel's road from the hub and back, as the player meets it: the member's sheet pushed
// over the hub, the challenge confirmed and fetched, the duel in the sheet's place, its end report
// and result in the duel's, and the result's close leading back through the full load to the hub.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "GuildCharInfoPopupFixture.h"
#include "battle/BattleScene.h"
#include "battle/DraHellVsPureEndScene.h"
#include "battle/FIGHT_END.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "guild/GuildScene.h"

using namespace guild_sheet_test;

namespace {

std::string fullLoad() {
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/userallvalue9.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t nodesOf(const engine::Node* node) {
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) count += nodesOf(child);
    return count;
}

class DuelRoundTrip : public SheetTest {
protected:
    engine::Director* director() const { return engine::Director::getInstance(); }
    template <class T>
    T* runningAs() const {
        return dynamic_cast<T*>(director()->getRunningScene());
    }
    // The nodes of every scene on the stack.
    std::size_t stackNodes() const {
        std::size_t count = 0;
        for (std::size_t level = 1; level <= director()->getSceneCount(); ++level) count += nodesOf(director()->getSceneAt(level));
        return count;
    }
    bool hubSettled() const {
        return runningAs<GuildScene>() != nullptr && !director()->isBuildingOverFrames() &&
               director()->getTransition() == nullptr && save.getwhatserverloading() == 0;
    }

    // One duel from the hub on top to the hub the result leads back to.
    void duel() {
        resetGuild();
        storeMember();
        gm()->guildVsMode = 1;
        GuildCharInfoPopup* sheet = openSheet(GuildCharInfoPopup::kOtherGuild);
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(sheet->challengeButton, nullptr);
        const engine::Vec2 at = sheet->challengeButton->convertToWorldSpace(engine::Vec2(20.f, 20.f));
        h().touch(at.x + offset(), at.y);
        h().step();
        h().touch(770.f + offset(), 176.f);
        ASSERT_TRUE(h().stepUntil([this] { return h().find<BattleScene>() != nullptr; }, 600)) << "the duel starts";
        h().step(5);
        // The duel is lost: the HUD reports its end and opens the result.
        save.setgameovercnt(2);
        save.setwhatfightcnt(FIGHT_END_GUILDVS);
        ASSERT_TRUE(h().stepUntil([this] { return runningAs<DraHellVsPureEndScene>() != nullptr; }, 600))
            << "the duel's result";
        auto* result = runningAs<DraHellVsPureEndScene>();
        ASSERT_TRUE(h().stepUntil([result] { return result->phase == 5; }, 120));
        h().step();
        h().touch(640.f + offset(), 50.f);
        ASSERT_TRUE(h().stepUntil([this] { return hubSettled(); }, 600)) << "back in the hub";
        // The trees of the scenes that went are freed a few nodes a frame.
        h().step(240);
    }
};

// The new hub takes the place of the hub the duel was opened from: duel after duel the stack is
// as deep as before the first, with as many nodes as after it, and nothing else is kept.
TEST_F(DuelRoundTrip, FourDuelsKeepTheFirstDuelsDepthAndNodes) {
    answer("contentsuse7",
           R"([{"return":1,"lv":31},{},{},{},{},{},{},{"sangdegear0":12,"sangdegear1":13,"sangdegear2":14}])");
    answer("userallvalue9", fullLoad());
    gm()->lobbyMode = 0;
    GuildScene* first = GuildScene::createScene();
    ASSERT_NE(first, nullptr);
    h().run(first);
    ASSERT_TRUE(h().stepUntil([this] { return hubSettled(); }, 300));
    h().step(30);
    const std::size_t before = director()->getSceneCount();
    ASSERT_EQ(before, 1u);

    std::size_t nodesAfterFirst = 0;
    std::int64_t liveAfterFirst = 0;
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        duel();
        if (HasFatalFailure()) return;
        EXPECT_EQ(director()->getSceneCount(), before) << "the new hub stands where the old one stood";
        const std::size_t nodes = stackNodes();
        const std::int64_t live = engine::Ref::liveCount();
        if (round == 1) {
            nodesAfterFirst = nodes;
            liveAfterFirst = live;
        }
        EXPECT_EQ(nodes, nodesAfterFirst);
        EXPECT_LE(live, liveAfterFirst) << "nothing of the earlier duels is kept";
    }
}

}  // namespace
