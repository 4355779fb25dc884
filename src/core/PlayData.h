#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

// The one reader of the guild tables in the resource "playData.json", section "guildData":
// the three buffs with their donation steps, the guild levels with their member limits and level
// marks, the daily donation cap, the notice board's limits and the two guild shop lists.
//
// Every reader run looks at the file anew (so a designer's edit shows at the next screen), reads it
// again unless it is unchanged since its last read (`FileStamp`) and parses it only when its text
// differs from the last one parsed, since the guild replies run a reader several times in one frame; a file that does not parse logs its one line per run. A donation's
// buff takes a table the last run read with no look at the file. A missing member reads as 0
// or empty text; "guildBuf" and "guildLevelData" that are not arrays read as empty.
class PlayData final {
public:
    enum class Load { Missing, Broken, Loaded };

    struct BuffStep {
        int needGold = 0;  // the buff's accumulated donation at which the step is reached
        int stat = 0;      // percentage points the step adds
    };
    struct Buff {
        std::string nameKey;
        std::string iconName;
        int maxUpgrade = 0;  // kept; the top level is the number of steps
        std::vector<BuffStep> info;
    };
    struct Level {
        int maxPerson = 0;
        int needLvUpGold = 0;
    };
    struct ShopRow {
        std::string nameKey;
        std::string iconName;
        int contentType = 0;
        int rewardCount = 0;
        int openLevel = 0;
        int needPoint = 0;
    };
    struct Guild {
        std::vector<Buff> buffs;    // element 0 is buff 1
        std::vector<Level> levels;  // element n - 1 is guild level n
        int dayMaxDonationGold = 0;
        int guildNoticeMaxCount = 0;
        int guildNoticeTitleMaxWrite = 0;
        int guildNoticeCommentMaxWrite = 0;
        std::vector<ShopRow> shop;
        std::vector<ShopRow> shop2;
    };

    // One reader run: the file read and parsed into `guild` (left empty unless Loaded). A file
    // that does not parse logs "!!!! playData.json 파싱 오류!! 문법 확인하기." once.
    static Load read(Guild& guild);
    // The same run without a copy: `guild` points at the run's own record (null unless Loaded),
    // which stays as it is until the next run.
    static Load read(const Guild*& guild);
    // The parsed document itself, for a reader that wants a member this record does not hold.
    static Load load(Json::Value& root);

    // The level a buff's accumulated donation has reached: steps counted from the first, up to
    // the first whose threshold lies above the total.
    static int buffLevel(const Buff& buff, double total);
    // The value of those steps, in percentage points.
    static int buffValue(const Buff& buff, double total);
    // The stored buff value: "stat" summed over every step at or below the total (the same as
    // buffValue on ordered thresholds).
    static int storedBuffValue(const Buff& buff, double total);
    // The stored value of buff `kind` (0 to 2) for a donation total; 0 when the file is missing
    // or broken, or the buff is not in it. A table the last run read is kept as it is; a missing
    // or broken one is looked at again, as any run does.
    static int donationBuff(int kind, double amount);
    // What the runs kept belongs to one process.
    static void forget();
    // The member limit of a guild of `level`; false (and `limit` untouched) when the level is not
    // in the table.
    static bool memberLimit(const Guild& guild, int level, int& limit);
    // The guild level bar in percent: from the mark of level - 1 (0 for level 0) to the mark of
    // level; 0 when the level is at or beyond the last entry or the two marks are equal.
    static double levelBarPercent(const Guild& guild, int level, int64_t total);

    PlayData() = delete;
};
