// The user load's runs of stored ints: each written as a row must leave the store exactly as the
// single setters it stands for, called one after another, leave it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/ContentsType.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/storage/SettingsStore.h"
#include "platform/storage/StoreTestSupport.h"
#include "testing/TemporaryDirectory.h"

namespace {

using Values = std::vector<int>;

// The parts of a case must agree. `singles` indexes its vector from 0 to size - 1, and `read`
// returns that many values in the same order, so a value added to a run has to be added to the
// size and to both functions.
struct RunCase {
    const char* name;
    SaveData::UserLoadRun run;
    std::size_t size;
    // The setters the row stands for, in its order, each given its value.
    std::function<void(SaveData&, const Values&)> singles;
    // The values read back through the single getters, in the same order.
    std::function<Values(SaveData&)> read;
};

// Position matters here: entry i takes value 16 + i of the account run, so CONTENTS_ARENA, the
// fourth entry, takes v[19]. Both the writing and the reading side of the case walk this table.
const ContentsType kAccountUses[] = {CONTENTS_TICKET_BUY, CONTENTS_GOLD_BUY,    CONTENTS_SHOP_BUY, CONTENTS_ARENA,
                                     CONTENTS_PURE_ARENA, CONTENTS_DRAGON_RAID, CONTENTS_MIRROR,   CONTENTS_HELL};
// The buys have a table of their own because only five of the eight used contents have one in this
// run. Entry i takes value 24 + i, which puts CONTENTS_HELL at v[28].
const ContentsType kAccountBuys[] = {CONTENTS_ARENA, CONTENTS_PURE_ARENA, CONTENTS_DRAGON_RAID, CONTENTS_MIRROR,
                                     CONTENTS_HELL};

// The order of the calls in each `singles` is part of what is tested, since the store's key order
// and change log are compared too. Swapping two setters here would change the reference even if
// every value still read back correctly.
const RunCase kRuns[] = {
    {"season", SaveData::USER_LOAD_SEASON, 8,
     [](SaveData& s, const Values& v) {
         s.setyoutubeFlag(v[0]);
         s.setmyEventvalue(v[1]);
         s.settodaycontentsuse(CONTENTS_ILLUSION, v[2]);
         s.settodaycontentsbuyonoff(CONTENTS_ILLUSION, v[3]);
         s.setillusionbest(v[4]);
         s.setmongoldbuyonoff(v[5]);
         s.setMuhanStage(v[6]);
         s.setTopMuhanStage(v[7]);
     },
     [](SaveData& s) {
         return Values{s.getyoutubeFlag(),   s.getmyEventvalue(),
                       s.gettodaycontentsuse(CONTENTS_ILLUSION), s.gettodaycontentsbuyonoff(CONTENTS_ILLUSION),
                       s.getillusionbest(),  s.getmongoldbuyonoff(),
                       s.getMuhanStage(),    s.getTopMuhanStage()};
     }},
    {"account", SaveData::USER_LOAD_ACCOUNT, 30,
     [](SaveData& s, const Values& v) {
         s.setmainlv(v[0]);
         s.setmainxp(v[1]);
         s.setmyticketvalue(v[2], false);
         s.setticketstarttime(v[3]);
         s.setmydiavalue(v[4]);
         s.setmysotangvalue(v[5]);
         s.setmyvippoint(v[6]);
         s.setnewredonoff(6, v[7]);
         // The thirty values add up as eight single ones (0 to 7), eight push switches (8 to 15),
         // eight uses (16 to 23), five buys (24 to 28) and the hell best at 29.
         for (int i = 0; i < 8; ++i) s.setpushonoff(i, v[8 + i]);
         for (int i = 0; i < 8; ++i) s.settodaycontentsuse(kAccountUses[i], v[16 + i]);
         for (int i = 0; i < 5; ++i) s.settodaycontentsbuyonoff(kAccountBuys[i], v[24 + i]);
         s.sethellbest(v[29]);
     },
     [](SaveData& s) {
         Values v{s.getmainlv(),       s.getmainxp(),       s.getmyticketvalue(), s.getticketstarttime(),
                  s.getmydiavalue(),   s.getmysotangvalue(), s.getmyvippoint(),   s.getnewredonoff(6)};
         for (int i = 0; i < 8; ++i) v.push_back(s.getpushonoff(i));
         for (ContentsType type : kAccountUses) v.push_back(s.gettodaycontentsuse(type));
         for (ContentsType type : kAccountBuys) v.push_back(s.gettodaycontentsbuyonoff(type));
         v.push_back(s.gethellbest());
         return v;
     }},
    {"contents", SaveData::USER_LOAD_CONTENTS, 22,
     [](SaveData& s, const Values& v) {
         s.setgoldmakestartlv(v[0]);
         s.setgoldmakestarttime(v[1]);
         // Tiers count from 1, so tier 1 takes v[2] and tier 8 takes v[9], which leaves v[10] for
         // the next setter.
         for (int tier = 1; tier <= 8; ++tier) s.setdiabuyonoff(tier, v[1 + tier]);
         s.setvsnowrank(v[10]);
         s.setpurenowrank(v[11]);
         s.setvsnewonoff(v[12]);
         s.setpurenewonoff(v[13]);
         s.setservernowtime(v[14]);
         s.setdayquestinitcnt(v[15]);
         s.setserverpackonoff(v[16]);
         s.setnowstage_2(v[17]);
         s.setmonthticketcnt(v[18]);
         // The first 19 is the quest's index and the second the position in the row; that they are
         // equal is a coincidence of this run's layout.
         s.setquesttodayonoff(19, v[19]);
         s.setnowstage_3(v[20]);
         s.setMyDayDonationValue(v[21]);
     },
     [](SaveData& s) {
         Values v{s.getgoldmakestartlv(), s.getgoldmakestarttime()};
         for (int tier = 1; tier <= 8; ++tier) v.push_back(s.getdiabuyonoff(tier));
         for (int value : {s.getvsnowrank(), s.getpurenowrank(), s.getvsnewonoff(), s.getpurenewonoff(),
                           s.getservernowtime(), s.getdayquestinitcnt(), s.getserverpackonoff(), s.getnowstage_2(),
                           s.getmonthticketcnt(), s.getquesttodayonoff(19), s.getnowstage_3(),
                           s.getMyDayDonationValue()}) {
             v.push_back(value);
         }
         return v;
     }},
    {"guild", SaveData::USER_LOAD_GUILD, 7,
     [](SaveData& s, const Values& v) {
         s.setMyDonationPointValue(v[0]);
         s.setvsbest(v[1]);
         s.setpurebest(v[2]);
         s.setserverGuildIndex(v[3]);
         s.setserverGuildCode(v[4]);
         s.setserverGuildLevel(v[5]);
         s.setGuildJoinTimeValue(v[6]);
     },
     [](SaveData& s) {
         return Values{s.getMyDonationPointValue(), s.getvsbest(),          s.getpurebest(),
                       s.getserverGuildIndex(),     s.getserverGuildCode(), s.getserverGuildLevel(),
                       s.getGuildJoinTimeValue()};
     }},
    {"quests", SaveData::USER_LOAD_QUESTS, 25,
     [](SaveData& s, const Values& v) {
         for (int q = 0; q < 25; ++q) s.setquestvalue(q, v[q]);
     },
     [](SaveData& s) {
         Values v;
         for (int q = 0; q < 25; ++q) v.push_back(s.getquestvalue(q));
         return v;
     }},
};

// 101, 102, ...: every key of a run gets a value of its own.
Values counting(std::size_t size, int first = 101) {
    // The longest run has thirty values, so the starts 101, 201 and 301 give ranges that do not
    // overlap (101 to 130, 201 to 230). A second write from another start therefore changes each
    // value of the run.
    Values v;
    for (std::size_t i = 0; i < size; ++i) v.push_back(first + static_cast<int>(i));
    return v;
}

// Writes a run's values one way or the other; the script decides when.
struct RunWriter {
    // The store is held by reference so that a script can commit, clear or flush it between two
    // writes. `write` hides whether the values go in as a row or one by one, so the same steps
    // serve both.
    engine::SettingsStore& store;
    std::size_t size;
    std::function<void(const Values&)> write;
};

// Steps take their length from the writer's size, because each script is run against runs of
// different lengths, from 7 to 30 values.
struct Script {
    const char* name;
    std::function<void(RunWriter&)> steps;
};

const Script kScripts[] = {
    {"fresh", [](RunWriter& w) { w.write(counting(w.size)); }},
    // The next load changes two values: only those are recorded.
    {"nextLoadChangesTwo",
     [](RunWriter& w) {
         w.write(counting(w.size));
         w.store.commitFrame();
         // Waiting here makes sure the first load is fully committed before the second begins;
         // "whileTheFrameCommits" leaves this wait out on purpose.
         w.store.awaitFrameCommit();
         Values next = counting(w.size);
         // Neither 7 nor -7 occurs in the counted values, so both ends really change: the season
         // run goes from 101 and 108 to 7 and -7. What lies between them is written again with
         // equal values.
         next.front() = 7;
         next.back() = -7;
         w.write(next);
     }},
    // The cleared table hands the row's first entry to another key.
    {"clearedBetween",
     [](RunWriter& w) {
         w.write(counting(w.size));
         w.store.commitFrame();
         w.store.clear();
         // This has to come before the second write: after the clear, the first key set takes the
         // place that the run's first key had. A row that remembered its old position would then
         // hit the wrong entry.
         w.store.setInt("other", 9);
         w.write(counting(w.size, 201));
     }},
    {"whileTheFrameCommits",
     [](RunWriter& w) {
         w.write(counting(w.size));
         w.store.commitFrame();
         // There is no wait after commitFrame, so this write may arrive while the first one is
         // still being committed. Starting from 301 makes each value differ from the one in that
         // commit.
         w.write(counting(w.size, 301));
     }},
    // The same values again: nothing left to commit.
    {"sameValuesAgain",
     [](RunWriter& w) {
         w.write(counting(w.size));
         w.store.flushNow();
         w.write(counting(w.size));
     }},
};

// Failures name the case.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
// Without an overload GoogleTest would fall back to printing the raw bytes of the struct. It is
// found by argument-dependent lookup, so it must stay in the namespace of the type.
void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

// What a run leaves: the keys in the order the store holds them, what is pending, the change
// log and the file once closed.
struct Outcome {
    // The fields are taken at different moments: keys and pending before the final flush, frames
    // after it, and the file's bytes only after the store is reset.
    std::vector<std::string> keys;
    std::size_t pending = 0;
    std::vector<std::string> frames;
    std::string file;
};

// A file that cannot be opened yields an empty string and no error, so a caller that compares two
// files must also check that they are not empty.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test instance pairs one run with one script, which makes 5 x 5 = 25 cases.
class SaveDataUserLoadRuns : public ::testing::TestWithParam<std::tuple<RunCase, Script>> {
protected:
    // The store is a single shared instance that outlives the test. It is reset here because
    // TearDown runs before the fixture's members, and with them the temporary directory, are
    // destroyed.
    void TearDown() override { store.reset(); }

    // Plays the script once on a newly opened store and collects what it leaves. Both calls of a
    // test share one directory, so each needs a file name of its own, or the second would start
    // from the first one's data.
    Outcome run(const std::string& file, bool asRow) {
        const RunCase& runCase = std::get<0>(GetParam());
        Outcome out;
        const std::string path = dir.file(file);
        // An ASSERT would not compile here, because it returns without a value and this function
        // returns an Outcome.
        EXPECT_TRUE(store.open(path));
        SaveData data;
        RunWriter writer{store, runCase.size, [&](const Values& values) {
                             if (asRow) {
                                 // The row setter gets only a pointer and no length, so the vector
                                 // must hold all the values of the run.
                                 data.setuserloadrun(runCase.run, values.data());
                             } else {
                                 runCase.singles(data, values);
                             }
                         }};
        std::get<1>(GetParam()).steps(writer);
        // Keys and pending writes have to be read before the flush, which would write out what is
        // still pending.
        out.keys = store.keys();
        out.pending = store.pendingWrites();
        store.flushNow();
        out.frames = storage_test::loggedFrames(path);
        store.reset();
        out.file = bytesOf(path);
        return out;
    }

    engine::testkit::TemporaryDirectory dir;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
};

TEST_P(SaveDataUserLoadRuns, leaveTheStoreAsTheSingleSettersDo) {
    const Outcome bySetter = run("by-setter.db", false);
    const Outcome byRow = run("by-row.db", true);
    EXPECT_EQ(byRow.keys, bySetter.keys);
    EXPECT_EQ(byRow.pending, bySetter.pending);
    EXPECT_EQ(byRow.frames, bySetter.frames);
    // Two unreadable files would both come back empty and compare equal, so this keeps the next
    // check from passing on nothing.
    EXPECT_FALSE(byRow.file.empty());
    EXPECT_EQ(byRow.file, bySetter.file);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveDataUserLoadRuns, ::testing::Combine(::testing::ValuesIn(kRuns),
                                                                         ::testing::ValuesIn(kScripts)),
                         [](const auto& info) {
                             // Gives names such as "season_fresh". GoogleTest accepts only
                             // letters, digits and underscores here and needs each name to be
                             // unique, which limits what the case names may contain.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class SaveDataUserLoadRunValues : public ::testing::TestWithParam<RunCase> {
protected:
    void TearDown() override { store.reset(); }

    engine::testkit::TemporaryDirectory dir;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
};

TEST_P(SaveDataUserLoadRunValues, readBackThroughTheSingleGetters) {
    ASSERT_TRUE(store.open(dir.file("values.db")));
    SaveData data;
    // Ties the size in the table to the count that SaveData itself reports, so that the two cannot
    // drift apart unnoticed.
    EXPECT_EQ(SaveData::userloadrunsize(GetParam().run), static_cast<int>(GetParam().size));
    const Values values = counting(GetParam().size);
    data.setuserloadrun(GetParam().run, values.data());
    // Since no two values are equal, two swapped entries show up here, and a key used twice in a
    // run would leave the store with fewer keys than the size expected below.
    EXPECT_EQ(GetParam().read(data), values);
    EXPECT_EQ(store.keys().size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveDataUserLoadRunValues, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// The guild index's and level's game manager copies follow the row, as their setters set them.
TEST(SaveDataUserLoadGuildRun, setsTheGameManagerCopies) {
    engine::testkit::TemporaryDirectory dir;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(dir.file("guild.db")));
    GameManager* manager = GameManager::getInstance();
    // The copies start from values the run does not contain, so the checks below can pass only if
    // the row write changed them.
    manager->myGuildIndex = 0;
    manager->guildLevel = 1;
    SaveData data;
    // Same order as the "guild" case above: the index 5521 is value 3 and the level 6 is value 5.
    // The last value, 1766800000, still fits a 32-bit int, whose limit is 2147483647.
    const int guild[] = {40, 3, 2, 5521, 2, 6, 1766800000};
    data.setuserloadrun(SaveData::USER_LOAD_GUILD, guild);
    EXPECT_EQ(manager->myGuildIndex, 5521);
    EXPECT_EQ(manager->guildLevel, 6);
    store.reset();
}

}  // namespace
