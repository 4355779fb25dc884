// The crystal replies: the gold balance, the refresh code and the step counts, each only on
// the reply's success.
#include <functional>

#include <gtest/gtest.h>

#include "GearShopTestSupport.h"

namespace {

using Send = void (ReturnpostApi::*)();

// Each row pairs a request with its canned reply and the state expected afterwards. The test
// stores 1234.5, 0 and -7 before it sends, so a row that repeats one of these numbers expects that
// value to stay, while a different number must have come from the reply. Because send is a pointer
// to a member without parameters, a row can name only requests that take no arguments.
struct CrystalCase {
    const char* name;
    Send send;
    const char* path;
    const char* body;
    double gold;       // 1234.5 before
    int refreshCode;   // mainvaluenew, 0 before
    int verdict;       // -7 before
    // Whether the reply is taken; one that is not fails the wait and stores nothing.
    bool taken = true;
};

class CrystalReply : public GearShopTest, public ::testing::WithParamInterface<CrystalCase> {};

TEST_P(CrystalReply, ChangesTheBalanceOnlyOnSuccess) {
    const CrystalCase& c = GetParam();
    data.setmygoldvalue(1234.5);
    data.setmainvaluenew(0);
    data.setserverreturnvalue(-7);
    // The reply is registered under the row's path before the request goes out, and no result is
    // read until deliver() has handed it over.
    reply(c.path, c.body);
    ((*api).*c.send)();
    deliver();
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), c.gold);
    EXPECT_EQ(data.getmainvaluenew(), c.refreshCode);
    // A refusal stores its verdict too: return 100 leaves 100 here while the gold stays 1234.5. A
    // verdict still at -7 means that nothing of the reply was stored.
    EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
    // Taken does not mean successful. A return of 0 or 100 is a received reply and counts 1, while
    // a success without usable gold counts 0.
    EXPECT_EQ(data.getnowloadingcnt(), c.taken ? 1 : 0);
    // Expected for each row, even for the empty list that is not taken, so the log line does not
    // depend on whether the reply can be used.
    EXPECT_TRUE(log.contains("response Str Start"));
}

// Gold is required only with return 1: return 0 or 10000 without returngold is still taken. It may
// be a number or a number as text ("950.5" gives 950.5), but not the flag true, and it must stand
// in the same element as the return. A balance of 0 is valid and replaces 1234.5. The refresh code
// becomes 2 after both separations and the batch refine, and stays 0 after the enhancements and
// the single refine.
INSTANTIATE_TEST_SUITE_P(
    Families, CrystalReply,
    ::testing::Values(
        CrystalCase{"EnhancementDone", &ReturnpostApi::CristalGanWhaRequest, "cristalgangwha2",
                    R"([{"return":1,"returngold":8800}])", 8800, 0, 1},
        CrystalCase{"EnhancementRefused", &ReturnpostApi::CristalGanWhaRequest, "cristalgangwha2",
                    R"([{"return":100,"returngold":0}])", 1234.5, 0, 100},
        // A success that names no balance (or names it mistyped) is no reply: nothing is stored.
        CrystalCase{"EnhancementWithoutGoldIsRefused", &ReturnpostApi::CristalGanWhaRequest, "cristalgangwha2",
                    R"([{"return":1}])", 1234.5, 0, -7, false},
        CrystalCase{"GoldInTheWrongElementIsRefused", &ReturnpostApi::CristalGanWhaRequest, "cristalgangwha2",
                    R"([{"return":1},{"returngold":5}])", 1234.5, 0, -7, false},
        CrystalCase{"GoldAsAFlagIsRefused", &ReturnpostApi::CristalGanWhaRequest, "cristalgangwha2",
                    R"([{"return":1,"returngold":true}])", 1234.5, 0, -7, false},
        CrystalCase{"AFlagForTheVerdictIsRefused", &ReturnpostApi::CristalSegongRequest, "cristalsegong2",
                    R"([{"return":true,"returngold":950}])", 1234.5, 0, -7, false},
        CrystalCase{"RefineDoneWithTextGold", &ReturnpostApi::CristalSegongRequest, "cristalsegong2",
                    R"([{"return":1,"returngold":"950.5"}])", 950.5, 0, 1},
        CrystalCase{"RefineRefused", &ReturnpostApi::CristalSegongRequest, "cristalsegong2",
                    R"([{"return":2,"returngold":1}])", 1234.5, 0, 2},
        CrystalCase{"SeparationDone", &ReturnpostApi::CristalSeperateListRequest, "cristalseperate2",
                    R"([{"return":1,"returngold":1300}])", 1300, 2, 1},
        CrystalCase{"SeparationRefused", &ReturnpostApi::CristalSeperateListRequest, "cristalseperate2",
                    R"([{"return":0}])", 1234.5, 0, 0},
        CrystalCase{"MultiSeparationDone", &ReturnpostApi::SetMultiCristralSepListRequest, "cristalmultiseperate2",
                    R"([{"return":1,"returngold":2000}])", 2000, 2, 1},
        CrystalCase{"MultiSeparationWithoutGoldIsRefused", &ReturnpostApi::SetMultiCristralSepListRequest,
                    "cristalmultiseperate2", R"([{"return":1}])", 1234.5, 0, -7, false},
        CrystalCase{"BatchEnhancementDone", &ReturnpostApi::CristalAllGanWhaRequest, "cristalallgangwha",
                    R"([{"return":1,"returngold":10}])", 10, 0, 1},
        CrystalCase{"BatchRefineDone", &ReturnpostApi::CristalAllSegongRequest, "cristalallsegong",
                    R"([{"return":1,"returngold":0}])", 0, 2, 1},
        CrystalCase{"BatchRefineRefused", &ReturnpostApi::CristalAllSegongRequest, "cristalallsegong",
                    R"([{"return":10000}])", 1234.5, 0, 10000},
        CrystalCase{"EmptyReplyIsRefused", &ReturnpostApi::CristalAllSegongRequest, "cristalallsegong", "[]", 1234.5, 0,
                    -7, false}),
    [](const ::testing::TestParamInfo<CrystalCase>& info) { return std::string(info.param.name); });

TEST_F(GearShopTest, StepCountsComeFromASuccessfulStepReply) {
    int* counts = GameManager::getInstance()->cristalStepCount;
    // The 9s make a skipped slot visible: a count that the reply does not name must become 0, not
    // keep its old value.
    for (int k = 0; k < 5; ++k) counts[k] = 9;
    data.setmygoldvalue(50);
    answer("crisatalgetstep", Reply::ok(R"([{"return":1,"gearlist2":4,"returngold":1}])"), 1);
    api->GetCristralStepListRequest();
    deliver();
    // The keys count from 1 and the array from 0, so gearlist2 with 4 lands in counts[1].
    EXPECT_EQ(std::vector<int>(counts, counts + 5), (std::vector<int>{0, 4, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 50);  // the step reply is no gold reply
    EXPECT_EQ(data.getserverreturnvalue(), 1);

    http->clearRequests();
    answer("crisatalgetstep", Reply::ok(R"([{"return":0,"gearlist1":3}])"));
    api->GetCristralStepListRequest();
    deliver();
    // With return 0 the reply's gearlist1 of 3 does not reach counts[0], and the other slots are
    // not zeroed either; the array is the one the first reply left.
    EXPECT_EQ(std::vector<int>(counts, counts + 5), (std::vector<int>{0, 4, 0, 0, 0}));
    EXPECT_EQ(data.getserverreturnvalue(), 0);
}

TEST_F(GearShopTest, CrystalFailureChangesNothingAndReSendsRebuildTheText) {
    data.setmygoldvalue(77);
    data.setgeardeptouchcnt(7);
    data.setgeartouchcnt(1);
    GameManager::getInstance()->selectedGearUid = 10;
    answer("cristalseperate2", Reply::withStatus(500));
    api->CristalSeperateListRequest();
    deliver();
    // A failed request is marked by 999 here, and the balance set above stays as it was.
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 77);
    // Changed between the two sends to show that the request text is built from the current
    // selection at each send. A text kept from the first send would still say selid=10.
    GameManager::getInstance()->selectedGearUid = 11;
    api->CristalSeperateListRequest();
    // Stops the test here if the second request is missing, because the next line indexes it.
    ASSERT_EQ(http->requests().size(), 2u);
    EXPECT_EQ(http->requests()[1].body, withPrefix("selid=11&price=0"));
}

}  // namespace
