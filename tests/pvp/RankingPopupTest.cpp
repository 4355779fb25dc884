// The ranking list of one content: titles, captions and records by kind, the player's row, the
// participants line, touches on the list and the replies of the sheet request.
#include "RankingTestFixture.h"
#include "lobby/InformationPopup.h"
#include "net/ServerWait.h"
#include "support/TreeDescription.h"
#include "ui/LabelTTFScroll.h"

using namespace ranking_test;

namespace {

struct KindCase {
    int kind;
    bool world;
    const char* title;
    const char* caption;
    const char* record;  // row 1's record text; null: no record shown
    bool nanum;
    engine::Color3B colour;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << c.kind << (c.world ? " world" : " local"); }

class RankingKinds : public RankingTest, public ::testing::WithParamInterface<KindCase> {};

// Rank 1's record is 99,999 (slot 3), its day-top rank 11 (slot 7), its server 11.
TEST_P(RankingKinds, ShowTheirTitleCaptionAndRecord) {
    const KindCase& c = GetParam();
    storeTable(fifty(), 70, 1234, 1500, 77);
    RankingPopup* list = openList(c.kind, c.world);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->titleLabel->getString(), c.title);
    EXPECT_EQ(list->list.captionLabels[1]->getString(), c.caption);
    engine::Label* record = list->list.recordLabels[1];
    if (!c.record) {
        EXPECT_FALSE(record->isVisible());
        return;
    }
    EXPECT_TRUE(record->isVisible());
    EXPECT_EQ(record->getString(), c.record);
    EXPECT_EQ(record->getTTFConfig().fontFilePath == "fonts/nanum.otf", c.nanum);
    EXPECT_EQ(record->getColor(), c.colour);
    // Server lines only across servers, on rows 1 to 50.
    EXPECT_EQ(list->list.serverLabels[1]->isVisible(), c.world);
    EXPECT_FALSE(list->list.serverLabels[0]->isVisible());
    if (c.world) {
        EXPECT_EQ(list->list.serverLabels[1]->getString(), "Server 11");
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByKind, RankingKinds,
    ::testing::Values(
        KindCase{1, false, "Arena Ranking", "Best", "No. 11", false, {255, 35, 35}},
        KindCase{1, true, "Arena Ranking", "World score", "99,999", false, {255, 35, 35}},
        KindCase{2, false, "Pure Arena Ranking", "Best", "No. 11", false, {255, 35, 35}},
        KindCase{2, true, "Pure Arena Ranking", "World pure score", "99,999", false, {255, 35, 35}},
        KindCase{3, false, "Defence Ranking", "", "99,999", true, {0, 255, 0}},
        KindCase{3, true, "World Defence Ranking", "Damage", "99,999", true, {0, 255, 0}},
        KindCase{4, false, "Dragon Ranking", "Damage", "99,999", true, {255, 60, 60}},
        KindCase{4, true, "World Dragon Ranking", "Damage", "99,999", true, {255, 60, 60}},
        KindCase{5, false, "Hell Ranking", "Damage", "99,999 pts", false, {255, 0, 0}},
        KindCase{6, false, " Ranking", "", nullptr, false, {}},
        KindCase{7, false, " Ranking", "", nullptr, false, {}},
        KindCase{8, false, "Tower Best rank", "Floor", "99999 F", false, {255, 0, 0}},
        KindCase{9, false, "Tower Floors", "Time", "99999 F", false, {255, 0, 0}}));

// The list is made hidden on the frame its reply comes, draws the four rows in view two a frame
// on the next two (still hidden) and shows them whole on the one after; nothing half made is
// ever drawn.
TEST_F(RankingTest, TheListShowsWholeOnceItsRowsInViewAreDrawn) {
    storeTable(fifty(), 70, 1234, 1500, 77);
    RankingPopup* list = openHidden(1);
    ASSERT_NE(list, nullptr);
    struct Frame {
        bool shown;
        bool rowTwo;  // row 2 built and drawn
        bool rowThree;
    };
    const Frame frames[] = {{false, false, false}, {false, true, true}, {true, true, true}};
    for (int f = 0; f < 3; ++f) {
        if (f > 0) h().step();
        EXPECT_EQ(list->isBuilt(), frames[f].shown) << "frame " << f;
        EXPECT_EQ(h().isShown(list->titleLabel), frames[f].shown) << "frame " << f;
        EXPECT_EQ(list->list.nameLabels[1]->getString(), "P1") << "frame " << f;
        EXPECT_EQ(list->list.recordLabels[1]->getString(), "No. 11") << "frame " << f;
        EXPECT_EQ(list->list.rowFrames[2] != nullptr, frames[f].rowTwo) << "frame " << f;
        EXPECT_EQ(list->list.rowFrames[3] != nullptr, frames[f].rowThree) << "frame " << f;
        EXPECT_EQ(h().showsText("1,500 players"), frames[f].shown) << "the count line shows with the list";
    }
    // Rows 1 to 3 are those in view below the player's own.
    for (int k : {1, 2, 3}) {
        EXPECT_TRUE(h().isShown(list->list.nameLabels[k])) << k;
        EXPECT_EQ(list->list.nameLabels[k]->getString(), "P" + std::to_string(k));
        EXPECT_EQ(list->list.captionLabels[k]->getString(), "Best") << k;
    }
    EXPECT_EQ(list->list.rowFrames[4], nullptr) << "the rows below the view come after";
    // Over the screen beneath, one a frame from the top on.
    for (int k : {4, 5, 6}) {
        h().step();
        EXPECT_NE(list->list.rowFrames[k], nullptr) << k;
        EXPECT_EQ(list->list.rowFrames[k + 1], nullptr) << k + 1;
    }
    EXPECT_EQ(list->list.nameLabels[6]->getString(), "P6");
}

// As the arena opens it: what it lists read as it opens, its list and its controls on the next
// two frames while the arena stands still, added with the controls, and from there the frames
// of a list made at once, to the same nodes.
TEST_F(RankingTest, MadeOverFramesItReadsItsKindAsItOpensAndEndsAsOneMadeAtOnce) {
    storeTable(fifty(), 70, 1234, 1500, 77);
    RankingPopup* atOnce = openList(1);
    ASSERT_NE(atOnce, nullptr);
    const std::string tree = TreeDescription::of(atOnce);
    atOnce->removeFromParent();
    h().step();

    RankingPopup::openOverFramesOn(opener);
    save.setwhatrankcnt(4);
    h().step();
    EXPECT_EQ(h().find<RankingPopup>(), nullptr);
    h().step();
    auto* list = h().find<RankingPopup>(opener);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getLocalZOrder(), 99999);
    EXPECT_EQ(list->kind, 1);
    EXPECT_FALSE(list->isBuilt());
    EXPECT_TRUE(h().stepUntil([list] { return list->isBuilt(); }, 6));
    EXPECT_EQ(TreeDescription::of(list), tree);
}

// The frame a row's sheet comes in pushes the sheet and makes no row out of view; the rows go on
// one a frame from where they were once the sheet is closed.
TEST_F(RankingTest, TheFrameTheSheetComesInMakesNoRowOutOfView) {
    storeTable(fifty(), 70, 1234, 1500, 77);
    RankingPopup* list = openList(1);
    ASSERT_NE(list, nullptr);
    h().step(2);
    // Rows 0 to 3 in view, then 4 and 5.
    ASSERT_EQ(rowsMade(list->list), 6);
    answer("contentsuse7", R"([{"return":1,"lv":41}])", 1);
    expectNoRowMadeForTheSheet(list->list, [this, list] { tap(500.f, rowY(list, 2)); });
}

// A touch in the hidden frames is the list's: it shows at once and the row's sheet is fetched.
TEST_F(RankingTest, ATouchWhileTheListIsHiddenShowsItAndTakesTheRow) {
    storeTable(fifty(), 70, 1234, 1500, 77);
    RankingPopup* list = openHidden(1);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->isBuilt());
    tap(500.f, rowY(list, 2));
    EXPECT_TRUE(list->isBuilt());
    EXPECT_TRUE(list->isVisible());
    h().step();
    EXPECT_EQ(sent("contentsuse7"), 1u);
}

TEST_F(RankingTest, ShortReplyLeavesUnknownRowsThatSayThereIsNobody) {
    storeTable({{"Ash", 1001, 3, 20, 500, 1}, {"Birch", 1002, 0, 21, 400, 2}}, 9, 0, 2);
    RankingPopup* list = openList(1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->list.nameLabels[1]->getString(), "Ash");
    EXPECT_EQ(list->list.nameLabels[3]->getString(), "unknown");
    EXPECT_EQ(list->list.levelLabels[3]->getString(), "0");
    EXPECT_EQ(picture(list->list.rowFaces[2]), "Face/1.png") << "face 0 shows face 1";
    EXPECT_EQ(picture(list->list.rowFaces[1]), "Face/3.png");
    tap(500.f, rowY(list, 3));
    h().step();
    EXPECT_TRUE(showsMessage(46));
    EXPECT_EQ(sent("contentsuse7"), 0u);
}

struct OwnCase {
    const char* name;
    bool world;
    int myRank;
    int matchRow;      // 0: the player is not among the fifty; else this row carries his index
    int matchServer;   // the server of that row
    int secondRow;     // a second row with his index (same server), 0 none
    const char* shown;
};

class OwnRow : public RankingTest, public ::testing::WithParamInterface<OwnCase> {};

TEST_P(OwnRow, ShowsThePlayersRank) {
    const OwnCase& c = GetParam();
    std::vector<Entry> all = fifty();
    for (int row : {c.matchRow, c.secondRow}) {
        if (row == 0) continue;
        all[static_cast<std::size_t>(row - 1)].userIndex = 500;
        all[static_cast<std::size_t>(row - 1)].extra = c.matchServer;
    }
    storeTable(all, c.myRank, 0, 60);
    RankingPopup* list = openList(1, c.world);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->list.ownRankLabel->getString(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnRow,
    ::testing::Values(OwnCase{"unranked", false, 0, 0, 0, 0, "Rank -"},
                      OwnCase{"thousands", false, 1234, 0, 0, 0, "Rank 1,234"},
                      OwnCase{"among the fifty", false, 1234, 7, 0, 0, "Rank 7"},
                      OwnCase{"the last match wins", false, 1234, 7, 0, 12, "Rank 12"},
                      OwnCase{"world, same server", true, 88, 7, 3, 0, "Rank 7"},
                      OwnCase{"world, another server's player", true, 88, 7, 4, 0, "Rank 88"},
                      OwnCase{"world unranked", true, 9999999, 0, 0, 0, "Unranked"},
                      OwnCase{"world last number", true, 9999998, 0, 0, 0, "Rank 9,999,998"}),
    [](const ::testing::TestParamInfo<OwnCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(RankingCount, DigitsOfTheSeparatedCount) {
    const std::pair<int, int> cases[] = {{9, 1},     {-5, 1},      {99, 2},        {999, 3},         {1000, 5},
                                         {99999, 6}, {1000000, 9}, {99999999, 10}, {1000000000, 0}};
    for (const auto& [count, digits] : cases) EXPECT_EQ(RankingPopup::countDigitsOf(count), digits) << count;
}

TEST_F(RankingTest, BadgesTakeTheFirstThreeRanks) {
    storeTable(fifty(), 0, 0, 60);
    RankingPopup* list = openList(1);
    ASSERT_NE(list, nullptr);
    // Row 4 stands below the view: it comes with the rows drawn after the list shows.
    ASSERT_TRUE(h().stepUntil([list] { return list->list.rowFrames[4] != nullptr; }, 3));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(list->list.rankLabels[k]->isVisible()) << k;
        EXPECT_EQ(picture(list->list.rankMarks[k - 1]), "Popup/rankingmark" + std::to_string(k) + ".png");
    }
    EXPECT_TRUE(list->list.rankLabels[4]->isVisible());
    EXPECT_EQ(list->list.rankLabels[4]->getString(), "No.4");
    EXPECT_EQ(list->list.nameLabels[1]->getTTFConfig().fontSize, 25.f);
}

// The participants line stays inside the 6690-high content whatever the base.
TEST_F(RankingTest, ParticipantsLineShowsInEveryCase) {
    const std::pair<int, bool> cases[] = {{1, false}, {1, true}, {8, false}, {9, false}, {4, true}};
    for (const auto& [kind, world] : cases) {
        storeTable(fifty(), 0, 0, 4321);
        RankingPopup* list = openList(kind, world);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->countScroll, nullptr) << kind;
        const float top = static_cast<float>(list->list.base) + list->countScroll->getPosition().y;
        EXPECT_LE(top, RankingListView::kHeight) << "kind " << kind << " world " << world;
        EXPECT_EQ(top, 6509.f + 176.f);
        EXPECT_NE(list->countScroll->getLabel()->getString().find("4,321"), std::string::npos);
        list->removeFromParent();
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

TEST_F(RankingTest, KoreanLineColoursTheNamedLetters) {
    gm()->language = 8;
    storeTable(fifty(), 0, 0, 1000);
    RankingPopup* list = openList(1);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->countLabel, nullptr);
    // "Arena: 1,000 players": letters 0 to 4 red, 5 + 10 = 15 on, countDigits 5 + 1 letters yellow.
    EXPECT_EQ(list->countLabel->getString(), "Arena: 1,000 players");
    EXPECT_EQ(list->countDigits, 5);
    const engine::Color3B red(255, 50, 50), yellow(255, 255, 70), white(255, 255, 255);
    for (int i = 0; i < list->countLabel->getStringLength(); ++i) {
        const engine::Color3B want = i < 5 ? red : (i >= 15 && i < 21 ? yellow : white);
        EXPECT_EQ(list->countLabel->getLetter(i)->getColor(), want) << "letter " << i;
    }
}

// ----- touches ----------------------------------------------------------------------------------

struct TouchCase {
    float width;
    int kind;
};

class RankingTouches : public RankingTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(RankingTouches, EdgesMovesAndClose) {
    const TouchCase& c = GetParam();
    openWindow(c.width);
    storeTable(fifty(), 0, 0, 60);
    RankingPopup* list = openList(c.kind);
    ASSERT_NE(list, nullptr);
    // The list's left and right edges (design x 263 and 1018) select row 2.
    auto backToTheList = [&] {
        ASSERT_TRUE(finishWaits());
        ASSERT_NE(dynamic_cast<RankInformationScene*>(h().scene()), nullptr);
        engine::Director::getInstance()->popScene();
        h().step();
        ASSERT_EQ(h().scene(), opener);
    };
    for (float x : {263.f, 1018.f}) {
        down(x, rowY(list, 2));
        EXPECT_EQ(list->touchedRow, 2) << x;
        EXPECT_TRUE(list->list.rowHighlight->isVisible());
        up(x, rowY(list, 2));
        backToTheList();
        EXPECT_EQ(save.getsendvalue3(), 1002);
        EXPECT_EQ(lastBody("contentsuse7"), "code=6&startrank=0&sangde_index=1002");
    }
    // Just outside either edge: nothing.
    for (float x : {262.f, 1019.f}) {
        down(x, rowY(list, 2));
        EXPECT_EQ(list->touchedRow, 0) << x;
        up(x, rowY(list, 2));
    }
    EXPECT_EQ(sent("contentsuse7"), 2u);
    // 25 units still tap, 26 cancel.
    down(500.f, rowY(list, 1));
    move(525.f, rowY(list, 1));
    EXPECT_EQ(list->touchedRow, 1);
    up(525.f, rowY(list, 1));
    backToTheList();
    EXPECT_EQ(sent("contentsuse7"), 3u);
    down(500.f, rowY(list, 1));
    move(500.f, rowY(list, 1) + 26.f);
    EXPECT_EQ(list->touchedRow, 0);
    EXPECT_FALSE(list->list.rowHighlight->isVisible());
    up(500.f, rowY(list, 1) + 26.f);
    h().step(3);
    EXPECT_EQ(sent("contentsuse7"), 3u);
    // The close box: a press begun outside does not close; one begun inside does.
    down(900.f, 650.f);
    up(1000.f, 650.f);
    h().step();
    EXPECT_NE(h().find<RankingPopup>(), nullptr);
    down(1000.f, 650.f);
    EXPECT_TRUE(list->closeCover->isVisible());
    up(1000.f, 650.f);
    h().step();
    EXPECT_EQ(h().find<RankingPopup>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, RankingTouches,
                         ::testing::Values(TouchCase{1280.f, 1}, TouchCase{1520.f, 1}, TouchCase{1520.f, 4},
                                           TouchCase{1520.f, 8}));

TEST_F(RankingTest, ShiftedKindsMoveTheirChildrenByTheOffset) {
    openWindow(1520.f);
    storeTable(fifty(), 0, 0, 60);
    RankingPopup* list = openList(5);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->background->getPosition().x, 247.f + 120.f);
    EXPECT_EQ(list->scrollView->getPosition().x, 263.f + 120.f);
    EXPECT_EQ(list->titleLabel->getPosition().x, 640.f + 120.f);
}

TEST_F(RankingTest, WorldRowSendsTheCrossServerSheetWithTheHandOff) {
    storeTable(fifty(), 0, 0, 60);
    RankingPopup* list = openList(2, true);
    ASSERT_NE(list, nullptr);
    answer("worldcontentuse", R"([{"return":1,"lv":44}])", 1);
    tap(500.f, rowY(list, 2));
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(lastBody("worldcontentuse"), "code=2&sangde_server=12&sangde_index=1002&revs=0");
    EXPECT_EQ(gm()->worldTargetServer, 12);
    EXPECT_EQ(save.getrankvalue(), 2);
    EXPECT_EQ(gm()->rankSelectedKey, 99998);
    EXPECT_EQ(store().getString("savrankinfor"), "P2");
    EXPECT_NE(h().find<RankInformationScene>(), nullptr);
}

struct VerdictCase {
    bool world;
    int verdict;
    int message;  // 0: the sheet opens
};

class SheetVerdicts : public RankingTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(SheetVerdicts, MessageOrSheetAndTheListAfter) {
    const VerdictCase& c = GetParam();
    storeTable(fifty(), 0, 0, 60);
    RankingPopup* list = openList(1, c.world);
    ASSERT_NE(list, nullptr);
    answer(c.world ? "worldcontentuse" : "contentsuse7", "[{\"return\":" + std::to_string(c.verdict) + "}]", 1);
    tap(500.f, rowY(list, 1));
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(showsMessage(c.message), c.message != 0);
    EXPECT_EQ(h().find<RankInformationScene>() != nullptr, c.message == 0);
    if (c.message != 0) return;
    engine::Director::getInstance()->popScene();
    h().step();
    EXPECT_EQ(h().scene(), opener);
    EXPECT_NE(h().find<RankingPopup>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Replies, SheetVerdicts,
                         ::testing::Values(VerdictCase{true, 10000, 191}, VerdictCase{true, 11000, 193},
                                           VerdictCase{true, 0, 70}, VerdictCase{true, 1, 0},
                                           VerdictCase{false, 10000, 191}, VerdictCase{false, 11000, 0},
                                           VerdictCase{false, 1, 0}, VerdictCase{false, 0, 0}));

TEST_F(RankingTest, HelpButtonOfTheTowerListsNamesItsPage) {
    for (const auto& [kind, topic] : {std::pair{8, 24}, std::pair{9, 25}}) {
        storeTable(fifty(), 0, 0, 60);
        RankingPopup* list = openList(kind);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->helpButton, nullptr);
        const engine::Vec2 at = list->helpButton->getParent()->convertToWorldSpace(list->helpButton->getPosition());
        h().touch(at.x, at.y - 20.f);
        h().step();
        EXPECT_EQ(save.getwhatpopupcnt(), topic);
        InformationPopup* help = h().find<InformationPopup>(list);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->getPosition(), engine::Vec2(0.f, 0.f)) << "on an opener at the x-offset";
        list->removeFromParent();
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

// The arena beneath takes its own sheet replies (39); a list over it takes its rows'.
TEST_F(RankingTest, OverTheArenaTheListTakesItsRowsReply) {
    ArenaScreen* arena = open(arena_test::Arena::Vs);
    ASSERT_NE(arena, nullptr);
    answer("rank", R"([{"return":1,"id0":"Ash","id1":"Birch"},{"index0":1001,"index1":1002},{},{"lv0":50}])", 1);
    tap(685.f, 60.f);
    ASSERT_TRUE(finishWaits());
    // Made over frames after the reply, then built hidden: it steps until it shows.
    ASSERT_TRUE(h().stepUntil(
        [this] {
            RankingPopup* made = h().find<RankingPopup>();
            return made && made->isBuilt();
        },
        10));
    RankingPopup* list = h().find<RankingPopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->kind, 1);
    EXPECT_EQ(list->list.nameLabels[2]->getString(), "Birch");
    answer("contentsuse7", R"([{"return":10000}])", 1);
    tap(500.f, rowY(list, 1));
    ASSERT_TRUE(finishWaits());
    EXPECT_TRUE(showsMessage(191));
    EXPECT_EQ(h().scene(), arena) << "no sheet for a refused fetch";
    EXPECT_EQ(save.gettempranklv(), 50);
    // A local 11000 is no refusal of the sheet: it opens over the arena.
    answer("contentsuse7", R"([{"return":11000}])", 1);
    tap(500.f, rowY(list, 1));
    ASSERT_TRUE(finishWaits());
    EXPECT_FALSE(showsMessage(193));
    EXPECT_NE(dynamic_cast<RankInformationScene*>(h().scene()), nullptr);
}

TEST_F(RankingTest, BackKeyClosesOnlyTheList) {
    storeTable(fifty(), 0, 0, 60);
    ASSERT_NE(openList(1), nullptr);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<RankingPopup>(), nullptr);
    EXPECT_EQ(h().scene(), opener);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

}  // namespace
