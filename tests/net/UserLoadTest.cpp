// The full user load: a realistic reply spread over the shared state, and replies that are
// malformed or cut short, which must leave the client running and be reported as failures.
#include <gtest/gtest.h>

#include <sstream>

#include <json/reader.h>
#include <json/writer.h>

#include "JsonText.h"
#include "NetTestFixture.h"
#include "core/ContentsType.h"
#include "core/DailyRewardManager.h"
#include "net/ReturnpostApi.h"

namespace {

// Registers a canned reply for the userallvalue9 endpoint, sends the request, delivers the reply
// and then reads SaveData, GameManager, the settings store and DailyRewardManager to see where the
// values landed. An accepted load shows as a reload flag of 0, a refused one as 999 with the wait
// count still 0. Many parameterised cases take the same fixture reply and alter one part of it, so
// their expectations depend on the values in that file. Tests that look for untouched state first
// seed it with values the reply does not carry.
std::string fixture(const std::string& name) { return fixtureText("replies/" + name); }

using json_text::parsed;
using json_text::written;

class UserLoad : public NetTestFixture {
protected:
    // The reply is registered before the request goes out, and deliver() runs last, so the
    // completion's effects can be asserted as soon as load() returns. No caller here passes a
    // status, so even the broken bodies arrive with 200 and are refused for their content alone.
    void load(const std::string& body, long status = 200) {
        answer("userallvalue9", Reply::withStatus(status, body), 1);
        api->userallvaluepostRequest(0);
        deliver();
    }

    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
};

TEST_F(UserLoad, RequestCarriesTheTimeZone) {
    // 77 is a marker that must not turn up anywhere in the body. The check is a plain substring
    // search, so it holds only while no other field sent contains those digits.
    api->userallvaluepostRequest(77);
    const std::string& body = http->requests().back().body;
    EXPECT_NE(body.find("&timezone="), std::string::npos) << body;
    EXPECT_EQ(body.find("77"), std::string::npos) << "the argument is not sent: " << body;
}

TEST_F(UserLoad, RealisticReplyFillsTheSharedState) {
    GameManager* manager = GameManager::getInstance();
    load(fixture("userallvalue9.json"));
    // An ASSERT, not an EXPECT: after a refused load every expectation below would fail as well
    // and bury the cause.
    ASSERT_EQ(data.getreloadonoff(), 0);
    EXPECT_EQ(data.getnowloadingcnt(), 1);

    EXPECT_EQ(store().getString("savsetmyidchar"), "Moonblade");
    EXPECT_EQ(data.getmainlv(), 47);
    EXPECT_EQ(data.getmainxp(), 183220);
    EXPECT_EQ(data.getmyticketvalue(), 12);
    EXPECT_EQ(data.getticketstarttime(), 1766830000);
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 48213907.0);
    EXPECT_EQ(data.getmydiavalue(), 3150);
    EXPECT_EQ(data.getnowstage(), 54);
    EXPECT_EQ(data.getmysotangvalue(), 18);
    EXPECT_EQ(data.getmyvippoint(), 2400);
    EXPECT_EQ(data.getnewredonoff(6), 1);
    const int push[8] = {1, 1, 0, 1, 1, 0, 1, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(data.getpushonoff(i), push[i]) << i;
    EXPECT_EQ(data.gettodaycontentsuse(CONTENTS_TICKET_BUY), 2);
    EXPECT_EQ(data.gettodaycontentsuse(CONTENTS_GOLD_BUY), 1);
    EXPECT_EQ(data.gettodaycontentsuse(CONTENTS_SHOP_BUY), 0);
    EXPECT_EQ(data.gettodaycontentsuse(CONTENTS_ARENA), 3);
    EXPECT_EQ(data.gettodaycontentsuse(CONTENTS_PURE_ARENA), 1);
    EXPECT_EQ(data.gettodaycontentsuse(CONTENTS_DRAGON_RAID), 2);
    EXPECT_EQ(data.gettodaycontentsuse(CONTENTS_MIRROR), 1);
    EXPECT_EQ(data.gettodaycontentsuse(CONTENTS_HELL), 4);
    EXPECT_EQ(data.gettodaycontentsbuyonoff(CONTENTS_ARENA), 1);
    EXPECT_EQ(data.gettodaycontentsbuyonoff(CONTENTS_PURE_ARENA), 0);
    EXPECT_EQ(data.gettodaycontentsbuyonoff(CONTENTS_DRAGON_RAID), 1);
    EXPECT_EQ(data.gettodaycontentsbuyonoff(CONTENTS_MIRROR), 0);
    EXPECT_EQ(data.gettodaycontentsbuyonoff(CONTENTS_HELL), 1);
    EXPECT_EQ(data.gethellbest(), 37);
    EXPECT_DOUBLE_EQ(data.getraidbest(), 88412345.5);
    EXPECT_EQ(data.getgoldmakestartlv(), 6);
    EXPECT_EQ(data.getgoldmakestarttime(), 1766829000);
    EXPECT_EQ(data.getwhatitemgearing1(), 3105);
    EXPECT_EQ(data.getwhatitemgearing5(), 4501);
    EXPECT_EQ(data.getwhatitemgearing6(), 2106);
    const int tiers[8] = {1, 1, 0, 1, 0, 0, 1, 0};
    // The tiers count from 1 and the array from 0, so tier 7 is compared with tiers[6], which is
    // 1.
    for (int t = 1; t <= 8; ++t) EXPECT_EQ(data.getdiabuyonoff(t), tiers[t - 1]) << t;
    // Rank 1 also has a side effect checked further down: it sets quest 11 to 3. The pure arena's
    // rank of 12 has none, so quest 16 keeps its 0.
    EXPECT_EQ(data.getvsnowrank(), 1);
    EXPECT_EQ(data.getpurenowrank(), 12);
    EXPECT_EQ(data.getvsnewonoff(), 1);
    EXPECT_EQ(data.getpurenewonoff(), 0);
    EXPECT_EQ(data.getservernowtime(), 1766831234);
    EXPECT_EQ(data.getdayquestinitcnt(), 2);
    EXPECT_EQ(data.getserverpackonoff(), 1);
    EXPECT_EQ(data.getnowstage_2(), 31);
    EXPECT_EQ(data.getnowstage_3(), 12);
    const int plus[11] = {7, 5, 9, 3, 4, 6, 3, 4, 5, 6, 7};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(data.getserverganghwa(i), plus[i]) << i;
    EXPECT_EQ(data.getmonthticketcnt(), 2);
    EXPECT_EQ(data.getquesttodayonoff(19), 1);
    EXPECT_EQ(manager->dailyVideoCount, 3);
    EXPECT_EQ(data.getMyDayDonationValue(), 50000);
    EXPECT_DOUBLE_EQ(data.getMyAccumulatedDonationValue(), 1250000.0);
    EXPECT_EQ(data.getMyDonationPointValue(), 340);
    EXPECT_EQ(data.getvsbest(), 4);
    EXPECT_EQ(data.getpurebest(), 9);

    EXPECT_EQ(data.getyoutubeFlag(), 1);
    EXPECT_EQ(manager->dailyEquipVideoCount, 2);
    EXPECT_EQ(manager->totalCash, 129000);
    EXPECT_EQ(manager->raidStage, 14);
    EXPECT_EQ(data.getmyEventvalue(), 77);
    // The server's time is held twice, in SaveData and in GameManager, and both copies must come
    // from the same reply.
    EXPECT_EQ(manager->currentServerTime, 1766831234);
    EXPECT_EQ(data.getserverGuildIndex(), 5012);
    EXPECT_EQ(data.getserverGuildCode(), 2);
    // The value lies above 2147483647, so the getter has to keep it unsigned; a signed int could
    // not hold it.
    EXPECT_EQ(data.getserverTowerDamage(), 3456789012u);
    EXPECT_EQ(data.getserverTowerEnterCount(), 1);
    EXPECT_EQ(data.getserverGuildLevel(), 3);
    EXPECT_EQ(data.getGuildJoinTimeValue(), 1766000000);
    EXPECT_EQ(store().getString("userallvaluestr1"), "2026-12-27 04:00:00");
    EXPECT_EQ(store().getString("userallvaluestr2"), "2026-12-26 12:00:00");
    // Both dates are kept in two places, as stored texts and as GameManager members, and a change
    // to one must reach the other.
    EXPECT_EQ(manager->guildTowerDamageDate, "2026-12-27 04:00:00");
    EXPECT_EQ(manager->guildRewardDate, "2026-12-26 12:00:00");
    EXPECT_EQ(data.gettodaycontentsuse(CONTENTS_ILLUSION), 1);
    EXPECT_EQ(data.gettodaycontentsbuyonoff(CONTENTS_ILLUSION), 0);
    EXPECT_EQ(data.getillusionbest(), 17);
    EXPECT_EQ(manager->chattingBlock, 0);
    EXPECT_DOUBLE_EQ(data.getrecrankvalue(9, 0), 233.0);
    EXPECT_EQ(data.getmongoldbuyonoff(), 1);
    const int packs[15] = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(manager->gearPackBought[i], packs[i]) << i;
    EXPECT_EQ(data.getMuhanStage(), 23);
    EXPECT_EQ(data.getTopMuhanStage(), 41);
    EXPECT_EQ(data.getwhatitemgearing7(), 1111);
    EXPECT_EQ(data.getwhatitemgearing11(), 1155);
    EXPECT_EQ(manager->guildVsTickets, 3);

    DailyRewardManager* daily = DailyRewardManager::getInstance();
    // The seven steps stay one underscore-separated text here; the load does not split them into
    // numbers.
    EXPECT_EQ(daily->getServerNormalData(), "100_100_50_0_0_0_0");
    EXPECT_EQ(daily->getServerSpecialData(), "100_0_0_0_0_0_0");
    EXPECT_EQ(daily->getTiketCount(), 2);
    EXPECT_TRUE(daily->getBuySpecial());
    EXPECT_EQ(daily->getDailyDate(), 3);
    EXPECT_TRUE(daily->getDailyEnable());

    // These come from the reply's second element, which lists pairs of kind and amount. Kinds 1 to
    // 3 land at indices 0 to 2.
    EXPECT_DOUBLE_EQ(data.getMyGuildDonationValue(0), 20000.0);
    EXPECT_DOUBLE_EQ(data.getMyGuildDonationValue(1), 1500.5);
    EXPECT_DOUBLE_EQ(data.getMyGuildDonationValue(2), 750.25);

    // Quest progress, then the markers derived from it and from the ranks and the gold mine.
    const int quests[25] = {3, 1, 10, 0, 2, 5, 1, 0, 4, 2, 1, 3, 6, 1, 2, 3, 0, 1, 2, 0, 12, 1, 0, 3, 2};
    // The reply's keys count from 1: questvalue12 is read back as getquestvalue(11), and
    // questvalue21 as getquestvalue(20).
    for (int q = 0; q < 25; ++q) EXPECT_EQ(data.getquestvalue(q), quests[q]) << q;  // 11 forced to 3 (rank 1)
    // Lit because quest 20 stands at 12; the marker cases below show that 9 is too little.
    EXPECT_EQ(data.getnewredonoff(3), 1);
    EXPECT_EQ(data.getnewredonoff(5), 1);
    // Lit because the mine's start, 1766829000, is not later than the server's time, 1766831234.
    EXPECT_EQ(data.getgoldmakenewonoff(), 1);
    EXPECT_TRUE(log.contains("!!!!TestTest-6 48213907"));
    // One line is logged for each of the 25 quests.
    EXPECT_EQ(log.linesWith("questValue: ").size(), 25u);
}

struct MarkerCase {
    const char* name;
    const char* key;
    Json::Value value;
    // A plain function pointer, so the lambdas can capture nothing and cannot reach the fixture's
    // data. They build a new SaveData instead, which works because its instances share the same
    // values.
    int (*read)();
    int expected;
};

class UserLoadMarkers : public UserLoad, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(UserLoadMarkers, FollowTheirValues) {
    Json::Value reply = parsed(fixture("userallvalue9.json"));
    // Only this key differs from the fixture, so a case may lean on the rest of the reply, such as
    // its arena rank of 1 or its server time.
    reply[0][GetParam().key] = GetParam().value;
    load(written(reply));
    ASSERT_EQ(data.getreloadonoff(), 0);
    EXPECT_EQ(GetParam().read(), GetParam().expected);
}

// The two mine cases pin the boundary: a start equal to the server's time lights the marker, one
// second later does not. The arena case sends 0 for the quest and still gets 3, since the
// fixture's rank is 1; the pure arena case changes the rank from 12 to 1 instead. The last two
// show the lenient reading: the text "52" counts as 52, and an array where a number belongs reads
// as 0 without failing the load.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserLoadMarkers,
    ::testing::Values(
        MarkerCase{"GoldMineStartEqualToServerTimeLights", "uservalue35", 1766831234,
                   [] { return SaveData().getgoldmakenewonoff(); }, 1},
        MarkerCase{"GoldMineStartLaterStaysDark", "uservalue35", 1766831235,
                   [] { return SaveData().getgoldmakenewonoff(); }, 0},
        MarkerCase{"MarkerValueTwoLeavesTheMarkerOff", "uservalue57", 2, [] { return SaveData().getnewredonoff(5); }, 0},
        MarkerCase{"QuestBelowTenLeavesTheMarker", "questvalue21", 9, [] { return SaveData().getnewredonoff(3); }, 0},
        MarkerCase{"ArenaRankOneSetsItsQuest", "questvalue12", 0, [] { return SaveData().getquestvalue(11); }, 3},
        MarkerCase{"PureRankOneSetsItsQuest", "uservalue51", 1, [] { return SaveData().getquestvalue(16); }, 3},
        MarkerCase{"ChatBanAlreadyKnownAtLogin", "chatting_block", 1,
                   [] { return static_cast<int>(GameManager::getInstance()->chatBlocked); }, 1},
        MarkerCase{"NumberSentAsTextIsRead", "uservalue1", "52", [] { return SaveData().getmainlv(); }, 52},
        MarkerCase{"WrongTypeReadsZero", "uservalue9", Json::Value(Json::arrayValue),
                   [] { return SaveData().getmyvippoint(); }, 0}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

struct DonationCase {
    const char* name;
    int guildCode;
    const char* element1;  // null: the reply has no element 1
    // By index, not by kind. 9, 10 and 11 are the seeded values, so finding one of them means that
    // the load left that entry alone.
    double expected[3];
};

class UserLoadDonations : public UserLoad, public ::testing::WithParamInterface<DonationCase> {};

TEST_P(UserLoadDonations, FollowTheGuildCode) {
    const DonationCase& c = GetParam();
    // Seeds three distinct non-zero values, so that an entry kept, cleared or overwritten can be
    // told apart.
    for (int k = 0; k < 3; ++k) data.setMyGuildDonationValue(k, 9.0 + k);
    Json::Value reply = parsed(fixture("userallvalue9.json"));
    reply[0]["guild_code"] = c.guildCode;
    // Drops the fixture's own donation list and whatever follows it. This must come before the
    // append, which then puts the case's list at index 1.
    reply.resize(1);
    if (c.element1) reply.append(parsed(c.element1));
    load(written(reply));
    ASSERT_EQ(data.getreloadonoff(), 0);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(data.getMyGuildDonationValue(k), c.expected[k]) << k;
}

// A missing list keeps the old values, while an empty one clears them, and so does guild code 4
// even with a pair present. In PairsByKind, [2, 1500.5] goes to index 1 and [1, 20] to index 0,
// and index 2 keeps its 11. In the last case kinds 0 and 4 are out of range, [3] has no amount and
// "x" is no pair; [3, 7.5, 99] still counts, its third entry ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserLoadDonations,
    ::testing::Values(DonationCase{"OnlyElementZeroKeepsThem", 1, nullptr, {9.0, 10.0, 11.0}},
                      DonationCase{"EmptyListClears", 1, "[]", {0.0, 0.0, 0.0}},
                      DonationCase{"EndedMembershipClears", 4, "[[1, 5.0]]", {0.0, 0.0, 0.0}},
                      DonationCase{"PairsByKind", 1, "[[2, 1500.5], [1, 20]]", {20.0, 1500.5, 11.0}},
                      DonationCase{"UnknownKindsAndOddEntriesSkipped", 2, R"([[0, 1.0], [4, 2.0], [3], "x", [3, 7.5, 99]])",
                                   {9.0, 10.0, 7.5}}),
    [](const ::testing::TestParamInfo<DonationCase>& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    // A function rather than a finished text, so the fixture file is read when the test runs and
    // not while gtest collects the cases.
    std::string (*body)();
};

class UserLoadBroken : public UserLoad, public ::testing::WithParamInterface<BrokenCase> {};

// Nothing of a broken reply is stored; the runner sees a failure and sends again.
TEST_P(UserLoadBroken, IsAFailureThatStoresNothing) {
    // Neither the level nor the name below matches the fixture's (47 and "Moonblade"), so a partly
    // stored reply would show.
    data.setmainlv(5);
    store().setString("savsetmyidchar", "Before");
    data.setnowloadingcnt(0);
    load(GetParam().body());
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_EQ(data.getnowloadingcnt(), 0);
    EXPECT_EQ(data.getmainlv(), 5);
    EXPECT_EQ(store().getString("savsetmyidchar"), "Before");
    // The fixture carries 129000 here, so a 0 shows that GameManager was not written either.
    EXPECT_EQ(GameManager::getInstance()->totalCash, 0);
}

std::string withoutKey(const char* key) {
    Json::Value reply = parsed(fixture("userallvalue9.json"));
    reply[0].removeMember(key);
    return written(reply);
}

// The cases fail at different depths: text that does not parse, JSON of the wrong shape, and a
// well-formed reply that lacks a required text or has another type in its place.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserLoadBroken,
    ::testing::Values(BrokenCase{"Empty", [] { return std::string(); }},
                      BrokenCase{"TruncatedInTheMiddle",
                                 [] {
                                     const std::string text = fixture("userallvalue9.json");
                                     // Half of the text ends inside the array, so the parser never
                                     // sees it closed.
                                     return text.substr(0, text.size() / 2);
                                 }},
                      BrokenCase{"TruncatedBeforeTheLastBracket",
                                 [] {
                                     std::string text = fixture("userallvalue9.json");
                                     // Cuts at the last closing bracket and drops anything after
                                     // it. Every value is still there, so this catches a reader
                                     // that would accept an array left open.
                                     return text.substr(0, text.rfind(']'));
                                 }},
                      BrokenCase{"NotJson", [] { return std::string("<html>502 Bad Gateway</html>"); }},
                      BrokenCase{"ObjectInsteadOfArray",
                                 [] { return written(parsed(fixture("userallvalue9.json"))[0]); }},
                      BrokenCase{"EmptyArray", [] { return std::string("[]"); }},
                      BrokenCase{"FirstElementNotAnObject", [] { return std::string(R"([[1,2],{}])"); }},
                      BrokenCase{"WithoutNormalSteps", [] { return withoutKey("normal"); }},
                      BrokenCase{"WithoutRewardDate", [] { return withoutKey("guild_reward_date"); }},
                      BrokenCase{"RequiredTextAsArray",
                                 [] {
                                     Json::Value reply = parsed(fixture("userallvalue9.json"));
                                     // The key is present but holds no text. Optional numbers of a
                                     // wrong type read as 0, but this one refuses the whole reply;
                                     // an empty text is accepted, as the next test shows.
                                     reply[0]["guild_tower_damage_date"] = Json::Value(Json::arrayValue);
                                     return written(reply);
                                 }}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(UserLoad, MissingValuesReadAsZeroAndTheNicknameAsUnknown) {
    // Seeded so that the 0 expected below proves that a missing value overwrites the old one
    // instead of leaving it.
    data.setmyvippoint(40);
    // A small reply that is still accepted: the date and step texts may be empty, and zero is
    // allowed for experience (uservalue2) and diamonds (uservalue6). It leaves out uservalue0, the
    // nickname, and uservalue9, the VIP points.
    load(R"([{"guild_donation_gold_total":"0","guild_tower_damage_date":"","guild_reward_date":"","normal":"",)"
         R"("special":"","uservalue1":3,"uservalue2":0,"uservalue3":5,"uservalue5":10,"uservalue6":0,)"
         R"("uservalue7":1,"uservalue8":0,"uservalue59":1,"uservalue68":1}])");
    ASSERT_EQ(data.getreloadonoff(), 0);
    EXPECT_EQ(store().getString("savsetmyidchar"), "unknown");
    EXPECT_EQ(data.getmainlv(), 3);
    EXPECT_EQ(data.getmyvippoint(), 0);
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 10.0);
}

// The values every screen builds on (level, experience, tickets, gold, diamonds, the progress of
// the three difficulties, sweep tickets) must be there as numbers in their ranges: a reply with
// one of them missing, of another type or outside is a failure, and nothing of it is stored.
struct HostileLoadCase {
    const char* name;
    const char* key;
    Json::Value value;  // null: the key is left out
};

class HostileUserLoads : public UserLoad, public ::testing::WithParamInterface<HostileLoadCase> {};

TEST_P(HostileUserLoads, AreFailuresThatStoreNothing) {
    // None of these seeds equals the fixture's value, so storing any of them from the reply would
    // be noticed.
    data.setmainlv(12);
    data.setmygoldvalue(777.0);
    data.setnowstage(9);
    data.setmydiavalue(55);
    store().setString("savsetmyidchar", "Kept");
    Json::Value reply = parsed(fixture("userallvalue9.json"));
    // Null stands for a missing key: the member is removed, so no JSON null is ever sent by these
    // cases.
    if (GetParam().value.isNull()) {
        reply[0].removeMember(GetParam().key);
    } else {
        reply[0][GetParam().key] = GetParam().value;
    }
    load(written(reply));
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_EQ(data.getnowloadingcnt(), 0);
    // The refused key may be one read late, such as uservalue68, yet the level and gold must be
    // untouched as well. All required values therefore have to be checked before the first is
    // stored.
    EXPECT_EQ(data.getmainlv(), 12);
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 777.0);
    EXPECT_EQ(data.getnowstage(), 9);
    EXPECT_EQ(data.getmydiavalue(), 55);
    EXPECT_EQ(store().getString("savsetmyidchar"), "Kept");
}

// The limits are probed from outside: level 0 is refused, and so are stages -1 and 72, while the
// fixture's 54 passes. 2147483648.0 and -2147483649.0 lie one step beyond the int range and are
// written as doubles because an int cannot hold them. A boolean is not taken as 1, and 1e308 is
// refused as gold although it is a finite double.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileUserLoads,
    ::testing::Values(HostileLoadCase{"GoldAsText", "uservalue5", "lots"},
                      HostileLoadCase{"GoldNegative", "uservalue5", -1},
                      HostileLoadCase{"GoldHuge", "uservalue5", 1e308},
                      HostileLoadCase{"GoldMissing", "uservalue5", Json::Value()},
                      HostileLoadCase{"LevelAsText", "uservalue1", "abc"},
                      HostileLoadCase{"LevelZero", "uservalue1", 0},
                      HostileLoadCase{"LevelPastIntMax", "uservalue1", 2147483648.0},
                      HostileLoadCase{"DiamondsNegative", "uservalue6", -2147483649.0},
                      HostileLoadCase{"StageNegative", "uservalue7", -1},
                      HostileLoadCase{"StagePastTheLast", "uservalue7", 72},
                      HostileLoadCase{"HardStageAsText", "uservalue59", "two"},
                      HostileLoadCase{"HellStageMissing", "uservalue68", Json::Value()},
                      HostileLoadCase{"TicketsAFlag", "uservalue3", true},
                      HostileLoadCase{"ExperienceAnArray", "uservalue2", Json::Value(Json::arrayValue)}),
    [](const ::testing::TestParamInfo<HostileLoadCase>& info) { return std::string(info.param.name); });

// Every number elsewhere in the load lands in the int range, and a nickname of megabytes (below
// the HTTP client's limit) is kept to the longest a name can be.
TEST_F(UserLoad, HugeValuesAreSaturatedAndALongNicknameIsCut) {
    Json::Value reply = parsed(fixture("userallvalue9.json"));
    reply[0]["uservalue0"] = std::string(3 * 1024 * 1024, 'n');
    // Unlike the required values above, these two keys are optional, so a number out of range is
    // pulled to the nearest int limit and the load still succeeds.
    reply[0]["uservalue9"] = 1e26;
    reply[0]["uservalue49"] = -1e308;
    load(written(reply));
    ASSERT_EQ(data.getreloadonoff(), 0);
    EXPECT_EQ(store().getString("savsetmyidchar"), std::string(64, 'n'));
    EXPECT_EQ(data.getmyvippoint(), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the literal -2147483648
    // would have a wider type.
    EXPECT_EQ(data.getvsnowrank(), -2147483647 - 1);
    // Saturation is not silent: the log names the key whose value was changed.
    EXPECT_TRUE(log.contains("!!!! reply value \"uservalue9\""));
}

}  // namespace
