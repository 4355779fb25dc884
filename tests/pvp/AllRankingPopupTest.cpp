// The all-contents ranking popup: its tabs locally and across servers, the list redrawn per tab,
// a refused tab, the row's sheet fetch and the recycled tab cells.
#include "RankingTestFixture.h"
#include "lobby/InformationPopup.h"
#include "support/TreeDescription.h"
#include "support/UnreadableTexts.h"
#include "pvp/AllRankingPopup.h"
#include "pvp/RankingCell.h"
#include "ui/LabelTTFScroll.h"
#include "ui/RQMenuItem.h"
#include "ui/RQTableView.h"

using namespace ranking_test;

namespace {

class AllRankings : public RankingTest {
protected:
    void TearDown() override {
        gm()->guildVsMode = 0;
        RankingTest::TearDown();
    }
    // The popup as the town adds it, after the first tab's reply, shown whole once the frames
    // of its build have run.
    AllRankingPopup* openAll(int lobby = 0) {
        AllRankingPopup* popup = addAll(lobby);
        if (!popup) return nullptr;
        EXPECT_TRUE(h().stepUntil([popup] { return popup->isBuilt(); }, 15));
        h().step();
        return popup;
    }
    // The popup on the frame it is added, before its build has run.
    AllRankingPopup* addAll(int lobby = 0) {
        gm()->lobbyMode = lobby;
        opener = engine::Scene::create();
        engine::Director::getInstance()->pushScene(opener);
        h().step();
        AllRankingPopup* popup = AllRankingPopup::create();
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        opener->addChild(popup, 99999);
        return popup;
    }
    // How many of rows 0 to 4 show their names.
    static int namedRows(const AllRankingPopup* popup) {
        int named = 0;
        for (int k = 0; k <= 4; ++k) {
            const engine::Label* name = popup->list.nameLabels[k];
            if (name && !name->getString().empty()) ++named;
        }
        return named;
    }
    RQMenuItem* tab(AllRankingPopup* popup, int index) {
        for (RQMenuItem* item : h().findAllOf<RQMenuItem>(popup->tabTable)) {
            if (item->getTag() == index) return item;
        }
        return nullptr;
    }
    void pressTab(AllRankingPopup* popup, int index) {
        RQMenuItem* item = tab(popup, index);
        ASSERT_NE(item, nullptr) << index;
        const engine::Vec2 at = item->convertToWorldSpace(engine::Vec2(90.f, 40.f));
        h().touchDown(at.x, at.y);
        h().step();
        h().touchUp(at.x, at.y);
        h().step();
    }
    // Row k's design y while the list shows its top.
    static float rowY(const AllRankingPopup* popup, int k) {
        return static_cast<float>(popup->list.rowRect[k].y) + 60.f + 16.f + RankingListView::kTopOffset;
    }
    // A touch in window points: the popup's boxes already hold the x-offset.
    void tapWindow(float x, float y) { h().touch(x, y); }
};

struct TabCase {
    int lobby;
    int tab;
    int kind;
    const char* page;
    const char* body;
    int captionIndex;
};

class Tabs : public AllRankings, public ::testing::WithParamInterface<TabCase> {};

TEST_P(Tabs, SendTheirRequestWithTheTabTablesValues) {
    const TabCase& c = GetParam();
    storeTable(fifty(), 0, 0, 60);
    AllRankingPopup* popup = openAll(c.lobby);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->numberOfCellsInTableView(popup->tabTable), c.lobby == 0 ? 8 : 5);
    answer(c.page, R"([{"return":1,"id0":"Fresh"},{"index0":7001}])", 1);
    pressTab(popup, c.tab);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(lastBody(c.page), c.body);
    EXPECT_EQ(save.getwhatrankcnt(), c.kind);
    EXPECT_EQ(popup->captionIndex, c.captionIndex);
    EXPECT_EQ(popup->list.nameLabels[1]->getString(), "Fresh") << "the list is drawn again from the reply";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Tabs,
    ::testing::Values(TabCase{0, 0, 7, "rank", "code=1", 6}, TabCase{0, 1, 6, "rank", "code=2", 5},
                      TabCase{0, 2, 3, "rank", "code=3", 4}, TabCase{0, 3, 1, "rank", "code=4", 3},
                      TabCase{0, 4, 2, "rank", "code=5", 2}, TabCase{0, 5, 5, "rank", "code=6", 1},
                      TabCase{0, 6, 4, "rank", "code=7", 0}, TabCase{0, 7, 8, "rank", "code=9", 7},
                      TabCase{1, 0, 7, "worldrank", "code=7", 6}, TabCase{1, 1, 1, "worldrank", "code=1", 2},
                      TabCase{3, 2, 2, "worldrank", "code=2", 3}, TabCase{1, 3, 3, "worldrank", "code=3", 4},
                      TabCase{1, 4, 4, "worldrank", "code=4", 5}));

// Each tab's name stands whole on its tab, of both modes in both languages.
TEST_F(AllRankings, EveryTabsNameFitsItsTab) {
    useGameTexts({{"globalstr169", "Level", "레벨"}, {"globalstr168", "Campaign", "캠페인"},
                  {"globalstr165", "Siege", "공성전"}, {"globalstr163", "Arena", "아레나"},
                  {"globalstr164", "Pure Arena", "순수 아레나"}, {"globalstr167", "Hell Training", "지옥 수련"},
                  {"globalstr166", "Dragon Raid", "드래곤 레이드"}, {"globalstr1738", "Infinite Tower", "무한의 탑"},
                  {"globalstr1993", "World Siege", "월드 공성전"}, {"globalstr2063", "World Dragon Raid", "월드 드래곤 레이드"}});
    for (const TextLanguage& language : kTextLanguages) {
        for (int lobby : {0, 1}) {
            SCOPED_TRACE(testing::Message() << language.name << ", lobby " << lobby);
            gm()->language = language.code;
            AllRankingPopup* popup = openAll(lobby);
            ASSERT_NE(popup, nullptr);
            std::set<const engine::Label*> names;
            for (const engine::Label* name : h().findAllOf<engine::Label>(popup->tabTable)) names.insert(name);
            ASSERT_EQ(names.size(), lobby == 0 ? 8u : 5u);
            EXPECT_EQ(unreadableTexts(h(), names), std::vector<std::string>());
            popup->removeFromParent();
            engine::Director::getInstance()->popScene();
            h().step(2);
        }
    }
}

TEST_F(AllRankings, WorldModeRaisesRowZeroHidesTheCountAndShowsServers) {
    storeTable(fifty(), 0, 0, 60);
    AllRankingPopup* world = openAll(1);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->list.base, 6550);
    EXPECT_FALSE(world->countScroll->isVisible());
    EXPECT_FALSE(world->list.serverLabels[0]->isVisible());
    ASSERT_TRUE(h().stepUntil([world] { return world->list.rowsDrawn(); }, 50));
    for (int k : {1, 50}) EXPECT_TRUE(world->list.serverLabels[k]->isVisible()) << k;
    EXPECT_EQ(world->list.serverLabels[1]->getString(), "Server 11");
    world->removeFromParent();
    AllRankingPopup* local = openAll(0);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->list.base, 6509);
    EXPECT_TRUE(local->countScroll->isVisible());
    EXPECT_EQ(local->countScroll->getLabel()->getString(), "Seventh: 60 players");
    EXPECT_FALSE(local->list.serverLabels[1]->isVisible());
    // Tab 0's list: kind 7, records in nanum and red.
    EXPECT_EQ(local->list.recordLabels[1]->getString(), "99,999");
    EXPECT_EQ(local->list.captionLabels[1]->getString(), "");
}

// The rows in view are drawn with the popup, the others a few a frame after or at once when
// scrolled into view; a later reply draws every row again, in view or not.
TEST_F(AllRankings, TheRowsInViewComeFirstAndEveryRowFollowsEachReply) {
    storeTable(fifty(), 0, 0, 60);
    AllRankingPopup* popup = openAll();
    ASSERT_NE(popup, nullptr);
    // Rows 1 to 3 are in view.
    for (int k = 1; k <= 3; ++k) {
        ASSERT_NE(popup->list.nameLabels[k], nullptr) << k;
        EXPECT_EQ(popup->list.nameLabels[k]->getString(), "P" + std::to_string(k)) << k;
    }
    EXPECT_EQ(popup->list.rowFrames[50], nullptr) << "the last row is built later";

    popup->scrollView->setContentOffset(engine::Vec2(0.f, 0.f), false);  // the bottom of the list
    h().step();
    EXPECT_EQ(popup->list.nameLabels[50]->getString(), "P50");
    EXPECT_EQ(popup->list.recordLabels[50]->getString(), "99,950");
    ASSERT_TRUE(h().stepUntil([popup] { return popup->list.rowsDrawn(); }, 50)) << "a row a frame";
    for (int k = 1; k <= 50; ++k) EXPECT_EQ(popup->list.nameLabels[k]->getString(), "P" + std::to_string(k)) << k;

    popup->scrollView->setContentOffset(engine::Vec2(0.f, RankingListView::kTopOffset), false);
    answer("rank", R"([{"return":1,"id0":"Fresh","id49":"Last"},{"index0":7001}])", 1);
    pressTab(popup, 3);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(popup->list.nameLabels[1]->getString(), "Fresh");
    ASSERT_TRUE(h().stepUntil([popup] { return popup->list.rowsDrawn(); }, 50));
    EXPECT_EQ(popup->list.nameLabels[50]->getString(), "Last") << "a row out of view shows the new reply";
}

// A tab's reply is taken over the frames after its own: the count line and the rows' values on
// the next, then the rows in view two a frame (locally rows 0 to 3 are in view, across servers 0
// to 4: a frame more). A touch on the reply's frame takes the rest at once, to the same list.
struct TakingCase {
    int lobby;
    const char* page;
    int framesAfterReply;
};

class TabListTaking : public AllRankings, public ::testing::WithParamInterface<TakingCase> {
protected:
    // The popup opened on the stored fifty, tab 1 pressed, stepped to the frame its reply is
    // taken on.
    AllRankingPopup* toTheReplysFrame() {
        storeTable(fifty(), 0, 0, 60);
        AllRankingPopup* popup = openAll(GetParam().lobby);
        if (!popup) return nullptr;
        answer(GetParam().page, R"([{"return":1,"id0":"Fresh","id1":"Second","id2":"Third","id3":"Fourth"},)"
                                R"({"index0":7001}])", 1);
        pressTab(popup, 1);
        EXPECT_TRUE(h().stepUntil([popup] { return !popup->listTaken(); }, 240)) << "the reply is taken";
        return popup;
    }
    static std::string names(const AllRankingPopup* popup) {
        std::string out;
        for (int k = 1; k <= 4; ++k) {
            const engine::Label* name = popup->list.nameLabels[k];
            out += (name ? name->getString() : std::string("-")) + ",";
        }
        return out;
    }
};

TEST_P(TabListTaking, DrawsTheRowsInViewOverTheFramesAfterItsReplyOrAtOnceOnATouch) {
    const TakingCase& c = GetParam();
    AllRankingPopup* popup = toTheReplysFrame();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(names(popup), "P1,P2,P3,P4,") << "the reply's frame draws no row";
    std::vector<std::string> frames;
    while (!popup->listTaken() && frames.size() < 10) {
        h().step();
        frames.push_back(names(popup));
    }
    const std::vector<std::string> local = {"P1,P2,P3,P4,", "Fresh,P2,P3,P4,", "Fresh,Second,Third,P4,"};
    const std::vector<std::string> world = {"P1,P2,P3,P4,", "Fresh,P2,P3,P4,", "Fresh,Second,Third,P4,",
                                            "Fresh,Second,Third,Fourth,"};
    EXPECT_EQ(frames, c.lobby == 0 ? local : world);
    ASSERT_EQ(static_cast<int>(frames.size()), c.framesAfterReply);
    const std::string overFrames = TreeDescription::of(popup->list.listLayer);
    popup->removeFromParent();
    h().step();

    popup = toTheReplysFrame();
    ASSERT_NE(popup, nullptr);
    // Beside every box of the popup.
    h().touch(static_cast<float>(popup->originX) + 800.f, 300.f);
    EXPECT_TRUE(popup->listTaken());
    EXPECT_EQ(TreeDescription::of(popup->list.listLayer), overFrames);
}

INSTANTIATE_TEST_SUITE_P(Table, TabListTaking,
                         ::testing::Values(TakingCase{0, "rank", 3}, TakingCase{1, "worldrank", 4}),
                         [](const ::testing::TestParamInfo<TakingCase>& info) {
                             return std::string(info.param.lobby == 0 ? "Local" : "World");
                         });

// Without a cover the popup is made hidden over the frames after it is added, a part a frame
// (the dimmer, backdrop and title, the list's row 0, its fills in two parts, row 0 drawn, the
// tabs three at a time, the tab table, the other rows in view one at a time, then nothing more),
// and shows whole on the frame of the last part: never half made. Locally four rows are in view,
// across servers five.
struct HiddenFrame {
    bool backdrop;
    bool tabs;
    int namedRows;
    bool shown;
};

struct HiddenBuildCase {
    int lobby;
    std::vector<HiddenFrame> frames;
};

class HiddenFrames : public AllRankings, public ::testing::WithParamInterface<HiddenBuildCase> {};

TEST_P(HiddenFrames, ShowTheWholePopupOnTheFrameOfItsLastPart) {
    const HiddenBuildCase& c = GetParam();
    storeTable(fifty(), 0, 0, 60);
    AllRankingPopup* popup = addAll(c.lobby);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible()) << "hidden from the frame it is added";
    EXPECT_EQ(popup->background, nullptr) << "the backdrop comes with the first part";
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
        h().step();
        const HiddenFrame& want = c.frames[f];
        EXPECT_EQ(popup->background != nullptr && popup->titleLabel != nullptr, want.backdrop) << "frame " << f + 1;
        EXPECT_EQ(popup->tabTable != nullptr, want.tabs) << "frame " << f + 1;
        EXPECT_EQ(namedRows(popup), want.namedRows) << "frame " << f + 1;
        EXPECT_EQ(popup->isVisible(), want.shown) << "frame " << f + 1;
        EXPECT_EQ(h().showsText("Seventh: 60 players"), want.shown && c.lobby == 0) << "frame " << f + 1;
    }
    EXPECT_TRUE(popup->isBuilt());
    EXPECT_EQ(h().findAllOf<RankingCell>(popup->tabTable).size(), c.lobby == 0 ? 8u : 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HiddenFrames,
    ::testing::Values(
        HiddenBuildCase{0, {{true, false, 0, false}, {true, false, 0, false}, {true, false, 0, false},
                            {true, false, 0, false}, {true, false, 1, false}, {true, false, 1, false},
                            {true, false, 1, false}, {true, false, 1, false}, {true, true, 1, false},
                            {true, true, 2, false}, {true, true, 3, false}, {true, true, 4, false},
                            {true, true, 4, true}}},
        HiddenBuildCase{1, {{true, false, 0, false}, {true, false, 0, false}, {true, false, 0, false},
                            {true, false, 0, false}, {true, false, 1, false}, {true, false, 1, false},
                            {true, false, 1, false}, {true, false, 1, false}, {true, true, 1, false},
                            {true, true, 2, false}, {true, true, 3, false}, {true, true, 4, false},
                            {true, true, 5, false}, {true, true, 5, true}}}));

// The tabs made ahead while the popup is hidden are the cells the table makes itself when it
// fills again: the same names, tags, pictures and places, in both lobbies.
TEST_F(AllRankings, TheTabsMadeAheadAreTheCellsTheTableMakes) {
    for (const int lobby : {0, 1}) {
        SCOPED_TRACE(lobby);
        storeTable(fifty(), 0, 0, 60);
        AllRankingPopup* popup = openAll(lobby);
        ASSERT_NE(popup, nullptr);
        const std::string ahead = TreeDescription::of(popup->tabTable);
        EXPECT_EQ(h().findAllOf<RankingCell>(popup->tabTable).size(), lobby == 0 ? 8u : 5u);
        popup->tabTable->reloadData();
        const std::string remade = TreeDescription::of(popup->tabTable);
        EXPECT_EQ(ahead, remade);
        ASSERT_NE(tab(popup, 2), nullptr);
        popup->removeFromParent();
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

// A finger or the back key on a frame of the build finishes the popup at once and reaches it
// whole: the close box and the back key close it, a press on the list highlights the row.
TEST_F(AllRankings, InputWhileItIsMadeReachesTheWholePopup) {
    storeTable(fifty(), 0, 0, 60);
    AllRankingPopup* popup = addAll();
    ASSERT_NE(popup, nullptr);
    h().step();
    const float o = static_cast<float>(popup->originX);
    h().touchDown(o + 780.f, 650.f);
    EXPECT_TRUE(popup->isBuilt());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(namedRows(popup), 4);
    EXPECT_EQ(popup->pressedButton, 1);
    h().touchUp(o + 780.f, 650.f);
    h().step();
    EXPECT_EQ(h().find<AllRankingPopup>(), nullptr);

    popup = addAll();
    ASSERT_NE(popup, nullptr);
    h().step(2);
    h().touchDown(o + 200.f, rowY(popup, 2));
    EXPECT_TRUE(popup->isBuilt());
    EXPECT_EQ(popup->touchedRow, 2);
    EXPECT_TRUE(popup->list.rowHighlight->isVisible());
    h().touchCancel();
    popup->removeFromParent();

    popup = addAll();
    ASSERT_NE(popup, nullptr);
    h().step();
    save.setbackbuttoncnt(0);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<AllRankingPopup>(), nullptr);
    EXPECT_EQ(h().scene(), opener);
}

// Made over the frames after it is added, or finished at once by a finger on the frame it is
// added (beside every box), it is the same popup in both lobbies once every row is drawn.
TEST_F(AllRankings, MadeOverFramesItIsThePopupFinishedAtOnce) {
    for (int lobby : {0, 1}) {
        SCOPED_TRACE(lobby);
        storeTable(fifty(), 0, 0, 60);
        AllRankingPopup* popup = openAll(lobby);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(h().stepUntil([popup] { return popup->list.rowsDrawn(); }, 80));
        const std::string overFrames = TreeDescription::of(popup);
        popup->removeFromParent();
        h().step();

        popup = addAll(lobby);
        ASSERT_NE(popup, nullptr);
        h().touch(static_cast<float>(popup->originX) + 800.f, 300.f);
        EXPECT_TRUE(popup->isBuilt());
        EXPECT_NE(popup->background, nullptr);
        ASSERT_TRUE(h().stepUntil([popup] { return popup->list.rowsDrawn(); }, 80));
        EXPECT_EQ(TreeDescription::of(popup), overFrames);
        popup->removeFromParent();
        h().step();
    }
}

// The texts every tab's rows share are looked up once for the language shown: a list filled
// after the language changed writes the new language's words.
TEST_F(AllRankings, ATabsRowsAfterALanguageChangeTakeItsTexts) {
    storeTable(fifty(), 0, 0, 60);
    gm()->textTable["globalstr170"]["cn"] = "#%d";
    AllRankingPopup* popup = openAll();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(h().stepUntil([popup] { return popup->list.rowsDrawn(); }, 80));
    EXPECT_EQ(popup->list.rankLabels[4]->getString(), "No.4");
    gm()->language = 1;
    answer("rank", R"([{"return":1,"id0":"Fresh"},{"index0":7001}])", 1);
    pressTab(popup, 1);
    ASSERT_TRUE(finishWaits());
    ASSERT_TRUE(h().stepUntil([popup] { return popup->listTaken() && popup->list.rowsDrawn(); }, 80));
    EXPECT_EQ(popup->list.rankLabels[4]->getString(), "#4");
}

// Every row is made, but a frame draws only the rows the view shows: those wholly outside it are
// neither walked nor queued. Rows 1-50 stand 130 apart from 6379 down; the view is 579 high.
struct ViewCase {
    float offset;
    int first;
    int last;
};

class RowsInView : public AllRankings, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(RowsInView, AreTheOnlyRowsDrawn) {
    const ViewCase& c = GetParam();
    storeTable(fifty(), 0, 0, 60);
    AllRankingPopup* popup = openAll();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(h().stepUntil([popup] { return popup->list.rowsDrawn(); }, 50));
    popup->scrollView->setContentOffset(engine::Vec2(0.f, c.offset), false);
    h().step();
    const std::vector<std::string> drawn = h().labelTexts();
    for (int k = 1; k <= 50; ++k) {
        const bool shown = std::find(drawn.begin(), drawn.end(), "P" + std::to_string(k)) != drawn.end();
        EXPECT_EQ(shown, k >= c.first && k <= c.last) << "row " << k << " at " << c.offset;
    }
    EXPECT_EQ(popup->list.nameLabels[50]->getString(), "P50") << "made all the same";
}

INSTANTIATE_TEST_SUITE_P(Table, RowsInView,
                         ::testing::Values(ViewCase{RankingListView::kTopOffset, 1, 4}, ViewCase{-3000.f, 23, 27},
                                           ViewCase{0.f, 46, 50}));

TEST_F(AllRankings, RefusedTabKeepsTheListAndItsKind) {
    storeTable(fifty(), 0, 0, 60);
    AllRankingPopup* popup = openAll();
    ASSERT_NE(popup, nullptr);
    answer("rank", R"([{"return":1,"id0":"Arena one"},{"index0":7001}])", 1);
    pressTab(popup, 3);
    ASSERT_TRUE(finishWaits());
    ASSERT_EQ(save.getwhatrankcnt(), 1);
    answer("rank", R"([{"return":10000}])", 1);
    pressTab(popup, 6);
    ASSERT_TRUE(finishWaits());
    EXPECT_TRUE(showsMessage(191));
    EXPECT_EQ(save.getwhatrankcnt(), 1) << "the kind of the list on screen";
    EXPECT_EQ(save.getsendrankcnt(), 4);
    EXPECT_EQ(popup->captionIndex, 3);
    EXPECT_EQ(popup->list.nameLabels[1]->getString(), "Arena one");
}

TEST_F(AllRankings, LocalRowFetchesUnderTheFightsCode) {
    gm()->guildVsMode = 1;
    storeTable(fifty(), 0, 0, 60);
    AllRankingPopup* popup = openAll();
    ASSERT_NE(popup, nullptr);
    answer("contentsuse7", R"([{"return":1,"lv":41}])", 1);
    const float x = static_cast<float>(popup->originX) + 200.f;
    h().touchDown(x, rowY(popup, 1));
    EXPECT_EQ(popup->touchedRow, 1);
    EXPECT_EQ(save.getwhatserverloading(), 0);
    h().touchUp(x, rowY(popup, 1));
    EXPECT_EQ(save.getwhatserverloading(), 5);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(lastBody("contentsuse7"), "code=6&startrank=0&sangde_index=1001");
    EXPECT_NE(dynamic_cast<RankInformationScene*>(h().scene()), nullptr);
    EXPECT_EQ(store().getString("savrankinfor"), "P1");
    engine::Director::getInstance()->popScene();
    h().step();
    EXPECT_EQ(h().find<AllRankingPopup>(), popup) << "the popup as it was";
    // An unknown row says there is nobody.
    storeTable({}, 0, 0, 0);
    answer("rank", R"([{"return":1}])", 1);
    pressTab(popup, 3);
    ASSERT_TRUE(finishWaits());
    tapWindow(x, rowY(popup, 2));
    h().step();
    EXPECT_TRUE(showsMessage(46));
}

// The frame a row's sheet comes in pushes the sheet and makes no row out of view (the list's
// tick runs before the popup's takes the reply); the rows go on one a frame once it is closed.
TEST_F(AllRankings, TheFrameTheSheetComesInMakesNoRowOutOfView) {
    gm()->guildVsMode = 1;
    storeTable(fifty(), 0, 0, 60);
    AllRankingPopup* popup = openAll();
    ASSERT_NE(popup, nullptr);
    h().step(2);
    ASSERT_LT(rowsMade(popup->list), 51);
    answer("contentsuse7", R"([{"return":1,"lv":41}])", 1);
    const float x = static_cast<float>(popup->originX) + 200.f;
    expectNoRowMadeForTheSheet(popup->list, [this, x, popup] { h().touch(x, rowY(popup, 2)); });
}

TEST_F(AllRankings, TabCellsAreRecycled) {
    AllRankingPopup* popup = openAll();
    ASSERT_NE(popup, nullptr);
    const std::vector<RankingCell*> before = h().findAllOf<RankingCell>(popup->tabTable);
    ASSERT_EQ(before.size(), 8u);
    popup->tabTable->reloadData();
    h().step();
    const std::vector<RankingCell*> after = h().findAllOf<RankingCell>(popup->tabTable);
    ASSERT_EQ(after.size(), 8u);
    for (RankingCell* cell : after) {
        EXPECT_NE(std::find(before.begin(), before.end(), cell), before.end()) << "a reused cell";
    }
    EXPECT_EQ(h().findAllOf<RQMenuItem>(popup->tabTable).size(), 8u) << "one item a cell";
}

TEST_F(AllRankings, CloseHelpAndBackKey) {
    openWindow(1520.f);
    AllRankingPopup* popup = openAll();
    ASSERT_NE(popup, nullptr);
    const float o = static_cast<float>(popup->originX);
    // Left of the tab column (which the help box overlaps from originX - 190 on).
    tapWindow(o - 240.f, 650.f);
    EXPECT_EQ(save.getwhatpopupcnt(), 11);
    InformationPopup* help = h().find<InformationPopup>(popup);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getPosition(), engine::Vec2(120.f, 0.f));
    help->removeFromParent();
    h().touchDown(o + 780.f, 650.f);
    h().touchUp(o + 900.f, 650.f);
    EXPECT_NE(h().find<AllRankingPopup>(), nullptr) << "lifted outside the close box";
    h().touchDown(o + 780.f, 650.f);
    EXPECT_EQ(popup->pressedButton, 1);
    EXPECT_TRUE(popup->pressCover->isVisible());
    h().touchUp(o + 780.f, 650.f);
    h().step();
    EXPECT_EQ(h().find<AllRankingPopup>(), nullptr);
    ASSERT_NE(openAll(), nullptr);
    save.setbackbuttoncnt(5);
    h().backKey();
    EXPECT_NE(h().find<AllRankingPopup>(), nullptr) << "guarded";
    save.setbackbuttoncnt(0);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<AllRankingPopup>(), nullptr);
    EXPECT_EQ(h().scene(), opener);
}

}  // namespace
