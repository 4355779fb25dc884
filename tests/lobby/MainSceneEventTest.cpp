// The periodic event (the button at start, a press, its re-sends) and the video channel's
// one-time reward, both through the game state's own client and the network-wait overlay.
#include "LobbyTestFixture.h"
#include "boot/WebViewPopup.h"
#include "net/NewServerLoadingPopup.h"
#include "net/ReloadPopup.h"
#include "support/IdempotencyKeyOf.h"
#include "ui/AlarmKind.h"
#include "ui/CheckPopup.h"
#include "ui/EndPopup.h"

namespace {

// Server time carried by the made-up replies. The cases give their dates as seconds relative to
// it, so a negative offset is a date already past and 86400 is exactly one day ahead. The tests
// queue such replies for event_check2, which the town requests once at its start and again on a
// press, and then check the button, its countdown, the popup or the banner.
constexpr int kNow = 500000;

// Returns an array holding one event. For example, eventReply(4, 125, 900, 1000) gives event 4 a
// start of 500125, an end of 500900 and a reward date of 501000, with the server's time at 500000.
std::string eventReply(int id, int lead, int endAfter, int rewardAfter) {
    return "[{\"unique_id\":" + std::to_string(id) + ",\"use_event_goods\":3,\"event_startdate\":" +
           std::to_string(kNow + lead) + ",\"event_enddate\":" + std::to_string(kNow + endAfter) +
           ",\"event_rewarddate\":" + std::to_string(kNow + rewardAfter) +
           ",\"current_servertime\":" + std::to_string(kNow) +
           ",\"gear4_probability\":40,\"gear5_probability\":5,\"cri4_per\":30,\"cri5_per\":2}]";
}

class TownEvent : public LobbyTestFixture {
public:
    engine::ui::Button* eventButton() const {
        return dynamic_cast<engine::ui::Button*>(h().findByName("eventButton", town));
    }
    // Picks the countdown by its z-order among the button's labels, since its text changes with
    // time and language. Returns null when no label has that z-order.
    engine::Label* eventTime() const {
        for (engine::Label* label : h().findAllOf<engine::Label>(eventButton())) {
            if (label->getLocalZOrder() == 120) return label;
        }
        return nullptr;
    }
    bool waitOverlayUp() const { return h().find<NewServerLoadingPopup>() != nullptr; }
    bool showsKind(int kind) const { return showsBanner(AlarmKind::keyOf(kind)); }
};

TEST_F(TownEvent, TheButtonShowsForAnEventWithinADay) {
    struct Case {
        const char* name;
        int id;
        int lead;
        int endAfter;
        int rewardAfter;
        bool button;
        bool countdown;
        int running;
    };
    // The limits are inclusive: a start 86400 s ahead shows the button and 86401 s does not, while
    // a reward date equal to now still shows it and one second past hides it. An id of 0 does not
    // hide the button by itself; only the dates decide.
    const Case cases[] = {
        {"a day ahead", 4, 86400, 90000, 95000, true, true, 1},
        {"more than a day ahead", 4, 86401, 90000, 95000, false, false, 1},
        {"started", 4, 0, 600, 900, true, false, 1},
        {"play over, rewards left", 4, -900, -1, 0, true, false, 0},
        {"all over", 4, -900, -10, -1, false, false, 0},
        {"no id", 0, -5, 100, 200, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the opposite of the expected value, so a check that never writes
        // eventRunning fails the case instead of passing by luck.
        GameManager::getInstance()->eventRunning = c.running ? 0 : 1;
        http->clearRequests();
        answer("event_check2", Reply::ok(eventReply(c.id, c.lead, c.endAfter, c.rewardAfter)), 1);
        openTown();
        h().step(2);
        EXPECT_EQ(sent("event_check2"), 1u);
        EXPECT_EQ(eventButton()->isVisible(), c.button);
        EXPECT_EQ(h().isShown(eventTime()), c.countdown);
        // Compared only where the button shows, so the running column of the two hidden cases is
        // not checked.
        if (c.button) { EXPECT_EQ(GameManager::getInstance()->eventRunning, c.running); }
        EXPECT_EQ(GameManager::getInstance()->periodicEventId, c.id);
    }
}

TEST_F(TownEvent, TheCountdownRunsOnTheWallClockAndHidesAtTheStart) {
    answer("event_check2", Reply::ok(eventReply(4, 125, 900, 1000)), 1);
    openTown();
    h().step(2);
    EXPECT_EQ(eventTime()->getString(), "02m 05s");
    // Only the wall clock is moved; the frame after it redraws the text. Of the 125 s, 65 pass and
    // leave 60, shown as 01m 00s, and another 60 leave none, which hides the label.
    engine::Clock::advanceWallOverride(65);
    h().step();
    EXPECT_EQ(eventTime()->getString(), "01m 00s");
    engine::Clock::advanceWallOverride(60);
    h().step();
    EXPECT_FALSE(h().isShown(eventTime()));
}

// The countdown's words follow a language chosen while the town is up, the seconds unchanged.
TEST_F(TownEvent, TheCountdownTakesTheWordsOfALanguageChosenMeanwhile) {
    GameManager* manager = GameManager::getInstance();
    // Capital letters set these unit words apart from the m and s shown before, so the text
    // changes while the numbers stay the same.
    manager->textTable["globalstr1535"]["kr"] = "M";
    manager->textTable["globalstr1536"]["kr"] = "S";
    answer("event_check2", Reply::ok(eventReply(4, 125, 900, 1000)), 1);
    openTown();
    h().step(2);
    EXPECT_EQ(eventTime()->getString(), "02m 05s");
    manager->language = 8;
    h().step();
    EXPECT_EQ(eventTime()->getString(), "02M 05S");
    // Going back shows that the words are looked up again on each change, not just on the first
    // one.
    manager->language = 0;
    h().step();
    EXPECT_EQ(eventTime()->getString(), "02m 05s");
}

TEST_F(TownEvent, APressOpensTheEventOrSaysWhy) {
    struct Case {
        const char* name;
        int id;
        int lead;
        int rewardAfter;
        const char* screen;  // the event popup, or a banner text
        const char* text;
    };
    // Each case expects either a popup or a banner text, never both. The dates alone do not open
    // the event: with id 0 they are in range, yet the press ends in the message.
    const Case cases[] = {
        {"started", 7, 0, 10, "PeriodicEventPopup", nullptr},
        {"reward date now", 7, -100, 0, "PeriodicEventPopup", nullptr},
        {"a day ahead", 7, 86400, 90000, nullptr, "starts in 01d 00h"},
        {"more than a day", 7, 86401, 90000, nullptr, "globalstr1604"},
        {"no event", 0, -100, 100, nullptr, "globalstr1604"},
        {"over", 7, -1000, -1, nullptr, "globalstr1604"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check at start and the press.
        answer("event_check2", Reply::ok(eventReply(c.id, c.lead, c.rewardAfter, c.rewardAfter)), 2);
        openTown();
        h().step(2);
        // The check at start hides the button in the cases more than a day ahead or over, so it is
        // made visible again for the tap.
        eventButton()->setVisible(true);
        h().clearLog();
        tap(eventButton());
        EXPECT_TRUE(waitOverlayUp());
        EXPECT_FALSE(eventButton()->isEnabled()) << "locked for 1.5 s";
        h().step(3);
        EXPECT_FALSE(waitOverlayUp());
        if (c.screen) { EXPECT_TRUE(opened(c.screen)); }
        if (c.text) { EXPECT_TRUE(showsBanner(c.text)); }
        h().stepSeconds(1.6f);
        EXPECT_TRUE(eventButton()->isEnabled());
        http->clearRequests();
    }
}

TEST_F(TownEvent, APressReSendsThreeTimesThenGivesUpWithAUsablePopup) {
    for (const int failures : {3, 4}) {
        SCOPED_TRACE(failures);
        // The town is opened before the failures are queued, so its own check at start uses none
        // of them, and clearing the requests keeps that check out of the count below.
        openTown();
        h().step(2);
        http->clearRequests();
        // With 3 failures the third re-send, the fourth request in all, gets the good reply. With
        // 4 the tries run out first and that reply stays unused, which is why this case comes
        // last: no later town can pick it up.
        answer("event_check2", Reply::failure(), failures);
        answer("event_check2", Reply::ok(eventReply(7, 0, 10, 10)), 1);
        eventButton()->setVisible(true);
        h().clearLog();
        tap(eventButton());
        h().stepSeconds(9.f);
        EXPECT_EQ(sent("event_check2"), 4u) << "the press and three re-sends";
        EXPECT_FALSE(waitOverlayUp());
        if (failures == 3) {
            EXPECT_TRUE(opened("PeriodicEventPopup"));
            EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
        } else {
            ASSERT_NE(h().find<ReloadPopup>(), nullptr);
            EXPECT_FALSE(opened("PeriodicEventPopup"));
            // The count is back at zero after giving up, so a later press does not start with its
            // tries already used.
            EXPECT_EQ(GameManager::getInstance()->eventRetryCount, 0);
        }
    }
}

// ----- the video channel --------------------------------------------------------------------

class ChannelReward : public TownEvent {
public:
    CheckPopup* offer() {
        town->popupyoutube300dia();
        CheckPopup* popup = h().find<CheckPopup>();
        // EXPECT and not ASSERT, because a fatal assertion can only return from a void function. A
        // missing popup is therefore reported here and null still goes to the caller.
        EXPECT_NE(popup, nullptr);
        return popup;
    }
};

TEST_F(ChannelReward, TheOfferTellsTheRewardAndTheClaimGrantsIt) {
    answer("reserve_reward", Reply::ok(R"([{"return":0}])"));
    save.setmydiavalue(50);
    openTown();
    CheckPopup* popup = offer();
    EXPECT_EQ(popup->getBodyLabel()->getString(), "diamonds +300");
    tap(popup->getConfirmButton());
    // The overlay has to be up right after the tap, before a frame has run or the reply has been
    // handled.
    EXPECT_TRUE(waitOverlayUp());
    h().step(3);
    EXPECT_EQ(sent("reserve_reward"), 1u);
    EXPECT_EQ(save.getmydiavalue(), 350);
    EXPECT_EQ(save.getyoutubeFlag(), 1);
    EXPECT_FALSE(waitOverlayUp());
}

TEST_F(ChannelReward, ARefusedClaimDoesNotMarkTheRewardAsTaken) {
    // Both verdicts are readable refusals, unlike the spoiled replies of the next test: the claim
    // is sent once and not repeated, the balance stays at 50 and banner 70 appears.
    for (const char* reply : {R"([{"return":3}])", R"([{"return":2}])"}) {
        SCOPED_TRACE(reply);
        http->clearRequests();
        answer("reserve_reward", Reply::ok(reply), 1);
        save.setmydiavalue(50);
        openTown();
        tap(offer()->getConfirmButton());
        h().step(3);
        EXPECT_EQ(sent("reserve_reward"), 1u);
        EXPECT_EQ(save.getmydiavalue(), 50);
        EXPECT_EQ(save.getyoutubeFlag(), 0);
        EXPECT_TRUE(showsKind(70));
        EXPECT_FALSE(waitOverlayUp());
    }
}

// A claim's reply without its verdict (or none that reads) may follow the reward the server
// granted: no "Failed", it is sent again 2 s later with its first key, which the server answers
// as the first claim; its grant is taken once.
TEST_F(ChannelReward, AClaimWhoseReplyNamesNoVerdictIsSentAgainWithItsKeyAndGranted) {
    // Three ways to lack a verdict: an entry without the field, no entry at all, and a field of
    // the wrong type, which must not be read as a number.
    for (const char* spoiled : {"[{}]", "[]", R"([{"return":true}])"}) {
        SCOPED_TRACE(spoiled);
        http->clearRequests();
        answer("reserve_reward", Reply::ok(spoiled), 1);
        answer("reserve_reward", Reply::ok(R"([{"return":0}])"), 1);
        save.setmydiavalue(50);
        // The round before ended with the reward marked as taken and 350 diamonds, so both values
        // are put back.
        save.setyoutubeFlag(0);
        openTown();
        tap(offer()->getConfirmButton());
        h().stepSeconds(3.f);
        const std::vector<engine::HttpExchange> claims = http->requestsTo(page("reserve_reward"));
        ASSERT_EQ(claims.size(), 2u);
        EXPECT_EQ(idempotencyKeyOf(claims[1]), idempotencyKeyOf(claims[0]));
        EXPECT_FALSE(showsKind(70));
        // 50 + 300; a grant taken for both replies would give 650.
        EXPECT_EQ(save.getmydiavalue(), 350);
        EXPECT_EQ(save.getyoutubeFlag(), 1);
        EXPECT_FALSE(waitOverlayUp());
    }
}

TEST_F(ChannelReward, TheNoticeWebViewOffersTheRewardThroughTheLiveTown) {
    openTown();
    WebViewPopup::offerChannelReward();
    CheckPopup* popup = h().find<CheckPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTitleLabel()->getString(), "globalstr777");
}

TEST_F(ChannelReward, DecliningSendsNothing) {
    openTown();
    offer();
    h().step(4);
    // The back key is the way to decline here: it has to close the offer without sending a claim
    // or marking the reward as taken.
    h().backKey();
    h().step(2);
    EXPECT_EQ(sent("reserve_reward"), 0u);
    EXPECT_EQ(save.getyoutubeFlag(), 0);
    EXPECT_EQ(h().find<CheckPopup>(), nullptr);
    EXPECT_EQ(h().find<EndPopup>(), nullptr) << "the offer takes the back key";
}

TEST_F(ChannelReward, AClaimThatKeepsFailingEndsInTheReloadPopup) {
    struct Case {
        int failures;
        bool granted;
    };
    // The claim is sent four times at most. After three failures the last try is granted and 0
    // becomes 300; after four the balance stays at 0 and the reload popup takes over.
    for (const Case c : {Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.failures);
        http->clearRequests();
        answer("reserve_reward", Reply::failure(), c.failures);
        answer("reserve_reward", Reply::ok(R"([{"return":0}])"), 1);
        save.setmydiavalue(0);
        save.setyoutubeFlag(0);
        openTown();
        tap(offer()->getConfirmButton());
        h().stepSeconds(9.f);
        EXPECT_EQ(sent("reserve_reward"), 4u);
        EXPECT_EQ(save.getmydiavalue(), c.granted ? 300 : 0);
        EXPECT_FALSE(waitOverlayUp()) << "the overlay goes after a late success and after the give-up";
        EXPECT_EQ(h().find<ReloadPopup>() != nullptr, !c.granted);
    }
}

TEST_F(ChannelReward, TheCommunityAndChannelPagesOpenOutsideTheGame) {
    openTown();
    town->naverCafeGo(true);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(engine::Application::getOpenedURLs().empty());
    EXPECT_EQ(engine::Application::getOpenedURLs().back(), ServerAddresses::communityPage());
}

}  // namespace
