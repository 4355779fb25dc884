#pragma once

#include <functional>
#include <string>

#include "NetTestFixture.h"
#include "RunnerTestScreen.h"
#include "support/ReloadRetry.h"
#include "testing/Harness.h"

// A screen that runs one request the way every screen does, and the road a refused reply takes:
// the runner sends it again and gives up into the reload popup, and the player's retry sends it
// once more.
class FailureRoadFixture : public NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        screen = RunnerTestScreen::runOn(h);
    }

    // The request of `code` answered `spoiled` at each of its first sending and four re-sends, two
    // seconds apart: the reload popup comes with nothing completed and `untouched` holding; the
    // player's retry, answered `whole`, completes with `stored` holding.
    void playTheFailureRoad(int code, const std::string& path, const std::string& spoiled, const std::string& whole,
                            const std::function<void()>& untouched, const std::function<void()>& stored) {
        answer(path, Reply::ok(spoiled), 5);
        answer(path, Reply::ok(whole), 1);
        screen->start(code, 1);
        ASSERT_TRUE(h.stepUntil([&] { return screen->reloadPopups == 1; }, 59 * 12));
        EXPECT_EQ(http->requestsTo(page(path)).size(), 5u);
        EXPECT_EQ(screen->completions, 0);
        untouched();

        ASSERT_TRUE(tapReloadRetry(h));
        ASSERT_TRUE(h.stepUntil([&] { return screen->completions == 1; }, 59 * 3));
        EXPECT_EQ(http->requestsTo(page(path)).size(), 6u);
        stored();
    }

    engine::testkit::Harness h;
    RunnerTestScreen* screen = nullptr;
};
