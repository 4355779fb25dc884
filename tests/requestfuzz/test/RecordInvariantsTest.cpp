// The fuzzer's invariants, each shown breached by a small change of a world's record between two
// snapshots, and kept by the changes the pages make as they should.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FuzzWorld.h"
#include "GameRules.h"
#include "GameWorld.h"
#include "RecordInvariants.h"
#include "RecordSnapshot.h"

using gameserver::GameWorld;
using gameserver::GearEntry;
using gameserver::Player;
using requestfuzz::FuzzStep;
using requestfuzz::RecordInvariants;
using requestfuzz::RecordSnapshot;
using requestfuzz::Sent;

namespace {

constexpr std::int64_t kNow = 1767261600;

struct Step {
    const char* page;
    std::vector<std::pair<std::string, std::string>> params;
    int status;
    const char* refusal;
    bool repeat;
    std::function<void(GameWorld&)> change;  // what the page did to the record
    int again = -1;                          // the earlier step whose key it is sent with
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* breached;  // the last step's invariant, "" for none
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

Player& one(GameWorld& w) { return *w.find(1); }
Player& two(GameWorld& w) { return *w.find(2); }

const Case kCases[] = {
    {"a refusal that spent diamonds", {{"/gacha2.php", {{"code", "0"}}, 200, "too few diamonds", false, [](GameWorld& w) { one(w).diamonds -= 100; }}},
     "refusal changed the record"},
    {"a refusal that turned the day's mirror entries", {{"/diause.php", {{"code", "7"}}, 200, "entries left", false, [](GameWorld& w) {
                                                           one(w).mirror.day = kNow / 86400;
                                                           one(w).mirror.entries = 2;
                                                       }}},
     ""},
    {"a 400 that closed a battle", {{"/ticketuse3.php", {{"code", "6"}}, 200, "", false, [](GameWorld& w) {
                                       one(w).dungeon.battleOpen[1] = true;
                                   }},
                                   {"/drahellvspureend3.php", {{"code", "2"}}, 400, "record", false, [](GameWorld& w) {
                                       one(w).dungeon.battleOpen[1] = false;
                                   }}},
     "refusal changed the record"},
    {"a repeat that paid again", {{"/gameover.php", {}, 200, "", true, [](GameWorld& w) { one(w).gold += 5; }}},
     "repeat applied again"},
    {"a count below none", {{"/gacha2.php", {{"code", "0"}}, 200, "", false, [](GameWorld& w) { one(w).diamonds = -1; }}},
     "count below 0"},
    {"another account's gold", {{"/guild_donationgold.php", {}, 200, "", false, [](GameWorld& w) { two(w).gold += 100; }}},
     "another account changed"},
    {"diamonds from a list", {{"/gear2.php", {{"category", "1"}}, 200, "", false, [](GameWorld& w) { one(w).diamonds += 10; }}},
     "given where no page gives"},
    {"a stage's gold", {{"/ticketuse3.php", {{"code", "1"}}, 200, "", false, [](GameWorld&) {}},
                        {"/gameover.php", {{"sotangonoff", "0"}}, 200, "", false, [](GameWorld& w) { one(w).gold += 300; }}},
     ""},
    {"a draw for nothing", {{"/gacha2.php", {{"code", "0"}}, 200, "", false, [](GameWorld& w) {
                               one(w).gear[0].push_back(GearEntry{900, 4, 0, 1});
                           }}},
     "grant without its spend"},
    {"a draw outside the tables", {{"/gacha2.php", {{"code", "0"}}, 200, "", false, [](GameWorld& w) {
                                      one(w).diamonds -= 100;
                                      one(w).gear[0].push_back(GearEntry{900, 36, 0, 1});
                                  }}},
     "outside the tables"},
    {"a uid held twice", {{"/gacha2.php", {{"code", "0"}}, 200, "", false, [](GameWorld& w) {
                             one(w).diamonds -= 100;
                             one(w).gear[1].push_back(GearEntry{one(w).gear[0].front().uid, 4, 0, 1});
                         }}},
     "total not conserved"},
    {"a donation that lost gold on the way", {{"/guild_donationgold.php", {}, 200, "", false, [](GameWorld& w) {
                                                 one(w).gold -= 1000;
                                                 w.guilds().guilds[1001].buffTotals[0] += 900;
                                             }}},
     "total not conserved"},
    {"a donation that arrived whole", {{"/guild_donationgold.php", {}, 200, "", false, [](GameWorld& w) {
                                          one(w).gold -= 1000;
                                          w.guilds().guilds[1001].buffTotals[0] += 1000;
                                      }}},
     ""},
    {"a mirror end without its battle", {{"/mirrorend.php", {}, 200, "", false, [](GameWorld& w) { one(w).xp += 300; }}},
     "grant without its spend"},
    {"a mirror end after its ticket use", {{"/ticketuse3.php", {{"code", "4"}}, 200, "", false, [](GameWorld&) {}},
                                          {"/mirrorend.php", {}, 200, "", false, [](GameWorld& w) { one(w).xp += 300; }}},
     ""},
    {"a stage result without its ticket use", {{"/gameover.php", {{"sotangonoff", "0"}}, 200, "", false, [](GameWorld& w) { one(w).gold += 300; }}},
     "grant without its spend"},
    {"a sweep result that paid its tickets", {{"/gameover.php", {{"sotangonoff", "1"}}, 200, "", false, [](GameWorld& w) {
                                                 one(w).sweepTickets -= 1;
                                                 one(w).gold += 300;
                                             }}},
     ""},
    {"a day's buys turned back", {{"/diause.php", {{"code", "7"}}, 200, "", false, [](GameWorld& w) {
                                     one(w).diamonds -= 30;
                                     one(w).mirror.buys = 1;
                                 }},
                                 {"/guildalarm.php", {}, 200, "", false, [](GameWorld& w) { one(w).mirror.buys = 0; }}},
     "past its limit"},
    {"a day's entries given back unpaid", {{"/ticketuse3.php", {{"code", "4"}}, 200, "", false, [](GameWorld& w) { one(w).mirror.entries = 0; }},
                                          {"/guildalarm.php", {}, 200, "", false, [](GameWorld& w) { one(w).mirror.entries = 2; }}},
     "past its limit"},
    {"a day's entry bought", {{"/ticketuse3.php", {{"code", "4"}}, 200, "", false, [](GameWorld& w) { one(w).mirror.entries = 0; }},
                             {"/diause.php", {{"code", "7"}}, 200, "", false, [](GameWorld& w) {
                                 one(w).diamonds -= 30;
                                 one(w).mirror.entries = 1;
                             }}},
     ""},
    {"the day's entries after the day turned", {{"/ticketuse3.php", {{"code", "4"}}, 200, "", false, [](GameWorld& w) { one(w).mirror.entries = 0; }},
                                               {"/contentsuse7.php", {{"code", "4"}}, 200, "", false, [](GameWorld& w) {
                                                   one(w).mirror.day = kNow / 86400;
                                                   one(w).mirror.entries = 2;
                                               }}},
     ""},
    {"a re-send applied twice", {{"/gacha2.php", {{"code", "0"}}, 200, "", false, [](GameWorld& w) {
                                    one(w).diamonds -= 100;
                                    one(w).gear[0].push_back(GearEntry{900, 4, 0, 1});
                                }},
                                {"/gacha2.php", {{"code", "0"}}, 200, "", false, [](GameWorld& w) {
                                    one(w).diamonds -= 100;
                                    one(w).gear[0].push_back(GearEntry{901, 4, 0, 1});
                                }, 0}},
     "repeat applied again"},
    {"a second sending of its own", {{"/gacha2.php", {{"code", "0"}}, 200, "", false, [](GameWorld& w) {
                                        one(w).diamonds -= 100;
                                        one(w).gear[0].push_back(GearEntry{900, 4, 0, 1});
                                    }},
                                    {"/gacha2.php", {{"code", "0"}}, 200, "", false, [](GameWorld& w) {
                                        one(w).diamonds -= 100;
                                        one(w).gear[0].push_back(GearEntry{901, 4, 0, 1});
                                    }}},
     ""},
    {"the tutorial reward twice", {{"/tutorialbosang.php", {}, 200, "", false, [](GameWorld& w) { one(w).diamonds += 50; }},
                                   {"/tutorialbosang.php", {}, 200, "", false, [](GameWorld& w) { one(w).diamonds += 50; }}},
     "grant without its spend"},
};

class Invariants : public ::testing::TestWithParam<Case> {
protected:
    Invariants() : world(options()) {
        Player& first = world.makePlayer("device-1");
        first.sweepTickets = 3;
        first.diamonds = 1000;
        world.makePlayer("device-2");
        world.guilds().guilds[1001].index = 1001;
    }
    static gameserver::GameServerOptions options() {
        gameserver::GameServerOptions o;
        o.clock = [] { return kNow; };
        return o;
    }
    GameWorld world;
};

TEST_P(Invariants, EachBreachIsNamedAndTheSoundChangesPass) {
    RecordInvariants invariants;
    std::vector<requestfuzz::Breach> last;
    for (const Step& s : GetParam().steps) {
        FuzzStep step;
        step.page = s.page;
        step.params = s.params;
        step.resendOf = s.again;
        Sent sent;
        sent.status = s.status;
        sent.refusal = s.refusal;
        sent.repeat = s.repeat;
        sent.userIndex = 1;
        sent.root = Json::Value(Json::arrayValue);
        Json::Value element(Json::objectValue);
        element["return"] = 1;
        sent.root.append(element);
        const RecordSnapshot before = RecordSnapshot::of(world, kNow);
        s.change(world);
        const RecordSnapshot after = RecordSnapshot::of(world, kNow);
        last = invariants.check(step, sent, before, after, kNow);
    }
    const std::string expected = GetParam().breached;
    if (expected.empty()) {
        EXPECT_TRUE(last.empty()) << last.front().invariant << ": " << last.front().detail;
    } else {
        ASSERT_FALSE(last.empty());
        EXPECT_EQ(last.front().invariant, expected) << last.front().detail;
    }
}

INSTANTIATE_TEST_SUITE_P(Record, Invariants, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
});

}  // namespace
