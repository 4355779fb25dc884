// The material bags and the collection book read by the runner's own request objects.
#include <gtest/gtest.h>

#include "GearShopTestSupport.h"
#include "net/BagApi.h"
#include "net/BooknewApi.h"

namespace {

// Both objects are held by shared pointers because a request object that nobody holds sends
// nothing, as a later test shows.
class BagAndBook : public GearShopTest {
protected:
    std::shared_ptr<BagApi> bag = std::make_shared<BagApi>();
    std::shared_ptr<BooknewApi> book = std::make_shared<BooknewApi>();
};

TEST_F(BagAndBook, BagReplyFillsBothBags) {
    // Fills the second bag with a value not in the reply, so the zeros below prove that absent
    // entries are overwritten.
    for (int i = 0; i < 35; ++i) data.setbagvalue_2(i, 77);
    reply("bag", replyFixture("bag.json"));
    bag->GetRequest(0);
    deliver();
    const int first[10] = {12, 0, 5, 0, 0, 7, 0, 0, 1, 40};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(data.getbagvalue(i), first[i]) << i;
    EXPECT_EQ(data.getbagvalue(34), 2);
    EXPECT_EQ(data.getbagvalue_2(0), 9);
    EXPECT_EQ(data.getbagvalue_2(1), 0);
    EXPECT_EQ(data.getbagvalue_2(34), 3);
    EXPECT_EQ(bag->userIndex, 501);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_FALSE(log.contains("response Str Start"));
}

// Each element is read as a whole bag, with missing keys as 0, so the second element wipes out the
// first. Keys count from 1 and places from 0: value01 is place 0 and value2_10 is place 9.
TEST_F(BagAndBook, LastElementOfTheBagReplyWinsEvenWhenEmpty) {
    reply("bag", R"([{"value01":5,"value2_10":6},{"user_index":501}])");
    bag->GetRequest(0);
    deliver();
    EXPECT_EQ(data.getbagvalue(0), 0);
    EXPECT_EQ(data.getbagvalue_2(9), 0);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

// A failed request leaves the old counts in place and sets the 999 mark.
TEST_F(BagAndBook, BagFailureKeepsTheCounts) {
    data.setbagvalue(3, 14);
    answer("bag", Reply::failure());
    bag->GetRequest(0);
    deliver();
    EXPECT_EQ(data.getbagvalue(3), 14);
    EXPECT_EQ(data.getreloadonoff(), 999);
}

TEST_F(BagAndBook, BookReplyLandsByCategoryStarAndItem) {
    // An entry of category 5 that must be cleared by the reply.
    data.setbooknewonoff(5, 0, 0, 2);
    // The trailing star lets the pattern match whatever query the GET request carries.
    http->on(engine::HttpMethod::GET, base() + "/booknewtouch.php*", Reply::ok(replyFixture("booknewtouch.json")));
    book->GetRequest(0);
    deliver();
    // Codes 1..10 seen in categories 1 to 4; code 35 of category 2 is new (star 7, item 5).
    EXPECT_EQ(data.getbooknewonoff(1, 0, 0), 2);
    // Five items to a star, counted from 0: code 10 gives (10 - 1) / 5 = 1 with 4 left over, and
    // code 35 gives 6 with 4 left over.
    EXPECT_EQ(data.getbooknewonoff(4, 1, 4), 2);
    EXPECT_EQ(data.getbooknewonoff(3, 2, 0), 0);
    EXPECT_EQ(data.getbooknewonoff(2, 6, 4), 1);
    EXPECT_EQ(data.getbooknewonoff(5, 0, 0), 0);
    EXPECT_EQ(data.getnewredonoff(1), 1);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_TRUE(http->requests().back().body.empty());
}

struct RedDotCase {
    const char* name;
    const char* body;
    int redDot;
};

class BookRedDot : public BagAndBook, public ::testing::WithParamInterface<RedDotCase> {};

TEST_P(BookRedDot, LightsOnlyForANewEntry) {
    // Lit beforehand, so the cases expecting 0 show that a book without new entries puts the dot
    // out.
    data.setnewredonoff(1, 1);
    http->on(engine::HttpMethod::GET, base() + "/booknewtouch.php*", Reply::ok(GetParam().body));
    book->GetRequest(0);
    deliver();
    EXPECT_EQ(data.getnewredonoff(1), GetParam().redDot);
}

// A flag of 1 means new and 2 means seen. One new flag is enough, here in the fifth element of the
// list.
INSTANTIATE_TEST_SUITE_P(
    Flags, BookRedDot,
    ::testing::Values(RedDotCase{"OneNewFlagAnywhere", R"([{},{},{},{},{"code":5,"value17":1}])", 1},
                      RedDotCase{"OnlySeenFlags", R"([{"value01":2},{"value35":2}])", 0},
                      RedDotCase{"NothingFound", "[]", 0}),
    [](const ::testing::TestParamInfo<RedDotCase>& info) { return std::string(info.param.name); });

// The reply replaces the whole book, so categories it does not name are emptied, both seen and new
// entries.
TEST_F(BagAndBook, BookReplyOfTwoCategoriesEmptiesTheOthers) {
    data.setbooknewonoff(3, 0, 0, 2);
    data.setbooknewonoff(5, 6, 4, 1);
    http->on(engine::HttpMethod::GET, base() + "/booknewtouch.php*",
             Reply::ok(R"([{"code":1,"value01":2},{"code":2,"value02":2}])"));
    book->GetRequest(0);
    deliver();
    EXPECT_EQ(data.getbooknewonoff(1, 0, 0), 2);
    EXPECT_EQ(data.getbooknewonoff(2, 0, 1), 2);
    EXPECT_EQ(data.getbooknewonoff(3, 0, 0), 0);
    EXPECT_EQ(data.getbooknewonoff(5, 6, 4), 0);
}

TEST_F(BagAndBook, ObjectNobodyHoldsSendsNothing) {
    // An object on the stack, with no shared pointer to keep it alive until a reply, so the send
    // is dropped.
    BagApi loose;
    loose.GetRequest(0);
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(BagAndBook, ReplyAfterTheRunnerHasGoneStillLands) {
    reply("bag", replyFixture("bag.json"));
    {
        // The test's own reference ends with this block, before the reply is delivered. The bag is
        // still filled, so the pending request must keep what it needs alive.
        auto held = std::make_shared<BagApi>();
        held->GetRequest(0);
    }
    deliver();
    EXPECT_EQ(data.getbagvalue(0), 12);
}

}  // namespace
