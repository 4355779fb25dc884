// The dragon battle made over frames from the boot road's openers: the screen before holds, the
// battle shows after its parts, and it is the battle createScene makes.
#include <sstream>

#include "TutorialTestFixture.h"
#include "boot/LogoScene.h"
#include "engine/director/Director.h"

namespace tutorial_test {
namespace {

// Every node of the tree: its kind, depth, place, visibility, opacity, text and children.
void describe(const engine::Node* node, std::ostringstream& out, int depth) {
    out << std::string(static_cast<std::size_t>(depth), ' ') << node->getTypeName() << " z" << node->getLocalZOrder()
        << " at " << node->getPosition().x << "," << node->getPosition().y << (node->isVisible() ? " shown" : " hidden")
        << " o" << static_cast<int>(node->getOpacity());
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) out << " \"" << label->getString() << "\"";
    out << "\n";
    for (const engine::Node* child : node->getChildren()) describe(child, out, depth + 1);
}

std::string tree(const engine::Node* root) {
    std::ostringstream out;
    describe(root, out, 0);
    return out.str();
}

class DragonBuild : public TutorialTest {};

TEST_F(DragonBuild, TheScreenBeforeHoldsUntilThePartsAreMadeThenTheBattleShows) {
    engine::Scene* front = engine::Scene::create();
    h().run(front);
    savedata.settutorialdragoncnt(5);

    ASSERT_TRUE(LogoScene::openTutorialScene());
    EXPECT_EQ(savedata.gettutorialdragoncnt(), 0) << "the head, with the fight's stored values, runs at once";
    // Four more parts, a frame each, then the show's frame.
    for (int frame = 1; frame < TutorialDragonScene::kInitParts; ++frame) {
        h().step();
        EXPECT_EQ(h().scene(), front) << "part frame " << frame;
    }
    h().step();
    ASSERT_NE(h().scene(), front);
    EXPECT_STREQ(h().scene()->getTypeName(), "TutorialDragonScene");
    EXPECT_FALSE(engine::Director::getInstance()->isBuildingOverFrames());
}

TEST_F(DragonBuild, TheBattleMadeOverFramesIsTheOneMadeAtOnce) {
    // Both are made with the clock pinned, the same stored values and nothing made ahead.
    h().run(engine::Scene::create());
    ASSERT_TRUE(LogoScene::openTutorialScene());
    h().step(TutorialDragonScene::kInitParts);
    ASSERT_STREQ(h().scene()->getTypeName(), "TutorialDragonScene");
    const std::string overFrames = tree(h().scene());

    TutorialDragonScene* atOnce = TutorialDragonScene::createScene();
    ASSERT_NE(atOnce, nullptr);
    EXPECT_EQ(tree(atOnce), overFrames);
    EXPECT_GT(atOnce->getChildrenCount(), 100u) << "the comparison covers the whole battle";
}

TEST_F(DragonBuild, TheFirstPromptStillComesAfter260BattleFrames) {
    h().run(engine::Scene::create());
    ASSERT_TRUE(LogoScene::openTutorialScene());
    h().step(TutorialDragonScene::kInitParts);
    buttons = h().find<TutorialSkillButton>();
    ASSERT_NE(buttons, nullptr);
    while (buttons->entryCoverOpacity == 255) h().step();
    EXPECT_EQ(framesUntil([&] { return dragonStep() == 1; }), 259) << "as when the battle is made at once";
}

}  // namespace
}  // namespace tutorial_test
