// The purchase report with its gear-pack and monthly-gold grants, the coupon flag, the
// platform-mail diamonds and the diamond spend on daily buys.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "GearShopTestSupport.h"
#include "core/ContentsType.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "net/CouponGrantTarget.h"
#include "net/GearResultHandoff.h"

namespace {

// The settings popup as far as the purchase report sees it.
class OpenSettings final : public engine::Node, public CouponGrantTarget {};

// Starts each test with both purchase flags raised and with recognisable old values in the fields
// a reply may write. A test can then tell a field that was cleared or written from one that was
// left alone.
class Purchases : public GearShopTest {
protected:
    void SetUp() override {
        GearShopTest::SetUp();
        GameManager* manager = GameManager::getInstance();
        manager->purchaseInProgress = 1;
        manager->storePurchaseSending = 1;
        // 99 in all 50 places: a granted pack has to overwrite its cards and zero the rest, while
        // a report without a pack must leave the 99s standing.
        for (int i = 0; i < 50; ++i) data.setsendenhance(i, 99);
        data.setmydiavalue(300);
        // An old monthly-gold value that differs from both 0 and the 30 granted below.
        data.setmongoldbuyonoff(4);
    }

    // Scripts one answer, sends the report and delivers the reply, so the results can be read as
    // soon as it returns. The answer serves one request only, which lets a test call this several
    // times with different bodies.
    void report(const std::string& body, int code = 5) {
        answer("diashoporvel3", Reply::ok(body), 1);
        api->diashoppostRequest(code, "a", "a", 1, "t", "diashoporvel3");
        deliver();
    }
};

TEST_F(Purchases, GrantedGearPackHandsOnItsTwoCards) {
    report(replyFixture("diashop_pack.json"), 23);
    EXPECT_EQ(data.getrealtempvalue3(), 2);
    EXPECT_EQ(data.getrealtempvalue4(), 5);
    EXPECT_EQ(data.getgardeptouchcnt(), 2);
    EXPECT_EQ(data.getsendenhance(0), 12);
    EXPECT_EQ(data.getsendenhance(1), 7);
    // Places the pack did not fill must become 0, or old cards would be revealed along with the
    // two new ones.
    for (int i = 2; i < 50; ++i) EXPECT_EQ(data.getsendenhance(i), 0) << i;
    const int* packs = GameManager::getInstance()->gearPackBought;
    // The 15 flags are three star groups of five categories. This five-star pack belongs to group
    // 1 and sets slot 1 * 5 + 1 = 6; every other slot has to stay 0.
    for (int slot = 0; slot < 15; ++slot) EXPECT_EQ(packs[slot], slot == 1 * 5 + 1 ? 1 : 0) << slot;
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(data.getmydiavalue(), 300);  // the shop grants the diamonds itself
    EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 0);
    EXPECT_EQ(GameManager::getInstance()->storePurchaseSending, 0);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

// Category 5 is the last column, offset 4. Star 4 is in group 2 and gives slot 2 * 5 + 4 = 14,
// while stars 6 and 7 share group 0 and both give slot 4.
TEST_F(Purchases, PackStarSelectsItsGroup) {
    const struct {
        int star;
        int slot;
    } cases[] = {{4, 2 * 5 + 4}, {6, 4}, {7, 4}};
    for (const auto& c : cases) {
        // Needed because stars 6 and 7 expect the same slot: a flag left by the first would let
        // the second pass without setting anything.
        for (int& flag : GameManager::getInstance()->gearPackBought) flag = 0;
        http->clearRequests();
        answer("diashoporvel3",
               Reply::ok(R"([{"return":1,"category":5,"realstar":)" + std::to_string(c.star) + "}]"), 1);
        api->diashoppostRequest(1, "a", "a", 1, "", "diashoporvel3");
        deliver();
        EXPECT_EQ(GameManager::getInstance()->gearPackBought[c.slot], 1) << c.star;
    }
}

// A pack of a hostile server lands in the reveal's ranges: its cards read as the book's last
// (or no) gear, with nothing past the int range on the way.
TEST_F(Purchases, PackNumbersAtTheIntEndsLandInTheBook) {
    // Star 2147483647 is read as 7 and star -2147483648 as 1; card codes 2147483647 and
    // -2147483648 become 35 and 0. The composed cards then depend on the star: at 7 the codes 35
    // and 0 turn into 5 and -30, each 30 lower, while at 1 the codes 35 and 3 stay as they are.
    const struct {
        const char* reply;
        int star;
        int first;
        int second;
        std::vector<GearResultHandoff::Card> cards;
    } cases[] = {
        {R"([{"return":1,"category":2,"realstar":2147483647,"realcode0":2147483647,"realcode1":-2147483648}])", 7, 35, 0,
         {{2, 7, 5}, {2, 7, -30}}},
        {R"([{"return":1,"category":2,"realstar":-2147483648,"realcode0":2147483647,"realcode1":3}])", 1, 35, 3,
         {{2, 1, 35}, {2, 1, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        report(c.reply, 23);
        EXPECT_EQ(data.getrealtempvalue4(), c.star);
        EXPECT_EQ(data.getsendenhance(0), c.first);
        EXPECT_EQ(data.getsendenhance(1), c.second);
        // Runs the reveal's own composition on the values just handed over, so the limits are
        // tested where the numbers are used and not only where they are stored.
        EXPECT_EQ(GearResultHandoff::composeCards(), c.cards);
    }
}

// A 0 in the reply is no grant and keeps the old 4; 30 replaces it.
TEST_F(Purchases, MonthlyGoldOnlyFromAPositiveValue) {
    report(R"([{"return":1,"gold_make_bonus_time":0}])");
    EXPECT_EQ(data.getmongoldbuyonoff(), 4);
    report(R"([{"return":1,"gold_make_bonus_time":30}])");
    EXPECT_EQ(data.getmongoldbuyonoff(), 30);
    EXPECT_EQ(data.getsendenhance(0), 99);  // no pack, no cards
}

// The flag needs both loading state 67 and a return of 1. State 64 with an accepted reply, and
// state 67 with 0, 10000 or no return at all, leave it at 0.
TEST_F(Purchases, CouponAnswerRaisesTheOpenSettingsFlagOnlyWhenAccepted) {
    // The RefPtr takes its own reference and the release drops the one from new, so settings is
    // then the sole owner.
    engine::RefPtr<OpenSettings> settings(new OpenSettings());
    settings->release();
    // A plain pointer that does not keep the popup alive, so it must be cleared before settings
    // goes out of scope.
    GameManager::getInstance()->liveSettingPopup = settings.get();
    const std::tuple<int, const char*, int> cases[] = {
        {67, R"([{"return":1}])", 1}, {64, R"([{"return":1}])", 0}, {67, R"([{"return":0}])", 0},
        {67, R"([{"return":10000}])", 0}, {67, R"([{}])", 0},
    };
    for (const auto& [state, reply, raised] : cases) {
        // The first case raises the flag; without this reset the refused ones after it would read
        // that 1.
        settings->isDiaForCouponReceived = 0;
        data.setwhatserverloading(state);
        report(reply, 10300);
        EXPECT_EQ(settings->isDiaForCouponReceived, raised) << state << " " << reply;
    }
    // Ends the manager's use of the popup while it still exists, and sets up the last report,
    // which must work with no popup open.
    GameManager::getInstance()->liveSettingPopup = nullptr;
    data.setwhatserverloading(67);
    report(R"([{"return":1}])", 10300);  // no popup open: nothing to raise
    EXPECT_EQ(data.getserverreturnvalue(), 1);
}

// Both flags have to fall on an error as well, or the purchase would still count as running when
// it is sent again. The 999 in the reload flag is what marks the failure.
TEST_F(Purchases, FailedReportClearsItsFlagsForTheReSend) {
    answer("diashoporvel3", Reply::withStatus(500));
    api->diashoppostRequest(5, "a", "a", 1, "tok", "diashoporvel3");
    deliver();
    EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 0);
    EXPECT_EQ(GameManager::getInstance()->storePurchaseSending, 0);
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_TRUE(log.contains("diashoppostCompleted failed"));
}

// Covers both directions: the token comes back inside a reply, then a report is sent with a
// receipt, a signature and the token as arguments.
TEST_F(Purchases, PurchaseTokenNeverReachesTheLog) {
    report(R"([{"return":1,"purchaseToken":"TOKEN-19ff"}])");
    api->diashoppostRequest(5, "RCPT-1", "SIG-2", 1, "TOKEN-19ff", "diashoporvel3");
    // Searches every captured line, whichever step wrote it. New log output in the purchase path
    // must leave these three values out.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("TOKEN-19ff"), std::string::npos) << line;
        EXPECT_EQ(line.find("RCPT-1"), std::string::npos) << line;
        EXPECT_EQ(line.find("SIG-2"), std::string::npos) << line;
    }
}

// Code 500 in loading state 63 is answered by csdia, although the call still names the report's
// page. An empty array keeps the balance of 300 but ends the purchase.
TEST_F(Purchases, PlatformMailDiamondsTakeTheLastBalance) {
    data.setwhatserverloading(63);
    answer("csdia", Reply::ok("[]"), 1);
    api->diashoppostRequest(500, "a", "a", 1, "", "diashoporvel3");
    deliver();
    EXPECT_EQ(data.getmydiavalue(), 300);
    EXPECT_EQ(data.getserverreturnvalue(), 0);
    EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 0);
    EXPECT_EQ(GameManager::getInstance()->storePurchaseSending, 1);  // only the report clears it

    // Two rows with different balances: 800 is overwritten by 900, so the last row counts and the
    // amounts are not added up.
    answer("csdia", Reply::ok(R"([{"return":1,"result_dia":800},{"return":1,"result_dia":900}])"), 1);
    api->diashoppostRequest(500, "a", "a", 1, "", "diashoporvel3");
    deliver();
    EXPECT_EQ(data.getmydiavalue(), 900);
    // Both rows say return 1, yet the return value stays 0: this reply does not write it.
    EXPECT_EQ(data.getserverreturnvalue(), 0);
}

// ----- diause --------------------------------------------------------------------------------------

struct SpendCase {
    const char* name;
    const char* body;
    int content;  // the ContentsType whose counts change, 0 for none
    // Comes from result_buycount, and uses from result_goods. Both are compared only for the row's
    // own content, so the zeros in rows with content 0 are never looked at.
    int buys;
    int uses;
    int verdict;
};

class DiamondSpend : public GearShopTest, public ::testing::WithParamInterface<SpendCase> {};

// All six contents start at 1 for buys and uses, so a count written to the wrong content shows up
// just like a missing one.
TEST_P(DiamondSpend, WritesTheDaysCountsOfABoughtContent) {
    const SpendCase& c = GetParam();
    const int contents[] = {CONTENTS_ARENA, CONTENTS_DRAGON_RAID, CONTENTS_MIRROR, CONTENTS_HELL, CONTENTS_PURE_ARENA,
                            CONTENTS_ILLUSION};
    for (int content : contents) {
        data.settodaycontentsbuyonoff(content, 1);
        data.settodaycontentsuse(content, 1);
    }
    reply("diause", c.body);
    // Every case sends 4; it is the code in the reply that picks the content whose counts change.
    api->diausepostRequest(4);
    deliver();
    for (int content : contents) {
        // For ArenaEntries the arena must hold 2 buys and 3 uses, while the other five contents
        // keep their 1.
        EXPECT_EQ(data.gettodaycontentsbuyonoff(content), content == c.content ? c.buys : 1) << content;
        EXPECT_EQ(data.gettodaycontentsuse(content), content == c.content ? c.uses : 1) << content;
    }
    EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
}

// Reply codes 4, 5, 6 and 9 stand for the arena, pure arena, dragon raid and illusion. Codes 2 and
// 3 are accepted with return 1 but touch no count, and the refused spend hands on its 100 with the
// counts unchanged.
INSTANTIATE_TEST_SUITE_P(
    Codes, DiamondSpend,
    ::testing::Values(
        SpendCase{"ArenaEntries", R"([{"return":1,"code":4,"result_goods":3,"result_buycount":2}])", CONTENTS_ARENA, 2, 3, 1},
        SpendCase{"PureArena", R"([{"return":1,"code":5,"result_goods":1,"result_buycount":1}])", CONTENTS_PURE_ARENA, 1, 1,
                  1},
        SpendCase{"DragonRaid", R"([{"return":1,"code":6,"result_goods":0,"result_buycount":3}])", CONTENTS_DRAGON_RAID, 3,
                  0, 1},
        SpendCase{"Illusion", R"([{"return":1,"code":9,"result_goods":2,"result_buycount":2}])", CONTENTS_ILLUSION, 2, 2, 1},
        SpendCase{"GoldWritesNoCounts", R"([{"return":1,"code":3,"result_goods":5000,"result_buycount":1}])", 0, 0, 0, 1},
        SpendCase{"TicketsWriteNoCounts", R"([{"return":1,"code":2,"result_goods":5,"result_buycount":1}])", 0, 0, 0, 1},
        // A refused spend bought nothing.
        SpendCase{"RefusedSpend", R"([{"return":100,"code":4}])", 0, 0, 0, 100}),
    [](const ::testing::TestParamInfo<SpendCase>& info) { return std::string(info.param.name); });

}  // namespace
