// The check every 60 seconds (chat ban, suspension, maintenance window), the platform ban, and
// the back key of the town.
#include "LobbyTestFixture.h"
#include "boot/HackuserPopup.h"
#include "boot/LogoScene.h"
#include "lobby/ChattingPopup.h"
#include "ui/AlarmKind.h"
#include "ui/CheckPopup.h"
#include "ui/EndPopup.h"

namespace {

class TownMinuteCheck : public LobbyTestFixture {
public:
    // The default of -1 is for tests that run several checks on one reply. The suspension test
    // passes 1, so each case's reply serves its single check and the next case brings its own.
    void checkAnswers(const std::string& reply, int times = -1) { answer("servercheck", Reply::ok(reply), times); }
    bool showsKind(int kind) const { return showsBanner(AlarmKind::keyOf(kind)); }
};

TEST_F(TownMinuteCheck, TheAccountIsCheckedEverySixtySeconds) {
    checkAnswers(R"([{"chatting_block":0,"hackuser":0}])");
    openTown();
    // The times stay half a second clear of the minute: nothing at 59.5, one check by 60.5 and the
    // second by 120.5.
    h().stepSeconds(59.5f);
    EXPECT_EQ(sent("servercheck"), 0u);
    h().stepSeconds(1.f);
    EXPECT_EQ(sent("servercheck"), 1u);
    h().stepSeconds(60.f);
    EXPECT_EQ(sent("servercheck"), 2u);
}

TEST_F(TownMinuteCheck, AChatBanClosesTheChatAndIsToldOncePerProcess) {
    checkAnswers(R"([{"chatting_block":1,"hackuser":0}])");
    openTown();
    h().step(2);
    ASSERT_NE(dynamic_cast<ChattingPopup*>(town->getChildByTag(MainScene::kChatTag)), nullptr);
    ASSERT_EQ(hub.getConnectionCount(), 1u);
    h().stepSeconds(60.5f);
    // The popup and its connection are checked separately, because a popup that is gone from the
    // tree could still leave its client connected to the hub.
    EXPECT_EQ(town->getChildByTag(MainScene::kChatTag), nullptr);
    EXPECT_EQ(hub.getConnectionCount(), 0u) << "the chat's connection went with it";
    std::vector<CheckPopup*> notices = h().findAllOf<CheckPopup>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.front()->getBodyLabel()->getString(), "채팅사용이 금지되었습니다.");
    // This flag lives in the GameManager and so outlasts the town. The next town gets the same ban
    // reply at its own check and must stay silent because of it.
    EXPECT_EQ(GameManager::getInstance()->chatBlocked, 1);

    // The next town of the same run says nothing, and builds no chat.
    openTown();
    h().stepSeconds(60.5f);
    EXPECT_TRUE(h().findAllOf<CheckPopup>().empty());
    EXPECT_EQ(h().find<ChattingPopup>(), nullptr);
}

TEST_F(TownMinuteCheck, TheChatNeedsStageFiveAndNoBan) {
    struct Case {
        int stage;
        int block;
        bool chat;
    };
    // 4 and 5 are the two sides of the stage limit. Stage 50 with a ban shows that the ban
    // outweighs any stage.
    for (const Case c : {Case{4, 0, false}, Case{5, 0, true}, Case{50, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.block);
        save.setnowstage(c.stage);
        GameManager::getInstance()->chattingBlock = c.block;
        openWindow();
        openTown();
        auto* chat = dynamic_cast<ChattingPopup*>(town->getChildByTag(MainScene::kChatTag));
        EXPECT_EQ(chat != nullptr, c.chat);
        if (chat) {
            EXPECT_EQ(chat->getLocalZOrder(), 10000);
            EXPECT_TRUE(chat->hasClient());
        }
    }
}

TEST_F(TownMinuteCheck, ASuspensionIsShownAtEveryCheckWhileItLasts) {
    struct Case {
        int days;
        bool shown;
    };
    // The notice comes for 1 to 9999 days. 0 is no suspension, and from 10000 on this notice stays
    // away, so both edges are tried from either side.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{9999, true}, Case{10000, false}, Case{20001, false}}) {
        SCOPED_TRACE(c.days);
        // The number is spliced into the reply: 9999 gives [{"chatting_block":0,"hackuser":9999}].
        checkAnswers(R"([{"chatting_block":0,"hackuser":)" + std::to_string(c.days) + "}]", 1);
        openTown();
        h().stepSeconds(60.5f);
        EXPECT_EQ(h().findAllOf<HackuserPopup>().size(), c.shown ? 1u : 0u);
    }
}

TEST_F(TownMinuteCheck, AFailedCheckShowsNothingAndTouchesNoWait) {
    answer("servercheck", Reply::failure());
    openTown();
    h().stepSeconds(60.5f);
    EXPECT_EQ(save.getreloadonoff(), 0);
    EXPECT_TRUE(h().findAllOf<CheckPopup>().empty());
}

TEST_F(TownMinuteCheck, TheMaintenanceWindowBlocksOrIsAnnounced) {
    struct Case {
        int start;  // from now
        int end;
        const char* shows;  // "locked", "banner" or nothing
    };
    // Both offsets are seconds from now. A start 3599 away is announced, while 3600, a full hour,
    // is not yet. The window includes both its ends: a start of 0 and an end of 0 lock the game,
    // and an end one second ago no longer does.
    const Case cases[] = {{3599, 7200, "banner"}, {3600, 7200, nullptr}, {0, 600, "locked"},
                          {-600, 0, "locked"},     {-600, -1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        openTown();
        GameManager* manager = GameManager::getInstance();
        manager->currentServerTime = 1000000;
        manager->serverCheckStart = 1000000 + c.start;
        manager->serverCheckEnd = 1000000 + c.end;
        // The times are put in by hand after the town has opened and the update is called
        // directly, so the outcome depends on these numbers alone and not on a server reply or a
        // minute's wait.
        town->dataUpdate(true);
        h().step();
        std::vector<CheckPopup*> notices = h().findAllOf<CheckPopup>();
        // rfind with position 0 matches only at the start of the text. The list is tested for
        // being empty first, because front() on an empty one is undefined.
        const bool banner = !bannerTexts().empty() && bannerTexts().front().rfind("check ", 0) == 0;
        if (c.shows && std::string(c.shows) == "locked") {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_TRUE(notices.front()->isLocked());
            EXPECT_EQ(notices.front()->getLocalZOrder(), 9999900);
        } else {
            EXPECT_TRUE(notices.empty());
        }
        // The null test comes first because a string cannot be built from a null pointer; a row
        // without a text expects no banner.
        EXPECT_EQ(banner, c.shows && std::string(c.shows) == "banner");
    }
    // A check that is not done changes nothing.
    openTown();
    town->dataUpdate(false);
    EXPECT_TRUE(h().findAllOf<CheckPopup>().empty());
}

TEST_F(TownMinuteCheck, TheLockedMaintenanceNoticeEndsTheGameOrOpensTheCommunity) {
    openTown();
    GameManager* manager = GameManager::getInstance();
    // 5000 lies inside 4000 to 6000, so this update gives the locked form of the notice.
    manager->currentServerTime = 5000;
    manager->serverCheckStart = 4000;
    manager->serverCheckEnd = 6000;
    town->dataUpdate(true);
    CheckPopup* notice = h().find<CheckPopup>();
    ASSERT_NE(notice, nullptr);
    h().backKey();
    EXPECT_NE(h().find<CheckPopup>(), nullptr) << "locked against the back key";
    tap(notice->getSecondButton());
    const std::vector<std::string> opened = engine::Application::getOpenedURLs();
    ASSERT_FALSE(opened.empty());
    // The list holds all the addresses opened so far, so the last entry is the one this tap added.
    EXPECT_EQ(opened.back(), ServerAddresses::communityPage());
}

TEST_F(TownMinuteCheck, APlatformBanShowsTheNoticeAndLeavesForTheLogo) {
    openTown();
    town->bannedNoticePending = 1;
    h().step();
    EXPECT_TRUE(showsKind(121));
    // The tick has stopped for this town.
    save.setmainvaluenew(5);
    h().step(2);
    EXPECT_EQ(save.getmainvaluenew(), 5);
    // The notice stands for about three seconds: two frames and 2.8 seconds after it the logo is
    // not there yet, and 0.2 seconds more bring it.
    h().stepSeconds(2.8f);
    EXPECT_EQ(dynamic_cast<LogoScene*>(h().scene()), nullptr);
    h().stepSeconds(0.2f);
    EXPECT_NE(dynamic_cast<LogoScene*>(h().scene()), nullptr);
}

// ----- the back key -------------------------------------------------------------------------

TEST_F(TownMinuteCheck, TheBackKeyClosesRetainedPopupsNewestFirstThenAsksToQuit) {
    openTown();
    // Held here too, so that they can be looked at once the town has let them go.
    engine::RefPtr<engine::Layer> older(engine::Layer::create());
    engine::RefPtr<engine::Layer> newer(engine::Layer::create());
    // Both layers get the same z-order, so the drawing order cannot decide which one closes first.
    // The later retainNode() call does.
    town->addChild(older.get(), 99999);
    town->addChild(newer.get(), 99999);
    town->retainNode(older.get());
    town->retainNode(newer.get());
    h().backKey();
    EXPECT_EQ(newer->getParent(), nullptr);
    EXPECT_EQ(older->getParent(), town);
    // This press comes with no frame after the last one and is ignored. Without that hold, one
    // long press could close several popups at once.
    h().backKey();
    EXPECT_EQ(older->getParent(), town) << "within the three frames after a press";
    h().step(3);
    h().backKey();
    EXPECT_EQ(older->getParent(), nullptr);
    h().step(3);
    // With no retained popup left, the key asks whether to quit.
    h().backKey();
    EXPECT_NE(h().find<EndPopup>(), nullptr);
}

TEST_F(TownMinuteCheck, TheBackKeyIsHeld) {
    struct Case {
        const char* name;
        int tutorial;
        int purchase;
        bool video;
        int kind;  // the message shown instead, 0 none
    };
    // Only the tutorial row answers with a message; the other two swallow the key silently. In all
    // three the quit question must stay away.
    const Case cases[] = {{"tutorial", 6, 0, false, 65},
                          {"purchase", 999, 1, false, 0},
                          {"video on screen", 999, 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save.settutorialcnt(c.tutorial);
        save.setbackbuttoninapponoff(c.purchase);
        // These are JNI signatures: ()Z takes nothing and returns a boolean, ()V returns nothing.
        // The town learns from the first that a video can be shown.
        activity.answer("isVideoAvailable", "()Z", host::JavaValue(true));
        activity.answer("showVideoAds", "()V");
        openTown();
        if (c.video) tap(button("videoButton"));
        // Four frames are more than the three for which a press blocks the next, so that block
        // cannot be why no quit question appears.
        h().step(4);
        // The purchase mark is set again right before the key, so the case holds even if the
        // opening or the frames since then changed it.
        save.setbackbuttoninapponoff(c.purchase);
        h().backKey();
        h().step();
        EXPECT_EQ(h().find<EndPopup>(), nullptr);
        if (c.kind) { EXPECT_TRUE(showsKind(c.kind)); }
        // Cleared so that a pending purchase does not hold the key in the next case and hide the
        // reason being tested there.
        save.setbackbuttoninapponoff(0);
    }
}

}  // namespace
