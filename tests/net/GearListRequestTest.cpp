// The gear list with its preset uids and spare copies, the enhancement values, the equip, the
// auxiliary equip, the preset choice and the book's "seen" mark.
#include <functional>

#include <gtest/gtest.h>

#include "GearShopTestSupport.h"

namespace {

// Runs the gear requests against prepared replies and reads the result out of the shared SaveData
// and GameManager values. A test queues an answer with reply() or answer(), sends through api, and
// calls deliver() to hand the answer over, so only what sending itself changes can be seen before
// that call. A finished request leaves nowloadingcnt at 1; one to be sent again leaves it at 0
// with reloadonoff at 999. Tests that must tell cleared values from kept ones first fill them
// through leaveAnEarlierList().
class GearList : public GearShopTest {
protected:
    // What an earlier list of another category left.
    void leaveAnEarlierList() {
        // Every stored field gets a value other than 0. A reply of six entries that did not clear
        // the rest would leave 194 of these behind.
        for (int j = 0; j < 200; ++j) {
            data.setrechavegear(0, j, 9);
            data.setrechavegear(1, j, 1);
            data.setrechavegear(2, j, 4);
            data.set_uid_gear(j, 1);
        }
        data.setrecgearcount(200);
        // Cell 4,4 belongs to code 25, which the replies of these tests do not hold, so the 8 goes
        // away only if the whole table is counted afresh.
        data.setenhancevalue(4, 4, 8);
        GameManager::getInstance()->activePreset = 3;
    }
};

TEST_F(GearList, RealisticReplyLaysOutTheListPresetsAndSpares) {
    leaveAnEarlierList();
    // Set before sending, so that a list reader that wrote a verdict would show.
    data.setserverreturnvalue(42);
    reply("gear2", replyFixture("gear2.json"));
    api->gearpostRequest(2);
    deliver();

    // The four arrays run in parallel. Entry 2, for example, is uid 4103 of code 7 with mark 1 at
    // level +1.
    const int uids[6] = {4101, 4102, 4103, 4104, 4105, 4106};
    const int codes[6] = {7, 7, 7, 7, 33, 12};
    const int marks[6] = {1, 0, 1, 1, 0, 1};
    const int levels[6] = {0, 0, 1, 0, 0, 0};
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(data.get_uid_gear(j), uids[j]) << j;
        EXPECT_EQ(data.getrechavegear(0, j), codes[j]) << j;
        EXPECT_EQ(data.getrechavegear(1, j), marks[j]) << j;
        EXPECT_EQ(data.getrechavegear(2, j), levels[j]) << j;
    }
    // Entries past the reply's last one read empty.
    for (int j : {6, 100, 199}) {
        // 6 is the first index after the reply's entries and 199 the last one the earlier list
        // filled, so both ends of the stale range are looked at.
        EXPECT_EQ(data.get_uid_gear(j), 0);
        EXPECT_EQ(data.getrechavegear(0, j), 0);
        EXPECT_EQ(data.getrechavegear(1, j), 0);
        EXPECT_EQ(data.getrechavegear(2, j), 0);
    }
    EXPECT_EQ(data.getrecgearcount(), 6);
    // Code 7: two +0 copies outside presets (the +1 copy and the one in a preset do not count);
    // code 12: one; code 33 (star 7) is never counted.
    for (int s = 0; s < 6; ++s) {
        for (int i = 0; i < 5; ++i) {
            // A code lands in row (code - 1) / 5 and column (code - 1) % 5: code 7 gives 1,1 and
            // code 12 gives 2,1. Of the four copies of code 7, 4103 drops out for its level and
            // 4104 for its preset, which leaves 2. Code 33 would fall in row 6, past the six rows.
            const int expected = (s == 1 && i == 1) ? 2 : (s == 2 && i == 1) ? 1 : 0;
            EXPECT_EQ(data.getenhancevalue(s, i), expected) << s << "," << i;
        }
    }
    // Positive uids only, in order, repeats kept.
    EXPECT_EQ(GameManager::getInstance()->presetGearUids, (std::vector<int>{4107, 4104, 4107}));
    EXPECT_EQ(GameManager::getInstance()->activePreset, 2);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_EQ(data.getserverreturnvalue(), 42);  // the list carries no verdict
}

// A reply that is no list (nothing in it, the count missing or of another type) is a failed
// request: the inventory the screens show stays, and the runner retries.
struct NoList {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* body;
};

// Builds on GearList for its earlier list and takes one reply body per run.
class GearListRefused : public GearList, public ::testing::WithParamInterface<NoList> {};

TEST_P(GearListRefused, KeepsTheListAndFailsTheRequest) {
    leaveAnEarlierList();
    reply("gear2", GetParam().body);
    api->gearpostRequest(1);
    deliver();
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_EQ(data.getnowloadingcnt(), 0);
    // These are the earlier list's own values, with its first and last entries among them. A
    // reader that cleared the list before it had checked the reply would leave zeros here.
    EXPECT_EQ(data.getrecgearcount(), 200);
    EXPECT_EQ(data.getrechavegear(0, 0), 9);
    EXPECT_EQ(data.get_uid_gear(199), 1);
    EXPECT_EQ(data.getenhancevalue(4, 4), 8);
    EXPECT_EQ(GameManager::getInstance()->activePreset, 3);
}

// The count is looked for in element 2. A flag there is not taken for 1, and entries alone do not
// stand in for it. The last row has a count of 0, which is accepted elsewhere in these tests, so
// its refusal comes from the preset number further on.
INSTANTIATE_TEST_SUITE_P(
    Replies, GearListRefused,
    ::testing::Values(NoList{"EmptyArray", "[]"}, NoList{"OneEmptyObject", "[{}]"},
                      NoList{"Text", "\"gear\""}, NoList{"Nulls", "[null,null,null,null,null,null,null]"},
                      NoList{"EntriesWithoutCount", R"([{"gearindex0":5,"gearlist0":3},{},{},{}])"},
                      NoList{"CountAsFlag", R"([{},{},{"count":true},{}])"},
                      NoList{"CountAsWord", R"([{},{},{"count":"many"},{}])"},
                      NoList{"NegativeCount", R"([{},{},{"count":-5},{}])"},
                      NoList{"PresetPastTheThird", R"([{},{},{"count":0},{},{},{"num":2147483647},{}])"}),
    [](const ::testing::TestParamInfo<NoList>& info) { return std::string(info.param.name); });

// A count of 0 is a real answer, unlike an absent one: the request is finished, the old inventory
// goes, and with no preset number in the reply activePreset falls back to 0.
TEST_F(GearList, ACountOfNoneEmptiesEverything) {
    leaveAnEarlierList();
    reply("gear2", R"([{},{},{"count":0},{}])");
    api->gearpostRequest(1);
    deliver();
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_EQ(data.getrecgearcount(), 0);
    EXPECT_EQ(data.getrechavegear(0, 0), 0);
    EXPECT_EQ(data.getenhancevalue(4, 4), 0);
    EXPECT_EQ(GameManager::getInstance()->activePreset, 0);
    EXPECT_TRUE(GameManager::getInstance()->presetGearUids.empty());
}

TEST_F(GearList, WithoutPresetsEveryPlainCopyOfStarsOneToSixIsSpare) {
    // The entries name no level, and the copies still count as +0. Code 30 gives cell 5,4 twice
    // and code 1 gives cell 0,0 once, while code 31 is the first of star 7 and has no row.
    reply("gear2", R"([{"gearindex0":1,"gearlist0":30,"gearindex1":2,"gearlist1":30,"gearindex2":3,"gearlist2":31,
                        "gearindex3":4,"gearlist3":1},{},{"count":4},{}])");
    api->gearpostRequest(3);
    deliver();
    EXPECT_EQ(data.getenhancevalue(5, 4), 2);  // code 30
    EXPECT_EQ(data.getenhancevalue(0, 0), 1);  // code 1
}

TEST_F(GearList, FailureKeepsTheListButNoGearStaysInAPreset) {
    leaveAnEarlierList();
    // Filled so that the emptying by the request can be seen.
    GameManager::getInstance()->presetGearUids = {5, 6};
    answer("gear2", Reply::withStatus(503));
    api->gearpostRequest(2);
    // The request itself forgets the presets until its reply is in.
    EXPECT_TRUE(GameManager::getInstance()->presetGearUids.empty());
    deliver();
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_EQ(data.getrechavegear(0, 5), 9);
    EXPECT_EQ(data.getrecgearcount(), 200);
    EXPECT_EQ(data.getenhancevalue(4, 4), 8);
    // Only the uids of the presets are forgotten; the number of the active preset outlives the
    // failure.
    EXPECT_EQ(GameManager::getInstance()->activePreset, 3);
    EXPECT_TRUE(GameManager::getInstance()->presetGearUids.empty());
}

TEST_F(GearList, EnhancementValuesKeepTheLastElementOnlyInTheClient) {
    reply("enhancevalue", R"([{"gearvalue0":1,"gearvalue1":2,"gearvalue4":5},{"gearvalue1":7}])");
    api->enhancevaluepostRequest(2, 3);
    deliver();
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    // The second element replaces the first as a whole. Its gearvalue1 puts 7 at index 1, and the
    // 1 and 5 of the first element do not stay at indexes 0 and 4.
    const int expected[5] = {0, 7, 0, 0, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(api->enhanceValues[k], expected[k]) << k;
    EXPECT_FALSE(log.contains("response Str Start"));
}

// ----- Verdicts of the equip, preset and book requests ------------------------------------------

struct VerdictCase {
    const char* name;
    // Wraps the call with its arguments, so that requests with different parameters fit one table.
    std::function<void(ReturnpostApi&)> send;
    const char* path;
    const char* body;
    int verdict;  // serverreturnvalue afterwards (it held -7 before; still -7: refused, to be sent again)
    // Whether the reply leaves its "response Str Start" line in the log; a refused reply can leave
    // it too.
    bool logged;
};

class EquipVerdict : public GearShopTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(EquipVerdict, LandsInServerReturnValue) {
    const VerdictCase& c = GetParam();
    // -7 serves both as the old value and as the table's mark for a refused reply, so no row may
    // use it as a verdict from the server.
    data.setserverreturnvalue(-7);
    reply(c.path, c.body);
    c.send(*api);
    deliver();
    const bool refused = c.verdict == -7;
    // A server that says no, as with verdict 3, has still answered, and the request counts as
    // finished. Only a reply without a readable verdict is sent again.
    EXPECT_EQ(data.getnowloadingcnt(), refused ? 0 : 1);
    EXPECT_EQ(data.getreloadonoff(), refused ? 999 : 0);
    EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
    EXPECT_EQ(log.contains("response Str Start"), c.logged);
}

const auto equip = [](ReturnpostApi& a) { a.gearingpostRequest(12, 1, 0); };
const auto auxiliary = [](ReturnpostApi& a) { a.gearingbojopostRequest(12, 1, 0); };
// Takes no argument: the number of the preset is read from worldGuildState when the request is
// built.
const auto preset = [](ReturnpostApi& a) { a.GearRresetSettingRequest(); };
const auto seen = [](ReturnpostApi& a) { a.booknewpostRequest(2, 35); };

// For the book the last element alone decides. Verdicts 1 and 2 give 2, and a 1 followed by an
// empty element is refused instead of falling back to the 1.
INSTANTIATE_TEST_SUITE_P(
    Replies, EquipVerdict,
    ::testing::Values(VerdictCase{"EquipDone", equip, "ganghwagearing2", R"([{"return":1}])", 1, false},
                      VerdictCase{"EquipWithoutVerdictIsSentAgain", equip, "ganghwagearing2", R"([{}])", -7, false},
                      VerdictCase{"EquipOfAnEmptyReplyIsSentAgain", equip, "ganghwagearing2", "[]", -7, false},
                      // The auxiliary equip's refusal reaches the screen instead of an old value.
                      VerdictCase{"AuxiliaryEquipDone", auxiliary, "ganghwagearingbojo2", R"([{"return":1}])", 1, false},
                      VerdictCase{"AuxiliaryEquipRefused", auxiliary, "ganghwagearingbojo2", R"([{"return":3}])", 3, false},
                      VerdictCase{"AuxiliaryEquipUnreadableIsSentAgain", auxiliary, "ganghwagearingbojo2", "OK", -7, false},
                      VerdictCase{"AuxiliaryEquipWithoutVerdictIsSentAgain", auxiliary, "ganghwagearingbojo2", "[]", -7,
                                  false},
                      VerdictCase{"PresetStored", preset, "presetsetting", R"([{"return":1}])", 1, true},
                      VerdictCase{"PresetRefused", preset, "presetsetting", R"([{"return":2}])", 2, true},
                      VerdictCase{"BookSeenTakesTheLastElement", seen, "booknewtouch", R"([{"return":1},{"return":2}])", 2,
                                  true},
                      VerdictCase{"BookSeenLastElementWithoutVerdictIsSentAgain", seen, "booknewtouch",
                                  R"([{"return":1},{}])", -7, true}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

TEST_F(GearShopTest, PresetChoiceIsLoggedBeforeSending) {
    // This field supplies the code of the preset request, so 3 must come out as code=3 in both the
    // body and the log.
    GameManager::getInstance()->worldGuildState = 3;
    api->GearRresetSettingRequest();
    EXPECT_EQ(sent().body, withPrefix("code=3"));
    EXPECT_TRUE(log.contains("code=3"));
}

TEST_F(GearShopTest, EquipFailureTakesTheFailureRule) {
    // With reloadonoff at 0 the failure sets 999 and drops the count from 2 to 0. With 998 already
    // there, both values stay as they were.
    for (int reload : {0, 998}) {
        data.setnowloadingcnt(2);
        data.setreloadonoff(reload);
        http->clearRequests();
        answer("ganghwagearingbojo2", Reply::withStatus(500), 1);
        api->gearingbojopostRequest(1, 1, 0);
        deliver();
        EXPECT_EQ(data.getnowloadingcnt(), reload == 0 ? 0 : 2);
        EXPECT_EQ(data.getreloadonoff(), reload == 0 ? 999 : 998);
    }
}

}  // namespace
