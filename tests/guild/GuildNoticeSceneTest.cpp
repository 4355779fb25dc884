// The notice board as the master and a member meet it: the order of the notices, the count
// against the limit, the controls by role, taps against drags on a row, the delete road with
// its verdict, and leaving by the back button or key.
#include <gtest/gtest.h>

#include "GuildNoticeTestFixture.h"
#include "ui/CheckPopup.h"

using namespace guild_manage_test;

namespace {

// The notices in the order the list holds them, and the titles expected from the top row down.
struct OrderCase {
    const char* name;
    std::vector<Notice> reply;
    std::vector<std::string> shown;
};

class NoticeOrder : public GuildNoticeTest, public ::testing::WithParamInterface<OrderCase> {};

// Checks order, height and scroll position together. Three notices make a container 675 high with
// an offset of 580 - 675 = -95; with none the height is 0 and the offset 580.
TEST_P(NoticeOrder, RowsRunFromTheHighestIndexDown225Apart) {
    GuildNoticeScene* board = openBoard(GetParam().reply);
    EXPECT_EQ(rowTitles(board), GetParam().shown);
    const float n = static_cast<float>(GetParam().reply.size());
    EXPECT_FLOAT_EQ(board->listContainer()->getContentSize().height, 225.f * n);
    // The top of the list shows: offset 580 - 225 n.
    EXPECT_FLOAT_EQ(board->listView()->getContentOffset().y, 580.f - 225.f * n);
}

// The mixed row proves the sorting. The equal row needs a sort that keeps ties in place: t4a, t4b
// and t4c stay in reply order below t8.
INSTANTIATE_TEST_SUITE_P(
    Board, NoticeOrder,
    ::testing::Values(OrderCase{"Empty", {}, {}},
                      OrderCase{"Mixed", {{3, "t3"}, {9, "t9"}, {5, "t5"}}, {"t9", "t5", "t3"}},
                      // Equal indexes keep the order of the reply.
                      OrderCase{"Equal", {{4, "t4a"}, {8, "t8"}, {4, "t4b"}, {4, "t4c"}}, {"t8", "t4a", "t4b", "t4c"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first number is the size of the list, the second the limit read from playData.json. The
// second board is opened after the file was replaced, and a file that does not parse leaves a
// limit of 0 and a log line, not a failed scene.
TEST_F(GuildNoticeTest, TheCountStandsAgainstTheLimitOfTheGuildTables) {
    GuildNoticeScene* board = openBoard({{1, "t1"}, {2, "t2"}});
    EXPECT_EQ(board->countText()->getString(), "2/5");
    resource("playData.json", "{ broken");
    GuildNoticeScene* second = openBoard({});
    EXPECT_EQ(second->countText()->getString(), "0/0");
    EXPECT_TRUE(h().logContains("!!!! playData.json 파싱 오류!! 문법 확인하기."));
}

// Code 2 is a member and code 1 the master. Opening a notice is there for a member too, one
// control per row; write appears once per board, delete and modify once per row.
TEST_F(GuildNoticeTest, OnlyTheMasterGetsTheWriteModifyAndDeleteControls) {
    savedata.setserverGuildCode(2);
    openBoard({{1, "t1"}, {2, "t2"}});
    EXPECT_TRUE(named("noticeWrite").empty());
    EXPECT_TRUE(named("noticeDelete").empty());
    EXPECT_TRUE(named("noticeModify").empty());
    EXPECT_EQ(named("noticeOpen").size(), 2u);

    savedata.setserverGuildCode(1);
    openBoard({{1, "t1"}, {2, "t2"}});
    EXPECT_EQ(named("noticeWrite").size(), 1u);
    EXPECT_EQ(named("noticeDelete").size(), 2u);
    EXPECT_EQ(named("noticeModify").size(), 2u);
}

// The limit between tap and scroll lies between 6 and 7 units of movement: 7 opens nothing, 6
// still counts as a tap. The tap also leaves the notice's index in guildSelectIndex, and the
// viewer's title and body must both belong to it.
TEST_F(GuildNoticeTest, ATapOpensTheViewerAndADragOfSevenScrolls) {
    openBoard({{3, "t3", "body three"}, {9, "t9", "body nine"}, {5, "t5", "body five"}});
    const engine::Vec2 at = centreOf(openArea(9));
    h().drag(at, at + engine::Vec2(0.f, 7.f), 4);
    h().step();
    EXPECT_EQ(viewer(), nullptr);

    h().drag(at, at + engine::Vec2(0.f, 6.f), 4);
    h().step();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(gm()->guildSelectIndex, 9);
    EXPECT_EQ(viewer()->titleText()->getString(), "t9");
    EXPECT_EQ(named("noticeBody").size(), 1u);
    EXPECT_EQ(dynamic_cast<engine::Label*>(named("noticeBody").front())->getString(), "body nine");
}

// A row hands on only its notice index, and the viewer looks the notice up by that. With two
// notices of index 4 the lookup stops at the first match, so t4a opens whichever row was tapped.
TEST_F(GuildNoticeTest, TwoNoticesOfOneIndexBothOpenTheFirstOfTheSortedList) {
    openBoard({{4, "t4a", "first"}, {4, "t4b", "second"}});
    ASSERT_EQ(named("noticeOpen").size(), 2u);
    tapNode(named("noticeOpen").back());
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->titleText()->getString(), "t4a");
}

// Five notices reach the limit of 5, so the tap shows banner 1527 and popupOpen stays false. With
// four the editor opens in write mode and popupOpen turns true.
TEST_F(GuildNoticeTest, TheWriteButtonOpensTheEditorOnlyBelowTheLimit) {
    GuildNoticeScene* board = openBoard({{1, "t1"}, {2, "t2"}, {3, "t3"}, {4, "t4"}, {5, "t5"}});
    tapNamed("noticeWrite");
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(showsBanner("globalstr1527"));
    EXPECT_FALSE(board->popupOpen);

    board = openBoard({{1, "t1"}, {2, "t2"}, {3, "t3"}, {4, "t4"}});
    tapNamed("noticeWrite");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->kind(), GuildNoticeWritePopup::WRITE);
    EXPECT_TRUE(board->popupOpen);
}

// The delete goes out only after the confirmation. Its success leads to a new list request, and
// both the rows and the count must come from that reply: one row, and "1/5" in place of "2/5".
TEST_F(GuildNoticeTest, AnAcceptedDeleteShowsTheBannerAndRebuildsFromTheNewList) {
    answer("guild_delnotice", R"([{"returnvalue":0}])");
    answer("guild_getnotice", listReply({{3, "t3"}}));
    GuildNoticeScene* board = openBoard({{3, "t3"}, {9, "t9"}});
    ASSERT_EQ(named("noticeDelete").size(), 2u);
    // The top row is notice 9.
    engine::Node* top = nullptr;
    // Delete controls carry their notice's index as tag, so the row is picked by index and not by
    // the order in which the nodes are found.
    for (engine::Node* n : named("noticeDelete"))
        if (n->getTag() == 9) top = n;
    tapNode(top);
    CheckPopup* confirm = h().find<CheckPopup>();
    ASSERT_NE(confirm, nullptr);
    tapNode(confirm->getConfirmButton());
    EXPECT_TRUE(settle());
    EXPECT_EQ(formValue(lastBodyOf("guild_delnotice"), "notice_index"), "9");
    EXPECT_EQ(formValue(lastBodyOf("guild_delnotice"), "guild_index"), "7");
    EXPECT_EQ(sent("guild_getnotice"), 1u);
    EXPECT_TRUE(showsBanner("globalstr1524"));
    EXPECT_EQ(rowTitles(board), std::vector<std::string>{"t3"});
    EXPECT_EQ(board->countText()->getString(), "1/5");
}

// The verdict stands in the second element of this reply, so it has to be found beyond the first.
// A 3 gives the same message 70 that a refused write gives for 2.
TEST_F(GuildNoticeTest, ARefusedDeleteShowsItsMessageAndKeepsTheList) {
    answer("guild_delnotice", R"([{"result":1},{"returnvalue":3}])");
    // An earlier reply's verdict of 0 does not make this one a success, nor does an earlier
    // refusal make a later success fail.
    GuildNoticeScene* board = openBoard({{3, "t3"}, {9, "t9"}});
    gm()->guildReplyValue = 0;
    tapNode(named("noticeDelete").front());
    tapNode(h().find<CheckPopup>()->getConfirmButton());
    EXPECT_TRUE(settle());
    EXPECT_TRUE(showsAlarm(70));
    EXPECT_EQ(sent("guild_getnotice"), 0u);
    EXPECT_EQ(rowTitles(board), (std::vector<std::string>{"t9", "t3"}));
}

// Turning the confirmation down removes it without a request.
TEST_F(GuildNoticeTest, TheSecondButtonOfTheDeleteConfirmationSendsNothing) {
    openBoard({{3, "t3"}});
    tapNode(named("noticeDelete").front());
    CheckPopup* confirm = h().find<CheckPopup>();
    ASSERT_NE(confirm, nullptr);
    tapNode(confirm->getSecondButton());
    h().step(3);
    EXPECT_EQ(h().find<CheckPopup>(), nullptr);
    EXPECT_EQ(sent("guild_delnotice"), 0u);
}

// The delete's reply is held back for 20 and the key is pressed after 4 frames, so the first press
// meets a running request and the board stays. Once the request has settled, the same key leaves.
TEST_F(GuildNoticeTest, BackLeavesTheBoardAndEmptiesTheListButNotWhileItsRequestRuns) {
    answer("guild_getnotice", listReply({}));
    http->on(engine::HttpMethod::POST, page("guild_delnotice"), Reply::ok(R"([{"returnvalue":0}])").after(20));
    openBoard({{3, "t3"}});
    tapNode(named("noticeDelete").front());
    tapNode(h().find<CheckPopup>()->getConfirmButton());
    h().step(4);
    h().backKey();
    h().step();
    EXPECT_NE(h().find<GuildNoticeScene>(), nullptr);
    EXPECT_TRUE(settle());
    h().step(4);
    h().backKey();
    h().step(2);
    EXPECT_EQ(h().find<GuildNoticeScene>(), nullptr);
    EXPECT_EQ(h().scene(), below);
    EXPECT_TRUE(gm()->guildNotices.empty());
}

// One notice is still in the list when the board goes, so the empty list at the end comes from
// leaving.
TEST_F(GuildNoticeTest, TheBackButtonPopsTheBoard) {
    openBoard({{3, "t3"}});
    tapNamed("noticeBack");
    h().step();
    EXPECT_EQ(h().scene(), below);
    EXPECT_TRUE(gm()->guildNotices.empty());
}

// A unit every four frames means that any eight frames in a row hold exactly two moves, so the two
// frames openBoard has already run do not matter.
TEST_F(GuildNoticeTest, TheStripsDriftOneUnitEveryFourFramesAndComeBackAfterAFullRound) {
    GuildNoticeScene* board = openBoard({});
    const int start[3] = {board->driftPositions()[0], board->driftPositions()[1], board->driftPositions()[2]};
    h().step(8);
    EXPECT_EQ(board->driftPositions()[0], start[0] - 2);
    // A full round is 3840 units, or 4 * 3840 = 15360 frames. Eight of them have run above, so
    // they are taken off here.
    h().step(4 * 3840 - 8);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(board->driftPositions()[i], start[i]) << i;
}

}  // namespace
