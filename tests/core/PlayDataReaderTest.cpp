// The one reader of the guild tables: what each rule makes of a table, and what every reader
// does with a missing or broken file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PlayDataFolder.h"
#include "core/FileStamp.h"
#include "core/GameManager.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "engine/resources/FileUtils.h"
#include "testing/LogCapture.h"
#include "testing/TemporaryDirectory.h"

namespace {

constexpr const char* kParseError = "!!!! playData.json 파싱 오류!! 문법 확인하기.";

// Thresholds 100, 300, 600 (stats 1, 2, 4) and a "maxUpgrade" that says 9; three level marks.
constexpr const char* kTable = R"(// designers' note
{"guildData": {
  "guildBuf": [
    {"nameKey": "globalstr1480", "iconName": "GuildScene/buf1.png", "maxUpgrade": 9,
     "info": [{"needGold": 100, "stat": 1}, {"needGold": 300, "stat": 2}, {"needGold": 600, "stat": 4}]},
    {"info": [{"needGold": 50, "stat": 3}, {"needGold": 20, "stat": 5}, {"needGold": 80, "stat": 7}]},
    {"nameKey": "globalstr1481"}
  ],
  "guildLevelData": [{"maxPerson": 15, "needLvUpGold": 1000}, {"maxPerson": 18, "needLvUpGold": 3000},
                     {"maxPerson": 21, "needLvUpGold": 7000}],
  "dayMaxDonationGold": 500000, "guildNoticeTitleMaxWrite": 20, "guildNoticeCommentMaxWrite": 200,
  "guildShop": [{"nameKey": "globalstr1470", "iconName": "Icon/gold.png", "contentType": 2, "rewardCount": 5000,
                 "openLevel": 1, "needPoint": 30}],
  "guildShop2": []
}})";

class PlayDataReaderTest : public PlayDataFolder {
protected:

    PlayData::Guild table() {
        write(kTable);
        PlayData::Guild guild;
        EXPECT_EQ(PlayData::read(guild), PlayData::Load::Loaded);
        return guild;
    }
};

TEST_F(PlayDataReaderTest, TheMembersOfTheSectionAndTheirDefaults) {
    const PlayData::Guild guild = table();
    ASSERT_EQ(guild.buffs.size(), 3u);
    EXPECT_EQ(guild.buffs[0].nameKey, "globalstr1480");
    EXPECT_EQ(guild.buffs[0].iconName, "GuildScene/buf1.png");
    EXPECT_EQ(guild.buffs[0].maxUpgrade, 9);
    EXPECT_EQ(guild.buffs[2].info.size(), 0u) << "a buff without steps";
    EXPECT_EQ(guild.buffs[1].nameKey, "") << "a missing text reads empty";
    ASSERT_EQ(guild.levels.size(), 3u);
    EXPECT_EQ(guild.levels[1].maxPerson, 18);
    EXPECT_EQ(guild.dayMaxDonationGold, 500000);
    EXPECT_EQ(guild.guildNoticeMaxCount, 0) << "a missing limit reads 0";
    EXPECT_EQ(guild.guildNoticeTitleMaxWrite, 20);
    EXPECT_EQ(guild.guildNoticeCommentMaxWrite, 200);
    ASSERT_EQ(guild.shop.size(), 1u);
    EXPECT_EQ(guild.shop[0].needPoint, 30);
    EXPECT_EQ(guild.shop[0].rewardCount, 5000);
    EXPECT_TRUE(guild.shop2.empty());
}

TEST_F(PlayDataReaderTest, BuffLevelsStopAtTheFirstThresholdAboveWhileTheStoredValueSumsEveryOneBelow) {
    const PlayData::Guild guild = table();
    struct Case {
        int buff;
        double total;
        int level;
        int value;
        int stored;
    };
    const Case cases[] = {
        {0, 99, 0, 0, 0},      // below the first threshold
        {0, 100, 1, 1, 1},     // a total equal to a threshold counts
        {0, 599.5, 2, 3, 3},
        {0, 1e9, 3, 7, 7},     // the top level is the number of steps, whatever "maxUpgrade" says
        {1, 60, 2, 8, 8},      // unordered steps: 50 and 20 reached, 80 stops the count
        {1, 30, 0, 0, 5},      // 50 stops the count at once, while the stored value still sums 20
        {1, 10, 0, 0, 0},
        {2, 1e9, 0, 0, 0},     // no steps at all
    };
    for (const Case& c : cases) {
        const PlayData::Buff& buff = guild.buffs[static_cast<std::size_t>(c.buff)];
        EXPECT_EQ(PlayData::buffLevel(buff, c.total), c.level) << c.buff << " at " << c.total;
        EXPECT_EQ(PlayData::buffValue(buff, c.total), c.value) << c.buff << " at " << c.total;
        EXPECT_EQ(PlayData::storedBuffValue(buff, c.total), c.stored) << c.buff << " at " << c.total;
    }
}

TEST_F(PlayDataReaderTest, LevelBarAndMemberLimits) {
    const PlayData::Guild guild = table();
    struct Case {
        int level;
        long long total;
        double percent;
    };
    // Level 0 runs from 0 to 1000; level 1 from 1000 to 3000; level 3 and beyond have no next mark.
    for (const Case& c : {Case{0, 250, 25.0}, Case{1, 2000, 50.0}, Case{2, 3000, 0.0}, Case{2, 5000, 50.0},
                          Case{3, 9000, 0.0}, Case{7, 9000, 0.0}, Case{-1, 10, 0.0}}) {
        EXPECT_DOUBLE_EQ(PlayData::levelBarPercent(guild, c.level, c.total), c.percent) << c.level;
    }
    int limit = -1;
    EXPECT_TRUE(PlayData::memberLimit(guild, 3, limit));
    EXPECT_EQ(limit, 21);
    limit = -1;
    EXPECT_FALSE(PlayData::memberLimit(guild, 0, limit));
    EXPECT_FALSE(PlayData::memberLimit(guild, 4, limit));
    EXPECT_EQ(limit, -1) << "a level outside the table leaves the limit as it was";
}

TEST_F(PlayDataReaderTest, ABrokenFileLeavesEveryReaderEmptyAndLogsOncePerRun) {
    write(R"({"guildData": {"guildLevelData": [{"maxPerson": 15},)");
    engine::testkit::LogCapture log;
    PlayData::Guild guild;
    EXPECT_EQ(PlayData::read(guild), PlayData::Load::Broken);
    EXPECT_TRUE(guild.buffs.empty());
    EXPECT_TRUE(guild.levels.empty());
    EXPECT_EQ(log.linesWith(kParseError).size(), 1u);

    // Three more reader runs: the stored buff value (written as 0), the member limit and the
    // sheet's buffs (both left as they were); one line each.
    GameManager* manager = GameManager::getInstance();
    manager->guildLevel = 1;
    manager->guildMemberLimit = 17;
    manager->myGuildBuff[2] = 5;
    manager->shownGuildBuff[1] = 8;
    SaveData().setMyGuildDonationValue(0, 1e6);
    manager->guildDataUpdate();
    const int donations[3] = {1000, 1000, 1000};
    manager->guildSelectUserBufStatUpdate(donations);
    EXPECT_EQ(manager->myGuildBuff[2], 0);
    EXPECT_EQ(manager->guildMemberLimit, 17);
    EXPECT_EQ(manager->shownGuildBuff[1], 8);
    EXPECT_EQ(log.linesWith(kParseError).size(), 4u);
}

TEST_F(PlayDataReaderTest, EveryReaderSeesAnEditOfTheFile) {
    write(R"({"guildData": {"guildLevelData": [{"maxPerson": 15}]}})");
    GameManager* manager = GameManager::getInstance();
    manager->guildLevel = 1;
    manager->guildDataUpdate();
    EXPECT_EQ(manager->guildMemberLimit, 15);
    write(R"({"guildData": {"guildLevelData": [{"maxPerson": 16}]}})");
    manager->guildDataUpdate();
    EXPECT_EQ(manager->guildMemberLimit, 16);
}

// The parse is kept between runs for an unchanged text only: a file that goes, breaks or comes
// back between two runs is seen as it is now, in the document readers as in the record.
TEST_F(PlayDataReaderTest, AFileThatGoesBreaksOrComesBackIsSeenAtTheNextRun) {
    const std::string good = R"({"guildData": {"guildLevelData": [{"maxPerson": 15}]}})";
    engine::testkit::LogCapture log;
    PlayData::Guild guild;
    Json::Value root;
    write(good);
    ASSERT_EQ(PlayData::read(guild), PlayData::Load::Loaded);
    ASSERT_EQ(PlayData::load(root), PlayData::Load::Loaded);
    EXPECT_EQ(root["guildData"]["guildLevelData"][0]["maxPerson"].asInt(), 15);

    std::filesystem::remove(folder.file("playData.json"));
    engine::FileUtils::getInstance().purgeCachedEntries();
    EXPECT_EQ(PlayData::read(guild), PlayData::Load::Missing);
    EXPECT_TRUE(guild.levels.empty());
    EXPECT_EQ(PlayData::donationBuff(0, 1e6), 0);

    write(good.substr(0, good.size() - 2));
    EXPECT_EQ(PlayData::load(root), PlayData::Load::Broken);
    EXPECT_TRUE(root.isNull());
    EXPECT_EQ(PlayData::read(guild), PlayData::Load::Broken);
    EXPECT_EQ(log.linesWith(kParseError).size(), 2u) << "a broken text that stays logs again on every run";

    write(good);
    ASSERT_EQ(PlayData::read(guild), PlayData::Load::Loaded);
    ASSERT_EQ(guild.levels.size(), 1u);
    EXPECT_EQ(guild.levels[0].maxPerson, 15);
}

// A file is read again after any change, also once it has sat unchanged long enough for its read
// to be kept: each case has a folder whose table has settled, is read there, changed in its own
// way and read again.
TEST_F(PlayDataReaderTest, ASettledFileIsReadAgainAfterAnyChange) {
    const std::string table = R"({"guildData": {"guildLevelData": [{"maxPerson": 15}]}})";
    const auto withLimit = [&table](const char* limit) {
        std::string text = table;
        return text.replace(text.find("15"), 2, limit);
    };
    const auto put = [](const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    struct Case {
        const char* change;
        std::function<void(const std::string& path)> apply;
        PlayData::Load state;
        int limit;  // the member limit of level 1 when Loaded
        std::size_t parseLines;  // after two reader runs
    };
    const std::vector<Case> cases = {
        {"left alone", [](const std::string&) {}, PlayData::Load::Loaded, 15, 0},
        {"rewritten in place at the same size", [&](const std::string& path) { put(path, withLimit("16")); },
         PlayData::Load::Loaded, 16, 0},
        {"replaced by another file",
         [&](const std::string& path) {
             put(path + ".new", withLimit("17"));
             std::filesystem::rename(path + ".new", path);
         },
         PlayData::Load::Loaded, 17, 0},
        {"rewritten with its time set back",
         [&](const std::string& path) {
             const auto before = std::filesystem::last_write_time(path);
             put(path, withLimit("18"));
             std::filesystem::last_write_time(path, before);
         },
         PlayData::Load::Loaded, 18, 0},
        {"rewritten longer", [&](const std::string& path) { put(path, withLimit("1500")); },
         PlayData::Load::Loaded, 1500, 0},
        {"broken", [&](const std::string& path) { put(path, table.substr(0, table.size() - 2)); },
         PlayData::Load::Broken, 0, 2},
        {"emptied", [&](const std::string& path) { put(path, ""); }, PlayData::Load::Missing, 0, 0},
        {"removed", [](const std::string& path) { std::filesystem::remove(path); }, PlayData::Load::Missing, 0, 0},
    };
    std::vector<std::unique_ptr<engine::testkit::TemporaryDirectory>> folders;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        folders.push_back(std::make_unique<engine::testkit::TemporaryDirectory>());
        put(folders.back()->file("playData.json"), table);
    }
    std::this_thread::sleep_for(std::chrono::nanoseconds(FileStamp::kSettleNanoseconds) + std::chrono::milliseconds(200));

    engine::FileUtils& files = engine::FileUtils::getInstance();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string path = folders[i]->file("playData.json");
        files.setDefaultResourceRootPath(folders[i]->path());
        PlayData::Guild guild;
        for (int run = 0; run < 2; ++run) {
            ASSERT_EQ(PlayData::read(guild), PlayData::Load::Loaded) << c.change;
            ASSERT_EQ(guild.levels.size(), 1u) << c.change;
            EXPECT_EQ(guild.levels[0].maxPerson, 15) << c.change << ", before";
        }
        c.apply(path);
        engine::testkit::LogCapture log;
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(PlayData::read(guild), c.state) << c.change;
            const int limit = guild.levels.empty() ? 0 : guild.levels[0].maxPerson;
            EXPECT_EQ(limit, c.limit) << c.change << ", run " << run;
        }
        EXPECT_EQ(log.linesWith(kParseError).size(), c.parseLines) << c.change;
    }
}

}  // namespace
