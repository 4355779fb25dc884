/*
 * Checks how a progress timer turns a percentage into the visible part of a sprite. The percentage
 * is set directly or by actions, is held within 0 to 100, and comes back as a bar rectangle, a
 * sweep angle or drawn commands. The first two tests read the timer without a scene; the last two
 * run one and step the harness before they look at the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/director/actions/ProgressFromTo.h"
#include "engine/director/actions/ProgressTo.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

// A picture of 200 x 20 makes one percent worth 2 units across or 0.2 units up.
Sprite* bar200x20() { return Sprite::createWithTexture(Texture2D::create("hp.png", Size(200, 20))); }

TEST(ProgressTimer, PercentageIsClampedToZeroToHundred) {
    testkit::Harness h;
    ProgressTimer* timer = ProgressTimer::create(bar200x20());
    // NaN compares false with both limits, so plain comparisons would let it through; it has to
    // end as 0, while infinity ends as 100.
    const std::vector<std::pair<float, float>> cases = {
        {-5, 0}, {0, 0}, {37.5f, 37.5f}, {100, 100}, {150, 100}, {NAN, 0}, {INFINITY, 100}};
    for (const auto& [given, kept] : cases) {
        timer->setPercentage(given);
        EXPECT_EQ(timer->getPercentage(), kept) << given;
    }
}

struct BarCase {
    const char* name;
    Vec2 midpoint;
    Vec2 rate;
    float percentage;
    Rect shown;
};

class ProgressBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(ProgressBar, ShowsThePartGivenByMidpointAndChangeRate) {
    testkit::Harness h;
    const BarCase& c = GetParam();
    ProgressTimer* timer = ProgressTimer::create(bar200x20());
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setPercentage(c.percentage);
    EXPECT_EQ(timer->getBarRect(), c.shown);
}

// The rate says how far an axis follows the percentage (0 keeps it full), the midpoint where the
// spare room goes. At 25 % from the right the width is 50 and x is (200 - 50) * 1 = 150. At 0 %
// the rect is wholly empty, although the rate leaves the height alone. The names become part of
// the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressBar,
    ::testing::Values(BarCase{"fromTheLeft", {0, 0.5f}, {1, 0}, 50, {0, 0, 100, 20}},
                      BarCase{"fromTheRight", {1, 0.5f}, {1, 0}, 25, {150, 0, 50, 20}},
                      BarCase{"fromTheCentreUp", {0.5f, 0.5f}, {0, 1}, 50, {0, 5, 200, 10}},
                      BarCase{"bothAxes", {0, 0}, {1, 1}, 50, {0, 0, 100, 10}},
                      BarCase{"full", {0, 0}, {1, 0}, 100, {0, 0, 200, 20}},
                      BarCase{"emptyShowsNothing", {0, 0}, {1, 0}, 0, {}},
                      BarCase{"outOfRangeSettingsAreClamped", {-3, 0.5f}, {7, 0}, 50, {0, 0, 100, 20}}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

TEST(ProgressTimer, ProgressActionsDriveThePercentage) {
    testkit::Harness h;
    h.run(Scene::create());
    ProgressTimer* timer = ProgressTimer::create(bar200x20());
    h.scene()->addChild(timer);
    timer->runAction(ProgressTo::create(1.f, 80.f));
    h.stepSeconds(0.5f);
    // Halfway to 80 is 40; the tolerance of 1.5 allows for steps that do not land exactly on half
    // a second.
    EXPECT_NEAR(timer->getPercentage(), 40.f, 1.5f);
    h.stepSeconds(0.6f);
    EXPECT_EQ(timer->getPercentage(), 80.f);
    // The start value of 100 replaces the 80 reached before. Stepping past the duration must land
    // exactly on the target.
    timer->runAction(ProgressFromTo::create(0.5f, 100.f, 0.f));
    h.stepSeconds(0.6f);
    EXPECT_EQ(timer->getPercentage(), 0.f);
}

TEST(ProgressTimer, DrawsTheShownPartOfItsPicture) {
    testkit::Harness h;
    h.run(Scene::create());
    ProgressTimer* bar = ProgressTimer::create(bar200x20());
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(100, 100);
    bar->setPercentage(25);
    h.scene()->addChild(bar);
    ProgressTimer* radial = ProgressTimer::create(Sprite::createWithTexture(Texture2D::create("cool.png", Size(64, 64))));
    h.scene()->addChild(radial);
    h.step();
    auto drawn = h.drawnBy(bar);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->rect, Rect(100, 100, 50, 20));
    EXPECT_EQ(drawn[0]->textureRect, Rect(0, 0, 50, 20));
    EXPECT_EQ(drawn[0]->texturePath(), "hp.png");
    EXPECT_TRUE(h.drawnBy(radial).empty()) << "0 % shows nothing";
    radial->setPercentage(30);
    // 30 % of 360 degrees; the angle follows the setter without a step in between.
    EXPECT_FLOAT_EQ(radial->getSweepDegrees(), 108.f);
    h.step();
    ASSERT_EQ(h.drawnBy(radial).size(), 1u);
    // A partly swept radial timer still covers the whole picture's size, unlike a bar, whose rect
    // shrinks.
    EXPECT_EQ(h.drawnBy(radial)[0]->rect.size, Size(64, 64));
}

}  // namespace
