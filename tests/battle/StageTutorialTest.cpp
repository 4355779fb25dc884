// The tutorial's steps on the campaign screens: the map points at the one stage the step needs
// and refuses the others, the detail points at its start button and refuses sweep, close and
// the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "StageTestFixture.h"
#include "battle/StageMapGeometry.h"
#include "engine/base/RefPtr.h"

namespace {

using Reply = engine::testkit::ScriptedReply;
using stage_test::StageTest;

class StageTutorial : public StageTest {
protected:
    void tapStage(int chapter, int stage) {
        StageMapGeometry::Rect rect;
        ASSERT_TRUE(StageMapGeometry::stageRect(1, chapter, stage, rect));
        tapOnMap(static_cast<float>(rect.x + rect.width / 2), static_cast<float>(rect.y + rect.height / 2));
        h().step();
    }
    engine::Vec2 position(const char* name) const { return named(name)->getPosition(); }
};

TEST_F(StageTutorial, TheMapOpensOnlyTheStageTheStepPointsAt) {
    struct Case {
        int step;
        int nowstage;
        int stage;
        const char* outcome;  // "detail" or the banner's text
    };
    const Case cases[] = {
        {3, 1, 1, "detail"},           {3, 1, 2, "Clear normal 1-1 first"}, {4, 2, 2, "detail"},
        {4, 2, 1, "globalstr66"},      {12, 2, 2, "detail"},                {12, 2, 1, "globalstr66"},
        {7, 2, 1, "globalstr66"},      {7, 2, 2, "globalstr66"},            {999, 2, 1, "detail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " stage " + std::to_string(c.stage));
        open(1280.f);
        save.settutorialcnt(c.step);
        progress(c.nowstage);
        engine::RefPtr<StageMapPopup> map = openMap();
        tapStage(1, c.stage);
        const std::string outcome = h().find<StageTouchPopup>() ? "detail" : lastBanner();
        EXPECT_EQ(outcome, c.outcome);
    }
}

TEST_F(StageTutorial, ThePointerMarksStageOneAtStepThreeAndStageTwoAfterwards) {
    struct Case {
        int step;
        engine::Vec2 hand, marker;
    };
    const Case cases[] = {{3, {236, 552}, {215, 578}}, {4, {333, 401}, {312, 427}}, {12, {333, 401}, {312, 427}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        open(1520.f);
        save.settutorialcnt(c.step);
        progress(2);
        openMap();
        // One frame in: the hand has drifted one point right and down, the glow grown by 0.007.
        EXPECT_EQ(position("tutorialHand"), engine::Vec2(120.f + c.hand.x, c.hand.y));
        EXPECT_EQ(position("tutorialMarker"), engine::Vec2(120.f + c.marker.x, c.marker.y));
        EXPECT_NEAR(named("tutorialMarker")->getScale(), 0.807f, 1e-4);
        EXPECT_EQ(pictureOf(named("tutorialHand")), "Tutorial/tutorialhand.png");
        EXPECT_EQ(pictureOf(named("tutorialMarker")), "Tutorial/tutorialone1.png");
    }
    // Touching the pointed stage takes the pointer away for good.
    tapStage(1, 2);
    ASSERT_NE(h().find<StageTouchPopup>(), nullptr);
    EXPECT_FALSE(shown("tutorialHand", h().find<StageMapPopup>()));
    EXPECT_FALSE(shown("tutorialMarker", h().find<StageMapPopup>()));
}

TEST_F(StageTutorial, TheGlowPulsesWhileTheHandSwingsBackAndForth) {
    save.settutorialcnt(3);
    progress(1);
    openMap();
    float largest = 0.f;
    float smallest = 2.f;
    int farthest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const float scale = named("tutorialMarker")->getScale();
        largest = std::max(largest, scale);
        smallest = std::min(smallest, scale);
        farthest = std::max(farthest, static_cast<int>(position("tutorialHand").x) - 235);
        h().step();
    }
    // The turn at the top shrinks in the same frame, so the largest scale shown is 0.996.
    EXPECT_NEAR(largest, 0.996f, 1e-3);
    EXPECT_FLOAT_EQ(smallest, 0.8f);
    // Up about 29 frames one way, then as many back.
    EXPECT_GE(farthest, 28);
    EXPECT_LE(farthest, 30);
    EXPECT_LE(std::abs(static_cast<int>(position("tutorialHand").x) - 235), 30);
}

TEST_F(StageTutorial, TheBackKeyKeepsTheMapAndTheDetailOpen) {
    save.settutorialcnt(3);
    progress(1);
    engine::RefPtr<StageMapPopup> map = openMap();
    h().backKey();
    EXPECT_NE(map->getParent(), nullptr);
    EXPECT_EQ(lastBanner(), "globalstr66");
    EXPECT_EQ(save.getbackbuttoncnt(), 3);

    h().step(5);
    tapStage(1, 1);
    StageTouchPopup* detail = h().find<StageTouchPopup>();
    ASSERT_NE(detail, nullptr);
    h().backKey();
    EXPECT_NE(detail->getParent(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    EXPECT_EQ(lastBanner(), "globalstr66");
}

TEST_F(StageTutorial, TheDetailPointsAtStartAndRefusesSweepAndClose) {
    save.settutorialcnt(3);
    progress(5);
    engine::RefPtr<StageTouchPopup> detail = openDetail(1, 1, 1);
    EXPECT_EQ(position("tutorialHand"), engine::Vec2(381.f + 360.f + 1.f, 136.f + 33.f - 1.f));
    EXPECT_EQ(position("tutorialHighlight"), engine::Vec2(381.f + 340.f, 136.f + 58.f));
    EXPECT_NEAR(named("tutorialHighlight")->getScale(), 0.807f, 1e-4);

    tapOnBoard(100, 50);  // sweep
    h().step();
    EXPECT_EQ(lastBanner(), "globalstr66");
    EXPECT_EQ(save.getserversotangonoff(), 0);
    tapOnBoard(489, 450);  // close
    h().step();
    EXPECT_NE(detail->getParent(), nullptr);
    EXPECT_TRUE(http->requests().empty());

    // The start is the way on: its ticket check goes out, and once granted the pointer goes.
    http->on(engine::HttpMethod::POST, page("ticketcheck3"), Reply::ok(R"([{"return":1}])"));
    http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/*", Reply::ok("[{}]"));
    tapOnBoard(300, 50);
    ASSERT_TRUE(h().stepUntil([&] { return save.getwhatserverloading() == 0; }, 200));
    EXPECT_EQ(http->requestsTo(page("ticketcheck3")).size(), 1u);
    EXPECT_FALSE(shown("tutorialHand"));
    EXPECT_FALSE(shown("tutorialHighlight"));
}

TEST_F(StageTutorial, AfterTheTutorialNeitherScreenShowsAPointer) {
    progress(2);
    openMap();
    EXPECT_EQ(named("tutorialHand"), nullptr);
    EXPECT_EQ(named("tutorialMarker"), nullptr);
    openDetail(1, 1, 2);
    EXPECT_EQ(named("tutorialHighlight"), nullptr);
}

}  // namespace
