/*
 * Checks what actions leave on a node after a known number of frames, and what they show on the
 * way. The Effects fixture runs a scene with one sprite in a test harness; a test starts an action
 * on a node and steps the harness. A frame counts as 1/59 second, so an action of d seconds ends
 * on frame d * 59, rounded up. Simple end states come from a table, while blinking, removal,
 * animation and value-driven actions have tests that look at single frames. Two small node types
 * at the end record the values that actions hand over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/director/actions/ActionTween.h"
#include "engine/director/actions/ActionTweenDelegate.h"
#include "engine/director/actions/Animate.h"
#include "engine/director/actions/Animation.h"
#include "engine/director/actions/Blink.h"
#include "engine/director/actions/CallFuncN.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/EaseBounceOut.h"
#include "engine/director/actions/EaseElasticOut.h"
#include "engine/director/actions/FadeIn.h"
#include "engine/director/actions/FadeOut.h"
#include "engine/director/actions/FlipX.h"
#include "engine/director/actions/Hide.h"
#include "engine/director/actions/JumpBy.h"
#include "engine/director/actions/MoveBy.h"
#include "engine/director/actions/Place.h"
#include "engine/director/actions/ProgressFromTo.h"
#include "engine/director/actions/ProgressTo.h"
#include "engine/director/actions/RemoveSelf.h"
#include "engine/director/actions/RotateTo.h"
#include "engine/director/actions/ScaleBy.h"
#include "engine/director/actions/Sequence.h"
#include "engine/director/actions/Show.h"
#include "engine/director/actions/Spawn.h"
#include "engine/director/actions/TintBy.h"
#include "engine/director/actions/ToggleVisibility.h"
#include "engine/scene/ProgressTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/render/Texture2D.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

class Effects : public ::testing::Test {
protected:
    // The scene has to be running and the sprite inside it before a test starts an action, because
    // actions do not advance on a node that is not running.
    void SetUp() override {
        h.run(Scene::create());
        sprite = Sprite::create("hero.png");
        h.scene()->addChild(sprite);
    }
    testkit::Harness h;
    // A plain pointer that does not keep the sprite alive. Once a test has removed the sprite from
    // the scene, it should be compared and not followed.
    Sprite* sprite = nullptr;
};

// Holds functions rather than a finished action because the table is built before any test runs,
// whereas the action has to be made inside the test, with the harness up. prepare may be empty
// when the sprite's initial state will do.
struct EndCase {
    const char* name;
    std::function<void(Sprite*)> prepare;
    std::function<Action*()> make;
    int frames;
    std::function<bool(const Sprite*)> holds;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// Effects already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class EndState : public Effects, public ::testing::WithParamInterface<EndCase> {};

}  // namespace

TEST_P(EndState, LeavesTheTargetAsItSays) {
    // Runs before the action starts, since relative actions build on the state they find.
    if (GetParam().prepare) GetParam().prepare(sprite);
    sprite->runAction(GetParam().make());
    h.step(GetParam().frames);
    EXPECT_TRUE(GetParam().holds(sprite));
}

// Some results worked out: ScaleBy multiplies, so 2 becomes 2 * 1.5 = 3 across and 2 * 0.5 = 1
// down. RotateTo goes from 350 to 10 by way of 370, so after 15 frames it stands near 360; the
// long way round would have dropped below 350. TintBy adds to (200, 10, 100) and clamps: 300
// becomes 255 and -40 becomes 0. Two fades of 0.2 seconds take 0.4 * 59 = 23.6, hence 24 frames.
INSTANTIATE_TEST_SUITE_P(
    Actions, EndState,
    ::testing::Values(
        EndCase{"scale_by", [](Sprite* s) { s->setScale(2.f); }, [] { return ScaleBy::create(0.5f, 1.5f, 0.5f); }, 30,
                [](const Sprite* s) { return s->getScaleX() == 3.f && s->getScaleY() == 1.f; }},
        EndCase{"rotate_to_the_short_way", [](Sprite* s) { s->setRotation(350.f); },
                [] { return RotateTo::create(0.5f, 10.f); }, 15,
                [](const Sprite* s) { return s->getRotation() > 350.f && s->getRotation() < 370.f; }},
        EndCase{"fade_out_then_in", nullptr,
                [] { return Sequence::create(FadeOut::create(0.2f), FadeIn::create(0.2f)); }, 24,
                [](const Sprite* s) { return s->getOpacity() == 255; }},
        EndCase{"fade_out_reversed_is_a_fade_in", [](Sprite* s) { s->setOpacity(0); },
                [] { return FadeOut::create(0.2f)->reverse(); }, 12,
                [](const Sprite* s) { return s->getOpacity() == 255; }},
        EndCase{"tint_by_stays_in_range", [](Sprite* s) { s->setColor(Color3B(200, 10, 100)); },
                [] { return TintBy::create(0.1f, 100, -50, 0); }, 6,
                [](const Sprite* s) { return s->getColor() == Color3B(255, 0, 100); }},
        EndCase{"jump_lands_at_the_distance", nullptr, [] { return JumpBy::create(0.5f, Vec2(60, 0), 40.f, 2); }, 30,
                [](const Sprite* s) { return s->getPosition() == Vec2(60, 0); }},
        EndCase{"place_show_hide_toggle", nullptr,
                [] {
                    // Four instant actions finish within a single frame, in order. Show undoes
                    // Hide, so the toggle finds the sprite visible and leaves it hidden. The
                    // closing nullptr is accepted but not needed, as the other sequences here
                    // show.
                    return Sequence::create(Place::create(Vec2(7, 8)), Hide::create(), Show::create(),
                                            ToggleVisibility::create(), nullptr);
                },
                1, [](const Sprite* s) { return s->getPosition() == Vec2(7, 8) && !s->isVisible(); }},
        EndCase{"flip", nullptr, [] { return FlipX::create(true); }, 1,
                [](const Sprite* s) { return s->isFlippedX() && !s->isFlippedY(); }},
        EndCase{"blink_restores_visibility", nullptr, [] { return Blink::create(1.f, 5); }, 59,
                [](const Sprite* s) { return s->isVisible(); }},
        EndCase{"spawn_reversed_ends_together",
                [](Sprite* s) { s->setPosition(100, 100); },
                [] {
                    // The spawn lasts as long as its longer part, 1 second, and so does its
                    // reverse, which gives 2 * 59 = 118 frames. The sprite goes from 100 to 150
                    // and back while the scale goes from 1 to 2 and back.
                    auto* both = Spawn::create(MoveBy::create(1.f, Vec2(50, 0)), ScaleBy::create(0.5f, 2.f));
                    return Sequence::create(both, both->reverse());
                },
                118, [](const Sprite* s) { return s->getPosition() == Vec2(100, 100) && s->getScale() == 1.f; }},
        EndCase{"elastic_and_bounce_land_exactly", nullptr,
                [] {
                    // Both curves swing or bounce close to the end, yet the results are compared
                    // with ==, so the last frame has to apply exactly the full share.
                    return Spawn::create(EaseElasticOut::create(MoveBy::create(1.f, Vec2(10, 0))),
                                         EaseBounceOut::create(ScaleBy::create(1.f, 3.f)));
                },
                59, [](const Sprite* s) { return s->getPositionX() == 10.f && s->getScale() == 3.f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two blinks in 1 second make slices of half a second, each hidden first and then shown. seen[i]
// is the state after frame i + 1: seen[5] is at 6/59 = 0.10 s and seen[20] at 21/59 = 0.36 s, past
// the middle of the slice at 0.25 s. The loop stops at 58 frames, one short of the end, so each
// sample is taken while the action runs.
TEST_F(Effects, BlinkTogglesVisibilityInEachSlice) {
    sprite->runAction(Blink::create(1.f, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 58; ++i) {
        h.step();
        seen.push_back(sprite->isVisible());
    }
    EXPECT_FALSE(seen[5]) << "hidden in the first half of the first slice";
    EXPECT_TRUE(seen[20]) << "shown in its second half";
    EXPECT_FALSE(seen[35]);
    EXPECT_TRUE(seen[50]);
}

TEST_F(Effects, RemoveSelfAtTheEndOfASequenceTakesTheNodeOutWithCleanup) {
    Node* child = Node::create();
    sprite->addChild(child);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    Node* seen = nullptr;
    sprite->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFuncN::create([&](Node* n) { seen = n; }),
                                       RemoveSelf::create()));
    // The move lasts 29.5 frames, so after 29 the sprite must still be in the scene. The next step
    // ends the move and also runs the call and the removal.
    h.step(29);
    EXPECT_EQ(sprite->getParent(), h.scene());
    h.step();
    // CallFuncN hands over the node that runs the action. This compares addresses and does not
    // touch the sprite, which has left the scene by now.
    EXPECT_EQ(seen, sprite);
    EXPECT_EQ(h.scene()->getChildrenCount(), 0u);
    h.step(5);
    // By now 35 frames have been stepped, so a schedule that survived the removal would have
    // counted further.
    EXPECT_EQ(ticks, 29) << "the child's tick stopped with the cleanup";
}

TEST_F(Effects, AnimateShowsEachFrameWhenItsDelaysSay) {
    RefPtr<Texture2D> sheet = Texture2D::create("walk.png", Size(128, 32));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::createWithTexture(sheet.get(), Rect(i * 32.f, 0, 32, 32)));
    // Each picture stays for ten frames, and four pictures in two rounds make 8 * 10 = 80 frames.
    Animation* animation = Animation::createWithSpriteFrames(frames, 10.f / 59.f, 2);
    // Adds the last change, on frame 80, when the sprite gets back the picture it had before the
    // action.
    animation->setRestoreOriginalFrame(true);
    auto* animate = Animate::create(animation);
    EXPECT_NEAR(animate->getDuration(), 80.f / 59.f, 1e-5);
    sprite->runAction(animate);

    std::vector<int> changes;  // frames at which the shown rectangle changed
    // Starts as the sprite's own rectangle, so the first picture of the animation counts as a
    // change.
    Rect last = sprite->getTextureRect();
    for (int f = 1; f <= 80; ++f) {
        h.step();
        if (sprite->getTextureRect() != last) {
            changes.push_back(f);
            last = sprite->getTextureRect();
        }
    }
    // Eight pictures and the restore make nine changes. The first comes with the first step; after
    // that a picture whose start falls exactly on a frame shows in that frame. The change at 40 is
    // the jump from the last picture back to the first.
    EXPECT_EQ(changes, (std::vector<int>{1, 10, 20, 30, 40, 50, 60, 70, 80}));
    EXPECT_EQ(sprite->getTexture()->getPath(), "hero.png") << "the first picture is back";
}

TEST_F(Effects, AnimateReversedRunsTheFramesBackwards) {
    RefPtr<Texture2D> sheet = Texture2D::create("walk.png", Size(96, 32));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::createWithTexture(sheet.get(), Rect(i * 32.f, 0, 32, 32)));
    sprite->runAction(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f))->reverse());
    h.step();
    EXPECT_EQ(sprite->getTextureRect().origin.x, 64.f);
    h.step(20);
    EXPECT_EQ(sprite->getTextureRect().origin.x, 0.f);
}

namespace {
// Keeps each value it is handed, so a test can check how many arrived and in what order.
class Zoomer : public Node, public ActionTweenDelegate {
public:
    std::vector<std::pair<std::string, float>> values;
    void updateTweenAction(float value, const std::string& key) override { values.emplace_back(key, value); }
};
class Bar : public Node, public ProgressTarget {
public:
    float percentage = 0.f;
    float getPercentage() const override { return percentage; }
    void setPercentage(float p) override { percentage = p; }
};
}  // namespace

TEST_F(Effects, TweensHandTheirValueAndKeyToTheDelegate) {
    auto* zoomer = createNode<Zoomer>();
    h.scene()->addChild(zoomer);
    zoomer->runAction(ActionTween::create(0.5f, "zoomScale", 1.f, 2.f));
    h.step(30);
    // One value arrives per frame, the ending one included. ASSERT guards the reads by index
    // below.
    ASSERT_EQ(zoomer->values.size(), 30u);
    EXPECT_EQ(zoomer->values.back(), (std::pair<std::string, float>{"zoomScale", 2.f}));
    // Index 14 is the 15th frame: 15/59 of a second is about 0.51 of the duration, so the value is
    // near 1.51.
    EXPECT_NEAR(zoomer->values[14].second, 1.f + 15.f / 59.f / 0.5f, 1e-4);
    // A plain sprite is no ActionTweenDelegate. The complaint is logged as the action is started,
    // with no step in between.
    sprite->runAction(ActionTween::create(0.1f, "x", 0, 1));
    EXPECT_TRUE(h.logContains("takes no tween values"));
}

TEST_F(Effects, ProgressActionsDriveAProgressTarget) {
    auto* bar = createNode<Bar>();
    h.scene()->addChild(bar);
    // ProgressTo takes its start from the target, so this must be set before the action begins.
    bar->percentage = 40.f;
    bar->runAction(Sequence::create(ProgressTo::create(0.5f, 100.f), ProgressFromTo::create(0.5f, 100.f, 0.f)));
    h.step(15);
    EXPECT_NEAR(bar->percentage, 40.f + 60.f * (15.f / 59.f) / 0.5f, 1e-3);
    h.step(15);
    // The first action ends at 29.5 frames, so at frame 30 the second has already used the
    // remaining half frame and stands near 98.3. If that time were lost, it would still be 100
    // here.
    EXPECT_NEAR(bar->percentage, 100.f - 100.f * (30.f / 59.f - 0.5f) / 0.5f, 1e-3);
    h.step(29);
    EXPECT_EQ(bar->percentage, 0.f);
}
