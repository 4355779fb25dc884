/*
 * Checks the queries that look for labels in a scene and tell which texts a player could see.
 * Finding a label goes by its text and the root given, while visibility also depends on position,
 * opacity, the visible flag and clipping. The visibility test steps a frame before asking.
 */
#include <gtest/gtest.h>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"
#include "testing/ScreenQueries.h"

using namespace engine;

namespace {

Label* textAt(Node* parent, const std::string& text, float x, float y) {
    Label* label = Label::createWithSystemFont(text, "Arial", 16);
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

TEST(ScreenQueries, FindLabelsByTextInDrawOrder) {
    testkit::Harness h;
    h.run(Scene::create());
    Label* title = textAt(h.scene(), "Shop", 100, 100);
    Node* panel = Node::create();
    h.scene()->addChild(panel);
    Label* price = textAt(panel, "Price 300", 100, 200);
    Label* again = textAt(panel, "Price 300 (sale)", 100, 300);
    EXPECT_EQ(testkit::findLabel(h, "Shop"), title);
    EXPECT_EQ(testkit::findLabel(h, "Price 300"), price) << "exact text only";
    EXPECT_EQ(testkit::findLabel(h, "Shop", panel), nullptr) << "below the root only";
    // Both prices contain "300" and come back in draw order, though just one matched the exact
    // search above.
    EXPECT_EQ(testkit::findLabelsContaining(h, "300"), (std::vector<Label*>{price, again}));
}

TEST(ScreenQueries, VisibleTextsLeaveOutWhatAPlayerCannotSee) {
    testkit::Harness h;
    h.run(Scene::create());
    textAt(h.scene(), "on screen", 640, 360);
    textAt(h.scene(), "off screen", 2000, 360);
    textAt(h.scene(), "transparent", 640, 300)->setOpacity(0);
    textAt(h.scene(), "hidden", 640, 250)->setVisible(false);

    auto* stencil = LayerColor::create(Color4B::WHITE, 200, 100);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(100, 400);
    h.scene()->addChild(clip);
    textAt(clip, "inside the list", 100, 50);
    // The clip shows x 100 to 300 and y 400 to 500. The first label lands at (200, 450), inside
    // it; this one lands at (200, 800), above it, and is left out.
    textAt(clip, "scrolled away", 100, 400);
    h.step();

    EXPECT_EQ(testkit::visibleTexts(h), (std::vector<std::string>{"on screen", "inside the list"}));
    EXPECT_TRUE(testkit::seesText(h, "the list"));
    EXPECT_FALSE(testkit::seesText(h, "scrolled"));
    EXPECT_TRUE(h.showsText("scrolled away")) << "drawn, but not to be seen";
}

}  // namespace
