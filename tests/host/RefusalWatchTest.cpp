// "Failed" after a reply lost on its way back is a breach only when the server had applied the
// request: a page that refused it (a 200 with its verdict) is rightly told as a failure once the
// device's re-send reads that verdict.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "explore/RefusalWatch.h"
#include "testing/Harness.h"
#include "ui/AlarmPopup.h"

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
    // Each frame with the request's re-sends under its key and the pages sent under other keys.
    void frames(int count, long resends = 1, const std::set<std::string>& sentAnew = {}) {
        for (int i = 0; i < count && !breach; ++i) {
            h.step();
            breach = watch.afterFrame(h.director(), ++frame, true, resends, sentAnew);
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
// failure road is a re-send with the first key, or a page's own road sent anew (a read asked
// again, a check asked again or given up for a full load); a request the server refused needs none.
TEST(RefusalWatch, TheFailureRoadIsAResendOrThePagesOwnRoadSentAnew) {
    const struct {
        const char* what;
        const char* page;
        long resends;
        std::set<std::string> sentAnew;
        bool serverApplied;
        bool breach;
        int asked;
    } cases[] = {
        {"a spending re-sent with its key", "gear_upgrade2", 1, {}, true, false, 0},
        {"a spending sent anew under another key", "gear_upgrade2", 0, {"gear_upgrade2"}, true, true, 1},
        {"a spending not sent again", "gear_upgrade2", 0, {}, true, true, 1},
        {"a spending the server refused, not sent again", "gear_upgrade2", 0, {}, false, false, 1},
        {"the level pass's state loaded anew", "levelpassmyinfo", 0, {"levelpassmyinfo"}, true, false, 0},
        {"the level pass's state not loaded again", "levelpassmyinfo", 0, {"userallvalue9"}, true, true, 1},
        {"the World town's counts sent anew", "worldenter3", 0, {"worldenter3"}, true, true, 1},
        {"a ticket check given up for a full load", "ticketcheck3", 0, {"userallvalue9"}, true, false, 0},
        {"a ticket check asked anew", "ticketcheck3", 0, {"ticketcheck3"}, true, false, 0},
        {"a spending given up for a full load", "gear_upgrade2", 0, {"userallvalue9"}, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Watched w(c.serverApplied, c.page);
        w.watch.noteEvent(event(RequestUpsets::Kind::Lost, true, c.page));
        w.frames(RefusalWatch::kSettledFrames + 10, c.resends, c.sentAnew);
        EXPECT_EQ(w.breach.has_value(), c.breach) << (w.breach ? w.breach->evidence : "");
        if (w.breach) {
            EXPECT_EQ(w.breach->invariant, RefusalWatch::kRoad);
        }
        EXPECT_EQ(w.asked, c.asked) << "the server is asked only when no road was taken";
    }
}

// A page's own road that is a screen: the World town's gate tells a reply read as its refusal
// with the lobby's message, which no other page's failure may stand for.
TEST(RefusalWatch, TheWorldGatesRefusalMessageIsItsFailureRoad) {
    const struct {
        const char* page;
        bool breach;
    } cases[] = {{"worldenter3", false}, {"gear_upgrade2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Watched w(true, c.page);
        w.watch.noteEvent(event(RequestUpsets::Kind::Spoiled, true, c.page));
        w.frames(2, 0);
        w.scene->addChild(AlarmPopup::create());
        w.frames(RefusalWatch::kSettledFrames + 10, 0);
        EXPECT_EQ(w.breach.has_value(), c.breach) << (w.breach ? w.breach->evidence : "");
    }
}

}  // namespace
