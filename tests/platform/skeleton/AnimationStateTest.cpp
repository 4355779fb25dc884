/*
 * Checks the timing, order and contents of what an animation state tells its listeners, and the
 * pose it leaves on a skeleton. Most tests use a player that steps the state by 1/59 s, applies it
 * to a pose and logs each start, event, complete and end with plain text, so that whole sequences
 * can be compared. Other tests drive the state directly with large steps, where events must still
 * come out. Tracks, queued entries, mixes and time scales are each checked against times worked
 * out from the fixture's keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SkeletonFixtures.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"

using skeleton::AnimationState;
using skeleton::Event;
using skeleton::TrackEntry;

namespace {

// One step of the simulated clock. The frame helper below multiplies by the same 59, so the two
// must change together.
constexpr float kFrame = 1.f / 59.f;

// Plays one skeleton's state frame by frame and writes down what it was told, with the frame.
struct Player {
    // Declared ahead of the state and the pose because both are built from it, and members are
    // built in the order of declaration.
    std::shared_ptr<const skeleton::SkeletonData> data;
    AnimationState state;
    skeleton::Skeleton pose;
    int frame = 0;
    std::vector<std::string> log;
    std::vector<int> eventFrames;

    // The listeners hold this object's address, so a player must stay where it was built and not
    // be copied or moved.
    explicit Player(const char* fixture) : data(loadFixture(fixture).data), state(data), pose(data) {
        state.setStartListener([this](const TrackEntry& e) { note("start " + e.getAnimation().getName()); });
        state.setEndListener([this](const TrackEntry& e) { note("end " + e.getAnimation().getName()); });
        state.setCompleteListener([this](const TrackEntry& e) { note("complete " + e.getAnimation().getName()); });
        state.setEventListener([this](int track, const Event& ev) {
            note("event " + std::to_string(track) + " " + ev.getName());
            eventFrames.push_back(frame);
        });
    }
    void note(const std::string& s) { log.push_back(s); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted up before the update, so an event fired in the first step is noted as frame
            // 1, which matches the rounding up in the frame helper.
            ++frame;
            state.update(kFrame);
            state.apply(pose);
        }
    }
    // Only whole lines match: "event 0 walk" does not count the same event on track 2.
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log) n += l == line;
        return n;
    }
};

// The frame during which a key at time t is passed, for frames of 1/59 s. Tests keep keys away
// from frame boundaries, where rounding decides.
int frameOf(double t) { return static_cast<int>(std::ceil(t * 59.0 - 1e-6)); }

TEST(AnimationState, EventsFireOnTheFrameTheirTimeIsPassed) {
    Player p("fighter");
    ASSERT_NE(p.state.setAnimation(0, "walk", true), nullptr);
    p.frames(100);  // about 1.7 s: walk keys at 0.25 and 0.65 of every 0.8 s loop
    std::vector<int> expected;
    // The four times give frames 15, 39, 62 and 86; for instance 0.25 * 59 = 14.75, rounded up.
    // The next key, at 1.85 s, lies beyond the 100 frames.
    for (double t : {0.25, 0.65, 1.05, 1.45}) expected.push_back(frameOf(t));
    EXPECT_EQ(p.eventFrames, expected);
    EXPECT_EQ(p.count("event 0 walk"), 4);
}

TEST(AnimationState, CompleteFiresAtTheEndOfEveryLoop) {
    Player p("fighter");
    p.state.setAnimation(0, "walk", true);
    // 241 frames are about 4.08 s, or 5.1 loops, so five are complete. A looping entry completes
    // over and over but does not end while it stays current.
    p.frames(59 * 4 + 5);  // just over 4 s of a 0.8 s loop
    EXPECT_EQ(p.count("complete walk"), 5);
    EXPECT_EQ(p.state.getCurrent(0)->getCompletedLoops(), 5);
    EXPECT_EQ(p.count("end walk"), 0);
}

struct TimeScaleCase {
    float stateScale;
    float entryScale;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of the struct. It makes
// a failing case readable instead of a dump of bytes.
void PrintTo(const TimeScaleCase& c, std::ostream* os) { *os << c.stateScale << " x " << c.entryScale; }

class AnimationTimeScale : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(AnimationTimeScale, ChangesWhenEventsFire) {
    Player p("fighter");
    p.state.setTimeScale(GetParam().stateScale);
    p.state.setAnimation(0, "attackset1", true)->setTimeScale(GetParam().entryScale);
    p.frames(300);
    // attackset1 fires "attack" at 0.5 s of its own 1 s loop.
    double scale = GetParam().stateScale * GetParam().entryScale;
    ASSERT_GE(p.eventFrames.size(), 2u);
    EXPECT_EQ(p.eventFrames[0], frameOf(0.5 / scale));
    EXPECT_EQ(p.eventFrames[1], frameOf(1.5 / scale));
}

INSTANTIATE_TEST_SUITE_P(Skeleton, AnimationTimeScale,
                         ::testing::Values(TimeScaleCase{1.f, 1.f}, TimeScaleCase{2.f, 1.f}, TimeScaleCase{1.f, 0.8f},
                                           TimeScaleCase{1.25f, 1.f}, TimeScaleCase{2.f, 0.7f}));

TEST(AnimationState, ATimeScaleOfZeroHoldsEverything) {
    Player p("fighter");
    p.state.setTimeScale(0.f);
    p.state.setAnimation(0, "walk", true);
    // Over 3 s of frames would pass several keys and loops at normal speed.
    p.frames(200);
    EXPECT_TRUE(p.eventFrames.empty());
    EXPECT_EQ(p.count("complete walk"), 0);
}

// The finished entry stays current, with its time held at the animation's 0.9 s, although 200
// frames cover about 3.4 s. It gives way only when something is queued, and then complete comes
// before end and end before the next start.
TEST(AnimationState, ANonLoopingAnimationEndsOnceAndHoldsItsLastPose) {
    Player p("fighter");
    p.state.setAnimation(0, "attackset3", false);
    p.frames(200);
    EXPECT_EQ(p.count("event 0 attack"), 1);
    EXPECT_EQ(p.count("complete attackset3"), 1);
    const TrackEntry* e = p.state.getCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isComplete());
    EXPECT_FLOAT_EQ(e->getAnimationTime(), 0.9f);
    // What comes next starts when it ends.
    Player q("fighter");
    q.state.setAnimation(0, "attackset3", false);
    q.state.addAnimation(0, "idle", true);
    // 0.9 s is reached on frame 54; one more frame leaves room for the change to the queued entry.
    q.frames(frameOf(0.9) + 1);
    EXPECT_EQ(q.log, (std::vector<std::string>{"start attackset3", "event 0 attack", "complete attackset3", "end attackset3",
                                               "start idle"}));
    EXPECT_EQ(q.state.getCurrent(0)->getAnimation().getName(), "idle");
}

struct EventValueCase {
    const char* animation;
    int intValue;
    float floatValue;
    const char* stringValue;
};

void PrintTo(const EventValueCase& c, std::ostream* os) { *os << c.animation; }

class EventValues : public ::testing::TestWithParam<EventValueCase> {};

TEST_P(EventValues, AreTheKeysOrElseTheEventsDefaults) {
    auto data = loadFixture("fighter").data;
    AnimationState state(data);
    // The values are copied out inside the listener, with text as strings, so the later comparison
    // is by content and not by pointer.
    std::vector<std::tuple<std::string, int, float, std::string>> seen;
    state.setEventListener([&](int, const Event& e) {
        seen.emplace_back(e.getName(), e.getIntValue(), e.getFloatValue(), e.getStringValue());
    });
    state.setAnimation(0, GetParam().animation, false);
    // Events come from the update alone; no pose is applied. The 2 s step runs past the end, and
    // since nothing loops the key still fires just once.
    state.update(2.f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_tuple(std::string("attack"), GetParam().intValue, GetParam().floatValue,
                                       std::string(GetParam().stringValue)));
}

// The second case overrides the whole number and the text but leaves the fraction at the default
// 1.5, so each value falls back by itself.
INSTANTIATE_TEST_SUITE_P(Skeleton, EventValues,
                         ::testing::Values(EventValueCase{"attackset1", 1, 1.5f, "hit"},  // all defaults
                                           EventValueCase{"attackset2", 2, 1.5f, "set2"},
                                           EventValueCase{"attackset3", 3, 2.5f, "set3"}));

TEST(AnimationState, EventsAtTheStartAndEndOfALoopFireOncePerLoop) {
    Player p("dragon");
    p.state.setAnimation(0, "breath_start", true);  // "breathstart" sits on the last instant of the loop
    p.frames(59 * 6 + 3);                          // three loops of 2 s
    // A key on the last instant belongs to the loop that is ending. It must not be lost at the
    // wrap or fire again at the start of the next loop.
    EXPECT_EQ(p.count("event 0 breathstart"), 3);
    EXPECT_EQ(p.count("complete breath_start"), 3);
    Player m("monster");
    m.state.setAnimation(0, "dead", false);
    m.state.update(0.f);  // a key at 0.05 s does not fire before time runs
    EXPECT_TRUE(m.eventFrames.empty());
    m.frames(80);
    // Events precede the complete, and there is no end line, because nothing replaced the finished
    // entry.
    EXPECT_EQ(m.log, (std::vector<std::string>{"start dead", "event 0 diy", "event 0 diymon", "event 0 dead", "complete dead"}));
}

TEST(AnimationState, AHugeStepNeitherHangsNorSkipsTheCount) {
    Player p("fighter");
    p.state.setAnimation(0, "walk", true);
    // 16.1 / 0.8 is 20.125, so 20 loops finish with two keys each. The next key, at 16.25 s, is
    // not yet due.
    p.state.update(16.1f);  // 20 loops
    EXPECT_EQ(p.count("complete walk"), 20);
    EXPECT_EQ(p.count("event 0 walk"), 40);
    p.state.update(1e9f);  // capped: a bounded number of loops is told
    EXPECT_LT(p.log.size(), 5000u);
    // A NaN added to the track time would stick, and the comparison below would then fail. That
    // time stays huge even though the loops told for the step before were capped.
    p.state.update(std::nanf(""));
    p.state.update(-3.f);
    EXPECT_GT(p.state.getCurrent(0)->getTrackTime(), 1e8f);
}

TEST(AnimationState, AMixLetsTheOldAnimationFadeOutSilently) {
    Player p("fighter");
    ASSERT_TRUE(p.state.setMix("walk", "idle", 0.5f));
    EXPECT_FALSE(p.state.setMix("walk", "nope", 0.5f));
    p.state.setAnimation(0, "walk", true);
    p.frames(5);
    p.log.clear();
    p.state.setAnimation(0, "idle", true);
    // With a mix set, the old entry is not ended here: it lives on behind the new one, and its end
    // is told only when the fade is over.
    EXPECT_EQ(p.log, (std::vector<std::string>{"start idle"}));
    // 29 frames are 0.492 s, just short of the 0.5 s mix; the two frames further down carry it
    // past the end.
    p.frames(frameOf(0.5) - 1);
    EXPECT_EQ(p.count("end walk"), 0);
    EXPECT_EQ(p.count("event 0 walk"), 0);  // walk's key at 0.2 s passed while it faded out
    ASSERT_NE(p.state.getCurrent(0)->getMixingFrom(), nullptr);
    p.frames(2);
    EXPECT_EQ(p.count("end walk"), 1);
    EXPECT_EQ(p.state.getCurrent(0)->getMixingFrom(), nullptr);
    // Without a mix for the pair the old one ends at once.
    p.log.clear();
    p.state.setAnimation(0, "dead", false);
    EXPECT_EQ(p.log, (std::vector<std::string>{"end idle", "start dead"}));
}

TEST(AnimationState, APoseBlendsDuringTheMix) {
    auto data = loadFixture("fighter").data;
    AnimationState state(data);
    skeleton::Skeleton pose(data);
    // Reads the bone anew at each call, so it shows whatever the last apply wrote.
    auto hip = [&] { return pose.getBones()[static_cast<std::size_t>(data->findBone("hip"))].rotation; };
    state.setMix("dead", "revival", 1.f);
    state.setAnimation(0, "dead", false);
    state.update(1.f);  // the hip has fallen to 90
    state.apply(pose);
    EXPECT_NEAR(hip(), 90.f, 0.01f);
    state.setAnimation(0, "revival", false);
    state.update(0.6f);  // revival stands at 45 and weighs 0.6 against dead's 90
    state.apply(pose);
    // 0.4 * 90 + 0.6 * 45 = 63. After another 0.6 s the mix is over and revival alone counts.
    EXPECT_NEAR(hip(), 63.f, 0.05f);
    state.update(0.6f);
    state.apply(pose);
    EXPECT_NEAR(hip(), 0.f, 0.01f);
    // A bone no animation keys is back in its setup pose.
    EXPECT_NEAR(pose.getBones()[static_cast<std::size_t>(data->findBone("R_arm"))].rotation, 0.f, 0.01f);
}

TEST(AnimationState, QueuedEntriesStartAfterTheirDelay) {
    Player p("fighter");
    p.state.setAnimation(0, "walk", true);
    p.state.addAnimation(0, "idle", true, 0.3f);  // a positive delay counts from walk's start
    // 17 frames end just before 0.3 s, and frame 18 passes it.
    p.frames(frameOf(0.3) - 1);
    EXPECT_EQ(p.state.getCurrent(0)->getAnimation().getName(), "walk");
    p.frames(1);
    EXPECT_EQ(p.state.getCurrent(0)->getAnimation().getName(), "idle");
    // A loop queued behind with no delay waits for the end of the current loop.
    Player q("fighter");
    q.state.setAnimation(0, "walk", true);
    q.frames(10);
    q.state.addAnimation(0, "stun", true);
    // With the 10 frames already played this makes 47, or 0.797 s, so the 0.8 s loop is still
    // running. Two more frames cross its end.
    q.frames(frameOf(0.8) - 11);
    EXPECT_EQ(q.state.getCurrent(0)->getAnimation().getName(), "walk");
    q.frames(2);
    EXPECT_EQ(q.state.getCurrent(0)->getAnimation().getName(), "stun");
    // On an empty track a delayed entry waits before its time runs.
    Player r("fighter");
    r.state.addAnimation(0, "attackset1", false, 1.f);
    r.frames(frameOf(1.5) - 1);  // 1 s of waiting, then "attack" at 0.5 s
    EXPECT_TRUE(r.eventFrames.empty());
    r.frames(1);
    EXPECT_EQ(r.count("event 0 attack"), 1);
}

TEST(AnimationState, TracksPlayTogetherAndClearIndependently) {
    Player p("fighter");
    p.state.setAnimation(0, "walk", true);
    p.state.setAnimation(2, "attackset1", true);
    // 65 frames are 1.10 s: walk has passed 0.25, 0.65 and 1.05, while attackset1 has passed only
    // its first 0.5.
    p.frames(65);
    EXPECT_EQ(p.count("event 0 walk"), 3);
    EXPECT_EQ(p.count("event 2 attack"), 1);
    // Using track 2 leaves the unused track in between empty, and asking for it gives null.
    EXPECT_EQ(p.state.getCurrent(1), nullptr);
    p.state.clearTrack(2);
    EXPECT_EQ(p.count("end attackset1"), 1);
    EXPECT_EQ(p.state.getCurrent(2), nullptr);
    p.state.clearTracks();
    EXPECT_EQ(p.count("end walk"), 1);
}

// A failed call must have no side effects: it returns null, tells no listener and leaves the
// current entry playing. A negative track counts as unknown too.
TEST(AnimationState, UnknownNamesChangeNothing) {
    Player p("fighter");
    p.state.setAnimation(0, "walk", true);
    p.log.clear();
    EXPECT_EQ(p.state.setAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(p.state.addAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(p.state.setAnimation(-1, "idle", true), nullptr);
    EXPECT_TRUE(p.log.empty());
    EXPECT_EQ(p.state.getCurrent(0)->getAnimation().getName(), "walk");
    // An empty state answers every call without effect.
    AnimationState empty(std::make_shared<skeleton::SkeletonData>());
    EXPECT_EQ(empty.setAnimation(0, "idle", true), nullptr);
    empty.update(1.f);
    // A skeleton without data must still take an apply and answer with empty bounds.
    skeleton::Skeleton nothing(nullptr);
    empty.apply(nothing);
    EXPECT_EQ(nothing.getBounds(), engine::Rect::zero());
}

// The state calls listeners in the middle of its own work, so it must cope with the firing entry
// being removed and replaced under it. The single 3 s step spans several walk loops, yet idle is
// what remains current afterwards.
TEST(AnimationState, ListenersMayChangeTheStateWhileBeingTold) {
    auto data = loadFixture("fighter").data;
    AnimationState state(data);
    std::vector<std::string> seen;
    state.setEventListener([&](int, const Event& e) {
        seen.push_back(e.getName());
        state.clearTrack(0);  // the entry that fired goes while its event is told
        state.setAnimation(0, "idle", true);
    });
    state.setCompleteListener([&](const TrackEntry& e) { seen.push_back("complete " + e.getAnimation().getName()); });
    state.setAnimation(0, "walk", true);
    state.update(3.f);
    EXPECT_EQ(seen.front(), "walk");
    EXPECT_EQ(state.getCurrent(0)->getAnimation().getName(), "idle");
    int n = 0;
    state.setStartListener([&](const TrackEntry&) {
        // Each start sets another animation, which calls this listener again from within. The
        // counter stops the nesting at the fifth call; without it the recursion would not end.
        if (++n < 5) state.setAnimation(0, "stun", true);  // chains end by themselves
    });
    state.setAnimation(0, "walk", true);
    EXPECT_EQ(n, 5);
    state.dispose();
    state.setAnimation(0, "walk", true);
    // After dispose the start listener is no longer called, so the count stays at 5.
    EXPECT_EQ(n, 5);
}

}  // namespace
