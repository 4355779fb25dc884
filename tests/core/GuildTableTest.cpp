/*
 * Checks what GameManager takes over from the guild tables in playData.json when the file is
 * missing, broken or oddly shaped. Each case writes the file and calls lookUp, which presets the
 * manager's fields and runs both guild updates. The member limit and the shown buffs are then
 * compared with the presets or with the table's values. The two parts are judged apart, so a bad
 * level list does not stop the buffs and the reverse.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "PlayDataFolder.h"
#include "core/GameManager.h"
#include "engine/resources/FileUtils.h"
#include "testing/LogCapture.h"
#include "testing/TemporaryDirectory.h"

namespace {

class GuildTableTest : public PlayDataFolder {
protected:

    // Level 2, donations (5000, 5000, 5000), and earlier values that must survive a bad table.
    GameManager* lookUp() {
        // The presets 17 and 7, 8, 9 differ from the values in the tables, so a field left alone
        // can be told from one that was written.
        GameManager* manager = GameManager::getInstance();
        manager->guildLevel = 2;
        manager->guildMemberLimit = 17;
        manager->shownGuildBuff[0] = 7;
        manager->shownGuildBuff[1] = 8;
        manager->shownGuildBuff[2] = 9;
        const int donations[3] = {5000, 5000, 5000};
        manager->guildDataUpdate();
        manager->guildSelectUserBufStatUpdate(donations);
        return manager;
    }
};

TEST_F(GuildTableTest, AMissingTableChangesNothingAndLogsNoParseError) {
    engine::testkit::LogCapture log;
    GameManager* manager = lookUp();
    EXPECT_EQ(manager->guildMemberLimit, 17);
    EXPECT_EQ(manager->shownGuildBuff[0], 7);
    EXPECT_EQ(manager->shownGuildBuff[2], 9);
    EXPECT_FALSE(log.contains("playData.json"));
}

TEST_F(GuildTableTest, BrokenOrEmptyTextChangesNothing) {
    struct Case {
        const char* text;
        // Empty text counts as no table and logs nothing, while text that cannot be parsed logs
        // the error.
        bool parseError;
    };
    for (const Case& c : {Case{"{\"guildData\": {\"guildLevelData\": [ {\"maxPerson\": 10}, ", true},
                          Case{"", false}, Case{"not json at all", true}}) {
        write(c.text);
        // A new capture for each case, so a line logged by an earlier text cannot satisfy this
        // check.
        engine::testkit::LogCapture log;
        GameManager* manager = lookUp();
        EXPECT_EQ(manager->guildMemberLimit, 17) << c.text;
        EXPECT_EQ(manager->shownGuildBuff[1], 8) << c.text;
        EXPECT_EQ(log.contains("!!!! playData.json 파싱 오류!! 문법 확인하기."), c.parseError) << c.text;
    }
}

TEST_F(GuildTableTest, TablesOfTheWrongShapeAreSkippedPartByPart) {
    struct Case {
        const char* what;
        const char* text;
        int limit;
        // Slots run opposite to the table: the first buff lands in slot 2 and the third in slot 0.
        int shown[3];
    };
    // Level 2 reads the second level row, and a row without "maxPerson" gives 0 instead of keeping
    // 17. In the case with numbers as texts, 5000 reaches the threshold "5000" and adds 4, 5001 is
    // not reached, and the bare 7 is skipped. That leaves 4 in slot 2, while the buffs without
    // usable steps write 0 over their presets.
    const Case cases[] = {
        {"levels not a list, buffs fine", R"({"guildData": {"guildLevelData": {"maxPerson": 40},
            "guildBuf": [{"info": [{"needGold": 100, "stat": 3}]}, {"info": []}, {"info": []}]}})",
         17, {0, 0, 3}},
        {"buffs not a list, levels fine", R"({"guildData": {"guildLevelData": [{"maxPerson": 10}, {"maxPerson": 12}],
            "guildBuf": "none"}})",
         12, {7, 8, 9}},
        {"no guild table at all", R"({"other": 1})", 17, {7, 8, 9}},
        {"a list at the top", R"([1, 2, 3])", 17, {7, 8, 9}},
        {"numbers as texts, odd steps and only two buffs", R"({"guildData": {
            "guildLevelData": [{"maxPerson": "11"}, {"maxPerson": "21"}],
            "guildBuf": [{"info": [{"needGold": "5000", "stat": "4"}, {"needGold": 5001, "stat": 50}, 7]},
                         {"info": "none"}]}})",
         21, {0, 0, 4}},
        {"a level row without its limit", R"({"guildData": {"guildLevelData": [{}, {}]}})", 0, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        write(c.text);
        GameManager* manager = lookUp();
        EXPECT_EQ(manager->guildMemberLimit, c.limit) << c.what;
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(manager->shownGuildBuff[slot], c.shown[slot]) << c.what << " slot " << slot;
        }
    }
}

}  // namespace
