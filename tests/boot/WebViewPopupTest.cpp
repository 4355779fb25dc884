// The notice web view: the page in the device language, the channel bar, its ways out, and a
// page that fails to load, asked for again later a few times.
#include <gtest/gtest.h>

#include "BootTestFixture.h"
#include "boot/OutsidePages.h"
#include "boot/WebViewPopup.h"
#include "engine/app/Application.h"
#include "testing/WidgetDrivers.h"

namespace {

using boot_test::BootTest;

// Opens the notice popup over an empty scene and lets each test decide how its page load ends. The
// tests fail or finish the load, step time or touch the window, then check the load count, the
// popup's presence and the webViewOpen flag. The language and the reward flag are set before
// open(), because the page and the view's height are checked as soon as it returns.
class NoticeWebView : public BootTest {
protected:
    WebViewPopup* open() {
        h().run(engine::Scene::create());
        auto* popup = WebViewPopup::createScene();
        h().scene()->addChild(popup, 100000);
        h().step(1);
        return popup;
    }
    engine::testkit::WebLoads loads;
};

// The game's language number and the number its page is asked for with. The two numberings differ:
// language 8 asks for lang=3.
struct LangCase {
    int language;
    int lang;
};

class NoticeLanguage : public NoticeWebView, public ::testing::WithParamInterface<LangCase> {};

TEST_P(NoticeLanguage, AsksForThePageInTheDeviceLanguage) {
    gm()->language = GetParam().language;
    open();
    ASSERT_EQ(loads.requested().size(), 1u);
    EXPECT_EQ(loads.requested()[0], OutsidePages::noticePage(GetParam().lang));
    // Pins the literal query text. The check above takes both sides from the same address code, so
    // it would still pass if the query's form changed.
    EXPECT_NE(loads.requested()[0].find("webview.php?lang=" + std::to_string(GetParam().lang)), std::string::npos);
}

// The mapping is not one to one: languages 0 and 3 both ask for lang=4.
INSTANTIATE_TEST_SUITE_P(Languages, NoticeLanguage,
                         ::testing::Values(LangCase{8, 3}, LangCase{9, 5}, LangCase{2, 6}, LangCase{4, 7},
                                           LangCase{24, 8}, LangCase{7, 9}, LangCase{5, 10}, LangCase{23, 11},
                                           LangCase{21, 12}, LangCase{11, 13}, LangCase{1, 14}, LangCase{20, 15},
                                           LangCase{0, 4}, LangCase{3, 4}),
                         [](const auto& info) { return "language_" + std::to_string(info.param.language); });

TEST_F(NoticeWebView, AFailedLoadIsRetriedAfterADelayAndOnlyAFewTimes) {
    WebViewPopup* popup = open();
    // Opening the popup already counts as the first load.
    int loadsSeen = 1;
    for (int retry = 1; retry <= WebViewPopup::kRetryLimit; ++retry) {
        ASSERT_TRUE(loads.fail());
        h().step(1);
        // Not at once: nothing for most of the delay.
        h().stepSeconds(WebViewPopup::kRetryDelay - 0.5f);
        EXPECT_EQ(popup->getWebView()->getLoadCount(), loadsSeen) << retry;
        // The two waits add up to half a second past the delay, so exactly one more load must have
        // happened.
        h().stepSeconds(1.f);
        EXPECT_EQ(popup->getWebView()->getLoadCount(), ++loadsSeen) << retry;
    }
    // The retries are used up, so this failure is final: three full delays bring no further load,
    // and the count stays at 1 + kRetryLimit.
    ASSERT_TRUE(loads.fail());
    h().stepSeconds(3 * WebViewPopup::kRetryDelay);
    EXPECT_EQ(popup->getWebView()->getLoadCount(), loadsSeen);
    EXPECT_TRUE(h().logContains("did not load"));
}

TEST_F(NoticeWebView, AFinishedLoadIsNotAskedForAgain) {
    WebViewPopup* popup = open();
    ASSERT_TRUE(loads.finish());
    h().stepSeconds(10.f);
    EXPECT_EQ(popup->getWebView()->getLoadCount(), 1);
}

struct BarCase {
    const char* name;
    int rewardTaken;
    // Where the finger goes down and where it lifts, in window points. Both must lie on the bar
    // for the channel to open.
    engine::Vec2 down;
    engine::Vec2 up;
    bool opensChannel;
};

class ChannelBar : public NoticeWebView, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ChannelBar, OpensTheChannelOnlyForATouchThatBeganAndEndedOnIt) {
    const BarCase& c = GetParam();
    data.setyoutubeFlag(c.rewardTaken);
    WebViewPopup* popup = open();
    EXPECT_EQ(popup->hasChannelBar(), c.rewardTaken == 0);
    // The bar costs the web view 90 units of height: 602 without it, 512 with it.
    EXPECT_FLOAT_EQ(popup->getWebView()->getContentSize().height, c.rewardTaken == 0 ? 512.f : 602.f);
    // The list of opened addresses belongs to the application, not to the popup, so it is emptied
    // to count only what this touch opens.
    engine::Application::clearOpenedURLs();
    h().touchDown(c.down.x, c.down.y);
    h().touchUp(c.up.x, c.up.y);
    h().step(1);
    EXPECT_EQ(!engine::Application::getOpenedURLs().empty(), c.opensChannel);
    // Opening the channel also closes the popup and clears webViewOpen. A touch that misses leaves
    // both as they were.
    EXPECT_EQ(h().find<WebViewPopup>() == nullptr, c.opensChannel);
    EXPECT_EQ(gm()->webViewOpen, c.opensChannel ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Touches, ChannelBar,
                         ::testing::Values(BarCase{"on_the_bar", 0, {640.f, 590.f}, {700.f, 600.f}, true},
                                           BarCase{"bar_edges", 0, {30.f, 540.f}, {1260.f, 640.f}, true},
                                           BarCase{"began_off_the_bar", 0, {640.f, 300.f}, {640.f, 590.f}, false},
                                           BarCase{"ended_off_the_bar", 0, {640.f, 590.f}, {640.f, 300.f}, false},
                                           BarCase{"reward_taken", 1, {640.f, 590.f}, {640.f, 590.f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoticeWebView, TheBackKeyClosesItAndGuardsTheKey) {
    open();
    EXPECT_EQ(gm()->webViewOpen, 1);
    h().backKey();
    h().step(1);
    EXPECT_EQ(h().find<WebViewPopup>(), nullptr);
    EXPECT_EQ(gm()->webViewOpen, 0);
    EXPECT_EQ(data.getalarmcnt(), 9999);
    EXPECT_GT(data.getbackbuttoncnt(), 0);
}

}  // namespace
