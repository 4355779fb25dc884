// A result card made in two steps (the scene's nodes first, the frame's children on a later
// frame) ends as the card made at once: the same nodes in the same draw order, with the same
// pictures, places and looks, even when the scene gained other nodes in between.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ResultTestFixture.h"
#include "battle/ResultCardNodes.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace result_test;

namespace {

// One line per node, depth first in draw order: kind, depth, picture or text, place, anchor,
// scale, opacity and whether it shows.
void describe(const engine::Node* node, int depth, std::ostringstream& out) {
    for (const engine::Node* child : node->getChildren()) {
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << child->getTypeName() << " z" << child->getLocalZOrder();
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child)) {
            out << " [" << (sprite->getTexture() ? sprite->getTexture()->getPath() : std::string()) << "]";
        }
        if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
            out << " \"" << label->getString() << "\" " << label->getFontSize();
        }
        out << " at " << child->getPosition().x << "," << child->getPosition().y << " anchor "
            << child->getAnchorPoint().x << "," << child->getAnchorPoint().y << " scale " << child->getScale()
            << " opacity " << static_cast<int>(child->getOpacity()) << (child->isVisible() ? " shown" : " hidden")
            << "\n";
        describe(child, depth + 1, out);
    }
}

std::string tree(const engine::Node* root) {
    std::ostringstream out;
    describe(root, 0, out);
    return out.str();
}

// Nodes of the result screen around the cards, some at the cards' own depths.
void addNeighbours(engine::Node* scene, int count) {
    for (int i = 0; i < count; ++i) {
        engine::Sprite* other = engine::Sprite::create("Popup/gachasun.png");
        other->setPosition(engine::Vec2(10.f * static_cast<float>(i), 5.f));
        scene->addChild(other, i % 3 + 1);
    }
}

struct LookCase {
    const char* name;
    ResultCardNodes::Look look;
};

class ResultCardSteps : public ResultTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ResultCardSteps, EndsAsTheCardMadeAtOnce) {
    const ResultCardNodes::Look& look = GetParam().look;
    const engine::Vec2 centres[2] = {{340.f, 344.f}, {540.f, 344.f}};

    engine::RefPtr<engine::Scene> whole = engine::Scene::create();
    addNeighbours(whole.get(), 2);
    ResultCardNodes wholeCards[2];
    for (int i = 0; i < 2; ++i) wholeCards[i] = ResultCardNodes::build(whole.get(), centres[i], look);
    addNeighbours(whole.get(), 4);

    engine::RefPtr<engine::Scene> steps = engine::Scene::create();
    addNeighbours(steps.get(), 2);
    ResultCardNodes stepCards[2];
    for (int i = 0; i < 2; ++i) stepCards[i] = ResultCardNodes::buildShell(steps.get(), centres[i], look);
    addNeighbours(steps.get(), 4);
    h().run(steps.get());
    EXPECT_FALSE(stepCards[0].frameFilled());
    EXPECT_EQ(stepCards[0].frame->getChildrenCount(), 0u);
    // The frames come last-first, as the cards' own frames may be made in any order.
    stepCards[1].fillFrame();
    stepCards[0].fillFrame();
    stepCards[0].fillFrame();
    EXPECT_TRUE(stepCards[0].frameFilled());
    EXPECT_EQ(tree(steps.get()), tree(whole.get()));

    // Dealt and turned, both draw the same.
    for (ResultCardNodes* cards : {wholeCards, stepCards}) {
        for (int i = 0; i < 2; ++i) {
            cards[i].back->setOpacity(255);
            cards[i].deal();
        }
        cards[1].turn();
    }
    h().step();
    std::ostringstream stepDraws;
    for (const engine::DrawItem& item : h().drawList())
        stepDraws << item.texturePath() << " " << item.text << " " << item.rect.origin.x << "," << item.rect.origin.y
                  << " " << static_cast<int>(item.opacity) << "\n";
    h().run(whole.get());
    std::ostringstream wholeDraws;
    for (const engine::DrawItem& item : h().drawList())
        wholeDraws << item.texturePath() << " " << item.text << " " << item.rect.origin.x << "," << item.rect.origin.y
                   << " " << static_cast<int>(item.opacity) << "\n";
    EXPECT_EQ(stepDraws.str(), wholeDraws.str());
    EXPECT_NE(stepDraws.str().find("Gear/gearframe.png"), std::string::npos);
}

ResultCardNodes::Look withoutStarOrCover() {
    ResultCardNodes::Look look;
    look.back = "Popup/card1-4.png";
    look.cover = false;
    return look;
}

ResultCardNodes::Look starred() {
    ResultCardNodes::Look look;
    look.star = "Gear/star3.png";
    look.flash = "Effect/gearlight3.png";
    return look;
}

INSTANTIATE_TEST_SUITE_P(Looks, ResultCardSteps,
                         ::testing::Values(LookCase{"Plain", ResultCardNodes::Look{}},
                                           LookCase{"StarredWithItsLight", starred()},
                                           LookCase{"ArenaCardWithoutCover", withoutStarOrCover()}),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// A card's number cover stands in the lower left corner of its name: the name is drawn over it,
// so that a material's name ("Moss Stone", "Hunter's Feather") reads whole.
TEST_F(ResultTest, ACardsNameIsDrawnOverItsNumberCover) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    ResultCardNodes card = ResultCardNodes::build(scene.get(), engine::Vec2(340.f, 344.f), ResultCardNodes::Look{});
    card.name->setString("Moss Stone");
    card.back->setOpacity(255);
    card.deal();
    card.turn();
    h().run(scene.get());
    h().step();
    long cover = -1, name = -1, index = 0;
    for (const engine::DrawItem& item : h().drawList()) {
        if (item.texturePath() == "Gear/gearnumbercover.png") cover = index;
        if (item.text == "Moss Stone") name = index;
        ++index;
    }
    ASSERT_GE(cover, 0);
    ASSERT_GE(name, 0);
    EXPECT_GT(name, cover) << "the cover is drawn over the name";
    const engine::Rect coverRect = card.cover->getBoundingBox();
    EXPECT_TRUE(coverRect.intersectsRect(card.name->getBoundingBox())) << "the two no longer meet: the case shows nothing";
}

}  // namespace
