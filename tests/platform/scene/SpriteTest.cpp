/*
 * Checks where a sprite gets its texture, rect and size from, and what it keeps when one of them
 * is replaced. Pictures and frames come by file name, by texture object or through the global
 * resource hooks, which the fixture clears after each test. The last test follows the settings
 * through a scene and one harness step into the drawn command.
 */
#include <gtest/gtest.h>

#include "engine/render/ResourceHooks.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "testing/Harness.h"

using namespace engine;

namespace {
class Sprites : public ::testing::Test {
protected:
    // The hooks are static and outlive a test, so a loader or finder left in place would answer
    // for the tests that follow. Clearing the finder also drops the lambda that holds a reference
    // to its frame.
    void TearDown() override {
        ResourceHooks::setTextureLoader({});
        ResourceHooks::setSpriteFrameFinder({});
    }
    testkit::Harness h;
};
}  // namespace

TEST_F(Sprites, TakeTheirSizeFromThePictureAndSitOnTheirCentre) {
    // An installed loader decides alone: its null for another path means no sprite and a log line,
    // not the placeholder that the built-in loader gives.
    ResourceHooks::setTextureLoader([](const std::string& path) {
        return path == "big.png" ? Texture2D::create(path, Size(300, 120)) : nullptr;
    });
    Sprite* sprite = Sprite::create("big.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(300, 120));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 300, 120));
    EXPECT_EQ(Sprite::create("missing.png"), nullptr) << "no picture, no sprite";
    EXPECT_TRUE(h.logContains("missing.png"));
}

TEST_F(Sprites, APictureMissingFromTheBuiltInLoaderIsAPlaceholder) {
    Sprite* sprite = Sprite::create("anything.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
    // Both sprites must share one texture object, so pointers are compared here, not contents.
    EXPECT_EQ(Sprite::create("anything.png")->getTexture(), sprite->getTexture()) << "one texture per path";
}

TEST_F(Sprites, TextureRectsMayBeFractional) {
    Sprite* sprite = Sprite::create("sheet.png", Rect(10.5f, 4.25f, 20.5f, 8.75f));
    EXPECT_EQ(sprite->getTextureRect(), Rect(10.5f, 4.25f, 20.5f, 8.75f));
    EXPECT_EQ(sprite->getContentSize(), Size(20.5f, 8.75f));
    sprite->setTextureRect(Rect(0, 0, 12.5f, 3.5f));
    EXPECT_EQ(sprite->getContentSize(), Size(12.5f, 3.5f));
}

// The sprite starts with a 10 x 10 rect and leaves with the full 64 x 64 of the placeholder, so
// the old rect does not survive either. Position is set beforehand to show that only the sprite's
// own settings are reset.
TEST_F(Sprites, InitialisingAgainFromAFileResetsAnchorAndFlips) {
    Sprite* sprite = Sprite::create("first.png", Rect(0, 0, 10, 10));
    sprite->setAnchorPoint(Vec2(0, 1));
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    sprite->setPosition(40, 50);
    ASSERT_TRUE(sprite->initWithFile("second.png"));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getTexture()->getPath(), "second.png");
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
    EXPECT_EQ(sprite->getPosition(), Vec2(40, 50)) << "the rest of the node stays";
}

// A file name brings a new picture whose size is taken over whole. A texture object only swaps
// what the rect looks at, so the caller must set the rect too if it no longer fits.
TEST_F(Sprites, SetTextureByFileShowsTheWholePictureByTextureKeepsTheRect) {
    Sprite* sprite = Sprite::create("a.png", Rect(0, 0, 16, 16));
    sprite->setTexture("b.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 64, 64));
    sprite->setTextureRect(Rect(8, 8, 16, 16));
    sprite->setTexture(Texture2D::create("c.png", Size(128, 128)));
    EXPECT_EQ(sprite->getTexture()->getPath(), "c.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(8, 8, 16, 16));
}

TEST_F(Sprites, SpriteFramesComeThroughTheFinder) {
    // The reference pointer keeps the frame alive for the whole test; the lambda takes its own
    // copy and hands out the raw pointer.
    RefPtr<SpriteFrame> frame =
        SpriteFrame::createWithTexture(Texture2D::create("atlas.png", Size(256, 256)), Rect(32, 0, 32, 48), false,
                                       Vec2(1, 2), Size(40, 50));
    ResourceHooks::setSpriteFrameFinder(
        [frame](const std::string& name) { return name == "hero_1.png" ? frame.get() : nullptr; });
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero_1.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame.get()));
    // Layout uses 40 x 50, although the frame's rect in the atlas is only 32 x 48.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 50)) << "the untrimmed size";
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_TRUE(h.logContains("nope.png"));

    Sprite* plain = Sprite::create("x.png");
    plain->setSpriteFrame(frame.get());
    EXPECT_EQ(plain->getTexture()->getPath(), "atlas.png");
    EXPECT_EQ(plain->getSpriteFrame()->getRect(), Rect(32, 0, 32, 48));
}

// Colour and opacity travel separately: the command still carries 130 per channel at opacity 90,
// so the colour is not multiplied by the opacity beforehand.
TEST_F(Sprites, DrawFlippedTrimmedAndTintedAsSet) {
    h.run(Scene::create());
    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(Texture2D::create("atlas.png", Size(256, 256)),
                                                               Rect(0, 0, 20, 30), false, Vec2(2, -3), Size(40, 50));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame.get());
    sprite->setPosition(100, 100);
    sprite->setFlippedX(true);
    sprite->setColor(Color3B(130, 130, 130));
    sprite->setOpacity(90);
    h.scene()->addChild(sprite);
    h.step();
    auto drawn = h.drawnBy(sprite);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0]->flippedX);
    EXPECT_FALSE(drawn[0]->flippedY);
    EXPECT_EQ(drawn[0]->color, Color3B(130, 130, 130));
    EXPECT_EQ(drawn[0]->opacity, 90);
    // The untrimmed box starts at (80, 75), the picture's middle place at (90, 85), and the offset
    // makes it (92, 82). Flipping does not mirror the offset: x would be 88 if it did.
    EXPECT_EQ(drawn[0]->texturePath(), "atlas.png");
    // Untrimmed 40 x 50 centred on (100, 100); the 20 x 30 picture sits in its middle, moved by (2, -3).
    EXPECT_EQ(drawn[0]->rect, Rect(92, 82, 20, 30));
}
