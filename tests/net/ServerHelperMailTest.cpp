// The platform mailbox: the list into GameManager's platform mail, the delete of a claimed mail
// and the list read again after it.
#include "PlatformTestFixture.h"

namespace {

class PlatformMailbox : public PlatformTest {
protected:
    // Returns a reference into the singleton, so tests can plant old contents through it as well
    // as read the result.
    static GameManager::sPlatformMail& mail() { return GameManager::getInstance()->platformMail; }
};

// The three lists are parallel: position i of each belongs to the same mail. A missing member
// therefore becomes empty text instead of being left out, which keeps "m-3" beside "d7". The bare
// 7 is no object and takes no position, so four entries give 3 mails.
TEST_F(PlatformMailbox, AListFillsTheThreeListsInReplyOrderAndRaisesTheFlag) {
    reply(R"({"success": true, "result": [
        {"mailId": "m-1", "item": "d100", "message": "Welcome back"},
        {"item": "t5", "message": "No id"},
        7,
        {"mailId": "m-3", "item": "d7"}]})");
    facade()->GetItemFromOrvel();
    // The call only sends the request; the flag rises when the reply is delivered.
    EXPECT_EQ(mail().arrived, 0);
    deliver();
    EXPECT_EQ(mail().arrived, 1);
    EXPECT_EQ(mail().messages, (std::vector<std::string>{"Welcome back", "No id", ""}));
    EXPECT_EQ(mail().ids, (std::vector<std::string>{"m-1", "", "m-3"}));
    EXPECT_EQ(mail().items, (std::vector<std::string>{"d100", "t5", "d7"}));
    // A mail's text stays out of the log, which gets the count alone.
    EXPECT_FALSE(log.contains("Welcome back"));
    EXPECT_TRUE(log.contains("onGetItemFromOrvel: 3 mails"));
}

// An empty result is still an answer and raises the flag. A result that is missing or isn't a list
// lowers it, and the old contents are gone in each case.
TEST_F(PlatformMailbox, TheListsStartEmptyAndOnlyAResultRaisesTheFlag) {
    const struct {
        const char* name;
        const char* json;
        uint8_t arrived;
    } cases[] = {
        {"empty result", R"({"success": true, "result": []})", 1},
        {"no result", R"({"success": true})", 0},
        {"result not a list", R"({"success": true, "result": {"mailId": "m-1"}})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Plants old contents and a raised flag before each row, so that empty lists and a lowered
        // flag can only come from this request.
        mail().ids = {"old"};
        mail().messages = {"old"};
        mail().items = {"old"};
        mail().arrived = 1;
        reply(c.json);
        facade()->GetItemFromOrvel();
        deliver();
        EXPECT_EQ(mail().arrived, c.arrived);
        EXPECT_TRUE(mail().ids.empty() && mail().messages.empty() && mail().items.empty());
    }
    EXPECT_TRUE(log.contains("return 0"));
    replyWith(Reply::withStatus(500));
    facade()->GetItemFromOrvel();
    deliver();
    EXPECT_EQ(mail().arrived, 0);
}

TEST_F(PlatformMailbox, AMailWithoutIdIsDeletedByItsEmptyIdAndASuccessReadsTheListAgain) {
    reply(R"({"success": true, "result": [{"item": "d50", "message": "Gift"}]})");
    facade()->GetItemFromOrvel();
    deliver();
    ASSERT_EQ(mail().ids, (std::vector<std::string>{""}));
    reply(R"({"success": true})");
    // Answers the list request that the delete's success sends by itself. Replies are used in the
    // order they were queued, so the delete's answer has to be queued first.
    reply(R"({"success": true, "result": []})");
    facade()->deleteItem(mail().ids[0]);
    EXPECT_EQ(lastJson(), R"({"mailId":""})");
    // The first delivery brings the delete's success, which sends the new list request; the second
    // brings that list.
    deliver();
    deliver();
    EXPECT_EQ(sentFunctions(), (std::vector<std::string>{"getMailList", "deleteMail", "getMailList"}));
    EXPECT_EQ(mail().arrived, 1);
    EXPECT_TRUE(mail().ids.empty());
}

TEST_F(PlatformMailbox, AFailedDeleteLeavesTheLists) {
    reply(R"({"success": true, "result": [{"mailId": "m-1", "item": "d50", "message": "Gift"}]})");
    facade()->GetItemFromOrvel();
    deliver();
    // Two kinds of failure: a reply that arrives but says no, and an HTTP error. The first is
    // sealed by hand because Reply::ok takes the body as it travels, while reply() takes plain
    // JSON.
    for (Reply answer : {Reply::ok(seal(R"({"success": false, "detail": 1})")), Reply::withStatus(404)}) {
        replyWith(answer);
        facade()->deleteItem("m-1");
        deliver();
        EXPECT_EQ(mail().ids, (std::vector<std::string>{"m-1"}));
        EXPECT_EQ(mail().arrived, 1);
    }
    // No getMailList follows either failed delete; only a success reads the list again.
    EXPECT_EQ(sentFunctions(), (std::vector<std::string>{"getMailList", "deleteMail", "deleteMail"}));
}

TEST_F(PlatformMailbox, WhileBannedNoListIsReadAndADeleteStillGoes) {
    facade()->bannedUser = true;
    mail().ids = {"m-1"};
    mail().arrived = 1;
    facade()->GetItemFromOrvel();
    // The ban is checked before the lists are emptied. In the other order a banned user would lose
    // the mails already shown.
    EXPECT_EQ(mail().ids, (std::vector<std::string>{"m-1"})) << "nothing asked, nothing emptied";
    reply(R"({"success": true})");
    facade()->deleteItem("m-1");
    deliver();
    // The delete's success would read the list again: not while banned.
    EXPECT_EQ(sentFunctions(), (std::vector<std::string>{"deleteMail"}));
}

// One long mail and 120 short ones make 121, of which the first 99 in reply order are kept, so
// "m-0" lands at position 1. The message of 5000 characters is cut to 1024 and its mail stays in
// the list.
TEST_F(PlatformMailbox, AListKeepsNoMoreMailsThanTheMailboxShowsAndBoundsTheirTexts) {
    std::string result;
    for (int i = 0; i < 120; ++i) {
        result += std::string(i ? ", " : "") + R"({"mailId": "m-)" + std::to_string(i) + R"(", "item": "d1", "message": "x"})";
    }
    const std::string longMessage(5000, 'w');
    reply(R"({"success": true, "result": [{"mailId": "m-long", "item": "d1", "message": ")" + longMessage + R"("}, )" +
          result + "]}");
    facade()->GetItemFromOrvel();
    deliver();
    EXPECT_EQ(mail().ids.size(), 99u);
    EXPECT_EQ(mail().messages.size(), 99u);
    EXPECT_EQ(mail().items.size(), 99u);
    EXPECT_EQ(mail().ids[1], "m-0");
    EXPECT_EQ(mail().messages[0].size(), 1024u);
}

TEST_F(PlatformMailbox, TheOtherListRepliesReadTheListAgainOnSuccess) {
    reply(R"({"success": true, "result": []})");
    // These handlers are called directly with a transport flag and plain JSON, so nothing is
    // sealed or delivered. The four calls together send a single getMailList.
    facade()->onGet10GemResult(true, R"({"success": true})");
    facade()->onGetShopInappResult(true, R"({"success": false})");
    facade()->onGetShopInappResult(false, R"({"success": true})");
    facade()->onGetItemResult(true, R"({"success": true})");
    EXPECT_EQ(sentFunctions(), (std::vector<std::string>{"getMailList"}));
}

}  // namespace
