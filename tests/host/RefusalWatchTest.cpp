// "Failed" after a reply lost on its way back is a breach only when the server had applied the
// request: a page that refused it (a 200 with its verdict) is rightly told as a failure once the
// device's re-send reads that verdict.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "explore/RefusalWatch.h"
#include "testing/Harness.h"

namespace {

struct Watched {
    engine::testkit::Harness h;
    RefusalWatch watch;
    engine::Scene* scene = engine::Scene::create();
    int asked = 0;
    long frame = 0;
    std::optional<RefusalWatch::Breach> breach;

    explicit Watched(bool serverApplied) {
        h.run(scene);
        watch.askAppliedWith([this, serverApplied](const RequestUpsets::Event& event) {
            ++asked;
            EXPECT_EQ(event.page, "gear_upgrade2");
            return serverApplied;
        });
    }
    void frames(int count) {
        for (int i = 0; i < count && !breach; ++i) {
            h.step();
            breach = watch.afterFrame(h.director(), ++frame, true, 1);
        }
    }
    // The refusal's event, a frame without the text, then the screen reading "Failed".
    void play(const RequestUpsets::Event& event) {
        watch.noteEvent(event);
        frames(2);
        engine::Label* failed = engine::Label::createWithTTF("Failed", "fonts/nanum.otf", 27.f);
        failed->setPosition(engine::Vec2(640.f, 360.f));
        scene->addChild(failed);
        frames(RefusalWatch::kSettledFrames + 10);
    }
};

RequestUpsets::Event event(RequestUpsets::Kind kind, bool applied) {
    return RequestUpsets::Event{"gear_upgrade2", kind, applied ? "cutMidBody" : "11000", "key-1", 0, applied};
}

TEST(RefusalWatch, FailedIsABreachOnlyForARequestTheServerApplied) {
    const struct {
        const char* what;
        RequestUpsets::Kind kind;
        bool lostAfterTheServer;  // the reply lost once the server answered
        bool serverApplied;       // what the server tells of that answer
        bool breach;
        int asked;
    } cases[] = {
        {"lost after the server granted it", RequestUpsets::Kind::Lost, true, true, true, 1},
        {"lost after the server refused it", RequestUpsets::Kind::Lost, true, false, false, 1},
        {"spoiled after the server refused it", RequestUpsets::Kind::Spoiled, true, false, false, 1},
        {"refused in the server's place", RequestUpsets::Kind::Verdict, false, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Watched w(c.serverApplied);
        w.play(event(c.kind, c.lostAfterTheServer));
        EXPECT_EQ(w.breach.has_value(), c.breach) << (w.breach ? w.breach->evidence : "");
        if (w.breach) {
            EXPECT_EQ(w.breach->invariant, RefusalWatch::kFailed);
        }
        EXPECT_EQ(w.asked, c.asked) << "the server is asked once, when the text is drawn";
    }
}

}  // namespace
