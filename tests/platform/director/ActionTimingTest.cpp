/*
 * Checks on which frame actions finish and which values they apply on the way, at a steady 1/59
 * second per step. The Actions fixture runs a scene with a bare node; tests start actions on the
 * node, step the harness and read the node back. Two tables cover durations and easing curves, and
 * the other tests cover sequences, repeats, reversal, tags and pausing. A thread through many of
 * them is that time left over when one action ends goes to the next, so long chains do not drift
 * by whole frames.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/director/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/EaseBackOut.h"
#include "engine/director/actions/EaseExponentialOut.h"
#include "engine/director/actions/EaseIn.h"
#include "engine/director/actions/EaseSineInOut.h"
#include "engine/director/actions/FadeTo.h"
#include "engine/director/actions/MoveBy.h"
#include "engine/director/actions/MoveTo.h"
#include "engine/director/actions/Repeat.h"
#include "engine/director/actions/RepeatForever.h"
#include "engine/director/actions/RotateBy.h"
#include "engine/director/actions/ScaleTo.h"
#include "engine/director/actions/Sequence.h"
#include "engine/director/actions/Spawn.h"
#include "engine/director/actions/TintTo.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

class Actions : public ::testing::Test {
protected:
    void SetUp() override {
        h.run(Scene::create());
        node = Node::create();
        h.scene()->addChild(node);
    }
    // Frames until the node has no running action, or -1 after `limit`.
    int framesUntilDone(int limit = 1000) {
        // Counts from 1 and steps before it looks, so an action that ends in the first step
        // reports 1. The limit turns an action that does not end into a failed comparison instead
        // of a hang.
        for (int frame = 1; frame <= limit; ++frame) {
            h.step();
            if (node->getNumberOfRunningActions() == 0) return frame;
        }
        return -1;
    }

    testkit::Harness h;
    Node* node = nullptr;
};

// doneFrame is the duration times 59, rounded up, and at least 1.
struct TimingCase {
    const char* name;
    std::function<Action*()> make;
    int doneFrame;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class ActionTiming : public Actions, public ::testing::WithParamInterface<TimingCase> {};

}  // namespace

TEST_P(ActionTiming, IsDoneOnTheFrameItsDurationSays) {
    node->runAction(GetParam().make());
    EXPECT_EQ(framesUntilDone(), GetParam().doneFrame);
}

INSTANTIATE_TEST_SUITE_P(
    At59Fps, ActionTiming,
    ::testing::Values(
        TimingCase{"move_one_second", [] { return MoveTo::create(1.f, Vec2(100, 0)); }, 59},
        TimingCase{"move_by_half_second", [] { return MoveBy::create(0.5f, Vec2(10, 0)); }, 30},
        TimingCase{"three_seconds", [] { return ScaleTo::create(3.f, 2.f); }, 177},
        TimingCase{"ten_frames_exactly", [] { return FadeTo::create(10.f / 59.f, 0); }, 10},
        TimingCase{"delays_in_sequence",
                   [] { return Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.5f)); }, 59},
        TimingCase{"twenty_tenths", [] { return Repeat::create(DelayTime::create(0.1f), 20); }, 118},
        TimingCase{"spawn_takes_the_longest",
                   [] { return Spawn::create(MoveTo::create(1.f, Vec2()), FadeTo::create(0.5f, 0)); }, 59},
        TimingCase{"eased", [] { return EaseBackOut::create(MoveBy::create(1.f, Vec2(50, 0))); }, 59},
        TimingCase{"instant_runs_in_the_first_frame", [] { return CallFunc::create([] {}); }, 1},
        TimingCase{"zero_duration", [] { return RotateBy::create(0.f, 90.f); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, ACallAtTheEndOfASequenceFiresOnTheLastFrame) {
    std::vector<int> firedOn;
    // The harness may have stepped frames before this point, so frames are counted from here.
    const int start = h.frames();
    // The call fires inside a step that frames() does not yet include, hence the + 1.
    auto note = [&] { firedOn.push_back(h.frames() + 1 - start); };
    node->runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create(note), DelayTime::create(0.5f),
                                     CallFunc::create(note)));
    h.step(58);
    EXPECT_TRUE(firedOn.empty());
    h.step(31);
    // One second is frame 59, and 1.5 seconds are 88.5 frames, so the second call comes on 89.
    EXPECT_EQ(firedOn, (std::vector<int>{59, 89}));
}

TEST_F(Actions, IntervalActionsApplyTheShareOfTimePassed) {
    node->setPosition(10, 20);
    node->runAction(MoveTo::create(1.f, Vec2(110, 20)));
    // Runs alongside the move, so the two must advance together on one node without disturbing
    // each other.
    node->runAction(TintTo::create(1.f, 0, 0, 0));
    h.step(30);
    EXPECT_NEAR(node->getPositionX(), 10 + 100 * 30.0 / 59.0, 1e-3);
    // After 30 frames red should be near 125.3. The wide tolerance is there because a colour
    // channel holds whole numbers.
    EXPECT_NEAR(node->getColor().r, 255 * (1 - 30.0 / 59.0), 1.0);
    h.step(29);
    EXPECT_EQ(node->getPosition(), Vec2(110, 20));
    EXPECT_EQ(node->getColor(), Color3B(0, 0, 0));
}

TEST_F(Actions, EachActionOfASequenceStartsFromWhereTheLastLeftOff) {
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveTo::create(0.5f, Vec2(100, 100)),
                                     MoveBy::create(0.5f, Vec2(-100, 0))));
    h.step(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // Frame 30 lies half a frame past the first move, so the second has brought y to about 1.7.
    // Had it taken its start when the whole sequence began, it would head out from x = 0 and the
    // check on x would fail.
    EXPECT_NEAR(node->getPositionY(), 100 * (30.0 / 59.0 - 0.5) / 0.5, 1e-3);
    h.step(59);
    EXPECT_EQ(node->getPosition(), Vec2(0, 100));
}

// Ten rounds of 59 frames each must fire on 59, 118 and so on up to 590. A rounding error that
// grew from round to round would sooner or later push a call onto the next frame.
TEST_F(Actions, RepeatForeverKeepsAnExactPeriod) {
    std::vector<int> fired;
    const int start = h.frames();
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.5f),
                         CallFunc::create([&] { fired.push_back(h.frames() + 1 - start); }))));
    h.step(59 * 10);
    ASSERT_EQ(fired.size(), 10u);
    for (std::size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i], static_cast<int>(59 * (i + 1)));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, RepeatRunsItsActionAgainFromTheNewState) {
    node->runAction(Repeat::create(MoveBy::create(0.25f, Vec2(10, 0)), 4));
    h.step(59);
    // Four moves of 10 add up to 40, so each round starts from where the node stands. Going back
    // to the first start would leave it at 10.
    EXPECT_NEAR(node->getPositionX(), 40, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

namespace {
// The curve is the expected formula, written out apart from the engine's own: it takes the share
// of time passed, 0 to 1, and gives the share of the distance.
struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    std::function<double(double)> curve;
};
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }
class EasedMove : public Actions, public ::testing::WithParamInterface<EaseCase> {};
}  // namespace

// At 20 of 59 frames the share of time is 0.339, so the "in" curve expects 100 * 0.339 * 0.339,
// about 11.5. The end is compared exactly even though the exponential formula gives just 1 -
// 1/1024 at t = 1, about 99.9, so the last frame cannot rely on the formula alone.
TEST_P(EasedMove, FollowsItsCurveAndEndsExactly) {
    node->runAction(GetParam().wrap(MoveBy::create(1.f, Vec2(100, 0))));
    h.step(20);
    EXPECT_NEAR(node->getPositionX(), 100 * GetParam().curve(20.0 / 59.0), 1e-2);
    h.step(39);
    EXPECT_EQ(node->getPositionX(), 100.f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EasedMove,
    ::testing::Values(
        EaseCase{"in", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, [](double t) { return t * t; }},
        EaseCase{"sine_in_out", [](ActionInterval* a) { return EaseSineInOut::create(a); },
                 [](double t) { return -0.5 * (std::cos(M_PI * t) - 1); }},
        EaseCase{"exponential_out", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
                 [](double t) { return 1 - std::pow(2.0, -10 * t); }},
        EaseCase{"back_out",
                 [](ActionInterval* a) { return EaseBackOut::create(a); },
                 [](double t) {
                     // s sets how far the curve runs past 1; with s = 0 it would not overshoot.
                     // Shifting t to run from -1 to 0 makes the result exactly 1 at the end.
                     const double s = 1.70158;
                     t -= 1;
                     return t * t * ((s + 1) * t + s) + 1;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, BackOutOvershootsBeforeItSettles) {
    node->runAction(EaseBackOut::create(MoveBy::create(1.f, Vec2(100, 0))));
    float highest = 0;
    for (int i = 0; i < 59; ++i) {
        h.step();
        highest = std::max(highest, node->getPositionX());
    }
    // The curve peaks at about 1.10, near x = 110, so 105 leaves room for a peak that falls
    // between two frames.
    EXPECT_GT(highest, 105.f);
    EXPECT_EQ(node->getPositionX(), 100.f);
}

TEST_F(Actions, ReverseUndoesWhatTheActionDid) {
    node->setPosition(5, 5);
    // Each direction takes 0.75 seconds. After 30 frames the move out is complete and the turn has
    // just begun, and the round trip of 88.5 frames fits into the 90 stepped below.
    auto* there = Sequence::create(MoveBy::create(0.5f, Vec2(100, 50)), RotateBy::create(0.25f, 90.f));
    node->runAction(Sequence::create(there, there->reverse()));
    h.step(30);
    EXPECT_NEAR(node->getPositionX(), 105, 1e-3);
    h.step(60);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
    EXPECT_NEAR(node->getRotation(), 0, 1e-3);
}

// A move to a place does not say where it came from, so reverse() gives nullptr, and one such part
// is enough to make a whole sequence irreversible. Callers have to check the result before they
// run it.
TEST_F(Actions, ActionsToAPlaceHaveNoReverse) {
    EXPECT_EQ(MoveTo::create(1.f, Vec2())->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1.f, Vec2()), MoveTo::create(1.f, Vec2()))->reverse(), nullptr);
    EXPECT_TRUE(h.logContains("MoveTo has no reverse"));
}

TEST_F(Actions, TagsFindAndStopActions) {
    Action* move = MoveBy::create(1.f, Vec2(100, 0));
    move->setTag(7);
    node->runAction(move);
    node->runAction(RotateBy::create(1.f, 90.f));
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    h.step(10);
    node->stopActionByTag(7);
    float x = node->getPositionX();
    h.step(10);
    // Stopping leaves the node where it was; it neither jumps to the target nor returns to the
    // start. The untagged rotation goes on, so one action remains.
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

// The move covers 59 units in 59 frames, one per frame. x is still 0 after the step that started
// it and 1 after the next, so an action added during a step gets no share of that step.
TEST_F(Actions, AnActionRunDuringTheStepStartsInTheNextFrame) {
    node->runAction(CallFunc::create([this] { node->runAction(MoveBy::create(1.f, Vec2(59, 0))); }));
    h.step();
    EXPECT_EQ(node->getPositionX(), 0.f);
    h.step();
    EXPECT_NEAR(node->getPositionX(), 1.f, 1e-4);
}

TEST_F(Actions, ActionsWaitUntilTheirNodeRuns) {
    // No parent holds this node during the first ten frames, so the test keeps it alive itself.
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    h.step(10);
    EXPECT_EQ(loose->getPositionX(), 0.f);
    h.scene()->addChild(loose.get());
    h.step(59);
    // The move needs its full 59 frames after the node joins the scene, so the ten frames spent
    // waiting are not caught up.
    EXPECT_EQ(loose->getPositionX(), 100.f);
}

TEST_F(Actions, DirectorPauseHoldsEveryActionAndResumeContinues) {
    node->runAction(MoveBy::create(1.f, Vec2(59, 0)));
    h.step(10);
    h.director().pause();
    // Steps go on while the director is paused, but none of them reach the action: 10 frames
    // before and 49 after make up the full 59.
    h.step(100);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    h.director().resume();
    h.step(49);
    EXPECT_EQ(node->getPositionX(), 59.f);
}
