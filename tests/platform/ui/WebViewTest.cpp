/*
 * Checks when and how a web view reports the end of a load, with the harness standing in for the
 * network. By default a load finishes in the next frame; while a WebLoads object exists, loads
 * wait until the test decides them or a rule does. The fixture's two callbacks write each outcome
 * with its address into one list, which the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/WebView.h"
#include "testing/Harness.h"
#include "testing/WidgetDrivers.h"

using namespace engine;

namespace {

class WebViewScreen : public ::testing::Test {
protected:
    void SetUp() override {
        h.run(Scene::create());
        web = ui::WebView::create();
        web->setContentSize(Size(800, 500));
        web->setPosition(Vec2(640, 360));
        web->setOnDidFinishLoading([this](ui::WebView*, const std::string& url) { outcomes.push_back("finish " + url); });
        web->setOnDidFailLoading([this](ui::WebView*, const std::string& url) { outcomes.push_back("fail " + url); });
        h.scene()->addChild(web);
    }

    testkit::Harness h;
    ui::WebView* web = nullptr;
    std::vector<std::string> outcomes;
};

TEST_F(WebViewScreen, WithoutAHandlerLoadsFinishInTheNextFrame) {
    web->loadURL("https://notice.example/today");
    EXPECT_TRUE(web->isLoading());
    EXPECT_TRUE(outcomes.empty());
    h.step();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"finish https://notice.example/today"}));
    EXPECT_FALSE(web->isLoading());
}

TEST_F(WebViewScreen, TheHarnessDecidesHowALoadEnds) {
    testkit::WebLoads loads;
    web->loadURL("https://notice.example/a");
    // Five frames would have finished the load if no WebLoads object held it.
    h.step(5);
    EXPECT_TRUE(outcomes.empty()) << "held until decided";
    ASSERT_TRUE(loads.fail());
    EXPECT_EQ(outcomes, (std::vector<std::string>{"fail https://notice.example/a"}));
    // Requests the same address again, as a new load: both show up in requested() and in the load
    // count.
    web->reload();
    ASSERT_EQ(loads.pending().size(), 1u);
    EXPECT_TRUE(loads.finish("notice.example"));
    EXPECT_EQ(outcomes.back(), "finish https://notice.example/a");
    EXPECT_EQ(loads.requested(), (std::vector<std::string>{"https://notice.example/a", "https://notice.example/a"}));
    EXPECT_EQ(web->getLoadCount(), 2);
    EXPECT_FALSE(loads.finish()) << "nothing left to decide";
}

TEST_F(WebViewScreen, AFailureThatReloadsAtOnceIsDecidedOneLoadAtATime) {
    testkit::WebLoads loads;
    // Replaces only the fixture's failure callback; the finish callback stays in use below.
    web->setOnDidFailLoading([this](ui::WebView* view, const std::string&) {
        outcomes.push_back("fail");
        view->reload();
    });
    web->loadURL("https://notice.example/flaky");
    // Decides just the loads pending at the time of the call. If it also took the one that the
    // callback starts, fail and reload would chase each other without end.
    loads.failAll();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(loads.pending().size(), 1u) << "the reload waits for the next decision";
    loads.finishAll();
    EXPECT_EQ(outcomes.back(), "finish https://notice.example/flaky");
}

TEST_F(WebViewScreen, RulesEndLoadsByThemselvesInTheNextFrame) {
    testkit::WebLoads loads;
    loads.failWhenUrlContains("down.example");
    web->loadURL("https://down.example/");
    EXPECT_TRUE(outcomes.empty());
    // A rule doesn't report from within loadURL either; the outcome waits for the frame.
    h.step();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"fail https://down.example/"}));
}

TEST_F(WebViewScreen, AnOutcomeOfAReplacedLoadOrAGoneViewIsDropped) {
    testkit::WebLoads loads;
    web->loadURL("https://first.example/");
    web->loadURL("https://second.example/");
    // True means that a waiting load was decided, not that the view reported it: the outcome list
    // stays empty.
    EXPECT_TRUE(loads.finish("first"));
    EXPECT_TRUE(outcomes.empty()) << "the first load was replaced";
    EXPECT_TRUE(loads.finish("second"));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"finish https://second.example/"}));

    web->loadURL("https://third.example/");
    web->removeFromParent();
    h.step();  // the view is gone
    EXPECT_TRUE(loads.finish("third"));
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(WebViewScreen, HistoryShouldStartAndTheDrawList) {
    testkit::WebLoads loads;
    // Returning false refuses the load. The blocked address never enters the history, so going
    // back from b leads straight to a.
    web->setOnShouldStartLoading([](ui::WebView*, const std::string& url) { return url.find("blocked") == std::string::npos; });
    web->loadURL("https://a.example/");
    web->loadURL("https://blocked.example/");
    web->loadURL("https://b.example/");
    EXPECT_EQ(web->getURL(), "https://b.example/");
    EXPECT_TRUE(web->canGoBack());
    web->goBack();
    EXPECT_EQ(web->getURL(), "https://a.example/");
    EXPECT_TRUE(web->canGoForward());
    h.step();
    ASSERT_EQ(h.drawnBy(web).size(), 1u);
    EXPECT_EQ(h.drawnBy(web)[0]->text, "https://a.example/");
    // The position is the view's centre: 640 - 400 = 240 and 360 - 250 = 110.
    EXPECT_EQ(h.drawnBy(web)[0]->rect, Rect(240, 110, 800, 500));
}

}  // namespace
