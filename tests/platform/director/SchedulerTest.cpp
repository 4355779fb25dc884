/*
 * Drives a node's timers, per-frame updates and actions through a test harness that advances 59
 * frames per second. The fixture puts one node into a running scene. Each test then schedules
 * callbacks, steps the harness by whole frames and checks which callbacks ran, on which frame and
 * in what order. A frame runs actions first, then updates by ascending priority, then timers.
 * Later tests cover what identifies a schedule (a string key or a member function, per node), and
 * how pausing, removing, freeing or unscheduling a node affects its callbacks and whatever they
 * hold.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "engine/director/Director.h"
#include "engine/base/CreateNode.h"
#include "engine/director/ActionManager.h"
#include "engine/director/Scheduler.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/director/actions/MoveBy.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

using namespace engine;
using Frames = std::vector<int>;

namespace {

// The node is added to a scene that is already running, because schedules wait while their node is
// outside the scene. The scene owns the node and the pointer here is a plain one, so a test that
// removes the node and uses it afterwards must hold its own RefPtr.
class Schedules : public ::testing::Test {
protected:
    void SetUp() override {
        h.run(Scene::create());
        node = Node::create();
        h.scene()->addChild(node);
    }
    testkit::Harness h;
    Node* node = nullptr;
};

struct TimerCase {
    const char* name;
    float interval;
    // Counts the firings after the first, so 2 means three firings in total.
    unsigned repeat;
    float delay;
    int frames;
    // Frame numbers counted from the schedule call, where 1 is the first frame stepped after it.
    Frames firedOn;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of dumping the struct's bytes.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class TimerFirings : public Schedules, public ::testing::WithParamInterface<TimerCase> {};

}  // namespace

TEST_P(TimerFirings, FireOnTheFramesTheirIntervalRepeatAndDelaySay) {
    const TimerCase& c = GetParam();
    Frames fired;
    int start = h.frames();
    // The frame counter still holds the number of finished frames while a callback runs, so 1 is
    // added to name the current frame: a timer firing in the first step records 1, not 0.
    node->schedule([&](float) { fired.push_back(h.frames() + 1 - start); }, c.interval, c.repeat, c.delay, "timer");
    h.step(c.frames);
    EXPECT_EQ(fired, c.firedOn);
}

// A timer fires on the first frame at or past its due time, and the overshoot is not lost. Half a
// second is 29.5 frames, so the due times 29.5, 59, 88.5 and 118 give frames 30, 59, 89 and 118.
// Restarting from zero at each firing would drift to 30, 60, 90. A delay takes the place of the
// first interval: delay 1 with interval 0.5 fires on 59, then on 89. The sixty-second case shows
// that no error builds up over 7080 frames.
INSTANTIATE_TEST_SUITE_P(
    At59Fps, TimerFirings,
    ::testing::Values(TimerCase{"every_frame", 0.f, Node::REPEAT_FOREVER, 0.f, 4, {1, 2, 3, 4}},
                      TimerCase{"every_second", 1.f, Node::REPEAT_FOREVER, 0.f, 180, {59, 118, 177}},
                      TimerCase{"half_seconds_stay_on_time", 0.5f, Node::REPEAT_FOREVER, 0.f, 120, {30, 59, 89, 118}},
                      TimerCase{"repeat_two_fires_three_times", 0.5f, 2, 0.f, 300, {30, 59, 89}},
                      TimerCase{"delay_then_interval", 0.5f, 1, 1.f, 300, {59, 89}},
                      TimerCase{"delay_then_every_frame", 0.f, 2, 0.5f, 100, {30, 31, 32}},
                      TimerCase{"sixty_second_check", 60.f, Node::REPEAT_FOREVER, 0.f, 59 * 120, {3540, 7080}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Schedules, OnceFiresOneTimeAfterItsDelay) {
    struct Case {
        float delay;
        int firedOn;
    };
    // A zero delay still waits for the next frame. Two seconds are 118 frames, and 0.1 seconds are
    // 5.9 frames, which round up to 6. Stepping 200 frames outlasts the longest delay, so each
    // round ends with its timer spent and the key free for the next one.
    for (Case c : {Case{0.f, 1}, Case{2.f, 118}, Case{0.1f, 6}}) {
        SCOPED_TRACE(c.delay);
        Frames fired;
        int start = h.frames();
        node->scheduleOnce([&](float) { fired.push_back(h.frames() + 1 - start); }, c.delay, "once");
        h.step(200);
        EXPECT_EQ(fired, Frames{c.firedOn});
        // A one-shot timer removes its own key after firing, without an unschedule call.
        EXPECT_FALSE(node->isScheduled("once"));
    }
}

TEST_F(Schedules, TheCallbackReceivesTheTimeSinceItLastFired) {
    std::vector<float> dts;
    node->schedule([&](float dt) { dts.push_back(dt); }, 0.5f, "half");
    h.step(59);
    ASSERT_EQ(dts.size(), 2u);
    // The first firing comes on frame 30, slightly late, and reports the real 30/59 (about 0.508)
    // seconds rather than the nominal 0.5.
    EXPECT_NEAR(dts[0], 30.f / 59.f, 1e-5);
    // The second firing is 29 frames later, and the 0.008 seconds carried over from the first are
    // counted again: 29/59 + 0.008 = 0.5. The reported times can therefore add up to slightly more
    // than the time that passed.
    EXPECT_NEAR(dts[1], 29.f / 59.f + (30.f / 59.f - 0.5f), 1e-5);
}

TEST_F(Schedules, SchedulingAKeyAgainReplacesIt) {
    int a = 0, b = 0;
    node->schedule([&](float) { ++a; }, "key");
    // The second call takes over the key before any frame has run, so the first callback never
    // fires. Had both been kept, a would be 3 as well.
    node->schedule([&](float) { ++b; }, "key");
    h.step(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3);
    node->unschedule("key");
    h.step(3);
    EXPECT_EQ(b, 3);
}

TEST_F(Schedules, UnschedulingInsideItsOwnCallbackStopsAtOnce) {
    int calls = 0;
    int other = 0;
    // This timer is scheduled first and so runs first in the frame. It removes itself while it is
    // executing and also removes a timer whose turn in the same frame has not come yet. The
    // scheduler must therefore cope with its list changing during the walk and must skip entries
    // that were removed ahead of it.
    node->schedule(
        [&](float) {
            ++calls;
            node->unschedule("self");
            node->unschedule("other");
        },
        "self");
    node->schedule([&](float) { ++other; }, "other");
    h.step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 0) << "unscheduled earlier in the same frame";
}

TEST_F(Schedules, WhatIsScheduledDuringAFrameStartsWithTheNext) {
    int inner = 0;
    // The inner timer has no interval and would be due at once, but it is added while the frame's
    // timers are running. Leaving it out of that frame keeps a callback that schedules more work
    // from extending the frame it runs in.
    node->scheduleOnce([&](float) { node->schedule([&](float) { ++inner; }, "inner"); }, 0.f, "outer");
    h.step();
    EXPECT_EQ(inner, 0);
    h.step();
    EXPECT_EQ(inner, 1);
}

TEST_F(Schedules, ActionsRunBeforeUpdatesByPriorityAndUpdatesBeforeTimers) {
    std::vector<std::string> order;
    // Writes its name into the shared list on each update, so the list shows the order in which
    // the nodes were visited.
    struct Ticker : Node {
        std::vector<std::string>* order = nullptr;
        std::string name;
        void update(float) override { order->push_back(name); }
    };
    auto add = [&](const std::string& name, int priority) {
        auto* t = engine::createNode<Ticker>();
        t->order = &order;
        t->name = name;
        h.scene()->addChild(t);
        t->scheduleUpdateWithPriority(priority);
        return t;
    };
    // Everything is registered against the expected order: the timer first, then the updates from
    // the highest priority to the lowest, the action last. The result can then come from the
    // phases and priorities alone, not from the order of registration. Lower priority numbers run
    // earlier, so -1 comes before 0 and 0 before 5.
    node->schedule([&](float) { order.push_back("timer"); }, "timer");
    add("late", 5);
    add("default", 0);
    add("early", -1);
    node->runAction(CallFunc::create([&] { order.push_back("action"); }));
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"action", "early", "default", "late", "timer"}));
}

TEST_F(Schedules, MemberFunctionsScheduleAndUnscheduleByThemselves) {
    struct Screen : Node {
        int ticks = 0;
        int minutes = 0;
        void tick(float) { ++ticks; }
        void minute(float) { ++minutes; }
    };
    auto* screen = engine::createNode<Screen>();
    h.scene()->addChild(screen);
    // No key is given here: the member function itself identifies the schedule, and the same
    // pointer later queries it or stops it.
    screen->schedule(&Screen::tick);
    screen->schedule(&Screen::minute, 1.f);
    EXPECT_TRUE(screen->isScheduled(&Screen::tick));
    h.step(59);
    EXPECT_EQ(screen->ticks, 59);
    EXPECT_EQ(screen->minutes, 1);
    screen->unschedule(&Screen::tick);
    // Only tick was stopped, so it stays at 59 while minute reaches its second full second on
    // frame 118.
    h.step(59);
    EXPECT_EQ(screen->ticks, 59);
    EXPECT_EQ(screen->minutes, 2);
}

// A node's member schedules, a virtual one among them, and a timer named like one of the
// members: each is stopped by its own key and by no other.
struct KeyCase {
    const char* name;
    int stopped;  // 0 the plain member, 1 the virtual member, 2 the timer named "tick"
    // Each schedule runs for 10 frames, then one is stopped and 5 more frames follow. The stopped
    // one ends at 10 and the two others at 15.
    int counts[3];
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ScheduleKeys : public Schedules, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScheduleKeys, StopOnlyTheScheduleTheyName) {
    // A pointer to a virtual member is commonly represented differently from a pointer to a plain
    // one, so a key built from member pointers has to tell both kinds apart.
    struct Board : Node {
        int counts[3] = {};
        void tick(float) { ++counts[0]; }
        virtual void beat(float) { ++counts[1]; }
    };
    auto* board = engine::createNode<Board>();
    h.scene()->addChild(board);
    board->schedule(&Board::tick);
    board->schedule(&Board::beat);
    // The string key matches the member's name on purpose. String keys and member keys must not
    // collide, or this call would replace the schedule of Board::tick.
    board->schedule([board](float) { ++board->counts[2]; }, "tick");
    h.step(10);
    switch (GetParam().stopped) {
        case 0: board->unschedule(&Board::tick); break;
        case 1: board->unschedule(&Board::beat); break;
        default: board->unschedule("tick"); break;
    }
    EXPECT_EQ(board->isScheduled(&Board::tick), GetParam().stopped != 0);
    EXPECT_EQ(board->isScheduled(&Board::beat), GetParam().stopped != 1);
    h.step(5);
    EXPECT_EQ(std::vector<int>(board->counts, board->counts + 3),
              std::vector<int>(GetParam().counts, GetParam().counts + 3));
}

INSTANTIATE_TEST_SUITE_P(Members, ScheduleKeys,
                         ::testing::Values(KeyCase{"PlainMember", 0, {10, 15, 15}},
                                           KeyCase{"VirtualMember", 1, {15, 10, 15}},
                                           KeyCase{"TimerNamedLikeAMember", 2, {15, 15, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

// One member is one schedule however often it is scheduled; two members, also two of one name in
// a class and the class it derives from, are two.
namespace {
struct Dial : Node {
    int counts[3] = {};
    void tick(float) { ++counts[0]; }
    void beat(float) { ++counts[1]; }
};
// Hides Dial::tick rather than overriding it, since neither is virtual. A Gauge thus has two
// separate functions called tick, and they count in different slots.
struct Gauge : Dial {
    void tick(float) { ++counts[2]; }
};

struct MemberCase {
    const char* name;
    std::function<void(Gauge*)> schedule;
    // How many timers the case adds to the scheduler, measured right after scheduling and before
    // any frame has run.
    std::size_t timers;
    int counts[3];  // after 59 frames: Dial::tick, Dial::beat, Gauge::tick
    // Whether each member is scheduled before the first frame, in the same order as counts. A
    // one-shot timer is still true here although it is gone by the end of the test.
    bool scheduled[3];
};
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

class MemberKeys : public Schedules, public ::testing::WithParamInterface<MemberCase> {};
}  // namespace

TEST_P(MemberKeys, OneMemberIsOneScheduleAndTwoAreTwo) {
    const MemberCase& c = GetParam();
    auto* gauge = engine::createNode<Gauge>();
    h.scene()->addChild(gauge);
    // Other timers may already be registered, so the test compares the growth of the count and not
    // its absolute value.
    const std::size_t before = h.director().getScheduler()->getTimerCount();
    c.schedule(gauge);
    EXPECT_EQ(h.director().getScheduler()->getTimerCount() - before, c.timers);
    EXPECT_EQ(gauge->isScheduled(&Dial::tick), c.scheduled[0]);
    EXPECT_EQ(gauge->isScheduled(&Dial::beat), c.scheduled[1]);
    EXPECT_EQ(gauge->isScheduled(&Gauge::tick), c.scheduled[2]);
    h.step(59);
    EXPECT_EQ(std::vector<int>(gauge->counts, gauge->counts + 3), std::vector<int>(c.counts, c.counts + 3));
}

// Scheduling a member again replaces its entry together with its timing. In the interval case the
// timer that would have run 59 times fires once, on frame 59. In the one-shot case it fires once,
// on frame 30, and is then gone. A scheduler that kept both entries would report 2 timers and
// higher counts.
INSTANTIATE_TEST_SUITE_P(
    Members, MemberKeys,
    ::testing::Values(
        MemberCase{"OneMemberTwice", [](Gauge* g) { g->schedule(&Dial::tick); g->schedule(&Dial::tick); }, 1,
                   {59, 0, 0}, {true, false, false}},
        MemberCase{"OneMemberAgainAtAnInterval",
                   [](Gauge* g) { g->schedule(&Dial::tick); g->schedule(&Dial::tick, 1.f); }, 1, {1, 0, 0},
                   {true, false, false}},
        MemberCase{"OneMemberOnceAfterEveryFrame",
                   [](Gauge* g) { g->schedule(&Dial::tick); g->scheduleOnce(&Dial::tick, 0.5f); }, 1, {1, 0, 0},
                   {true, false, false}},
        MemberCase{"TwoMembers", [](Gauge* g) { g->schedule(&Dial::tick); g->schedule(&Dial::beat); }, 2,
                   {59, 59, 0}, {true, true, false}},
        MemberCase{"TwoMembersOneUnscheduled",
                   [](Gauge* g) {
                       g->schedule(&Dial::tick);
                       g->schedule(&Dial::beat);
                       g->unschedule(&Dial::beat);
                   },
                   1, {59, 0, 0}, {true, false, false}},
        MemberCase{"OneNameInTheBaseAndTheDerived",
                   [](Gauge* g) { g->schedule(&Dial::tick); g->schedule(&Gauge::tick); }, 2, {59, 0, 59},
                   {true, false, true}},
        MemberCase{"TheBaseOneUnscheduled",
                   [](Gauge* g) {
                       // Both functions share a name and an object, so unscheduling the base one
                       // shows that the class is part of the identity: the derived tick goes on to
                       // 59 and the base one never runs.
                       g->schedule(&Dial::tick);
                       g->schedule(&Gauge::tick);
                       g->unschedule(&Dial::tick);
                   },
                   1, {0, 0, 59}, {false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same member of two nodes is two schedules: unscheduling it on one leaves the other's.
TEST_F(Schedules, OneMemberOfTwoNodesIsUnscheduledOnTheOneAsked) {
    auto* first = engine::createNode<Dial>();
    auto* second = engine::createNode<Dial>();
    h.scene()->addChild(first);
    h.scene()->addChild(second);
    // Both nodes use the same member pointer, so the node must be part of the key. After 5 shared
    // frames the first stops at 5 while the second goes on to 10.
    first->schedule(&Dial::tick);
    second->schedule(&Dial::tick);
    h.step(5);
    first->unschedule(&Dial::tick);
    EXPECT_FALSE(first->isScheduled(&Dial::tick));
    EXPECT_TRUE(second->isScheduled(&Dial::tick));
    h.step(5);
    EXPECT_EQ(first->counts[0], 5);
    EXPECT_EQ(second->counts[0], 10);
}

TEST_F(Schedules, PauseHoldsTimeForTheTargetAndResumeGoesOn) {
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 1.f, "second");
    // One second is 59 frames, so the move covers one point per frame and the position shows
    // directly how many frames the action has run.
    node->runAction(MoveBy::create(1.f, Vec2(59, 0)));
    h.step(30);
    node->pause();
    // These 100 frames would be enough for the timer to fire and the move to finish. Neither
    // advances, so pausing a node holds its timers and its actions alike.
    h.step(100);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->resume();
    // 30 frames before the pause and 29 after it make 59, exactly one second. The timer fires and
    // the move ends on its target, so nothing was lost or restarted.
    h.step(29);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node->getPositionX(), 59.f);
}

TEST_F(Schedules, ANodeRemovedWithCleanupStopsItsActionsAndSchedules) {
    Node* child = Node::create();
    node->addChild(child);
    int parentTicks = 0, childTicks = 0;
    node->schedule([&](float) { ++parentTicks; }, "tick");
    child->schedule([&](float) { ++childTicks; }, "tick");
    child->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    // The scene's reference goes away with the removal. Without this one the node, and the child
    // it owns, could be freed before the checks below read them.
    RefPtr<Node> keep(node);
    h.step(2);
    // Removal cleans up by default and reaches the children too, which is why the child's action
    // and timer are checked although only its parent was removed.
    node->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    h.step(5);
    EXPECT_EQ(parentTicks, 2);
    EXPECT_EQ(childTicks, 2);
    h.scene()->addChild(node);
    h.step(5);
    EXPECT_EQ(parentTicks, 2) << "cleanup is for good";
}

TEST_F(Schedules, ANodeRemovedWithoutCleanupWaitsAndGoesOnWhenAddedAgain) {
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.f, Vec2(59, 0)));
    RefPtr<Node> keep(node);
    h.step(10);
    // Passing false keeps the timer and the action but holds them while the node is out of the
    // scene. The 10 frames stepped meanwhile do not count: 10 before and 49 after give 59 ticks
    // and a finished one-second move.
    node->removeFromParentAndCleanup(false);
    h.step(10);
    EXPECT_EQ(ticks, 10);
    h.scene()->addChild(node);
    h.step(49);
    EXPECT_EQ(ticks, 59);
    EXPECT_EQ(node->getPositionX(), 59.f);
}

TEST_F(Schedules, AFreedNodeLeavesNothingScheduled) {
    Scheduler* scheduler = h.director().getScheduler();
    std::size_t before = scheduler->getTimerCount();
    {
        Node* temp = Node::create();
        h.scene()->addChild(temp);
        temp->schedule([](float) {}, "a");
        temp->schedule([](float) {}, 2.f, "b");
        temp->scheduleUpdate();
        temp->runAction(MoveBy::create(5.f, Vec2()));
        // The per-frame update is not included in the timer count, so only the two keyed timers
        // add to it.
        EXPECT_EQ(scheduler->getTimerCount(), before + 2);
        // Without cleanup the timers and the action are still registered when the node loses its
        // parent. Their removal then has to come from the node being freed, during the next step.
        temp->removeFromParentAndCleanup(false);
    }
    h.step();
    EXPECT_EQ(scheduler->getTimerCount(), before);
    EXPECT_EQ(h.director().getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(Schedules, APopupRemovingItselfFromItsTickLivesUntilTheTickReturns) {
    struct Popup : Node {
        int closedTicks = 0;
        // Removing the popup drops the scene's reference while its own member function is still
        // running. The scheduler has to hold the node during the call, otherwise the increment
        // after it would write to freed memory.
        void tick(float) {
            removeFromParent();
            ++closedTicks;  // still ours: the node is held for the callback
        }
    };
    // Taken before the popup exists, so an equal count at the end shows that neither the popup nor
    // anything created for it is still alive.
    int64_t before = Ref::liveCount();
    auto* popup = engine::createNode<Popup>();
    h.scene()->addChild(popup, 99999);
    h.step();  // from now on only the scene holds the popup
    popup->schedule(&Popup::tick);
    h.step(3);
    EXPECT_EQ(h.scene()->getChildByTag(99999), nullptr);
    EXPECT_EQ(Ref::liveCount(), before) << "freed once the tick was done";
}

// Each way of ending a schedule outside a frame lets go of what its callback holds right away,
// and the next schedule of the same node runs after the nodes that came in between.
struct EndingCase {
    const char* name;
    std::function<void(Node*)> end;
};
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class ScheduleEndings : public Schedules, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ScheduleEndings, ReleaseTheCallbackAtOnceAndRequeueTheNodeLast) {
    auto held = std::make_shared<int>(0);
    // Both callbacks copy the shared pointer, so its use count shows how many of them still exist:
    // 1 means only the local variable is left.
    node->schedule([held](float) {}, "timer");
    // Registers an update callback with the scheduler directly, since a callable is needed that
    // can hold the shared pointer.
    h.director().getScheduler()->scheduleUpdate(node, 0, false, [held](float) {});
    GetParam().end(node);
    EXPECT_EQ(held.use_count(), 1) << "nothing of the ended callbacks is held";

    std::vector<std::string> order;
    Node* later = Node::create();
    h.scene()->addChild(later);
    // Node had timers before this one did, yet it must now run second. An emptied entry left at
    // its old place in the queue would put it first again.
    later->schedule([&](float) { order.push_back("later"); }, "timer");
    node->schedule([&](float) { order.push_back("first"); }, "timer");
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"later", "first"}));
}

INSTANTIATE_TEST_SUITE_P(
    OutsideAFrame, ScheduleEndings,
    ::testing::Values(EndingCase{"unscheduleByKeyAndUpdate",
                                 [](Node* n) {
                                     n->unschedule("timer");
                                     n->unscheduleUpdate();
                                 }},
                      EndingCase{"replacedThenUnscheduled",
                                 [](Node* n) {
                                     // Replacing must let go of the earlier callbacks as well. If
                                     // the replaced ones were kept anywhere, the use count would
                                     // stay above 1.
                                     n->schedule([](float) {}, "timer");
                                     n->getScheduler()->scheduleUpdate(n, 0, false, [](float) {});
                                     n->unschedule("timer");
                                     n->unscheduleUpdate();
                                 }},
                      EndingCase{"unscheduleAll", [](Node* n) { n->unscheduleAllCallbacks(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Unscheduling everything of a node lets go of its callbacks inside the call, in the order they
// were scheduled (timers, then the update), however many it had.
class ScheduleDropAll : public Schedules, public ::testing::WithParamInterface<int> {};

TEST_P(ScheduleDropAll, ReleasesEveryCallbackInTheOrderItWasScheduled) {
    // Logs its name when destroyed, which makes the moment and the order of release visible.
    // Copying is deleted because each copy would log a second time.
    struct Noisy {
        Noisy(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
        Noisy(const Noisy&) = delete;
        Noisy& operator=(const Noisy&) = delete;
        ~Noisy() { log->push_back(name); }
        std::string name;
        std::vector<std::string>* log;
    };
    std::vector<std::string> released;
    std::vector<std::string> expected;
    for (int i = 0; i < GetParam(); ++i) {
        // The local pointer ends with each pass of the loop, which leaves the timer's callback as
        // the sole owner. Dropping the callback then destroys the object and logs it immediately.
        auto noisy = std::make_shared<Noisy>("t" + std::to_string(i), &released);
        node->schedule([noisy](float) {}, "timer" + std::to_string(i));
        expected.push_back("t" + std::to_string(i));
    }
    auto update = std::make_shared<Noisy>("u", &released);
    h.director().getScheduler()->scheduleUpdate(node, 0, false, [update](float) {});
    expected.push_back("u");
    // Gives up the local reference, so that the update callback is the last owner. Otherwise "u"
    // would be logged only at the end of the test.
    update = nullptr;
    h.step();
    // One frame has run every callback, and running them must not release what they hold.
    ASSERT_TRUE(released.empty());

    h.director().getScheduler()->unscheduleAllForTarget(node);
    EXPECT_EQ(released, expected);
    // Two more frames show that the release was complete: nothing was put off to a later frame and
    // nothing is logged twice. With a count of 0 the list is just "u".
    h.step(2);
    EXPECT_EQ(released, expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, ScheduleDropAll, ::testing::Values(0, 1, 2, 3, 6));

// A node whose last action was stopped starts its next action after the nodes that came in
// between, as one that never ran any.
TEST_F(Schedules, ANodeRunsItsNextActionAfterTheNodesThatCameInBetween) {
    std::vector<std::string> order;
    Action* first = node->runAction(MoveBy::create(5.f, Vec2()));
    // The stopped action was the node's only one, so the node gives up its place. If it kept the
    // place, "first" would be logged before "later".
    node->stopAction(first);
    Node* later = Node::create();
    h.scene()->addChild(later);
    later->runAction(CallFunc::create([&] { order.push_back("later"); }));
    node->runAction(CallFunc::create([&] { order.push_back("first"); }));
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"later", "first"}));
}
