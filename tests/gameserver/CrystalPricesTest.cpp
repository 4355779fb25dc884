#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "BootedPlayer.h"
#include "core/TableTestSupport.h"
#include "testing/TemporaryDirectory.h"

using gameserver::GearEntry;
using gameserver::Player;

namespace {

// The spending gear pages with a crystal table of the test's own, which the server reads at
// start before the game's other tables: each prices the stored item itself and refuses a request
// whose price or item is not the stored one, with a reason that says so in its log line.
// Crystals of kind 1: 601 and 602 (step 24 +2), 603 (step 4 +0); of kind 2: 701 (step 7 +0).
// Helmet 101 (code 1 +2, worn) and 102 (code 7 +2), auxiliary 401 (code 12). 100,000 gold,
// 1,000 diamonds.
class CrystalPrices : public ::testing::Test {
protected:
    static constexpr std::int64_t kBootTime = 1700000000;

    void SetUp() override {
        ASSERT_TRUE(started) << server.tableFault();
        client.bootNewDevice("device-1");
    }

    // The crystal table, enciphered as the game ships it, where the server looks first.
    bool writeTable() {
        std::filesystem::create_directories(m_tables.file("Button"));
        std::ofstream(m_tables.file("Button/_library.txt"), std::ios::binary) << table_test::seal(R"({"CristalList": [{"Cristal": [
            {"nAb": 1, "nStep": 24, "nGang0": 1, "nGang1": 2, "nGang2": 3, "nGang3": 4, "nGang4": 5, "nGang5": 6,
             "nPrice1": 100, "nPrice2": 110, "nPrice3": 120, "nPrice4": 130, "nPrice5": 140, "nSegong": 3000, "nSep": 17},
            {"nAb": 1, "nStep": 4, "nGang0": 1, "nGang1": 2, "nSegong": 800, "nSep": 400},
            {"nAb": 2, "nStep": 7, "nGang0": 1, "nSegong": 5000, "nSep": 999}]}]})");
        return true;
    }

    void stock() {
        server.editPlayer(1, [](Player& p) {
            p.gear[0] = {GearEntry{101, 1, 2, 0}, GearEntry{102, 7, 2, 0}, GearEntry{103, 6, 0, 0}};
            p.gear[3] = {GearEntry{401, 12, 0, 0}};
            p.gear[5] = {GearEntry{601, 24, 2, 0}, GearEntry{602, 24, 2, 0}, GearEntry{603, 4, 0, 0}};
            p.gear[6] = {GearEntry{701, 7, 0, 0}};
            p.equipped = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            p.equippedPlus = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            p.presets = {};
            p.gold = 100000;
            p.diamonds = 1000;
        });
    }

    // What the player holds, as one text: the gold and the helmet and crystal lists.
    static std::string held(const Player& p) {
        std::string text = std::to_string(p.gold);
        for (const size_t category : {size_t{0}, size_t{5}, size_t{6}}) {
            for (const GearEntry& e : p.gear[category]) {
                text += " " + std::to_string(e.uid) + ":" + std::to_string(e.code) + "+" + std::to_string(e.plus);
            }
        }
        return text;
    }

    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> hold(m_guard);
        return m_lines;
    }

    std::atomic<std::int64_t> now{kBootTime};
    std::mutex m_guard;
    std::vector<std::string> m_lines;
    engine::testkit::TemporaryDirectory m_tables;
    bool m_written = writeTable();
    gameserver::GameServer server{[this] {
        gameserver::GameServerOptions o;
        o.clock = [this] { return now.load(); };
        o.logSink = [this](const std::string& line) {
            std::lock_guard<std::mutex> hold(m_guard);
            m_lines.push_back(line);
        };
        o.tableFolders = {m_tables.path()};
        return o;
    }()};
    bool started = server.start();
    GameClient client{server.port()};
};

struct PriceCase {
    const char* page;
    GameClient::Params mismatched;  // names a price or an item the player does not hold
    GameClient::Params matching;    // the same request as the stored item prices it
    const char* verdictKey;
    long long refused;
    long long done;
    double goldAfter;               // after the matching request
};

TEST_F(CrystalPrices, EachPageRefusesANamedPriceOrItemThatIsNotTheStoredOneAndLogsIt) {
    const PriceCase cases[] = {
        // Refine of 603 (step 4: 800), priced as step 24.
        {"cristalsegong2", {{"segong", "603_3000"}}, {{"segong", "603_800"}}, "return", 100, 1, 99200},
        // Separation of 603 (step 4: 400), priced as step 24.
        {"cristalseperate2", {{"selid", "603"}, {"price", "17"}}, {{"selid", "603"}, {"price", "400"}}, "return", 0, 1,
         100400},
        // One +level of 601 at +2 (nPrice3, 120), priced as from +0.
        {"cristalgangwha2", {{"ganwha", "601_602_100"}}, {{"ganwha", "601_602_120"}}, "return", 100, 1, 99880},
        // The batch separation of one crystal of step 4, paid as step 24.
        {"cristalmultiseperate2", {{"step", "4"}, {"reward", "17"}, {"seperate", "6_1,7_0,8_0,9_0,10_0"}},
         {{"step", "4"}, {"reward", "400"}, {"seperate", "6_1,7_0,8_0,9_0,10_0"}}, "return", 0, 1, 100400},
        // The batch refine of 603 and 701 (800 + 5000), priced as two of step 4.
        {"cristalallsegong", {{"segong", "603_701"}, {"price", "1600"}}, {{"segong", "603_701"}, {"price", "5800"}},
         "return", 100, 1, 94200},
        {"cristalallgangwha", {{"ganwha", "601"}, {"geruy", "602"}, {"price", "100"}},
         {{"ganwha", "601"}, {"geruy", "602"}, {"price", "120"}}, "return", 100, 1, 99880},
        // The equip of a step the player holds no crystal of.
        {"ganghwagearing2", {{"weaponcode", "2"}, {"category", "6"}, {"ganghwacnt", "0"}},
         {{"weaponcode", "4"}, {"category", "6"}, {"ganghwacnt", "0"}}, "return", 0, 1, 100000},
        // The auxiliary equip of an item the player does not hold (401 is code 12).
        {"ganghwagearingbojo2", {{"weaponcode", "13"}, {"bojocode", "1"}, {"ganghwacnt", "0"}},
         {{"weaponcode", "12"}, {"bojocode", "1"}, {"ganghwacnt", "0"}}, "return", 0, 1, 100000},
        // A +level step of helmet 102 named at +3 (it is at +2), with 103 as its material.
        {"ganghwaplus3",
         {{"descindex", "102"}, {"srccode", "6"}, {"ganghwacnt", "3"}, {"whatitem1", "0"}, {"whatitem2", "0"}, {"whatitem3", "0"}},
         {{"descindex", "102"}, {"srccode", "6"}, {"ganghwacnt", "2"}, {"whatitem1", "0"}, {"whatitem2", "0"}, {"whatitem3", "0"}},
         "returnvalue", 100, -1, -1},
        // The lowering of helmet 102 named as code 8.
        {"ganghwaminus2",
         {{"gear_index", "102"}, {"weaponcode", "8"}, {"category", "1"}, {"ganghwacnt", "2"}, {"ganghwaonoff", "0"}},
         {{"gear_index", "102"}, {"weaponcode", "7"}, {"category", "1"}, {"ganghwacnt", "2"}, {"ganghwaonoff", "0"}},
         "returnvalue", 10000, 1, 100000},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.page);
        stock();
        const std::string before = held(*server.player(1));
        EXPECT_EQ(client.post(c.page, c.mismatched).integer(0, c.verdictKey), c.refused);
        EXPECT_EQ(held(*server.player(1)), before) << "a refusal changes nothing";
        const gameserver::RequestRecord refusal = server.requests().back();
        EXPECT_EQ(refusal.path, std::string("/") + c.page + ".php");
        EXPECT_EQ(refusal.refusal.rfind("mismatch: ", 0), 0u) << refusal.refusal;
        const std::string line = lines().back();
        EXPECT_NE(line.find("gameserver: POST /" + std::string(c.page) + ".php "), std::string::npos) << line;
        EXPECT_NE(line.find("-> 200 (mismatch: "), std::string::npos) << line;

        const long long verdict = client.post(c.page, c.matching).integer(0, c.verdictKey);
        if (c.done >= 0) {
            EXPECT_EQ(verdict, c.done);
        } else {
            EXPECT_TRUE(verdict == 1 || verdict == 2) << "raised or not, the step is taken: " << verdict;
        }
        EXPECT_EQ(server.requests().back().refusal, "");
        if (c.goldAfter >= 0) {
            EXPECT_DOUBLE_EQ(server.player(1)->gold, c.goldAfter);
        }
    }
}

}  // namespace
