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

    explicit Watched(bool serverApplied, std::string page = "gear_upgrade2") {
        h.run(scene);
        watch.askAppliedWith([this, serverApplied, page](const RequestUpsets::Event& event) {
            ++asked;
            EXPECT_EQ(event.page, page);
            return serverApplied;
        });
    }
    // Each frame with the request's re-sends under its key and its page's sendings under another.
    void frames(int count, long resends = 1, long sendsAnew = 0) {
        for (int i = 0; i < count && !breach; ++i) {
            h.step();
            breach = watch.afterFrame(h.director(), ++frame, true, resends, sendsAnew);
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

RequestUpsets::Event event(RequestUpsets::Kind kind, bool applied, const char* page = "gear_upgrade2") {
    return RequestUpsets::Event{page, kind, applied ? "cutMidBody" : "11000", "key-1", 0, applied};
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

// A reply lost after the server answered, then a screen that settles with no reload popup: the
// failure road is a re-send with the first key, or for a read of the server's values a sending
// anew; a request the server refused needs none.
TEST(RefusalWatch, TheFailureRoadIsAResendOrForAReadASendingAnew) {
    const struct {
        const char* what;
        const char* page;
        long resends;
        long sendsAnew;
        bool serverApplied;
        bool breach;
        int asked;
    } cases[] = {
        {"a spending re-sent with its key", "gear_upgrade2", 1, 0, true, false, 0},
        {"a spending sent anew under another key", "gear_upgrade2", 0, 1, true, true, 1},
        {"a spending not sent again", "gear_upgrade2", 0, 0, true, true, 1},
        {"a spending the server refused, not sent again", "gear_upgrade2", 0, 0, false, false, 1},
        {"the level pass's state loaded anew", "levelpassmyinfo", 0, 1, true, false, 0},
        {"the World town's counts loaded anew", "worldenter3", 0, 2, true, false, 0},
        {"the level pass's state not loaded again", "levelpassmyinfo", 0, 0, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Watched w(c.serverApplied, c.page);
        w.watch.noteEvent(event(RequestUpsets::Kind::Lost, true, c.page));
        w.frames(RefusalWatch::kSettledFrames + 10, c.resends, c.sendsAnew);
        EXPECT_EQ(w.breach.has_value(), c.breach) << (w.breach ? w.breach->evidence : "");
        if (w.breach) {
            EXPECT_EQ(w.breach->invariant, RefusalWatch::kRoad);
        }
        EXPECT_EQ(w.asked, c.asked) << "the server is asked only when no road was taken";
    }
}

}  // namespace
