#include <gtest/gtest.h>

#include <functional>

#include "UiTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "ui/QuietFrames.h"

namespace {

class QuietFramesTest : public UiTestFixture {
protected:
    // Ticks once a frame until the screen counts as quiet; the number of ticks it took.
    int ticksUntilQuiet(QuietFrames& quiet, const engine::Node& screen, int most = 40) {
        for (int tick = 1; tick <= most; ++tick) {
            if (quiet.tick(screen)) return tick;
            harness().step();
        }
        return -1;
    }
};

// What keeps a screen from being quiet: while it lasts no tick says quiet, and once it is over
// the count starts again from nothing (the first tick after it is the first of nine).
TEST_F(QuietFramesTest, AWaitOrASceneChangeKeepsTheScreenBusyAndStartsTheCountAgain) {
    const struct {
        const char* name;
        std::function<void()> begin;
        // Called on each busy frame with its number; true once the busy state is over.
        std::function<bool(int)> over;
    } cases[] = {
        {"server wait", [] { SaveData().setwhatserverloading(3); },
         [](int frame) {
             if (frame == 5) SaveData().setwhatserverloading(0);
             return frame >= 5;
         }},
        {"scene change",
         [] {
             engine::Director::getInstance()->replaceScene(engine::TransitionCrossFade::create(0.2f, engine::Scene::create()));
         },
         [](int) { return engine::Director::getInstance()->getTransition() == nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::RefPtr<engine::Node> screen(engine::Node::create());
        screen->addChild(engine::Node::create());
        QuietFrames quiet;
        // The first tick learns the screen; eight more frames of it standing still.
        EXPECT_EQ(ticksUntilQuiet(quiet, *screen), 10);

        c.begin();
        harness().step();
        int busyFrames = 0;
        while (!c.over(busyFrames) && busyFrames < 60) {
            EXPECT_FALSE(quiet.tick(*screen)) << "busy frame " << busyFrames;
            harness().step();
            ++busyFrames;
        }
        EXPECT_GE(busyFrames, 5);
        EXPECT_LT(busyFrames, 60);
        EXPECT_EQ(ticksUntilQuiet(quiet, *screen), 9);
    }
}

}  // namespace
