// The mailbox's list: which slots hold the server's posts and the platform's items, how the
// list is sized and counted, and what each kind of post shows on its row.
#include <string>
#include <vector>

#include "PostPopupFixture.h"

namespace {

// Checks the mailbox popup from the outside: each test sets up server posts, opens the popup and
// reads its rows back by slot number. Slots run from 0 at the top to 98 at the bottom, and rows
// are packed against the bottom, so n server posts take slots 99 - n to 98 and platform items sit
// directly above them. Posts and platform answers have to be in place before the popup opens, and
// platform rows appear once settlePlatform has run. Save data outlives a popup, so tests that open
// several remove the old one and set the posts again.
class MailList : public PostPopupFixture {};

// The cases stand on both sides of each limit: none and some for the empty text, five and six for
// scrolling, and 99 as the largest list.
TEST_F(MailList, ServerPostsFillTheBottomSlotsAndTheListScrollsOnlyAboveFive) {
    const struct {
        int posts;
        bool scrolls;
        bool emptyShown;
    } cases[] = {{0, false, true}, {5, false, false}, {6, true, false}, {99, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posts);
        posts(ticketPosts(c.posts));
        PostPopup* popup = open();
        EXPECT_EQ(popup->getScrollView()->isTouchEnabled(), c.scrolls);
        EXPECT_EQ(popup->getEmptyLabel()->isVisible(), c.emptyShown);
        EXPECT_EQ(popup->getCountLabel()->getString(), "rows " + std::to_string(c.posts));
        for (int slot = 0; slot < PostPopup::kSlots; ++slot) {
            // With 5 posts the first held slot is 94; with 0 the bound is 99, which no slot
            // reaches, so none is held.
            const bool held = slot >= 99 - c.posts;
            ASSERT_EQ(popup->slotInUse(slot), held) << slot;
            const engine::Sprite* frame = popup->slotFrame(slot);
            ASSERT_EQ(frame != nullptr && frame->isVisible(), held) << slot;
            ASSERT_EQ(frame != nullptr, held) << "slot " << slot << ": an empty slot is not built";
        }
        // Content of 112 per row and 10 more, shown from its top.
        EXPECT_FLOAT_EQ(popup->getContainer()->getContentSize().height, 112.f * c.posts + 10.f);
        // For the top to show, the offset is the view height less the content height. The figures
        // fit a view 579 high: five rows make 570 and fit, while six make 682 and need scrolling,
        // with an offset of -103.
        EXPECT_FLOAT_EQ(popup->getScrollView()->getContentOffset().y, 569.f - 112.f * c.posts);
        popup->removeFromParent();
    }
    // A full mailbox takes every slot, 112 apart from the top.
    posts(ticketPosts(PostPopup::kSlots));
    PostPopup* popup = open();
    // Slot y is 9 + 112 * (98 - slot), measured from the bottom of the content: slot 50 gives 9 +
    // 112 * 48 = 5385.
    for (const auto& [slot, y] : std::vector<std::pair<int, float>>{{0, 10985.f}, {1, 10873.f}, {50, 5385.f}, {98, 9.f}}) {
        EXPECT_FLOAT_EQ(popup->slotFrame(slot)->getPosition().y, y) << slot;
        EXPECT_FLOAT_EQ(popup->slotFrame(slot)->getPosition().x, 0.f);
    }
}

TEST_F(MailList, PlatformItemsStandAboveTheServerPostsOnceTheirListArrives) {
    // Post fields are kind, value, expiry time and the index that is sent back when the post is
    // tapped.
    posts({{1, 1, 3600, 11}, {2, 0, 3600, 12}, {10, 0, 3600, 13}});
    platformAnswers(mailList({{"d100", "Welcome"}, {"x5", "Sorry"}}), 1, 3);
    PostPopup* popup = open();
    EXPECT_EQ(popup->giftRows(), 0) << "no platform row before the list is in";
    EXPECT_EQ(popup->getCountLabel()->getString(), "rows 3");
    settlePlatform();
    // Three server posts hold slots 96 to 98, so the two items take 94 and 95 in the order the
    // platform listed them. The server rows must not move when the items come in.
    ASSERT_EQ(popup->giftRows(), 2);
    EXPECT_EQ(text(popup->titleOf(94)), "Welcome");
    EXPECT_EQ(text(popup->titleOf(95)), "Sorry");
    // The item code decides the row: d100 gives the diamond icon with 100, x5 the ticket icon with
    // 5.
    EXPECT_EQ(text(popup->secondOf(94)), "globalstr547");
    EXPECT_EQ(text(popup->secondOf(95)), "globalstr819");
    EXPECT_EQ(picture(popup->iconOf(94)), "Popup/postdia.png");
    EXPECT_EQ(picture(popup->iconOf(95)), "Popup/postticket.png");
    EXPECT_EQ(popup->amountOf(94)->getString(), "100");
    EXPECT_EQ(popup->amountOf(95)->getString(), "5");
    EXPECT_EQ(text(popup->titleOf(96)), "globalstr169");
    EXPECT_EQ(text(popup->titleOf(97)), "globalstr813");
    EXPECT_EQ(text(popup->titleOf(98)), "globalstr817");
    EXPECT_FALSE(popup->slotInUse(93));
    EXPECT_EQ(popup->getCountLabel()->getString(), "rows 5");
    // The count and the scrolling limit take both sources together: 3 + 2 = 5 rows, still one
    // short of scrolling.
    EXPECT_FALSE(popup->getScrollView()->isTouchEnabled());
    EXPECT_EQ(platformFunctions(), (std::vector<std::string>{"getMailList"}));
    EXPECT_EQ(platformCalls()[0].json, R"({"userId":"a40", "listCount":10})");
    popup->removeFromParent();

    // Four posts and two items make six rows: the list scrolls. No post: the empty text stays.
    posts(ticketPosts(4));
    platformAnswers(mailList({{"d1", "a"}, {"d2", "b"}}));
    popup = open();
    settlePlatform();
    EXPECT_TRUE(popup->getScrollView()->isTouchEnabled());
    popup->removeFromParent();
    posts({});
    platformAnswers(mailList({{"d1", "a"}, {"d2", "b"}}));
    popup = open();
    settlePlatform();
    // The empty text follows the server posts alone, so it shows even while two platform rows are
    // listed.
    EXPECT_TRUE(popup->getEmptyLabel()->isVisible());
    EXPECT_TRUE(popup->slotInUse(97) && popup->slotInUse(98));
}

TEST_F(MailList, NinetyNineRowsAtMostTheServerPostsFirst) {
    posts(ticketPosts(98));
    platformAnswers(mailList({{"d11", "first"}, {"d12", "second"}, {"d13", "c"}, {"d14", "d"}, {"d15", "e"}}));
    PostPopup* popup = open();
    settlePlatform();
    // 98 server posts leave one slot of the 99, so the first of the five items is shown and the
    // other four are left out.
    EXPECT_EQ(popup->giftRows(), 1);
    EXPECT_EQ(text(popup->titleOf(0)), "first");
    EXPECT_EQ(text(popup->titleOf(1)), "globalstr813");
    EXPECT_EQ(popup->getCountLabel()->getString(), "rows 99");
    EXPECT_TRUE(h().logContains("addOrvelPost: 5 platform items, room for 1"));
    // The one shown is the one a press on it claims.
    const int diamonds = save.getmydiavalue();
    // Brings the top of the 99-row list into view, at 569 - 11088 = -10519, so that slot 0 can be
    // tapped.
    popup->getScrollView()->setContentOffset(engine::Vec2(0.f, 569.f - 112.f * 99.f), false);
    tapSlot(0);
    // The gain of 11 comes from d11, the item on the row; claiming one of the items left out would
    // add 12 to 15.
    EXPECT_EQ(save.getmydiavalue(), diamonds + 11);
}

// One post at a time is put in the mailbox, so its row is always slot 98. The row is read first,
// then tapped to see what is handed on for the reward.
TEST_F(MailList, EachKindOfPostShowsItsLinesIconAndAmountAndHandsItsRewardCode) {
    struct Case {
        int kind;
        int value;
        const char* title;
        const char* second;
        const char* icon;
        engine::Vec2 iconAt;
        float iconScale;
        const char* amount;
        // Expected reward code and value as left in the save data by the tap. The value can differ
        // from the text on the row: boxes show no amount but hand over 1.
        int rewardCode;
        int handedValue;
    };
    const engine::Vec2 plain(9.f, 14.f);
    // Several kinds appear twice to catch a change of wording or amount with the value. For kind
    // 1, value 10000 still reads as a rank and pays 200, while 10001 gets a fixed text and pays
    // 100. For kind 2002, value 1007 is shown and handed over as 7.
    const Case cases[] = {
        {1, 1, "globalstr169", "rank 1", "Popup/postdia.png", plain, 1.f, "1,000", 1, 1000},
        {1, 10000, "globalstr169", "rank 10,000", "Popup/postdia.png", plain, 1.f, "200", 1, 200},
        {1, 10001, "globalstr169", "globalstr822", "Popup/postdia.png", plain, 1.f, "100", 1, 100},
        {3, 0, "globalstr814", "globalstr812", "Popup/postticket.png", plain, 1.f, "15", 2, 15},
        {10, 0, "globalstr817", "globalstr547", "Popup/postdia.png", plain, 1.f, "500", 1, 500},
        {205, 50, "globalstr818", "place 50", "Popup/postdia.png", plain, 1.f, "170", 1, 170},
        {300, 100, "길드장 랭킹 보상", "place 100", "Popup/postdia.png", plain, 1.f, "70", 1, 70},
        {1000, 5, "globalstr1665", "rank 5", "Popup/postdia.png", plain, 1.f, "280", 1, 280},
        {1001, 20000, "globalstr1666", "globalstr822", "Popup/postdia.png", plain, 1.f, "0", 1, 0},
        {1003, 7, "globalstr1923", "place 7", "Popup/postdia.png", plain, 1.f, "800", 1, 800},
        {1002, 101, "globalstr1922", "globalstr824", "Popup/postdia.png", plain, 1.f, "20", 1, 20},
        {1006, -1, "globalstr1336", "globalstr2007", "MainScene/box_gold.png", {5.f, 9.f}, 1.f, "", 1, 1},
        {1006, 6000, "globalstr1986", "globalstr1988", "MainScene/box_gold.png", {5.f, 9.f}, 1.f, "", 1, 1},
        {1004, 1200, "globalstr1986", "box 1,200", "MainScene/box_dia.png", {5.f, 9.f}, 1.f, "", 1, 1},
        {2002, 1007, "globalstr1336", "wind 7", "Item/9/3-7.png", {0.f, 10.f}, 0.7f, "", 5, 7},
        {2000, 4, "globalstr2011", "fire 4", "Item/9/1-4.png", {0.f, 10.f}, 0.7f, "", 3, 4},
        {3004, 32, "globalstr1127", "itemname172", "Item/8/2-7.png", {0.f, 10.f}, 0.7f, "", 14, 32},
        {3000, 5, "globalstr549", "itemname5", "Item/1/5-1.png", {0.f, 10.f}, 0.7f, "", 10, 5},
        {4000, 3, "globalstr2131", "rank 3", "GuildScene/world/guildPointIconIcon.png", {20.f, 20.f}, 1.f, "800", 15,
         800},
        {4000, 101, "globalstr2131", "globalstr2132", "GuildScene/world/guildPointIconIcon.png", {20.f, 20.f}, 1.f,
         "50", 15, 50},
        {100000, 1500, "globalstr1336", "globalstr777", "Popup/postdia.png", plain, 1.f, "1,500", 1, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " / " + std::to_string(c.value));
        posts({{c.kind, c.value, 3600, 7}});
        PostPopup* popup = open();
        EXPECT_EQ(text(popup->titleOf(98)), c.title);
        EXPECT_EQ(text(popup->secondOf(98)), c.second);
        EXPECT_EQ(picture(popup->iconOf(98)), c.icon);
        EXPECT_EQ(popup->iconOf(98)->getPosition(), c.iconAt);
        EXPECT_FLOAT_EQ(popup->iconOf(98)->getScaleX(), c.iconScale);
        EXPECT_EQ(popup->amountOf(98)->getString(), c.amount);
        tapSlot(98);
        EXPECT_EQ(save.getrealtempvalue17(), c.rewardCode);
        EXPECT_EQ(save.getbosangvalue(), c.handedValue);
        EXPECT_EQ(save.getsendpostindex(), 7);
        h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 120);
        // The reward is made over the frames after the reply.
        h().stepUntil([] { return !engine::Director::getInstance()->isBuildingOverFrames(); }, 10);
        // The cases share the director, the save data and the game manager, so reward popups, the
        // server wait, the lobby mode and a pushed scene are cleared before the next post is
        // tried.
        for (auto* reward : h().findAll([](const engine::Node* n) { return n->getName() == "BosangPopup"; })) {
            reward->removeFromParent();
        }
        popup->removeFromParent();
        ServerWait::clear();
        GameManager::getInstance()->lobbyMode = 0;
        // Pops only when a second scene is on the stack, since the tests still need the bottom
        // one.
        if (engine::Director::getInstance()->getSceneCount() > 1) {
            engine::Director::getInstance()->popScene();
            h().step();
        }
    }
}

TEST_F(MailList, TheTimeLeftReadsInDaysAndHoursAboveADayElseInHoursAndMinutes) {
    // The current time is the sum of the two, 13600, and each expiry below is written as that plus
    // the seconds left.
    save.setservernowtime(10000);
    save.setclientmovetime(3600);
    const struct {
        int expiry;
        const char* shown;
    } cases[] = {
        {13600 + 90000, "1d 1h"}, {13600 + 86400, "24h 0m"}, {13600 + 86399, "23h 59m"},
        {13600 + 3599, "0h 59m"}, {13600 + 172800, "2d 0h"},
    };
    std::vector<Post> table;
    for (const auto& c : cases) table.push_back({2, 0, c.expiry, 1});
    posts(table);
    PostPopup* popup = open();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Five posts fill slots 94 to 98 in table order, so entry i is on slot 94 + i.
        EXPECT_EQ(text(popup->expiryOf(static_cast<int>(99 - table.size() + i))), cases[i].shown) << i;
    }
}

TEST_F(MailList, AHostileTableStaysInsideTheSlots) {
    // A count above the posts, and a hole amid them: the posts there are, in order, at the bottom.
    posts({{2, 0, 3600, 1}, {0, 0, 0, 0}, {10, 0, 3600, 3}, {1, 5, 3600, 4}});
    // Set after posts() so that the count disagrees with the table: 500 is claimed, three entries
    // are real and the all-zero one is skipped.
    save.setrecpostcound(500);
    answer("postbox", Reply::ok(postboxReply({})));
    PostPopup* popup = open();
    EXPECT_EQ(popup->serverPostCount(), 3);
    EXPECT_EQ(text(popup->titleOf(96)), "globalstr813");
    EXPECT_EQ(text(popup->titleOf(97)), "globalstr817");
    EXPECT_EQ(text(popup->titleOf(98)), "globalstr169");
    tapSlot(97);
    // The tap sends the post's own index, 3, although the hole makes it the second row shown.
    EXPECT_EQ(save.getsendpostindex(), 3);
    ASSERT_TRUE(settle());
    ServerWait::clear();
    posts({{2, 0, 2147483647, 1}});
    // The time left here is beyond the range of a 32-bit int. The test asks just for some text on
    // the row, not a particular reading.
    save.setservernowtime(-2147483647);
    save.setclientmovetime(-1000);
    popup->removeFromParent();
    popup = open();
    EXPECT_FALSE(text(popup->expiryOf(98)).empty());
    // A negative count is taken as no posts, which also brings up the empty text.
    save.setrecpostcound(-4);
    popup->removeFromParent();
    popup = open();
    EXPECT_EQ(popup->serverPostCount(), 0);
    EXPECT_TRUE(popup->getEmptyLabel()->isVisible());
}

}  // namespace
