/*
 * Writes a user load into the settings store in runs, each a fixed row of keys paired by position
 * with a caller's int array. The rows are built once and indexed by UserLoadRun, so their order
 * must follow that enum. A caller sizes its array with userloadrunsize and hands it to
 * setuserloadrun, which also refreshes GameManager's guild values.
 */
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveData.h"
#include "core/SaveDataKey.h"
#include "core/SaveDataStorage.h"
#include "engine/storage/SettingsKeyRow.h"

using namespace savedata;

namespace {

// Position is the contract: values[0] goes to saveyoutubeflag and values[7] to savtopmuhanstage,
// so a key moved here must move in the caller's array too.
engine::SettingsKeyRow seasonRow() {
    return engine::SettingsKeyRow({"saveyoutubeflag", "savesetmyEventvalue", "savsettodaycontentsuse9",
                                   "savsettodaycontentsbuyonoff9", "saveillusionbest", "savemongoldbuyonoff",
                                   "savmuhanstage", "savtopmuhanstage"});
}

// Holds 30 keys: 0 to 7 the account values, 8 to 15 the push switches, 16 to 29 the contents.
engine::SettingsKeyRow accountRow() {
    // A built key is copied into a std::string within the expression that makes its SaveDataKey,
    // so nothing rests on that temporary afterwards.
    std::vector<std::string> keys = {"savsetmainlv",     "savsetmainxp",        "savsetmyticketvalue",
                                     "savsetticketstarttime", "savsetmydiavalue", "savsetmysotangvalue",
                                     "savsetmyvippoint", std::string(SaveDataKey("savsetnewredonoff[%i]", {6}).view())};
    for (int i = 0; i < 8; ++i) keys.emplace_back(SaveDataKey("savsetpushonoff[%i]", {i}).view());
    // The contents in the load's order: ticket buy, gold buy, shop buy, arena, pure arena, dragon
    // raid, mirror, hell; then the buys of arena, pure arena, dragon raid, mirror and hell.
    for (const char* key : {"savsettodaycontentsuse7", "savsettodaycontentsuse8", "savsettodaycontentsuse1",
                            "savsettodaycontentsuse2", "savsettodaycontentsuse6", "savsettodaycontentsuse3",
                            "savsettodaycontentsuse4", "savsettodaycontentsuse5", "savsettodaycontentsbuyonoff2",
                            "savsettodaycontentsbuyonoff6", "savsettodaycontentsbuyonoff3",
                            "savsettodaycontentsbuyonoff4", "savsettodaycontentsbuyonoff5", "savsethellbest"}) {
        keys.emplace_back(key);
    }
    return engine::SettingsKeyRow(keys);
}

// Holds 22 keys; tier t stands at position t + 1, so tier 1 is at 2 and tier 8 at 9.
engine::SettingsKeyRow contentsRow() {
    std::vector<std::string> keys = {"savsetgoldmakestartlv", "savsetgoldmakestarttime"};
    for (int tier = 1; tier <= 8; ++tier) keys.emplace_back(SaveDataKey("savsetdiabuyonoff%i", {tier}).view());
    for (const char* key : {"savsetvsnowrank", "savsetpurenowrank", "savsetvsnewonoff", "savsetpurenewonoff",
                            "savsetservernowtime", "savsetdayquestinitcnt", "savsetserverpackonoff",
                            "savsetnowstage_2", "savsetmonthticketcnt"}) {
        keys.emplace_back(key);
    }
    keys.emplace_back(SaveDataKey("savsetquesttodayonoff[%i]", {19}).view());
    keys.emplace_back("savsetnowstage_3");
    keys.emplace_back("saveMyDayDonationValue");
    return engine::SettingsKeyRow(keys);
}

// Where the guild index and level stand in their row.
constexpr int kGuildIndexAt = 3;
constexpr int kGuildLevelAt = 5;

// A key put in before saveGuildCurrentLevel shifts the positions above, and they must be changed
// with it.
engine::SettingsKeyRow guildRow() {
    return engine::SettingsKeyRow({"saveDonationPointValue", "savsetvsbest", "savsetpurebest", "saveGuild_index",
                                   "saveGuild_code", "saveGuildCurrentLevel", "saveGuildJoinTimeValue"});
}

constexpr int kQuests = 25;

engine::SettingsKeyRow questRow() {
    std::vector<std::string> keys;
    for (int q = 0; q < kQuests; ++q) keys.emplace_back(SaveDataKey("savsetquestvalue[%i]", {q}).view());
    return engine::SettingsKeyRow(keys);
}

// Each load writes every run again: the store keeps where their values are. Made when the program
// starts, not in the frame of the first load (the title's heaviest).
engine::SettingsKeyRow storedUserLoadRuns[SaveData::USER_LOAD_RUNS] = {seasonRow(), accountRow(), contentsRow(),
                                                                        guildRow(), questRow()};

}  // namespace

// Answers 0 for a run outside the enum, matching setuserloadrun, which then writes nothing.
int SaveData::userloadrunsize(UserLoadRun run) {
    if (run < 0 || run >= USER_LOAD_RUNS) return 0;
    return static_cast<int>(storedUserLoadRuns[run].size());
}

// The array must hold at least userloadrunsize(run) ints, since the whole row is read from it.
void SaveData::setuserloadrun(UserLoadRun run, const int* values) {
    if (run < 0 || run >= USER_LOAD_RUNS) return;
    engine::SettingsKeyRow& row = storedUserLoadRuns[run];
    store().setInts(row, values, row.size());
    // GameManager keeps its own copy of these two, so they are set from the same array: with
    // values[3] = 12 and values[5] = 4, myGuildIndex becomes 12 and guildLevel 4.
    if (run == USER_LOAD_GUILD) {
        GameManager& manager = savedata::manager();
        manager.myGuildIndex = values[kGuildIndexAt];
        manager.guildLevel = values[kGuildLevelAt];
    }
}
