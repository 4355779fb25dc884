// A battle the game's screens open is built over frames: it must come out as the battle built at
// once does, node for node, draw for draw, with the same stored values and the same random
// draws, while the screen in front holds until it shows.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BattleTestFixture.h"
#include "GameProcess.h"
#include "engine/director/Director.h"
#include "engine/render/DrawItem.h"
#include "testing/FreshEngine.h"

using namespace battle_test;

namespace {

// What a player and the server could tell of a battle a few frames into its fight.
struct Seen {
    std::string tree;
    std::string draws;
    std::string stored;
    int nextDraw = 0;
};

class BattleBuildOverFrames : public BattleTest {
protected:
    static constexpr int kFramesIntoTheFight = 5;
    // The head in the opener's frame, then the figures, the pets, the banners and passives, the
    // HUD's three parts, the field, the bonus numbers, the skills and HP texts, the own dressing
    // and the enemy's: the battle shows on the frame after those eleven.
    static constexpr int kFramesTheFrontHolds = 12;
    // The illusion's fifteen wave markers, three a part after the field's first, hold it five
    // frames more.
    static constexpr int kIllusionMarkerParts = 5;

    // A new run of the app with the same player, as the next test would start.
    void restart() {
        TearDown();
        engine::testkit::FreshEngine::reset(&GameProcess::end);
        SetUp();
    }

    void showFront() {
        front = engine::Scene::create();
        harness->run(front);
        harness->step();
    }

    Seen seeAfterTheFirstFrames() {
        harness->step(kFramesIntoTheFight);
        Seen seen;
        std::ostringstream tree;
        describe(tree, harness->scene(), 0);
        seen.tree = tree.str();
        std::ostringstream draws;
        for (const engine::DrawItem& d : harness->drawList()) {
            draws << d.typeName << ' ' << d.tag << ' ' << d.texturePath() << " '" << d.text << "' " << d.rect.origin.x
                  << ',' << d.rect.origin.y << ' ' << d.rect.size.width << 'x' << d.rect.size.height << ' '
                  << int{d.opacity} << ' ' << d.localZ << '\n';
        }
        seen.draws = draws.str();
        std::ostringstream stored;
        for (const std::string& key : sortedKeys()) stored << key << '=' << store().getString(key) << '\n';
        seen.stored = stored.str();
        seen.nextDraw = std::rand();
        return seen;
    }

    static void describe(std::ostringstream& out, const engine::Node* node, int depth) {
        out << std::string(static_cast<std::size_t>(depth), ' ') << node->getTypeName() << " z" << node->getLocalZOrder()
            << " t" << node->getTag() << " @" << node->getPosition().x << ',' << node->getPosition().y << " s"
            << node->getScaleX() << (node->isVisible() ? "" : " hidden") << " o" << int{node->getOpacity()};
        if (const auto* label = dynamic_cast<const engine::Label*>(node)) out << " '" << label->getString() << "'";
        if (const auto* figure = dynamic_cast<const skeleton::SkeletonAnimation*>(node)) out << ' ' << jsonOf(figure);
        out << '\n';
        for (const engine::Node* child : node->getChildren()) describe(out, child, depth + 1);
    }

    engine::Scene* front = nullptr;
};

TEST_F(BattleBuildOverFrames, EveryKindComesOutAsTheBattleBuiltAtOnce) {
    for (BATTLE_TYPE type : {BATTLE_TYPE_STAGE, BATTLE_TYPE_ARENA, BATTLE_TYPE_PUREARENA, BATTLE_TYPE_CAVE,
                             BATTLE_TYPE_DRAGONRAID, BATTLE_TYPE_MIRROR, BATTLE_TYPE_HELL, BATTLE_TYPE_TOWERDEFENCE,
                             BATTLE_TYPE_ILLUSION, BATTLE_TYPE_GUILDDOLL, BATTLE_TYPE_INFINITETOWER}) {
        SCOPED_TRACE(testing::Message() << "battle type " << type);
        restart();
        showFront();
        engine::Director::getInstance()->replaceScene(BattleScene::createScene(type));
        harness->step();
        ASSERT_NE(battle(), nullptr);
        const Seen atOnce = seeAfterTheFirstFrames();

        restart();
        showFront();
        ASSERT_TRUE(BattleScene::replaceWhenBuilt(type));
        EXPECT_EQ(savedata.getwhatcontentcnt(), type) << "the stored values are set up in the opener's frame";
        const int holds = kFramesTheFrontHolds + (type == BATTLE_TYPE_ILLUSION ? kIllusionMarkerParts : 0);
        for (int frame = 1; frame < holds; ++frame) {
            harness->step();
            ASSERT_EQ(harness->scene(), front) << "frame " << frame;
        }
        harness->step();
        ASSERT_NE(battle(), nullptr) << "the battle shows on the frame after its last part";
        const Seen overFrames = seeAfterTheFirstFrames();

        EXPECT_EQ(overFrames.tree, atOnce.tree);
        EXPECT_EQ(overFrames.draws, atOnce.draws);
        EXPECT_EQ(overFrames.stored, atOnce.stored);
        EXPECT_EQ(overFrames.nextDraw, atOnce.nextDraw);
    }
}

TEST_F(BattleBuildOverFrames, AnOpenerThatPushesKeepsItsScreenUnderTheBattle) {
    showFront();
    ASSERT_TRUE(BattleScene::replaceWhenBuilt(
        BATTLE_TYPE_GUILDVS, [](engine::Scene* built) { engine::Director::getInstance()->pushScene(built); }));
    ASSERT_TRUE(harness->stepUntil([this] { return battle() != nullptr; }, 60));
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);
    engine::Director::getInstance()->popScene();
    harness->step();
    EXPECT_EQ(harness->scene(), front);
}

}  // namespace
