// Every test of every test program starts as a new run of the app would: before each test and
// after it, the game's singletons end (GameProcess::end) and the engine's come back to a new
// process's state (FreshEngine::reset). Tests therefore pass alike when a program runs whole,
// in any order (--gtest_shuffle), or one case per process (ctest).
//
// Fixtures set up what their test needs on top of that; they never have to undo what another
// test left. A new singleton gets its reset in GameProcess::end (game) or FreshEngine::reset
// (platform), not in a fixture.
#include <gtest/gtest.h>

#include "GameProcess.h"
#include "testing/FreshEngine.h"

namespace {

class FreshProcess final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::testkit::FreshEngine::reset(&GameProcess::end); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::testkit::FreshEngine::reset(&GameProcess::end); }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess);
    return true;
}();

}  // namespace
