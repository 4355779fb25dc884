// Every reply whose verdict ("return" or "returnvalue") a screen acts on, sent with the flag true
// (or a word) for that verdict: no reader takes it for a number, so the request runner sends it
// again and gives up into the reload popup, and the player's retry, answered with a number,
// completes with that verdict.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FailureRoadFixture.h"
#include "core/GameManager.h"

namespace {

constexpr int kUnchecked = -100;

struct FlagCase {
    const char* name;
    int code;
    const char* page;
    // The whole reply, with "@" where the verdict stands: the spoiled one has `true` there.
    std::string reply;
    const char* verdict;
    // serverreturnvalue after the whole reply, where the completion stores it there.
    int stored = kUnchecked;
    std::function<void(SaveData&, GameManager&)> handoff = nullptr;
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

std::string with(std::string reply, const std::string& verdict) {
    const std::size_t at = reply.find('@');
    return at == std::string::npos ? reply : reply.replace(at, 1, verdict);
}

class VerdictFlags : public FailureRoadFixture, public ::testing::WithParamInterface<FlagCase> {
protected:
    void SetUp() override {
        FailureRoadFixture::SetUp();
        data.setserverGuildIndex(5);
        GameManager::getInstance()->myGuildIndex = 5;
    }
    void TearDown() override {
        GameManager& m = *GameManager::getInstance();
        m.myGuildIndex = 0;
        m.guildSelectIndex = m.guildSecondArg = m.guildContext = m.guildTargetUser = 0;
        m.guildReplyValue = 0;
        FailureRoadFixture::TearDown();
    }
};

TEST_P(VerdictFlags, AreNoVerdictAndTheRequestIsSentAgain) {
    const FlagCase& c = GetParam();
    if (c.handoff) c.handoff(data, *GameManager::getInstance());
    // The runner clears serverreturnvalue as it starts: no spoiled reply writes to it.
    playTheFailureRoad(
        c.code, c.page, with(c.reply, "true"), with(c.reply, c.verdict),
        [&] { EXPECT_EQ(data.getserverreturnvalue(), 0); },
        [&] {
            if (c.stored != kUnchecked) {
                EXPECT_EQ(data.getserverreturnvalue(), c.stored);
            }
        });
}

INSTANTIATE_TEST_SUITE_P(
    Readers, VerdictFlags,
    ::testing::Values(
        // The world guild war: the versus house's pairing, matching, a doll battle's end; the doll.
        FlagCase{"TheWarsPairing", 160, "wroldguildvs", R"([{"return":@,"state":2,"tiket":3}])", "1", 1},
        FlagCase{"TheWarsMatching", 161, "wroldguildmatching", R"([{"return":@}])", "1", 1},
        FlagCase{"TheWarsEnd", 163, "wroldguildend", R"([{"return":@,"mypoint":30,"point":30}])", "1", 1},
        FlagCase{"TheDollsRead", 152, "worldguilddollenter", R"([{"return":@,"doll_index":3,"name":"Owl"}])", "1", 1},
        FlagCase{"TheDollsKind", 154, "worldguilddollchange", R"([{"return":@}])", "1", 1},
        FlagCase{"TheGuildDuelsEnd", 120, "guildvsend5", R"([{"return":@,"vs_point":12}])", "1", 1},
        // The guild's changes: a join, a leave, the master role passed, the admission switch, an
        // applicant admitted (its verdict in element 5), a notice written.
        FlagCase{"AJoin", 79, "guildapply3", R"([{"return":@}])", "2", 2},
        FlagCase{"ALeave", 80, "guildexit4", R"([{"return":@}])", "1", 1},
        FlagCase{"TheMasterRolePassed", 84, "guildmastergive", R"([{"return":@}])", "1", 1},
        FlagCase{"TheAdmissionSwitch", 82, "guildautojoinonoff", R"([{"return":@}])", "1", 1},
        FlagCase{"AnApplicantAdmitted", 83, "guildapproverefuse3", R"([{"index":7},{"lv":3},{},{},{"count":2},{"return":@}])",
                 "0", kUnchecked,
                 [](SaveData&, GameManager& m) {
                     m.guildSelectIndex = 2;
                     m.guildSecondArg = 7;
                 }},
        FlagCase{"ANoticeWritten", 92, "guild_addnotice", R"([{"returnvalue":@}])", "0"},
        // The arenas: a fight's build, a fight's end, the World's refresh, fight, end and check,
        // and the rankings.
        FlagCase{"AnArenaBuild", 5, "contentsuse7", R"([{"return":@,"lv":33}])", "1", 1,
                 [](SaveData& s, GameManager&) { s.setsendvalue1(1); }},
        FlagCase{"AnArenaEnd", 9, "drahellvspureend3", R"([{"return":@,"realbox":0},{"realcode0":3},{"realrank":2}])", "1",
                 1},
        FlagCase{"TheWorldRefresh", 127, "worldvspurerefresh", R"([{"return":@,"sangdeid0":"Briar"}])", "1", 1},
        FlagCase{"AWorldFight", 128, "worldcontentuse", R"([{"return":@,"lv":12}])", "1",
                 kUnchecked, [](SaveData& s, GameManager&) { s.setsendvalue1(102); }},
        FlagCase{"AWorldEnd", 134, "worldvsend2", R"([{"return":@,"realbox":0}])", "1", 1,
                 [](SaveData& s, GameManager&) { s.setwhatrankcnt(2); }},
        FlagCase{"TheWorldBattleCheck", 137, "wolrdbattlecheck", R"([{"return":@,"sangde_server":0,"sangde_index":0}])",
                 "1", 1, [](SaveData& s, GameManager&) { s.setwhatrankcnt(2); }},
        FlagCase{"TheRanking", 37, "rank", R"([{"return":@},{},{},{},{},{"myrank":4}])", "1"},
        FlagCase{"TheWorldRanking", 132, "worldrank", R"([{"return":@},{},{},{},{},{"myrank":4}])", "1", 1},
        FlagCase{"TheVersusTargets", 121, "guildvsrecommend4", R"([{"return":@,"guildindex0":9}])", "0", 0},
        // The World town's entries, the illusion trial's reward table and end, the gold mine's
        // entry, the gear packs' marks.
        FlagCase{"TheWorldTown", 131, "worldenter3", R"([{"return":@,"vs_tiket":5}])", "1", 1},
        FlagCase{"TheWorldTopTower", 138, "wolrdtopenter", R"([{"return":@,"toptiket":2}])", "1", 1},
        FlagCase{"TheWorldRaid", 144, "wolrdraidenter", R"([{"return":@,"raid_tiket":2}])", "1", 1},
        FlagCase{"TheIllusionRewards", 113, "illusion_reward_info", R"([{"return":@},{"type0":1,"value0":500}])", "0", 0},
        FlagCase{"TheIllusionEnd", 105, "illusion_end2", R"([{"return":@},{}])", "0"},
        FlagCase{"TheGoldMine", 116, "goldmake_enter", R"([{"return":@,"level":2,"gold_exp":10}])", "1", 1},
        FlagCase{"ThePackMarks", 141, "packagecheck", R"([{"return":@,"pack_6_1":1}])", "1"},
        // The equips, the preset, the mirror's end, the cave's end, the server choice and the
        // account's deletion.
        FlagCase{"TheEquip", 13, "ganghwagearing2", R"([{"return":@}])", "1", 1},
        FlagCase{"TheAuxiliaryEquip", 14, "ganghwagearingbojo2", R"([{"return":@}])", "1", 1},
        FlagCase{"ThePreset", 146, "presetsetting", R"([{"return":@}])", "2", 2},
        FlagCase{"TheMirrorsEnd", 18, "mirrorend", R"([{"return":@}])", "1", 1},
        FlagCase{"TheCavesEnd", 3, "caveend", R"([{"return":@}])", "1", 1},
        FlagCase{"TheServerChoice", 53, "selectserver", R"([{"return":@}])", "1"},
        FlagCase{"TheAccountsDeletion", 147, "deluser", R"([{"return":@}])", "1", 1}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

}  // namespace
