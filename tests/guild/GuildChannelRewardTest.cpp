// The video channel's one-time reward on the guild hub: the notice web view hands the offer to
// the hub, a claim is granted into the top bar, a refusal grants nothing, and a claim that keeps
// failing is re-sent, then given up with the network-error popup.
#include "GuildHubFixture.h"
#include "boot/WebViewPopup.h"
#include "net/NewServerLoadingPopup.h"
#include "net/ReloadPopup.h"
#include "support/IdempotencyKeyOf.h"
#include "ui/CheckPopup.h"

namespace {

// Puts the hub in the state before the reward is taken: flag 0, 1050 diamonds and no retries
// counted. A grant then shows as flag 1 and 300 more diamonds.
class GuildChannelReward : public GuildHubFixture {
public:
    void SetUp() override {
        GuildHubFixture::SetUp();
        // The manager is a singleton that outlives a test, so a count left by an earlier one would
        // shorten the retries here.
        GameManager::getInstance()->eventRetryCount = 0;
        save.setyoutubeFlag(0);
        save.setmydiavalue(1050);
    }

    // Opens the offer through the hub directly, without the web view. The check is an EXPECT
    // because a gtest ASSERT cannot be used in a function that returns a value; a missing popup
    // comes back as null.
    CheckPopup* offer() {
        hub->popupyoutube300dia();
        CheckPopup* popup = h().find<CheckPopup>(hub);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    bool waitOverlayUp() const { return h().find<NewServerLoadingPopup>(hub) != nullptr; }
};

TEST_F(GuildChannelReward, TheNoticeWebViewHandsTheOfferToTheHub) {
    openHub(0);
    hub->addChild(WebViewPopup::createScene(), 100000);
    h().step(1);
    // One touch here does two things: it closes the web view and brings up the offer. The offer
    // hangs on the hub, so it does not go away with the web view.
    h().touchDown(640.f, 590.f);
    h().touchUp(640.f, 590.f);
    h().step(1);
    EXPECT_EQ(h().find<WebViewPopup>(), nullptr);
    CheckPopup* popup = h().find<CheckPopup>(hub);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), hub);
    EXPECT_EQ(popup->getLocalZOrder(), 99999);
    EXPECT_EQ(popup->getTitleLabel()->getString(), "globalstr777");
    EXPECT_EQ(popup->getBodyLabel()->getString(), "diamonds +300");
    EXPECT_EQ(sent("reserve_reward"), 0u) << "only the offer's OK claims";
}

TEST_F(GuildChannelReward, AGrantedClaimAddsTheDiamondsToTheTopBar) {
    // Verdict 0 is the one that grants. It is queued before the tap so that it is ready when the
    // claim goes out.
    answer("reserve_reward", Reply::ok(R"([{"return":0}])"));
    openHub(0);
    h().step(2);
    // The new total must be absent beforehand, or finding it later would prove nothing about the
    // refresh.
    EXPECT_FALSE(h().showsText("1,350"));
    tap(offer()->getConfirmButton());
    EXPECT_TRUE(waitOverlayUp());
    h().step(3);
    EXPECT_EQ(sent("reserve_reward"), 1u);
    EXPECT_EQ(save.getmydiavalue(), 1350);
    EXPECT_EQ(save.getyoutubeFlag(), 1);
    EXPECT_TRUE(h().showsText("1,350")) << "the hub's top bar shows the new diamonds";
    EXPECT_FALSE(waitOverlayUp());
    EXPECT_EQ(h().find<CheckPopup>(hub), nullptr);
}

TEST_F(GuildChannelReward, ARefusedClaimGrantsNothingAndKeepsTheOffer) {
    // Both verdicts are final answers: one claim goes out, with no retry, and the flag stays 0 so
    // the reward is still open.
    for (const char* reply : {R"([{"return":3}])", R"([{"return":2}])"}) {
        SCOPED_TRACE(reply);
        answer("reserve_reward", Reply::ok(reply), 1);
        fresh(0);
        tap(offer()->getConfirmButton());
        h().step(3);
        EXPECT_EQ(sent("reserve_reward"), 1u);
        EXPECT_EQ(save.getmydiavalue(), 1050);
        EXPECT_EQ(save.getyoutubeFlag(), 0);
        EXPECT_TRUE(showsKind(70));
        EXPECT_FALSE(waitOverlayUp());
    }
}

// A failure is no reply, or one that names no verdict (the server may have granted the reward):
// either is sent again with the first claim's key.
TEST_F(GuildChannelReward, AFailingClaimIsSentFourTimesThenGivenUp) {
    struct Case {
        int failures;
        bool granted;
        bool spoiled;
    };
    // Four sends are the limit. Three failures leave the fourth send to succeed; four use them all
    // up and bring the network-error popup.
    for (const Case c : {Case{3, true, true}, Case{3, true, false}, Case{4, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.failures << (c.spoiled ? " spoiled" : ""));
        // The spoiled reply arrives as a success but holds an object without a verdict, and must
        // be treated like no reply.
        answer("reserve_reward", c.spoiled ? Reply::ok("[{}]") : Reply::failure(), c.failures);
        // Queued behind the failures. The four-failure case never fetches it, which is why that
        // case stands last: a pass after it would meet this leftover grant first.
        answer("reserve_reward", Reply::ok(R"([{"return":0}])"), 1);
        save.setmydiavalue(0);
        save.setyoutubeFlag(0);
        fresh(0);
        tap(offer()->getConfirmButton());
        // After three seconds the claim and one repeat are out; after nine the limit is reached,
        // with time left for the last reply or the give-up.
        h().stepSeconds(3.f);
        EXPECT_EQ(sent("reserve_reward"), 2u) << "re-sent 2 s after the first failure";
        h().stepSeconds(6.f);
        EXPECT_EQ(sent("reserve_reward"), 4u);
        const std::vector<engine::HttpExchange> claims = http->requestsTo(page("reserve_reward"));
        // The same key lets the server recognise a repeat, so a claim whose reply was lost is not
        // paid twice.
        for (const engine::HttpExchange& claim : claims) EXPECT_EQ(idempotencyKeyOf(claim), idempotencyKeyOf(claims[0]));
        EXPECT_EQ(save.getmydiavalue(), c.granted ? 300 : 0);
        EXPECT_EQ(save.getyoutubeFlag(), c.granted ? 1 : 0);
        EXPECT_FALSE(waitOverlayUp()) << "the overlay goes after a late success and after the give-up";
        ReloadPopup* popup = h().find<ReloadPopup>(hub);
        EXPECT_EQ(popup != nullptr, !c.granted);
        EXPECT_EQ(GameManager::getInstance()->eventRetryCount, 0) << "the next request starts a fresh count";
        if (popup) popup->removeFromParent();
    }
}

TEST_F(GuildChannelReward, DecliningTheOfferSendsNothing) {
    openHub(0);
    offer();
    // Lets the back key's guard run out; an earlier press would be ignored and the offer would
    // stay.
    h().step(4);
    h().backKey();
    h().step(2);
    EXPECT_EQ(h().find<CheckPopup>(hub), nullptr);
    EXPECT_EQ(sent("reserve_reward"), 0u);
    // Declining leaves the flag at 0, so it does not count as having taken the reward.
    EXPECT_EQ(save.getyoutubeFlag(), 0);
}

}  // namespace
