// The back key on a screen pushed over another, as the explorer follows it: it must land on the
// very scene beneath. Each case plays the stack as the game would after the key.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "explore/WayBackWatch.h"
#include "testing/Harness.h"

// Outside the unnamed namespace, so that each class reads by its own name.
struct WayBackTown : engine::Scene {};
struct WayBackHub : engine::Scene {};
struct WayBackShop : engine::Scene {};
struct WayBackResult : engine::Scene {};
struct WayBackAskPopup : engine::Node {};

namespace {

template <typename T>
T* make() {
    auto* node = new T();
    node->init();
    node->autorelease();
    return node;
}

using Verdict = WayBackWatch::Verdict;

// The town running, and seen by the watch.
struct Played {
    engine::testkit::Harness h;
    WayBackWatch watch;
    WayBackWatch::Seen last;
    Played() {
        h.run(make<WayBackTown>());
        watch.afterFrame(h.director());
    }
    // A frame, and what the watch made of it (the first verdict stays).
    void frame() {
        h.step();
        const WayBackWatch::Seen seen = watch.afterFrame(h.director());
        if (last.verdict == Verdict::None) last = seen;
    }
};

TEST(WayBackWatch, TheBackKeyMustLandOnTheSceneBeneath) {
    const struct {
        const char* what;
        std::function<void(Played&)> before;  // the stack the back key is pressed over
        std::function<void(Played&)> after;   // what the game makes of the key
        Verdict verdict;
        const char* evidence;
    } cases[] = {
        {"popped to the town beneath",
         [](Played& r) { r.h.director().pushScene(make<WayBackShop>()); },
         [](Played& r) { r.h.director().popScene(); }, Verdict::Landed, ""},
        {"a new town in place of every scene",
         [](Played& r) { r.h.director().pushScene(make<WayBackShop>()); },
         [](Played& r) { r.h.director().replaceSceneAt(1, make<WayBackTown>()); }, Verdict::Elsewhere,
         "the back key on WayBackShop (pushed over WayBackTown) left WayBackTown in front, a new one, not the one "
         "beneath; the stack: WayBackTown"},
        {"a new town over the old one, popping the screen first",
         [](Played& r) { r.h.director().pushScene(make<WayBackShop>()); },
         [](Played& r) {
             r.h.director().popScene();
             r.h.director().replaceScene(make<WayBackTown>());
         },
         Verdict::Elsewhere,
         "the back key on WayBackShop (pushed over WayBackTown) left WayBackTown in front, a new one, not the one "
         "beneath; the stack: WayBackTown"},
        {"past the hub beneath to the town",
         [](Played& r) {
             r.h.director().pushScene(make<WayBackHub>());
             r.frame();
             r.h.director().pushScene(make<WayBackShop>());
         },
         [](Played& r) { r.h.director().popToRootScene(); }, Verdict::Elsewhere,
         "the back key on WayBackShop (pushed over WayBackHub) left WayBackTown in front, not the WayBackHub beneath; "
         "the stack: WayBackTown"},
        {"a result that replaced the screen builds a new town by design",
         [](Played& r) {
             r.h.director().pushScene(make<WayBackShop>());
             r.frame();
             r.h.director().replaceScene(make<WayBackResult>());
         },
         [](Played& r) { r.h.director().replaceSceneAt(1, make<WayBackTown>()); }, Verdict::None, ""},
        {"a popup over the screen takes the key",
         [](Played& r) {
             r.h.director().pushScene(make<WayBackShop>());
             r.frame();
             r.h.director().getRunningScene()->addChild(make<WayBackAskPopup>());
         },
         [](Played& r) { r.h.director().replaceSceneAt(1, make<WayBackTown>()); }, Verdict::None, ""},
        {"another screen pushed over it: a way on",
         [](Played& r) { r.h.director().pushScene(make<WayBackShop>()); },
         [](Played& r) { r.h.director().pushScene(make<WayBackHub>()); }, Verdict::None, ""},
        {"replaced at its level: a way on",
         [](Played& r) { r.h.director().pushScene(make<WayBackShop>()); },
         [](Played& r) { r.h.director().replaceScene(make<WayBackHub>()); }, Verdict::None, ""},
        {"the town at the bottom has nothing beneath",
         [](Played&) {},
         [](Played& r) { r.h.director().replaceScene(make<WayBackTown>()); }, Verdict::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Played r;
        c.before(r);
        r.frame();
        r.frame();
        ASSERT_EQ(r.last.verdict, Verdict::None);
        r.watch.noteInput(true);
        c.after(r);
        for (int i = 0; i < 3; ++i) r.frame();
        EXPECT_EQ(r.last.verdict, c.verdict);
        EXPECT_EQ(r.last.evidence, c.evidence);
    }
}

TEST(WayBackWatch, AnotherInputAfterTheBackKeyEndsTheWatch) {
    const struct {
        const char* what;
        bool back;
    } inputs[] = {{"a tap", false}, {"the back key again, over a new stack", true}};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.what);
        Played r;
        r.h.director().pushScene(make<WayBackShop>());
        r.frame();
        r.watch.noteInput(true);
        r.frame();  // the key did nothing
        r.h.director().getRunningScene()->addChild(make<WayBackAskPopup>());
        r.frame();
        r.watch.noteInput(input.back);  // over the popup: not watched
        r.h.director().replaceSceneAt(1, make<WayBackTown>());
        for (int i = 0; i < 3; ++i) r.frame();
        EXPECT_EQ(r.last.verdict, Verdict::None);
    }
}

TEST(WayBackWatch, AKeyThatTakesFramesToActIsFollowedToItsEnd) {
    // The key sends a request first; its reply builds the new town many frames later.
    Played r;
    r.h.director().pushScene(make<WayBackShop>());
    r.frame();
    r.watch.noteInput(true);
    for (int i = 0; i < 120; ++i) r.frame();
    ASSERT_EQ(r.last.verdict, Verdict::None);
    r.h.director().replaceSceneAt(1, make<WayBackTown>());
    r.frame();
    EXPECT_EQ(r.last.verdict, Verdict::Elsewhere);
}

}  // namespace
