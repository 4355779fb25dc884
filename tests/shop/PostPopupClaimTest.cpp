// Claiming a server post by touch: the claim column and its edges, a move that cancels, the
// claim and the mailbox read that follows it, the reward popup or the event card scene, the
// answer that finds nothing left, a failed request through the reload popup, and closing.
#include <string>
#include <vector>

#include "PostPopupFixture.h"
#include "net/ReloadPopup.h"
#include "shop/BosangPopup.h"
#include "shop/EventCardScene.h"
#include "support/ReloadRetry.h"
#include "ui/AlarmKind.h"

namespace {

// Claims server posts by touch against scripted replies. A test writes the stored table with
// posts(), queues the answers to the claim and to the mailbox read after it, then opens the
// mailbox and presses a row; settle() runs frames until the replies are in and the reward is up.
// Requests sent, stored balances and drawn rows are then compared. The list fills from the bottom,
// so the table's last entry stands in slot 98 and the one before it in 97. Ordinary posts go to
// one page and event boxes to another, so claims() adds up both.
class MailClaim : public PostPopupFixture {
public:
    BosangPopup* reward() const { return h().find<BosangPopup>(); }
    std::size_t claims() const { return sent("postboxget2") + sent("worldpostboxget"); }
};

TEST_F(MailClaim, OnlyAPressInTheClaimColumnOnARowInUseSelectsIt) {
    posts(ticketPosts(2));
    const struct {
        float column;
        int slot;
        bool selects;
    } cases[] = {
        {724.f, 98, false}, {725.f, 98, true}, {888.f, 98, true}, {889.f, 98, false},
        {800.f, 97, true},  {800.f, 96, false},
    };
    answer("postbox", Reply::ok(postboxReply({})));
    // A wider window shifts the column; claimPoint adds that offset, so the same column numbers
    // must hold at both widths.
    for (const float width : {1280.f, 1520.f}) {
        PostPopup* popup = open(width);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(c.column) + " slot " + std::to_string(c.slot));
            const engine::Vec2 at = claimPoint(c.slot, c.column);
            h().touchDown(at.x, at.y);
            EXPECT_EQ(popup->getSelectionCover()->isVisible(), c.selects);
            // -1 stands for no row selected.
            EXPECT_EQ(popup->selectedSlot(), c.selects ? c.slot : -1);
            if (c.selects) {
                EXPECT_EQ(popup->getSelectionCover()->getPosition(), popup->slotFrame(c.slot)->getPosition());
            }
            h().touchUp(at.x, at.y);
            EXPECT_FALSE(popup->getSelectionCover()->isVisible());
            // Counted right after the release, before any further frame: letting go is what sends
            // the claim.
            EXPECT_EQ(claims(), c.selects ? 1u : 0u);
            ASSERT_TRUE(settle());
            // A reward left standing would lie over the rows and be in the way of the next press.
            for (BosangPopup* shown : h().findAllOf<BosangPopup>()) shown->removeFromParent();
            http->clearRequests();
            posts(ticketPosts(2));
            // The reread after a claim brought an empty table, so the table is filled again and
            // the rows rebuilt in the same popup. Without this, the cases after the first claim
            // would press on empty rows.
            popup->serverFunction();
            popup->positionFunction();
        }
        popup->removeFromParent();
    }
}

TEST_F(MailClaim, AMoveOfMoreThanTwentyFivePointsCancelsThePress) {
    posts(ticketPosts(1));
    const struct {
        float dx;
        float dy;
        bool claims;
    } cases[] = {{0.f, 25.f, true}, {0.f, 26.f, false}, {-25.f, 0.f, true}, {-26.f, 0.f, false}, {0.f, -26.f, false}};
    answer("postbox", Reply::ok(postboxReply({})));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        PostPopup* popup = open();
        const engine::Vec2 at = claimPoint(98);
        h().touchDown(at.x, at.y);
        h().touchMove(at.x + c.dx, at.y + c.dy);
        // Checked before the release, since the move itself must drop the selection and not the
        // letting go.
        EXPECT_EQ(popup->getSelectionCover()->isVisible(), c.claims);
        h().touchUp(at.x + c.dx, at.y + c.dy);
        EXPECT_EQ(claims(), c.claims ? 1u : 0u);
        ASSERT_TRUE(settle());
        popup->removeFromParent();
        http->clearRequests();
        // The claim's reread left the stored table empty, and the next case's mailbox is built
        // from it.
        posts(ticketPosts(1));
    }
}

TEST_F(MailClaim, AClaimReadsTheMailboxAgainAndShowsWhatCameIn) {
    // The second entry, the ticket post with index 32, is the one in slot 98 and so the one
    // claimed.
    posts({{1, 1, 3600, 31}, {3, 0, 3600, 32}});
    // The amount comes as a quoted string here and must still be stored as the number 1500,
    // replacing the 500 of the fixture.
    answer("postboxget2", Reply::ok(R"([{"return":1,"result_dia":"1500"}])"));
    answer("postbox", Reply::ok(postboxReply({{1, 1, 3600, 31}})));
    PostPopup* popup = open();
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 0);
    tapSlot(98);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 1u);
    EXPECT_TRUE(h().logContains("postbuttoncnt: 99"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fieldSent("postboxget2", "postindex"), (std::vector<std::string>{"32"})) << "the post's index";
    EXPECT_EQ(sent("postbox"), 1u);
    EXPECT_EQ(save.getmydiavalue(), 1500);
    // The ticket post gave 15 tickets, each moving the refill 600 s back.
    ASSERT_NE(reward(), nullptr);
    EXPECT_EQ(reward()->getParent(), popup);
    EXPECT_EQ(reward()->getLocalZOrder(), 99999);
    EXPECT_EQ(picture(reward()->getIcon()), "Popup/postticket.png");
    EXPECT_EQ(reward()->getAmountLabel()->getString(), "15");
    // The fixture starts from 10 tickets and a refill time of 100000, so 10 + 15 = 25 and 100000 -
    // 15 x 600 = 91000.
    EXPECT_EQ(save.getmyticketvalue(), 25);
    EXPECT_EQ(save.getticketstarttime(), 91000);
    EXPECT_EQ(save.getmainvaluenew(), 1);
    // The list is the one read again: the claimed post is gone.
    EXPECT_EQ(popup->serverPostCount(), 1);
    // With one post left it moves down into the bottom slot, and slot 97, which held it before,
    // falls empty.
    EXPECT_EQ(text(popup->titleOf(98)), "globalstr169");
    EXPECT_FALSE(popup->slotInUse(97));
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 0);
}

// The list read again is read and the reward granted in its reply's frame, with that frame's
// clock; the rows are drawn with the reward's show, and until then a touch claims nothing.
TEST_F(MailClaim, TheListReadAgainIsDrawnWithTheRewardsShow) {
    posts({{1, 1, 3600, 31}, {3, 0, 3600, 32}});
    answer("postboxget2", Reply::ok(kClaimedKeepingTheDiamonds), 1);
    answer("postbox", Reply::ok(postboxReply({{1, 1, 3600, 31}})), 1);
    PostPopup* popup = open();
    const std::string claimedTitle = text(popup->titleOf(98));
    tapSlot(98);
    // Stops in the very frame in which the reread is taken. settle() would run on until the reward
    // is shown and step over the gap this test is about.
    ASSERT_TRUE(h().stepUntil([this] { return sent("postbox") == 1u && save.getwhatserverloading() == 0; }, 240));
    // The reply's frame: the new list read and the ticket post granted, the old rows still drawn.
    EXPECT_EQ(popup->serverPostCount(), 1);
    EXPECT_EQ(save.getmyticketvalue(), 25);
    EXPECT_TRUE(popup->slotInUse(97));
    EXPECT_EQ(text(popup->titleOf(98)), claimedTitle);
    // The row still shows the claimed post while the table already holds the other one, so a claim
    // taken from this slot now could name a post the player does not see.
    tapSlot(98);
    EXPECT_EQ(claims(), 1u) << "a touch on a row drawn before the reread claims nothing";
    // The old rows must last through each frame that has no reward yet; the limit of ten frames
    // keeps a reward that never comes from hanging the test.
    for (int frame = 0; reward() == nullptr && frame < 10; ++frame) {
        EXPECT_TRUE(popup->slotInUse(97)) << frame;
        h().step();
    }
    ASSERT_NE(reward(), nullptr);
    EXPECT_FALSE(popup->slotInUse(97));
    EXPECT_EQ(text(popup->titleOf(98)), "globalstr169");
    EXPECT_EQ(claims(), 1u);
}

// The list read again after a claim dresses a row only where its post changed: whatever stayed
// or changed, each row then reads as in a mailbox opened on the new list.
TEST_F(MailClaim, AfterARereadEachRowReadsAsInAMailboxOpenedOnTheNewList) {
    // The post under test stays at the bottom before and after the claim, so its row keeps its
    // slot and the reread can leave it as it is or dress it again.
    struct Case {
        const char* what;
        Post before;  // the bottom row's post; a ticket post above it is claimed
        Post after;
    };
    const Case cases[] = {
        {"the same post", {2001, 5, 3600, 32}, {2001, 5, 3600, 32}},
        {"its time moved", {2001, 5, 3600, 32}, {2001, 5, 90000, 32}},
        {"now with the bonus", {2001, 5, 3600, 32}, {2001, 1005, 3600, 32}},
        {"another amount", {2001, 5, 3600, 32}, {2001, 7, 3600, 32}},
        {"another kind", {2001, 5, 3600, 32}, {10, 0, 3600, 32}},
    };
    // Takes what the row shows as plain strings, since the first mailbox is removed before the
    // second one is read for the comparison.
    const auto bottomRow = [](const PostPopup* popup) {
        constexpr int kSlot = PostPopup::kSlots - 1;
        return std::vector<std::string>{text(popup->titleOf(kSlot)), text(popup->secondOf(kSlot)),
                                        text(popup->expiryOf(kSlot)), popup->amountOf(kSlot)->getString(),
                                        picture(popup->iconOf(kSlot))};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        posts({{3, 0, 3600, 31}, c.before});
        // Both answers are good for one request, so a case cannot use up or inherit those of
        // another.
        answer("postboxget2", Reply::ok(kClaimedKeepingTheDiamonds), 1);
        answer("postbox", Reply::ok(postboxReply({c.after})), 1);
        PostPopup* popup = open();
        tapSlot(PostPopup::kSlots - 2);
        ASSERT_TRUE(settle());
        ASSERT_EQ(popup->serverPostCount(), 1);
        const std::vector<std::string> reread = bottomRow(popup);
        popup->removeFromParent();
        h().step();

        // The second mailbox gets the new list straight from the stored table, with no claim or
        // reread behind it, which makes it the measure for the row that was updated in place.
        posts({c.after});
        PostPopup* fresh = open();
        EXPECT_EQ(reread, bottomRow(fresh));
        fresh->removeFromParent();
        h().step();
    }
}

TEST_F(MailClaim, AGearPostShowsItsPictureAndName) {
    posts({{3002, 35, 3600, 5}});
    answer("postbox", Reply::ok(postboxReply({})));
    open();
    tapSlot(98);
    ASSERT_TRUE(settle());
    ASSERT_NE(reward(), nullptr);
    EXPECT_EQ(picture(reward()->getIcon()), "Item/3/5-7.png");
    EXPECT_FLOAT_EQ(reward()->getIcon()->getScaleX(), 0.7f);
    // For gear the amount label carries the item's name instead of a number.
    EXPECT_EQ(reward()->getAmountLabel()->getString(), "itemname105");
    // The reread returned no posts and no gifts are listed, so the mailbox shows its empty text.
    EXPECT_TRUE(mailbox()->getEmptyLabel()->isVisible());
}

TEST_F(MailClaim, NothingLeftToClaimShowsItsMessageAndRedrawsWithoutAReread) {
    posts({{10, 0, 3600, 8}, {1, 2, 3600, 9}});
    answer("postboxget2", Reply::ok(R"([{"return":2}])"));
    PostPopup* popup = open();
    // The table changed under the mailbox (as a reply on the way would leave it).
    posts({{10, 0, 3600, 8}});
    tapSlot(98);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(showsBanner(AlarmKind::keyOf(88)));
    EXPECT_EQ(sent("postbox"), 0u);
    EXPECT_EQ(reward(), nullptr);
    // The mailbox was drawn with two posts and no read was sent, so a count of 1 can come only
    // from the stored table changed above.
    EXPECT_EQ(popup->serverPostCount(), 1) << "the rows drawn again from the table in hand";
}

// An answer that is neither a claim nor "nothing left" is a failed request: the reload popup
// says so, nothing is granted, and its retry claims the post again.
class MailClaimAnswers : public MailClaim, public ::testing::WithParamInterface<const char*> {};

TEST_P(MailClaimAnswers, OpenTheReloadPopup) {
    posts({{10, 0, 3600, 61}});
    // Answers are used in the order they are queued: the odd one once, then the success that the
    // retry meets.
    answer("postboxget2", Reply::ok(GetParam()), 1);
    answer("postboxget2", Reply::ok(kClaimedKeepingTheDiamonds));
    answer("postbox", Reply::ok(postboxReply({})));
    open();
    tapSlot(98);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 240));
    EXPECT_TRUE(h().logContains("cannot be acted on"));
    EXPECT_EQ(sent("postbox"), 0u);
    EXPECT_EQ(reward(), nullptr);
    ASSERT_TRUE(tapReloadRetry(h()));
    // Frames last 1/59 s, so this allows about four seconds.
    ASSERT_TRUE(settle(59 * 4));
    // One claim and one retry: an answer that arrived but makes no sense is not sent again by
    // itself, unlike a failed sending, which is tried five times before the popup.
    EXPECT_EQ(sent("postboxget2"), 2u);
    EXPECT_NE(reward(), nullptr);
}

// Only 1 and 2 have a meaning as "return" for this page. The values cover another small code, a
// negative one, the largest int and zero.
INSTANTIATE_TEST_SUITE_P(Replies, MailClaimAnswers,
                         ::testing::Values(R"([{"return":7}])", R"([{"return":-5}])", R"([{"return":2147483647}])",
                                           R"([{"return":0}])"));

TEST_F(MailClaim, AnEventBoxPushesTheEventCardSceneAfterTheReread) {
    posts({{1005, 3, 3600, 44}});
    answer("worldpostboxget",
           Reply::ok(R"([{"return":1,"result_dia":500,"result_gold":"100","result_tiket":10,"result_tickettime":100000},)"
                     R"({"category0":1},{"realcode0":5},{"reward_cnt0":2}])"));
    answer("postbox", Reply::ok(postboxReply({})));
    PostPopup* popup = open();
    tapSlot(98);
    // The kind is stored at the press, before the claim's reply is in.
    EXPECT_EQ(GameManager::getInstance()->claimedPostKind, 1005);
    ASSERT_TRUE(settle());
    EXPECT_EQ(fieldSent("worldpostboxget", "postindex"), (std::vector<std::string>{"44"}));
    EXPECT_EQ(sent("postboxget2"), 0u);
    // Mode 2 is set for the card scene; a claim that ends in the reward popup leaves it at 0.
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 2);
    EXPECT_EQ(GameManager::getInstance()->balanceChanged, 1);
    EXPECT_EQ(reward(), nullptr);
    // One frame lets the pushed scene become the running one.
    h().step();
    auto* scene = dynamic_cast<EventCardScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->postMode());
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u) << "the mailbox's scene stays underneath";
    EXPECT_NE(popup->getParent(), nullptr);
}

TEST_F(MailClaim, AFailedClaimGoesThroughTheReloadPopupAndItsRetrySendsTheSameBody) {
    posts({{10, 0, 3600, 61}});
    // Five failures use up the automatic sendings, so the success queued after them is reached
    // only through the retry.
    answer("postboxget2", Reply::failure(), 5);
    answer("postboxget2", Reply::ok(kClaimedKeepingTheDiamonds));
    answer("postbox", Reply::ok(postboxReply({})));
    open();
    tapSlot(98);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 59 * 14));
    EXPECT_EQ(save.getreloadonoff(), 997);
    EXPECT_EQ(sent("postboxget2"), 5u);
    EXPECT_EQ(reward(), nullptr);
    // Sets off the retry through the stored flag instead of a tap on the popup's button.
    save.setreloadonoff(1);
    ASSERT_TRUE(settle(59 * 4));
    const std::vector<engine::HttpExchange> sentClaims = http->requestsTo(page("postboxget2"));
    // Five failed sendings and one retry. Equal bodies mean the claim was kept as first built, so
    // the retry names post 61 again.
    ASSERT_EQ(sentClaims.size(), 6u);
    for (const engine::HttpExchange& claim : sentClaims) EXPECT_EQ(claim.body, sentClaims[0].body);
    EXPECT_EQ(fieldSent("postboxget2", "postindex")[5], "61");
    EXPECT_NE(reward(), nullptr);
}

TEST_F(MailClaim, TheCloseAreaClosesOnAReleaseInsideItOnly) {
    posts(ticketPosts(1));
    PostPopup* popup = open();
    const engine::Vec2 close = closePoint();
    h().touchDown(close.x, close.y);
    EXPECT_TRUE(popup->getClosePressCover()->isVisible());
    EXPECT_EQ(picture(popup->getClosePressCover()), "ButtonCover/xcover.png");
    // The cover follows the finger: out of the area hides it, back in shows it, and a release
    // outside closes nothing even though the press began inside.
    h().touchMove(close.x, 400.f);
    EXPECT_FALSE(popup->getClosePressCover()->isVisible());
    h().touchMove(close.x, close.y);
    EXPECT_TRUE(popup->getClosePressCover()->isVisible());
    h().touchMove(close.x, 400.f);
    h().touchUp(close.x, 400.f);
    EXPECT_NE(mailbox(), nullptr);
    // The edges belong to it.
    h().touch(826.f, 597.f);
    EXPECT_EQ(mailbox(), nullptr);
    EXPECT_EQ(save.getalarmcnt(), 9999);

    // The back key closes it too, once its guard has run down.
    open();
    // A guard of 2 swallows the first key press, two frames bring it to 0, and closing sets it to
    // 3 again.
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_NE(mailbox(), nullptr);
    h().step(2);
    h().backKey();
    EXPECT_EQ(mailbox(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

TEST_F(MailClaim, TheTownOpensTheMailboxAfterItsReadAndAClaimRunsOverIt) {
    // The first list answers the town's own read and is used once; the empty one answers the
    // reread after the claim.
    answer("postbox", Reply::ok(postboxReply({{10, 0, 3600, 3}})), 1);
    answer("postbox", Reply::ok(postboxReply({})));
    openTown();
    h().step();
    tap(barButton(11));
    ASSERT_TRUE(finishWaits());
    // Made over a few frames, then added.
    h().stepUntil([this] { return mailbox() != nullptr; }, 60);
    // The wait above may run out unnoticed, as its result is not looked at; the null check below
    // is what catches a mailbox that never came.
    PostPopup* popup = mailbox();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), town);
    EXPECT_EQ(popup->getLocalZOrder(), 99999);
    EXPECT_EQ(popup->serverPostCount(), 1);
    EXPECT_EQ(sent("postbox"), 1u) << "the mailbox reads nothing itself when it opens";
    tapSlot(98);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("postboxget2"), 1u);
    // One read by the town before opening and one after the claim.
    EXPECT_EQ(sent("postbox"), 2u);
    ASSERT_NE(reward(), nullptr);
    EXPECT_EQ(reward()->getAmountLabel()->getString(), "500");
}

}  // namespace
