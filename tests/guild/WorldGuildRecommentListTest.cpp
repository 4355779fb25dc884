/*
 * Drives the list of recommended guilds from a canned reply to its rows, placement and closing.
 * The reply goes straight to the completion handler, which leaves the guilds in shared state, and
 * the popup opened afterwards builds its table from there. The row count follows
 * GameManager::guildSelectIndex, so it can be changed between two openings without reading a reply
 * again. Closing the list has to reset guildVsMode, which is why the helper sets it to 1 before
 * each opening.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Sprite.h"
#include "guild/WorldGuildRecommentList.h"
#include "guild/WorldRecommedCell.h"
#include "guild/WorldWarFixture.h"
#include "net/ReturnpostApi.h"
#include "support/OkResponse.h"
#include "ui/RQMenuItem.h"
#include "ui/RQTableView.h"

namespace worldwar_test {
namespace {

// A reply of 150 with three recommended guilds, read by position.
const char* const kThreeGuilds =
    R"([{"return":0,"guildindex0":501,"guildindex1":502,"guildindex2":503},)"
    R"({"guildface0":4,"guildface1":5,"guildface2":6},)"
    R"({"guildid0":"Iron Oaks","guildid1":"Ash Vale","guildid2":"Red Fen"},)"
    R"({"guildcount0":20,"guildcount1":18,"guildcount2":9},)"
    R"({"guildranking0":1,"guildranking1":2,"guildranking2":3},)"
    R"({"guildautoonoff0":1,"guildautoonoff1":0,"guildautoonoff2":1},)"
    R"({"guildlevel0":5,"guildlevel1":4,"guildlevel2":2},)"
    R"({"guildpoint0":900,"guildpoint1":800,"guildpoint2":700}])";

// list() searches the tree anew and is null once the popup has closed; rows() looks below it, so
// it is meant for an open list.
class WorldGuildRecommentListTest : public WorldWarTest {
protected:
    // The hub's completion of 150: the reply read, then the list opened on the hub.
    WorldGuildRecommentList* openAfter(const std::string& reply) {
        // No request is sent: the handler is called directly. The response is a temporary that
        // lives until the end of this statement, long enough for the call.
        ReturnpostApi::create()->guildVsWorldRecommendListRequestCompleted(okResponse(reply).get());
        ServerWait::clear();
        gm()->guildVsMode = 1;
        return open<WorldGuildRecommentList>();
    }
    WorldGuildRecommentList* list() const { return h().find<WorldGuildRecommentList>(); }
    std::vector<WorldRecommedCell*> rows() const { return h().findAllOf<WorldRecommedCell>(list()); }
};

TEST_F(WorldGuildRecommentListTest, RowsAreTheRecommendedGuildsNumberedByTheirPlace) {
    WorldGuildRecommentList* shown = openAfter(kThreeGuilds);
    EXPECT_EQ(shown->numberOfCellsInTableView(shown->getTableView()), 3);
    ASSERT_EQ(rows().size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        RQMenuItem* button = nullptr;
        // Row buttons carry their place from 1 as tag, not the guild's index: guild 502 is found
        // under tag 2.
        for (RQMenuItem* item : h().findAllOf<RQMenuItem>(shown))
            if (item->getTag() == n) button = item;
        ASSERT_NE(button, nullptr);
        EXPECT_NE(labelReading(std::to_string(n), button), nullptr);
    }
    EXPECT_NE(labelReading("Iron Oaks", shown), nullptr);
    EXPECT_NE(labelReading("Red Fen", shown), nullptr);
    const engine::Size size = shown->cellSizeForTable(shown->getTableView());
    EXPECT_EQ(size.width, 152.f);
    EXPECT_EQ(size.height, 90.f);
}

// The guilds read by the first opening stay held after it is dismissed, so the later openings
// differ only in the count. 99 is cut to the 4 rows held, although the reply named three guilds,
// and 0 still opens the popup, with no row in it.
TEST_F(WorldGuildRecommentListTest, ARowCountPastTheHeldRowsStopsAtThemAndZeroGivesAnEmptyTable) {
    openAfter(kThreeGuilds);
    dismiss(list());
    // A count the reply never filled rows for.
    gm()->guildSelectIndex = 99;
    WorldGuildRecommentList* shown = open<WorldGuildRecommentList>();
    EXPECT_EQ(shown->numberOfCellsInTableView(shown->getTableView()), 4);
    dismiss(shown);
    gm()->guildSelectIndex = 0;
    shown = open<WorldGuildRecommentList>();
    EXPECT_EQ(shown->numberOfCellsInTableView(shown->getTableView()), 0);
    EXPECT_TRUE(rows().empty());
}

TEST_F(WorldGuildRecommentListTest, PlacedAtTheWideScreenOffset) {
    for (const float width : {1280.f, 1520.f}) {
        SCOPED_TRACE(width);
        // Each width gets a new harness and a new hub, so the list is opened again on that hub and
        // offset() is read afterwards.
        openWindow(width);
        WorldGuildRecommentList* shown = open<WorldGuildRecommentList>();
        engine::Sprite* panel = h().find<engine::Sprite>(shown);
        // The panel is told from the other pictures by being a direct child at z order 1; the
        // first sprite found is only the starting value. Panel and table must share the same x, or
        // the rows would slide off their background on a wide window.
        for (engine::Node* child : shown->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && child->getLocalZOrder() == 1)
                panel = sprite;
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getPositionX(), 280.f + offset());
        EXPECT_EQ(panel->getPositionY(), 2.f);
        EXPECT_EQ(shown->getTableView()->getPositionX(), 280.f + offset());
        dismiss(shown);
    }
}

TEST_F(WorldGuildRecommentListTest, TheRowButtonLeadsNowhereAndClosingAlwaysClearsTheVersusFlag) {
    WorldGuildRecommentList* shown = openAfter(kThreeGuilds);
    RQMenuItem* second = nullptr;
    for (RQMenuItem* item : h().findAllOf<RQMenuItem>(shown))
        if (item->getTag() == 2) second = item;
    // The button only logs its row: the list must still be there afterwards, looked up again
    // rather than taken from the old pointer.
    tap(second);
    EXPECT_NE(list(), nullptr);
    EXPECT_TRUE(h().logContains("WorldGuildRecommentList row 2"));

    RQMenuItem* close = nullptr;
    for (RQMenuItem* item : h().findAllOf<RQMenuItem>(shown))
        if (item->getTag() == WorldGuildRecommentList::kCloseTag) close = item;
    tap(close);
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(gm()->guildVsMode, 0);
    EXPECT_EQ(savedata.getbackbuttoncnt(), 3);

    // The back key acts during the guard too.
    openAfter(kThreeGuilds);
    // The guard is raised on purpose. At 3 this list must still close by the back key, and the
    // flag, set to 1 again by the second opening, must drop to 0 this way too.
    savedata.setbackbuttoncnt(3);
    h().backKey();
    h().step();
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(gm()->guildVsMode, 0);
    // Sounds are not cleared within this test, so the 2 covers all three inputs: row button, close
    // button and back key.
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 2u);
}

}  // namespace
}  // namespace worldwar_test
