// The town's two rewarded videos with a recording host activity: their start, refusals,
// cool-downs, the hand-over of a watched video to the server, and a video that fails.
#include "LobbyTestFixture.h"
#include "shop/DailyRewardPopup.h"
#include "ui/AlarmKind.h"
#include "ui/EndPopup.h"

namespace {

// The host activity is scripted: it records the call that starts a video, and a test plays the
// video's end itself by calling onVideoDone or onVideoFail.
class TownVideos : public LobbyTestFixture {
public:
    void SetUp() override {
        LobbyTestFixture::SetUp();
        // The signatures are JNI's: ()Z returns a boolean and ()V nothing. A video is ready by
        // default, so a test about a missing one has to override this answer.
        activity.answer("isVideoAvailable", "()Z", host::JavaValue(true));
        activity.answer("showVideoAds", "()V");
    }
    bool showsKind(int kind) const { return showsBanner(AlarmKind::keyOf(kind)); }
    // The button's caption or countdown. The reward amount is a label under the same button, named
    // lblCount, and has to be skipped; with no other label the result is empty.
    std::string labelUnder(const char* name) const {
        for (engine::Label* label : h().findAllOf<engine::Label>(button(name))) {
            if (label->getName() != "lblCount") return label->getString();
        }
        return {};
    }
    // Counts since the last clearCalls, so a test that loops has to clear the calls for each
    // round.
    std::size_t videosAsked() const { return activity.count("showVideoAds"); }
};

TEST_F(TownVideos, AWatchedDailyVideoIsRewardedByTheServerAndShown) {
    answer("adsgift", Reply::ok(R"([{"return":1}])"));
    save.setmydiavalue(100);
    openTown();
    tap(button("videoButton"));
    EXPECT_EQ(videosAsked(), 1u);
    EXPECT_TRUE(town->isVideoOnScreen());
    GameManager* manager = GameManager::getInstance();
    EXPECT_EQ(manager->videoAdContext, 1);
    // Marked as in progress while the video runs; the test of a failed video expects it back at 0.
    EXPECT_EQ(manager->purchaseInProgress, 1);

    // Plays the host's report that the video was watched. Only after it does the claim go to the
    // server.
    ASSERT_TRUE(activity.callNative("onVideoDone", "()V"));
    EXPECT_TRUE(finishWaits());
    EXPECT_EQ(sent("adsgift"), 1u);
    // The first video of the day pays 4, so 100 becomes 104. The button shows the same amount as
    // x4 at a count of 0.
    EXPECT_EQ(save.getmydiavalue(), 104);
    h().step();
    EXPECT_TRUE(h().showsText("diamonds +4"));
    EXPECT_EQ(manager->dailyVideoCount, 1);
    // The hold after the reward lets the back key work again.
    h().stepSeconds(1.1f);
    EXPECT_FALSE(town->isVideoOnScreen());
}

// The server keeps the wait and the day's limit too: a watched video it refuses pays nothing on
// the device either, and the town says why (the verdict, the message kind).
class TownVideoRefusals : public TownVideos, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TownVideoRefusals, AVideoTheServerRefusesPaysNothingAndSaysWhy) {
    const auto [verdict, kind] = GetParam();
    answer("adsgift", Reply::ok("[{\"return\":" + std::to_string(verdict) + "}]"));
    save.setmydiavalue(100);
    save.setquestvalue(20, 0);
    // A count that is not 0 shows that a refusal neither raises nor resets it. The reward that
    // must not appear would be 7 diamonds.
    GameManager::getInstance()->dailyVideoCount = 3;
    openTown();
    tap(button("videoButton"));
    ASSERT_TRUE(activity.callNative("onVideoDone", "()V"));
    EXPECT_TRUE(finishWaits());
    h().step();
    EXPECT_EQ(save.getmydiavalue(), 100);
    EXPECT_EQ(save.getquestvalue(20), 0);
    EXPECT_EQ(GameManager::getInstance()->dailyVideoCount, 3);
    // A refused video must not start a cool-down on the device either.
    EXPECT_EQ(GameManager::getInstance()->nextVideoTime, 0);
    EXPECT_FALSE(h().showsText("diamonds +7"));
    EXPECT_TRUE(showsKind(kind));
}

// The name function knows two verdicts: 1000 gets the first name and any other the second. A third
// pair needs a name of its own, because GoogleTest does not accept the same name twice in a suite.
INSTANTIATE_TEST_SUITE_P(Verdicts, TownVideoRefusals,
                         ::testing::Values(std::pair<int, int>{1000, 123}, std::pair<int, int>{100, 120}),
                         [](const auto& info) { return info.param.first == 1000 ? "WaitNotOver" : "DaysVideosTaken"; });

TEST_F(TownVideos, AFailedVideoLeavesTheBackKeyWorking) {
    openTown();
    tap(button("videoButton"));
    ASSERT_TRUE(town->isVideoOnScreen());
    ASSERT_TRUE(activity.callNative("onVideoFail", "()V"));
    h().step();
    EXPECT_FALSE(town->isVideoOnScreen());
    EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 0);
    EXPECT_EQ(sent("adsgift"), 0u) << "nothing is claimed";
    // A few frames pass between the failure and the back key, as in the test of both buttons
    // below.
    h().step(4);
    h().backKey();
    // The exit popup is the proof that the back key belongs to the town again.
    EXPECT_NE(h().find<EndPopup>(), nullptr);
}

TEST_F(TownVideos, EitherVideoFailingFreesTheBackKeyAndTheNextVideo) {
    for (const char* name : {"videoButton", "videoEquipButton"}) {
        SCOPED_TRACE(name);
        http->clearRequests();
        // Cleared for each button, so the one video expected here and the two at the end are
        // counted from zero.
        activity.clearCalls();
        openTown();
        h().step(4);
        tap(button(name));
        ASSERT_EQ(videosAsked(), 1u);
        // While the video plays the back key is the video's.
        h().backKey();
        h().step();
        EXPECT_EQ(h().find<EndPopup>(), nullptr);
        ASSERT_TRUE(activity.callNative("onVideoFail", "()V"));
        h().step(4);
        EXPECT_EQ(town->getOwnRequest(), 0) << "nothing is claimed";
        EXPECT_EQ(sent("adsgift") + sent("equip_ad2"), 0u);
        h().backKey();
        EXPECT_NE(h().find<EndPopup>(), nullptr);
        h().step(5);
        // A second press closes the exit popup. It has to be gone before the video button is
        // tapped again.
        h().backKey();
        h().step(4);
        ASSERT_EQ(h().find<EndPopup>(), nullptr);
        // Once the button's lock has run out the player may try again.
        h().stepSeconds(1.6f);
        tap(button(name));
        EXPECT_EQ(videosAsked(), 2u);
    }
}

TEST_F(TownVideos, RefusalsComeInTheirOrderOfPrecedence) {
    struct Case {
        const char* name;
        int tutorial;
        bool ready;
        int count;
        int cooldown;
        int kind;
    };
    // The first four rows set one obstacle each, the last two combine them: a missing video (119)
    // goes before the cool-down (123), and the cool-down before the daily limit (120).
    const Case cases[] = {
        {"tutorial", 10, true, 0, 0, 65},        {"no video", 999, false, 0, 0, 119},
        {"cool-down", 999, true, 0, 30, 123},    {"daily limit", 999, true, 20, 0, 120},
        {"limit, no video, cool-down", 999, false, 20, 30, 119},
        {"limit and cool-down", 999, true, 20, 30, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save.settutorialcnt(c.tutorial);
        activity.answer("isVideoAvailable", "()Z", host::JavaValue(c.ready));
        GameManager* manager = GameManager::getInstance();
        manager->dailyVideoCount = c.count;
        save.setservernowtime(10000);
        // The cool-down is an absolute time on the server's clock. With 0 the next video is due
        // exactly now, which counts as no wait.
        manager->nextVideoTime = 10000 + c.cooldown;
        activity.clearCalls();
        openTown();
        tap(button("videoButton"));
        h().step();
        EXPECT_TRUE(showsKind(c.kind));
        EXPECT_EQ(videosAsked(), 0u);
        EXPECT_FALSE(town->isVideoOnScreen());
    }
}

TEST_F(TownVideos, TheNineteenthVideoOfTheDayStillStarts) {
    // The last count that still lets a video start; at 20 the table above expects message 120.
    GameManager::getInstance()->dailyVideoCount = 19;
    openTown();
    tap(button("videoButton"));
    EXPECT_EQ(videosAsked(), 1u);
}

TEST_F(TownVideos, ACoolDownLongerThanTenMinutesIsNone) {
    GameManager* manager = GameManager::getInstance();
    save.setservernowtime(10000);
    // 700 seconds ahead of the server's time, where 600 is the longest wait the town accepts. The
    // value is put both in the game state and in the store, because the town treats the two
    // differently.
    manager->nextVideoTime = 10700;
    store().setInt("nextVideoTime", 10700);
    openTown();
    h().step();
    // The default of -1 tells a stored 0 from a missing entry: the town must write the 0.
    EXPECT_EQ(store().getInt("nextVideoTime", -1), 0);
    EXPECT_EQ(manager->nextVideoTime, 10700) << "the game state keeps its value";
    EXPECT_EQ(labelUnder("videoButton"), "globalstr672");
    tap(button("videoButton"));
    EXPECT_EQ(videosAsked(), 1u);
}

TEST_F(TownVideos, TheButtonsShowTheCoolDownLeft) {
    struct Case {
        int remaining;
        const char* daily;
        const char* equip;
    };
    // The wait is shown as minutes and seconds, so 61 gives 01:01. Exactly 600 is still a
    // cool-down, while 601 is taken as none and the button keeps its caption, just as at 0.
    const Case cases[] = {{61, "01:01", "01:01"}, {600, "10:00", "10:00"}, {0, "globalstr672", "globalstr1613"},
                          {601, "globalstr672", "globalstr1613"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        GameManager* manager = GameManager::getInstance();
        save.setservernowtime(10000);
        manager->nextVideoTime = 10000 + c.remaining;
        manager->nextEquipVideoTime = 10000 + c.remaining;
        openTown();
        h().step();
        EXPECT_EQ(labelUnder("videoButton"), c.daily);
        EXPECT_EQ(labelUnder("videoEquipButton"), c.equip);
    }
}

// The server's clock, the offset to it and the video times and counts come from replies: at the
// ends of the int range the town works them out wide (the sanitizer build stops at any overflow)
// and shows a cool-down or none.
TEST_F(TownVideos, ClocksAndCountsAtTheEndsOfTheRangeAreWorkedOutWide) {
    struct Case {
        int now;
        int moved;
        int next;
        int count;
        const char* daily;
    };
    // In the first row next minus now alone is -4294967295, which 32 bits cannot hold; wrapped
    // round it would be 1, a false cool-down of one second. The last row is an ordinary wait close
    // to the limit: 2147483061 - 2147483000 = 61, shown as 01:01.
    const Case cases[] = {{2147483647, 2147483647, -2147483647 - 1, 2147483647, "globalstr672"},
                          {-2147483647 - 1, -2147483647 - 1, 2147483647, -2147483647 - 1, "globalstr672"},
                          {2147483647, 0, 2147483647, 2147483646, "globalstr672"},
                          {2147483000, 0, 2147483061, 0, "01:01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        GameManager* manager = GameManager::getInstance();
        save.setservernowtime(c.now);
        save.setclientmovetime(c.moved);
        manager->nextVideoTime = c.next;
        manager->nextEquipVideoTime = c.next;
        manager->dailyVideoCount = c.count;
        openTown();
        h().step();
        EXPECT_EQ(labelUnder("videoButton"), c.daily);
    }
}

TEST_F(TownVideos, TheDailyButtonShowsTheNextReward) {
    struct Case {
        int count;
        const char* image;
        const char* amount;
    };
    // The count of videos already taken picks the reward for the next one, so 0 shows the first
    // reward. Both the picture and the amount change with it.
    const Case cases[] = {{0, "videoRewardPopup/diabutton.png", "x4"},
                          {4, "videoRewardPopup/ticketbutton.png", "x5"},
                          {9, "videoRewardPopup/ticketbutton.png", "x8"},
                          {17, "videoRewardPopup/diabutton.png", "x10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        GameManager::getInstance()->dailyVideoCount = c.count;
        openTown();
        h().step();
        EXPECT_EQ(button("videoButton")->getNormalFile(), c.image);
        // Fetched by its name, because labelUnder leaves this label out.
        auto* count = dynamic_cast<engine::Label*>(button("videoButton")->getChildByName("lblCount"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), c.amount);
    }
}

TEST_F(TownVideos, WithThePaidDailyLineTheRewardIsClaimedWithoutAVideo) {
    DailyRewardManager::getInstance()->createList("0_0", "0_0", 0, true, 1, 28, 1);
    openTown();
    tap(button("videoButton"));
    EXPECT_EQ(videosAsked(), 0u);
    EXPECT_FALSE(town->isVideoOnScreen());
    // The claim is made by the tap itself, with no callback from the host in between. The request
    // then goes out as adsgift, the same page that a watched video uses.
    EXPECT_EQ(town->getOwnRequest(), 62);
    EXPECT_TRUE(finishWaits());
    EXPECT_EQ(sent("adsgift"), 1u);
}

TEST_F(TownVideos, AnOpenDailyRewardPopupTakesTheWatchedVideo) {
    DailyRewardManager::getInstance()->createList("0_0", "0_0", 100, false, 1, 2, 1);
    openTown();
    // The popup has to be in the town under this tag before the video ends, since the report of
    // the watched video is what it is meant to take over.
    town->addChild(DailyRewardPopup::create(), 20000, MainScene::kDailyRewardTag);
    DailyRewardManager::getInstance()->setDailyUpdateStep(1);
    // Set by hand because no button is tapped. It is the value the daily video button sets, so the
    // open popup is what turns the claim from adsgift to dailyrewardset.
    GameManager::getInstance()->videoAdContext = 1;
    ASSERT_TRUE(activity.callNative("onVideoDone", "()V"));
    h().step(3);
    EXPECT_EQ(sent("adsgift"), 0u);
    EXPECT_EQ(sent("dailyrewardset"), 1u) << "the popup's pending step is claimed";
}

TEST_F(TownVideos, ASecondPressWithinTheLockDoesNothing) {
    openTown();
    tap(button("videoButton"));
    ASSERT_TRUE(activity.callNative("onVideoFail", "()V"));
    h().step();
    // The failed video has already given the screen back, so what stops this press is the button's
    // own lock.
    tap(button("videoButton"));
    EXPECT_EQ(videosAsked(), 1u);
    // Longer than the lock, after which the button is enabled again and the same tap starts a
    // second video.
    h().stepSeconds(1.6f);
    EXPECT_TRUE(button("videoButton")->isEnabled());
    tap(button("videoButton"));
    EXPECT_EQ(videosAsked(), 2u);
}

TEST_F(TownVideos, TheEquipmentVideoHasItsOwnLimitAndContext) {
    GameManager* manager = GameManager::getInstance();
    // This video stops at 3, while the daily one goes on to 20; 2 is the last count that still
    // starts it.
    manager->dailyEquipVideoCount = 3;
    openTown();
    tap(button("videoEquipButton"));
    h().step();
    EXPECT_TRUE(showsKind(120));
    manager->dailyEquipVideoCount = 2;
    // The refused press is given the lock's time to run out before the button is tapped again.
    h().stepSeconds(1.6f);
    tap(button("videoEquipButton"));
    EXPECT_EQ(videosAsked(), 1u);
    EXPECT_EQ(manager->videoAdContext, 3);
    ASSERT_TRUE(activity.callNative("onVideoDone", "()V"));
    h().step();
    // The claim goes by the context: 3 leads to request 102, where the daily button's claim is
    // request 62.
    EXPECT_EQ(town->getOwnRequest(), 102);
}

TEST_F(TownVideos, TheHelpButtonsNameTheirPopups) {
    // The daily rewards button is one of the three owners looked up below.
    DailyRewardManager::getInstance()->setDailyEnable(true);
    openTown();
    struct Case {
        const char* owner;
        const char* screen;
    };
    for (const Case c : {Case{"videoButton", "VideoAdsHelpPopup"}, Case{"videoEquipButton", "VideoAdsEquipHelpPopup"},
                         Case{"dailyRewards", "InformationPopup"}}) {
        SCOPED_TRACE(c.owner);
        engine::Node* help = nullptr;
        // The help buttons are told apart from the owner's other children by their picture.
        for (engine::Node* child : button(c.owner)->getChildren()) {
            auto* widget = dynamic_cast<engine::ui::Button*>(child);
            if (widget && widget->getNormalFile() == "videoRewardPopup/mulumbutton.png") help = widget;
        }
        ASSERT_NE(help, nullptr);
        tap(help);
        EXPECT_TRUE(opened(c.screen));
        // Each popup is closed before the next round, so that it does not lie over the next help
        // button.
        closeOpened(c.screen);
    }
    EXPECT_EQ(save.getwhatpopupcnt(), 31);
}

}  // namespace
