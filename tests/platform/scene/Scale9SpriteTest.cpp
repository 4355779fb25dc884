/*
 * Checks how a nine-slice panel cuts its picture by the cap insets and lays the slices out for a
 * preferred size. Most tests read the slices directly, each pairing a local rect counted from the
 * bottom with a texture rect counted from the top. One test goes on through a scene and a harness
 * step to see the same slices as drawn commands.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "testing/Harness.h"
#include "testing/ResourceFolder.h"

using namespace engine;

namespace {

class Scale9 : public ::testing::Test {
protected:
    // The body runs after both members are built, so the folder is ready to take the 90 x 60
    // picture that the tests load by name.
    Scale9() { res.writePicture("panel.png", 90, 60); }
    testkit::Harness h;
    testkit::ResourceFolder res;
};

std::vector<Rect> locals(const Scale9Sprite* s) {
    std::vector<Rect> out;
    for (const auto& slice : s->getSlices()) out.push_back(slice.local);
    return out;
}

TEST_F(Scale9, CornersKeepTheirSizeEdgesAndCentreStretch) {
    // The empty first rect stands for the whole picture. The insets give the stretching centre,
    // which leaves borders of 30 at the sides and 20 above and below.
    Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect(), Rect(30, 20, 30, 20));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getOriginalSize(), Size(90, 60));
    EXPECT_EQ(panel->getPreferredSize(), Size(90, 60));
    panel->setPreferredSize(Size(300, 100));
    auto slices = panel->getSlices();
    ASSERT_EQ(slices.size(), 9u);
    // Bottom row first: the bottom left corner, then the bottom edge, ...
    EXPECT_EQ(slices[0].local, Rect(0, 0, 30, 20));
    // The bottom row starts at 60 - 20 = 40 in the picture but at 0 in the panel.
    EXPECT_EQ(slices[0].texture, Rect(0, 40, 30, 20)) << "picture rows count from the top";
    EXPECT_EQ(slices[1].local, Rect(30, 0, 240, 20));
    EXPECT_EQ(slices[4].local, Rect(30, 20, 240, 60));
    EXPECT_EQ(slices[4].texture, Rect(30, 20, 30, 20));
    EXPECT_EQ(slices[6].local, Rect(0, 80, 30, 20));
    EXPECT_EQ(slices[6].texture, Rect(0, 0, 30, 20));
    EXPECT_EQ(slices[8].local, Rect(270, 80, 30, 20));
}

TEST_F(Scale9, WithoutInsetsTheMiddleThirdStretches) {
    Scale9Sprite* panel = Scale9Sprite::create("panel.png");
    EXPECT_EQ(panel->getCapInsets(), Rect(30, 20, 30, 20));
    EXPECT_EQ(panel->getInsetLeft(), 30);
    EXPECT_EQ(panel->getInsetBottom(), 20);
}

// The two side borders need 60 but get 40, so each shrinks to 30 * 40 / 60 = 20 and the centre
// column has no width left. That leaves two columns of three rows. The height of 100 has room for
// both 20s, so the rows keep their borders.
TEST_F(Scale9, ASizeBelowTheEdgesShrinksThemAndDropsTheCentre) {
    Scale9Sprite* panel = Scale9Sprite::create(Rect(30, 20, 30, 20), "panel.png");
    panel->setPreferredSize(Size(40, 100));
    EXPECT_EQ(locals(panel), (std::vector<Rect>{{0, 0, 20, 20}, {20, 0, 20, 20}, {0, 20, 20, 60}, {20, 20, 20, 60},
                                                 {0, 80, 20, 20}, {20, 80, 20, 20}}));
    panel->setScale9Enabled(false);
    EXPECT_EQ(locals(panel), (std::vector<Rect>{{0, 0, 40, 100}}));
}

TEST_F(Scale9, SpriteFramesSliceTheirPartOfTheSheet) {
    SpriteFrame* frame = SpriteFrame::createWithTexture(Texture2D::create("sheet.png", Size(512, 512)),
                                                        Rect(100, 200, 60, 30));
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(10, 10, 40, 10));
    panel->setPreferredSize(Size(120, 30));
    auto slices = panel->getSlices();
    ASSERT_EQ(slices.size(), 9u);
    // Insets count from the frame's own corner, not the sheet's: the bottom row starts at 200 + 30
    // - 10 = 220, and the right column at 100 + 60 - 10 = 150.
    EXPECT_EQ(slices[0].texture, Rect(100, 220, 10, 10));
    EXPECT_EQ(slices[8].texture, Rect(150, 200, 10, 10));
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("not-loaded.png"), nullptr);
    EXPECT_TRUE(h.logContains("not-loaded.png"));
}

TEST_F(Scale9, DrawsItsSlicesWhereItStands) {
    h.run(Scene::create());
    Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect(), Rect(30, 20, 30, 20));
    panel->setPreferredSize(Size(300, 100));
    panel->setPosition(640, 360);
    panel->setOpacity(128);
    h.scene()->addChild(panel);
    h.step();
    auto drawn = h.drawnWithTexture("panel.png");
    ASSERT_EQ(drawn.size(), 9u);
    // The panel is centred on its position, so its lower left corner is (640 - 150, 360 - 50) =
    // (490, 310). The last slice adds its local (270, 80) to that.
    EXPECT_EQ(drawn[0]->rect, Rect(490, 310, 30, 20));
    EXPECT_EQ(drawn[8]->rect, Rect(760, 390, 30, 20));
    EXPECT_EQ(drawn[4]->opacity, 128);
    EXPECT_EQ(drawn[4]->typeName, std::string("Scale9Sprite"));
}

TEST_F(Scale9, AMissingPictureStillGivesAPanel) {
    Scale9Sprite* panel = Scale9Sprite::create("nowhere.png");
    ASSERT_NE(panel, nullptr);
    // The placeholder's 64 x 64 is sliced like a real picture, and 200 x 50 is big enough for no
    // slice to drop out.
    EXPECT_EQ(panel->getOriginalSize(), Size(64, 64));
    panel->setPreferredSize(Size(200, 50));
    EXPECT_EQ(panel->getSlices().size(), 9u);
}

}  // namespace
