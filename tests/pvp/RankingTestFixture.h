#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ArenaTestFixture.h"
#include "engine/Engine.h"
#include "pvp/RankInformationScene.h"
#include "pvp/RankingPopup.h"

namespace ranking_test {

using arena_test::ArenaTest;

// One ranked entry of a rank reply.
struct Entry {
    std::string name;
    int userIndex = 0;
    int head = 0;
    int level = 0;
    double record = 0;
    int extra = 0;  // vsdaytoprank, or the server across servers
};

// The rankings as their openers leave them: the arena fixture (window, scripted server, texts)
// with the rankings' texts, a rank table stored as the rank replies store it, and an opener
// standing where the content screens stand: at the x-offset for kinds 1, 2, 8 and 9, at the
// window's left edge for kinds 3, 4 and 5.
class RankingTest : public ArenaTest {
public:
    void SetUp() override {
        ArenaTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/rankings");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        Json::Value table = texts();
        auto put = [&table](const std::string& key, const std::string& text) {
            table[key]["en"] = text;
            table[key]["cn"] = text;
            table[key]["kr"] = text;
        };
        const std::pair<const char*, const char*> words[] = {
            {"globalstr871", "%s Ranking"},   {"globalstr162", "%s: %s players"}, {"globalstr170", "No.%d"},
            {"globalstr160", "Me"},           {"globalstr1303", "Defence"},       {"globalstr1993", "World Defence"},
            {"globalstr166", "Dragon"},       {"globalstr2063", "World Dragon"},  {"globalstr167", "Hell"},
            {"globalstr1738", "Tower"},       {"globalstr1750", "Floors"},        {"globalstr1663", "Best"},
            {"globalstr1210", "Damage"},      {"globalstr1747", "Floor"},         {"globalstr1765", "Time"},
            {"globalstr172", "%s pts"},       {"globalstr1743", "%d F"},          {"globalstr165", "Siege"},
            {"globalstr168", "Sixth"},        {"globalstr169", "Seventh"},        {"globalstr864", "Level"},
            {"globalstr866", "Wave %s"},      {"globalstr867", "Damage %s"},      {"globalstr868", "Hell %s"},
            {"globalstr869", "Sixth %s"},     {"globalstr870", "Lv %s"},          {"globalstr1991", "World Floors"},
            {"globalstr297", "Attack"},       {"globalstr298", "Defence"},        {"globalstr299", "Life"},
            {"globalstr600", "Empty"},        {"globalstr450", "Fourth"},         {"globalstr451", "Fifth"},
            {"globalstr1853", "Arena 2"},     {"globalstr1854", "Arena 3"},       {"globalstr1965", "World 1"},
            {"globalstr1178", "Gear power"},  {"globalstr1183", "Skill power"},  {"globalstr805", "Bonus"},
            {"globalstr1213", "Aux 1"},       {"globalstr1214", "Aux 2"},
        };
        for (const auto& [key, text] : words) put(key, text);
        for (const std::string& key : table.getMemberNames()) table[key]["kr"] = table[key]["en"];
        gm()->textTable = table;
        gm()->shownGuildBuff[0] = gm()->shownGuildBuff[1] = gm()->shownGuildBuff[2] = 0;
        gm()->rankSelectedKey = 0;
        store().setString("savsetmyidchar", "Me");
        save.setrecaccessindex(500);
        save.setrealphoneservercnt(3);
        clearTable();
    }

    void TearDown() override {
        clearTable();
        ArenaTest::TearDown();
    }

    // An empty rank table: every row "unknown" with 0, as a reply without entries leaves it.
    void clearTable() {
        for (int r = 0; r < 50; ++r) {
            gm()->rankNames[r] = "unknown";
            for (int slot = 0; slot < 9; ++slot) save.setrecrankvalue(slot, r, 0);
        }
        for (int slot = 4; slot < 9; ++slot) save.setrecrankvalue(slot, 0, 0);
    }

    void storeTable(const std::vector<Entry>& entries, int myRank, double myRecord, int count, double myDayTop = 0) {
        clearTable();
        for (std::size_t r = 0; r < entries.size() && r < 50; ++r) {
            const Entry& e = entries[r];
            const int i = static_cast<int>(r);
            gm()->rankNames[i] = e.name;
            save.setrecrankvalue(0, i, e.userIndex);
            save.setrecrankvalue(1, i, e.head);
            save.setrecrankvalue(2, i, e.level);
            save.setrecrankvalue(3, i, e.record);
            save.setrecrankvalue(7, i, e.extra);
        }
        save.setrecrankvalue(4, 0, myRank);
        save.setrecrankvalue(5, 0, myRecord);
        save.setrecrankvalue(6, 0, count);
        save.setrecrankvalue(8, 0, myDayTop);
    }

    // Fifty ranked players: rank k is "P<k>", user 1000 + k, head k % 30 + 1, level 40 + k,
    // record 100000 - k, the arena's day-top rank 10 + k (across servers the server 10 + k).
    static std::vector<Entry> fifty() {
        std::vector<Entry> all;
        for (int k = 1; k <= 50; ++k) {
            all.push_back({"P" + std::to_string(k), 1000 + k, k % 30 + 1, 40 + k, 100000.0 - k, 10 + k});
        }
        return all;
    }

    // The opener of a kind and the list on it.
    // The list shown whole, the frames of its build stepped.
    RankingPopup* openList(int kind, bool world = false) {
        RankingPopup* list = openHidden(kind, world);
        if (list) {
            EXPECT_TRUE(h().stepUntil([list] { return list->isBuilt(); }, 3));
        }
        return list;
    }
    // The list after the frame it is added on: its rows in view drawn, still hidden.
    RankingPopup* openHidden(int kind, bool world = false) {
        gm()->lobbyMode = world ? 1 : 0;
        save.setwhatrankcnt(kind);
        opener = engine::Scene::create();
        opener->setName("Opener");
        const bool shifted = kind >= 3 && kind <= 5;
        opener->setPosition(engine::Vec2(shifted ? 0.f : offset(), 0.f));
        engine::Director::getInstance()->pushScene(opener);
        h().step();
        RankingPopup* list = RankingPopup::create();
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        list->setAnchorPoint(engine::Vec2(0.f, 0.f));
        list->setPosition(engine::Vec2(0.f, 0.f));
        opener->addChild(list, 99999);
        h().step();
        return list;
    }

    // The design y of list row k while the list shows its top.
    static float rowY(const RankingPopup* list, int k) {
        return static_cast<float>(list->list.rowRect[k].y) + 60.f + 16.f + RankingListView::kTopOffset;
    }

    static engine::Label* labelOf(engine::Node* node) { return dynamic_cast<engine::Label*>(node); }

    // The rows of a list made so far.
    static int rowsMade(const RankingListView& list) {
        int n = 0;
        for (const engine::Sprite* frame : list.rowFrames) n += frame ? 1 : 0;
        return n;
    }

    // Taps a row whose sheet's reply is scripted and follows the rows made: none on the frame
    // the sheet is pushed, none beneath it, then one a frame from where they were once it is
    // closed.
    void expectNoRowMadeForTheSheet(const RankingListView& list, const std::function<void()>& tapRow) {
        tapRow();
        int frames = 0;
        int madeBefore = rowsMade(list);
        while (!dynamic_cast<RankInformationScene*>(h().scene()) && frames < 20) {
            madeBefore = rowsMade(list);
            h().step();
            ++frames;
        }
        ASSERT_NE(dynamic_cast<RankInformationScene*>(h().scene()), nullptr);
        EXPECT_EQ(rowsMade(list), madeBefore) << "the sheet's frame";
        const int madeWithSheet = rowsMade(list);
        h().step(5);
        EXPECT_EQ(rowsMade(list), madeWithSheet) << "nothing is made beneath the sheet";
        engine::Director::getInstance()->popScene();
        h().step();
        for (int k = 1; k <= 3; ++k) {
            h().step();
            EXPECT_EQ(rowsMade(list), madeWithSheet + k) << k;
        }
    }

    engine::Scene* opener = nullptr;
};

}  // namespace ranking_test
