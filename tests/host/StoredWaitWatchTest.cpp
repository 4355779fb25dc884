// A request's wait the game stores, left standing with nothing to end it, as the explorer sees it
// frame by frame: only a wait with no request out, no wait shown, no transition and no reload
// popup counts, and only once it has stood ten seconds.
#include <gtest/gtest.h>

#include "explore/StoredWaitWatch.h"

namespace {

// The wait the runner that went with its screen left: the +level gold buy's, none of its one
// reply in, its reload popup shown.
StoredWaitWatch::Seen leftWait() {
    StoredWaitWatch::Seen seen;
    seen.code = 8;
    seen.replies = 0;
    seen.repliesWaited = 1;
    seen.reload = 997;
    seen.screen = "GearScene";
    return seen;
}

// The first frame (from 0, the same state each frame) at which the watch breaches, or -1.
long firstBreach(StoredWaitWatch& watch, const StoredWaitWatch::Seen& seen, long from, long to) {
    for (long frame = from; frame <= to; ++frame) {
        if (watch.afterFrame(seen, frame)) return frame;
    }
    return -1;
}

TEST(StoredWaitWatch, OnlyAWaitWithNothingToEndItBreaches) {
    const struct {
        const char* what;
        void (*change)(StoredWaitWatch::Seen&);
        long breachAt;
    } cases[] = {
        {"left with nothing to end it", [](StoredWaitWatch::Seen&) {}, 600},
        {"no wait stored", [](StoredWaitWatch::Seen& s) { s.code = 0; }, -1},
        {"its overlay shown (another check's)", [](StoredWaitWatch::Seen& s) { s.waitShown = true; }, -1},
        {"a request out", [](StoredWaitWatch::Seen& s) { s.requestsOut = true; }, -1},
        {"a transition running", [](StoredWaitWatch::Seen& s) { s.transition = true; }, -1},
        {"the reload popup asking", [](StoredWaitWatch::Seen& s) { s.reloadAsked = true; }, -1},
        {"a re-send due (failed, no overlay)", [](StoredWaitWatch::Seen& s) { s.reload = 999; }, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoredWaitWatch watch;
        StoredWaitWatch::Seen seen = leftWait();
        c.change(seen);
        EXPECT_EQ(firstBreach(watch, seen, 0, 3000), c.breachAt);
    }
}

TEST(StoredWaitWatch, NamesTheWaitAndTheScreen) {
    StoredWaitWatch watch;
    ASSERT_EQ(firstBreach(watch, leftWait(), 100, 699), -1);
    const std::optional<std::string> evidence = watch.afterFrame(leftWait(), 700);
    ASSERT_TRUE(evidence);
    EXPECT_EQ(*evidence,
              "the stored wait 8 0/1 reload 997 has stood in GearScene for 600 frames with no request out, no wait "
              "shown and no reload popup");
}

TEST(StoredWaitWatch, AFrameThatCouldEndTheWaitStartsTheCountAgain) {
    const struct {
        const char* what;
        void (*change)(StoredWaitWatch::Seen&);
    } breaks[] = {
        {"a request out", [](StoredWaitWatch::Seen& s) { s.requestsOut = true; }},
        {"its overlay shown", [](StoredWaitWatch::Seen& s) { s.waitShown = true; }},
        {"the wait cleared", [](StoredWaitWatch::Seen& s) { s.code = 0; }},
        {"the reload popup", [](StoredWaitWatch::Seen& s) { s.reloadAsked = true; }},
    };
    for (const auto& b : breaks) {
        SCOPED_TRACE(b.what);
        StoredWaitWatch watch;
        ASSERT_EQ(firstBreach(watch, leftWait(), 0, 599), -1);
        StoredWaitWatch::Seen broken = leftWait();
        b.change(broken);
        EXPECT_FALSE(watch.afterFrame(broken, 600));
        // Counted from frame 601 again: 600 frames on is 1201.
        EXPECT_EQ(firstBreach(watch, leftWait(), 601, 3000), 1201);
    }
}

}  // namespace
