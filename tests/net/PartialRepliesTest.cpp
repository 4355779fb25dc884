// Replies that hold less than their screen needs (an empty array, keys left out, every number
// sent as a flag): each is refused, so the request runner sends it again and gives up into the
// reload popup with nothing stored, and the player's retry stores what the whole reply holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <json/json.h>

#include "FailureRoadFixture.h"
#include "core/DailyRewardManager.h"
#include "core/GameManager.h"

namespace {

// Runs a table of spoiled replies, each paired with a whole one, through the failure road of the
// shared fixture. A case first seeds the stores with its before function, then hands over both
// texts and two checks, one for the seeded state and one for the state after the whole reply. That
// state lies partly in SaveData and partly in the GameManager and DailyRewardManager singletons.
// The seeded values must therefore differ from those of the whole reply, or a check could not tell
// a refused reply from a stored one.
GameManager& gm() { return *GameManager::getInstance(); }

// The reply with every number in it (the verdict too) sent as the flag true.
Json::Value flaggedValue(Json::Value value) {
    // Zero turns into true like any other number, so "tiket":0 in the war check is spoiled too.
    // Strings stay as they are, which is why the season's lines need a case of their own.
    if (value.isNumeric()) return Json::Value(true);
    if (value.isArray() || value.isObject()) {
        // The value came in as a copy, so writing through the iterator changes the copy and leaves
        // the caller's tree alone. The recursion is needed because the numbers sit in objects
        // inside the outer array.
        for (auto it = value.begin(); it != value.end(); ++it) *it = flaggedValue(*it);
    }
    return value;
}

std::string flagged(const std::string& json) {
    Json::Value root;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::unique_ptr<Json::CharReader>(reader.newCharReader())->parse(json.data(), json.data() + json.size(), &root,
                                                                       &errors);
    Json::StreamWriterBuilder writer;
    // An empty indentation makes the writer put out compact text on one line, the same shape as
    // the replies written by hand below.
    writer["indentation"] = "";
    return Json::writeString(writer, flaggedValue(root));
}

const char* const kWarCheck = R"([{"return":1,"win":2,"point":20,"tiket":0,"nowpoint":90}])";
const char* const kPassClaim = R"([{"return":1,"gold":900.5,"ticket":12,"dia":77,"sotang":4,"xp":350,"lv":8}])";

struct PartialCase {
    const char* name;
    int code;
    const char* page;
    // Held as strings and not as pointers, because flagged() and fixtureText() return temporaries
    // that would be gone before the case runs.
    std::string spoiled;
    std::string whole;
    // What is stored before, and is still stored after every spoiled reply.
    std::function<void(SaveData&)> before;
    std::function<void(const SaveData&)> untouched;
    // What the whole reply stores.
    std::function<void(const SaveData&)> stored;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const PartialCase& c, std::ostream* out) { *out << c.name; }

// ----- what each screen reads, before and after

void aStoredMailbox(SaveData& data) {
    // Fills column 0 with 70 to 73. The whole reply puts 1 into row 0 of that column, so an
    // overwritten mailbox shows at once, as does the count, which goes from 1 to 4.
    for (int row = 0; row < 4; ++row) data.setrecpostvalue(row, 0, 70 + row);
    data.setrecpostcound(1);
}
void theStoredMailbox(const SaveData& data) {
    for (int row = 0; row < 4; ++row) EXPECT_EQ(data.getrecpostvalue(row, 0), 70 + row) << row;
    EXPECT_EQ(data.getrecpostcound(), 1);
}
// The stored reply: posts 0, 2, 3 and 98; post 0 of kind 1, post 98's index 9099.
void theServersMailbox(const SaveData& data) {
    EXPECT_EQ(data.getrecpostvalue(0, 0), 1);
    // The column is the post's own number and not its place in the reply: post 98 is the last of
    // four and still lands in column 98. Row 3 holds the index.
    EXPECT_EQ(data.getrecpostvalue(3, 98), 9099);
    EXPECT_EQ(data.getrecpostcound(), 4);
}

// The season is kept in the manager singleton, so the SaveData argument is there only to fit the
// signature of the table. The 40 and the 20 come back as ticket count and end day.
void anEarlierSeason(SaveData&) { DailyRewardManager::getInstance()->createList("3_3", "0", 40, true, 2, 20, 7); }
void theEarlierSeason(const SaveData&) {
    const DailyRewardManager* daily = DailyRewardManager::getInstance();
    EXPECT_EQ(daily->getServerNormalData(), "3_3");
    EXPECT_EQ(daily->getTiketCount(), 40);
    EXPECT_EQ(daily->getEndDay(), 20);
}
// The stored reply: lines 1_1_0_0 and 2_0, 250 points, the pass, day 3 of 28.
void theServersSeason(const SaveData& data) {
    const DailyRewardManager* daily = DailyRewardManager::getInstance();
    EXPECT_EQ(daily->getServerNormalData(), "1_1_0_0");
    EXPECT_EQ(daily->getServerSpecialData(), "2_0");
    EXPECT_EQ(daily->getTiketCount(), 250);
    EXPECT_TRUE(daily->getBuySpecial());
    EXPECT_EQ(daily->getEndDay(), 28);
    // The verdict is stored along with the season, in SaveData and not in the manager, so this
    // check needs both places.
    EXPECT_EQ(data.getserverreturnvalue(), 1);
}

void anEarlierPass(SaveData&) {
    // Bought 0 and index 1 lie apart from the 1 and 3 of the whole reply, and so do the row values
    // checked below.
    gm().levelPassBought = 0;
    gm().levelPassIdx = 1;
    gm().levelPassFreeRows[0] = LevelPassRow{2, 4, 3, 20, 0, 0};
    gm().levelPassPaidRows[0] = LevelPassRow{2, 4, 2, 2000, 0, 1};
}
void theEarlierPass(const SaveData&) {
    EXPECT_EQ(gm().levelPassBought, 0);
    EXPECT_EQ(gm().levelPassIdx, 1);
    EXPECT_EQ(gm().levelPassFreeRows[0].idx, 2);
    // One case sends special0 as true. A reader that took the flag for a number would leave 1
    // here.
    EXPECT_EQ(gm().levelPassFreeRows[0].special, 0);
    EXPECT_EQ(gm().levelPassPaidRows[0].cnt, 2000);
}
// The stored reply: bought, free line claimed to row 3, paid to row 2.
void theServersPass(const SaveData&) {
    EXPECT_EQ(gm().levelPassBought, 1);
    EXPECT_EQ(gm().levelPassIdx, 3);
    EXPECT_EQ(gm().levelPassBuyIdx, 2);
    // A row's idx is not its place in the array: the row at position 4 carries idx 14.
    EXPECT_EQ(gm().levelPassFreeRows[4].idx, 14);
    EXPECT_EQ(gm().levelPassFreeRows[0].special, 0);
    EXPECT_EQ(gm().levelPassPaidRows[2].special, 1);
}

void noWarResult(SaveData&) {
    gm().worldGuildState = 0;
    gm().worldGuildResultPoint = 0;
    // The 55 is there to be lost: the case without an outcome still sends nowpoint 90 and point
    // 20, and a reader that stored key by key would leave them behind.
    gm().worldGuildPoint = 55;
}
void stillNoWarResult(const SaveData&) {
    EXPECT_EQ(gm().worldGuildState, 0);
    EXPECT_EQ(gm().worldGuildResultPoint, 0);
    EXPECT_EQ(gm().worldGuildPoint, 55);
}
void theLostWar(const SaveData&) {
    // Taken from the war check text above: win 2 becomes the state, point 20 the result and
    // nowpoint 90 the new total in place of 55.
    EXPECT_EQ(gm().worldGuildState, 2);
    EXPECT_EQ(gm().worldGuildResultPoint, 20);
    EXPECT_EQ(gm().worldGuildPoint, 90);
}

// 67 diamonds on the device, level 3, before the claim.
void balancesBeforeTheClaim(SaveData& data) {
    data.setmydiavalue(67);
    data.setmygoldvalue(300.0);
    data.setmainlv(3);
    data.setmainvaluenew(0);
}
void theBalancesBeforeTheClaim(const SaveData& data) {
    EXPECT_EQ(data.getmydiavalue(), 67);
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 300.0);
    EXPECT_EQ(data.getmainlv(), 3);
    EXPECT_EQ(data.getmainvaluenew(), 0);
}
void theClaimsBalances(const SaveData& data) {
    // The claim answers with totals and not with gains: dia 77 replaces the 67 instead of making
    // 144, and gold goes from 300 to 900.5.
    EXPECT_EQ(data.getmydiavalue(), 77);
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 900.5);
    EXPECT_EQ(data.getmyticketvalue(), 12);
    EXPECT_EQ(data.getmysotangvalue(), 4);
    EXPECT_EQ(data.getmainxp(), 350);
    EXPECT_EQ(data.getmainlv(), 8);
    EXPECT_EQ(data.getmainvaluenew(), 4);
    EXPECT_EQ(data.getserverreturnvalue(), 1);
}

std::vector<PartialCase> cases() {
    // The table is built when GoogleTest sets up the parameters, before any fixture's SetUp. Only
    // plain file reading may happen here, nothing that needs the resources or singletons a fixture
    // prepares.
    const std::string mailbox = fixtureText("replies/postbox.json");
    const std::string season = fixtureText("replies/dailyrewardget.json");
    const std::string pass = fixtureText("replies/levelpassmyinfo.json");
    // Spoiled texts lack rows or keys, or hold the wrong type. The flags matter because JsonCpp
    // converts true to 1 when asked for an integer: a "return":true would pass for the verdict 1
    // unless the type itself is checked. Some cases spoil only one part, such as post 1 without
    // its index1, so that a check of the first post or of the verdict alone is not enough.
    return {
        {"TheMailboxAsAnEmptyArray", 26, "postbox", "[]", mailbox, aStoredMailbox, theStoredMailbox, theServersMailbox},
        {"TheMailboxWithTwoOfItsRows", 26, "postbox", R"([{"whatpost0":4},{"time0":9}])", mailbox, aStoredMailbox,
         theStoredMailbox, theServersMailbox},
        {"TheMailboxWithAPostWithoutItsIndex", 28, "postbox",
         R"([{"whatpost0":4,"whatpost1":1},{"time0":9,"time1":9},{"rank0":0,"rank1":0},{"index0":31}])", mailbox,
         aStoredMailbox, theStoredMailbox, theServersMailbox},
        {"TheSeasonWithoutItsLinesOrNumbers", 123, "dailyrewardget", R"([{"return":1}])", season, anEarlierSeason,
         theEarlierSeason, theServersSeason},
        {"TheSeasonWithoutItsEndDay", 123, "dailyrewardget",
         R"([{"return":1,"normal":"1_0","special":"0_0","tiketcount":5,"today":1,"special_buy":0,"dailydate":3}])",
         season, anEarlierSeason, theEarlierSeason, theServersSeason},
        {"TheSeasonAsFlags", 123, "dailyrewardget", flagged(season), season, anEarlierSeason, theEarlierSeason,
         theServersSeason},
        {"TheSeasonsLinesAsFlags", 123, "dailyrewardget",
         R"([{"return":1,"normal":true,"special":true,"tiketcount":5,"today":1,"special_buy":0,"endday":28,)"
         R"("dailydate":3}])",
         season, anEarlierSeason, theEarlierSeason, theServersSeason},
        {"ThePassAsFlags", 143, "levelpassmyinfo", flagged(pass), pass, anEarlierPass, theEarlierPass, theServersPass},
        {"ThePassWithItsRowsAsFlags", 143, "levelpassmyinfo",
         R"([{"return":1,"levelpass_buy":1,"levelpass_idx":3},{"idx0":true,"level0":true,"special0":true}])", pass,
         anEarlierPass, theEarlierPass, theServersPass},
        {"ThePassWithALineThatIsNoObject", 143, "levelpassmyinfo", R"([{"return":1,"levelpass_idx":3},true,true])", pass,
         anEarlierPass, theEarlierPass, theServersPass},
        {"TheWarCheckAsFlags", 159, "wroldguildstatecheck", flagged(kWarCheck), kWarCheck, noWarResult,
         stillNoWarResult, theLostWar},
        {"TheWarCheckWithoutItsOutcome", 159, "wroldguildstatecheck", R"([{"return":1,"point":20,"nowpoint":90}])",
         kWarCheck, noWarResult, stillNoWarResult, theLostWar},
        {"TheWarCheckWithItsPointsAsFlags", 159, "wroldguildstatecheck",
         R"([{"return":1,"win":2,"point":true,"nowpoint":true}])", kWarCheck, noWarResult, stillNoWarResult,
         theLostWar},
        {"ThePassClaimWithAFlagForItsVerdict", 142, "levelpassget",
         R"([{"return":true,"gold":900.5,"ticket":12,"dia":77,"sotang":4,"xp":350,"lv":8}])", kPassClaim,
         balancesBeforeTheClaim, theBalancesBeforeTheClaim, theClaimsBalances},
        {"ThePassClaimWithoutItsDiamonds", 142, "levelpassget",
         R"([{"return":1,"gold":900.5,"ticket":12,"sotang":4,"xp":350,"lv":8}])", kPassClaim, balancesBeforeTheClaim,
         theBalancesBeforeTheClaim, theClaimsBalances},
        {"ThePassClaimWithItsBalancesAsFlags", 142, "levelpassget", flagged(kPassClaim), kPassClaim,
         balancesBeforeTheClaim, theBalancesBeforeTheClaim, theClaimsBalances},
        {"ThePassClaimWithoutItsVerdict", 142, "levelpassget",
         R"([{"gold":900.5,"ticket":12,"dia":77,"sotang":4,"xp":350,"lv":8}])", kPassClaim, balancesBeforeTheClaim,
         theBalancesBeforeTheClaim, theClaimsBalances},
    };
}

// The fixture already brings GoogleTest's Test base, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class PartialReplies : public FailureRoadFixture, public ::testing::WithParamInterface<PartialCase> {};

TEST_P(PartialReplies, AreSentAgainThenToldAndStoreNothingUntilAWholeReply) {
    const PartialCase& c = GetParam();
    // Seeding must come before the first reply, since the untouched check compares against exactly
    // these values.
    c.before(data);
    // The checks go in as callables because the stores have to be looked at between replies, while
    // the fixture is in control and not this body.
    playTheFailureRoad(
        c.code, c.page, c.spoiled, c.whole, [&] { c.untouched(data); }, [&] { c.stored(data); });
}

// The case name replaces the running index in the test's name, so it must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Replies, PartialReplies, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<PartialCase>& info) { return std::string(info.param.name); });

}  // namespace
