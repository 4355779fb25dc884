// The buff a donation stores: the steps of its buff summed against the total, from the table as
// the last reader run kept it, and what a missing or broken table gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "PlayDataFolder.h"
#include "core/GameManager.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "testing/LogCapture.h"

namespace {

constexpr const char* kParseError = "!!!! playData.json 파싱 오류!! 문법 확인하기.";

// Buff 1: thresholds 100, 300, 600 (stats 1, 2, 4); buff 2 out of order: 50, 20, 80 (stats 3, 5,
// 7); buff 3 without steps.
constexpr const char* kTable = R"({"guildData": {"guildBuf": [
  {"info": [{"needGold": 100, "stat": 1}, {"needGold": 300, "stat": 2}, {"needGold": 600, "stat": 4}]},
  {"info": [{"needGold": 50, "stat": 3}, {"needGold": 20, "stat": 5}, {"needGold": 80, "stat": 7}]},
  {"nameKey": "globalstr1481"}
]}})";

// Buff 1 with one step of `stat` at 100.
std::string oneStep(int stat) {
    return R"({"guildData": {"guildBuf": [{"info": [{"needGold": 100, "stat": )" + std::to_string(stat) + "}]}]}}";
}

class PlayDataDonationTest : public PlayDataFolder {
protected:
    // The buff slot a donation of `kind` lands in: kind 0 in slot 2, kind 2 in slot 0.
    static int stored(int kind) { return GameManager::getInstance()->myGuildBuff[2 - kind]; }
    static int donate(int kind, double amount) {
        SaveData().setMyGuildDonationValue(kind, amount);
        return stored(kind);
    }
};

TEST_F(PlayDataDonationTest, EachDonationStoresTheStepsAtOrBelowItsTotal) {
    write(kTable);
    struct Case {
        int kind;
        double amount;
        int buff;
    };
    const std::vector<Case> cases = {
        {0, -5, 0},  {0, 0, 0},    {0, 99.9, 0}, {0, 100, 1},   {0, 299, 1},    {0, 300, 3}, {0, 599, 3},
        {0, 600, 7}, {0, 1e9, 7},  {1, 19, 0},   {1, 20, 5},    {1, 49, 5},     {1, 50, 8},  {1, 80, 15},
        {2, 1e9, 0}, {0, 100, 1},  {1, 1e9, 15}, {0, 1e9, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", amount " + std::to_string(c.amount));
        GameManager::getInstance()->myGuildBuff[2 - c.kind] = -1;
        EXPECT_EQ(donate(c.kind, c.amount), c.buff);
        EXPECT_DOUBLE_EQ(SaveData().getMyGuildDonationValue(c.kind), c.amount);
    }
}

// The table is read once: an edit reaches donations through the next screen's reader run or in a
// new process, not by each donation looking at the file.
TEST_F(PlayDataDonationTest, DonationsKeepTheTableTheLastRunRead) {
    write(oneStep(3));
    EXPECT_EQ(donate(0, 300), 3);
    write(oneStep(10));
    EXPECT_EQ(donate(0, 300), 3) << "kept from the first read";

    PlayData::Guild guild;
    ASSERT_EQ(PlayData::read(guild), PlayData::Load::Loaded);
    EXPECT_EQ(donate(0, 300), 10) << "a screen's reader run read the edit";

    write(oneStep(20));
    GameProcess::end();
    EXPECT_EQ(donate(0, 300), 20) << "a new process reads the table anew";
}

// A missing or broken table stores 0 over what the slot held, keeps the donation itself and logs
// the parse line on every donation while it stays broken; the next donation after the table is
// mended reads it.
TEST_F(PlayDataDonationTest, AMissingOrBrokenTableStoresNothing) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        std::size_t parseLines;  // after two donations
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, 0},
        {"empty", "", 0},
        {"broken", R"({"guildData": {"guildBuf": [{"info": [)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameProcess::end();
        std::filesystem::remove(folder.file("playData.json"));
        if (c.text) write(c.text);
        engine::FileUtils::getInstance().purgeCachedEntries();
        engine::testkit::LogCapture log;
        GameManager::getInstance()->myGuildBuff[2] = 5;
        EXPECT_EQ(donate(0, 1e6), 0);
        EXPECT_EQ(donate(0, 2e6), 0);
        EXPECT_DOUBLE_EQ(SaveData().getMyGuildDonationValue(0), 2e6);
        EXPECT_EQ(log.linesWith(kParseError).size(), c.parseLines);

        write(kTable);
        EXPECT_EQ(donate(0, 1e6), 7);
    }
}

}  // namespace
