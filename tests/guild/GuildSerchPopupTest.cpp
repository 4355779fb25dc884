// The guild finder opened as the hub opens it, from list answers left in the guild records: its
// rows, their texts and buttons, the application and its cancellation, the versus targets, and
// the cards it opens.
#include <gtest/gtest.h>

#include <vector>

#include "GuildMembershipFixture.h"
#include "engine/ui/Button.h"
#include "guild/GuildCheckPopup.h"
#include "guild/GuildClickInfoPopup.h"
#include "guild/GuildOKPopup.h"
#include "guild/GuildSerchPopup.h"
#include "guild/GuildTextFieldPopup.h"
#include "testing/ResourceFolder.h"

namespace {

using guild_test::GuildMembershipFixture;
using Row = GameManager::sGuildListRow;

// guildIndex, mark, level, memberCount, rank, autoJoin, name, points
Row row(int index, int members = 10, int level = 1, int autoJoin = 1, int rank = 5, const char* name = "Tide",
        int points = 0) {
    // The mark is 3 in each row. The defaults make a guild that can be applied to: 10 members stay
    // under the limit of 20 that the application cases below meet at level 1.
    return Row{index, 3, level, members, rank, autoJoin, name, points};
}

// The tests leave a list in the game manager's fields, open the finder over the hub and drive it
// by touches on nodes found by name. Checks read the labels that are shown, the game manager's
// fields and the requests sent.
class FinderTest : public GuildMembershipFixture {
public:
    // A negative count means the number of rows given. An explicit count lets guildSelectIndex
    // disagree with the rows stored, as in the case of five asked for and four held. Both must be
    // set before open(), which builds the list from them. At most four records are written, and
    // those past the given rows keep what they had.
    GuildSerchPopup* openWith(const std::vector<Row>& rows, int count = -1) {
        for (std::size_t i = 0; i < rows.size() && i < 4; ++i) gm()->guildSearchResults[i] = rows[i];
        gm()->guildSelectIndex = count < 0 ? static_cast<int>(rows.size()) : count;
        GuildSerchPopup* finder = GuildSerchPopup::open(hub);
        h().step();
        return finder;
    }
    // Looked up afresh on each call, so it gives null once the finder has closed, when a pointer
    // kept from openWith can no longer be used.
    GuildSerchPopup* finder() const { return h().find<GuildSerchPopup>(); }
    float frameX() const { return offset() + 247.f; }
    engine::Node* rowNode(int i) const { return h().findByName("row" + std::to_string(i)); }
    // The world centre of a node's box.
    static engine::Vec2 centre(const engine::Node* node) {
        // The bounding box is in the parent's coordinates, so the parent converts its centre to
        // world space; converting through the node itself would add its position twice. The node
        // must have a parent.
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    void tapNode(const engine::Node* node) {
        h().touch(centre(node));
        h().step();
    }
    void tapNamed(const std::string& name) {
        // A failed ASSERT leaves only this helper, not the test that called it, so a missing node
        // is recorded as a failure and the test runs on without the touch.
        engine::Node* node = h().findByName(name);
        ASSERT_NE(node, nullptr) << name;
        tapNode(node);
    }
    std::vector<std::string> labelsOf(const engine::Node* node) const {
        std::vector<std::string> out;
        for (engine::Label* label : h().findAllOf<engine::Label>(node)) {
            // Hidden and empty labels are left out, so a text that exists in a row but is not
            // shown counts as absent.
            if (h().isShown(label) && !label->getString().empty()) out.push_back(label->getString());
        }
        return out;
    }
    bool rowShows(int i, const std::string& text) const {
        const std::vector<std::string> labels = labelsOf(rowNode(i));
        // Compares whole label texts: "12/25" has to be the full string of one label, not a part
        // of a longer one.
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    }
};

TEST_F(FinderTest, RowsStandAtTheirPlacesForEachCount) {
    struct Case {
        int count;
        std::vector<float> ys;
    };
    // Places are 130 apart, from 450 at the top to 60 at the bottom. Two and three rows fill the
    // lowest places, so three start at 320, but a single row stands at the top place, 450.
    for (const Case& c : {Case{0, {}}, Case{1, {450.f}}, Case{2, {190.f, 60.f}}, Case{3, {320.f, 190.f, 60.f}},
                          Case{4, {450.f, 320.f, 190.f, 60.f}}}) {
        std::vector<Row> rows;
        for (int i = 0; i < c.count; ++i) rows.push_back(row(100 + i));
        GuildSerchPopup* shown = openWith(rows);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(gm()->guildRankingMode, 1);
        EXPECT_EQ(gm()->guildPendingAction, 2000);
        for (int i = 0; i < c.count; ++i) {
            ASSERT_NE(rowNode(i), nullptr) << c.count << " rows, row " << i;
            EXPECT_FLOAT_EQ(rowNode(i)->getPositionY(), c.ys[static_cast<std::size_t>(i)]) << c.count << " rows";
        }
        // The name just past the last row must be missing, which for a count of 0 means that not
        // even row0 exists.
        EXPECT_EQ(rowNode(c.count), nullptr) << c.count;
        // Each round opens a new finder. The old one has to go first, or the lookups by name could
        // find its rows instead of the new ones.
        shown->removeFromParent();
        save.setalarmnew(0);
        h().step();
    }
}

TEST_F(FinderTest, ACountBeyondTheFourRowsShowsFourAndLogsTheRest) {
    openWith({row(101), row(102), row(103), row(104)}, 5);
    EXPECT_NE(rowNode(3), nullptr);
    EXPECT_EQ(rowNode(4), nullptr);
    EXPECT_TRUE(h().logContains("guild finder: 5 rows asked for, 4 shown"));
}

TEST_F(FinderTest, RowTextsRankingsNamesAndMemberLines) {
    // The first two ranks sit on either side of a boundary: 9999999 is shown as the text for no
    // rank, while 9999998 is still a number, written with thousands separators.
    openWith({row(101, 12, 2, 1, 9999999, "가나다"), row(102, 3, 1, 0, 9999998, "Tidewater"), row(103, 4, 3, 1, 7, "Reef")});
    EXPECT_TRUE(rowShows(0, "globalstr684")) << "no rank";
    EXPECT_TRUE(rowShows(1, "No.9,999,998"));
    EXPECT_TRUE(rowShows(0, "12/25")) << "the limit of level 2 from the guild table";
    EXPECT_TRUE(rowShows(2, "4/30"));
    EXPECT_TRUE(rowShows(0, "globalstr686")) << "join flag 1: an application";
    EXPECT_TRUE(rowShows(1, "globalstr685")) << "join flag 0: a membership at once";
    EXPECT_FALSE(rowShows(0, "globalstr1869")) << "no versus figures outside versus mode";
    auto nameSize = [this](int i, const std::string& name) {
        for (engine::Label* label : h().findAllOf<engine::Label>(rowNode(i))) {
            if (label->getString() == name) return label->getTTFConfig().fontSize;
        }
        // Zero matches neither expected size, so a name that no label shows fails the check as
        // well.
        return 0.f;
    };
    // The size follows the length in bytes, not in characters: three Hangul syllables take three
    // bytes each in UTF-8, which makes nine, the same as the nine letters of "Tidewater". The four
    // bytes of "Reef" keep the larger size.
    EXPECT_FLOAT_EQ(nameSize(0, "가나다"), 22.f) << "nine bytes";
    EXPECT_FLOAT_EQ(nameSize(1, "Tidewater"), 22.f) << "nine bytes";
    EXPECT_FLOAT_EQ(nameSize(2, "Reef"), 24.f);
}

TEST_F(FinderTest, ApplyingMeetsTheMemberLimitOrOpensTheConfirmationOfTheJoinFlag) {
    struct Case {
        int members;
        int autoJoin;
        int type;   // 0: no confirmation
        int kind;   // the message, 0 none
    };
    // At level 1 the limit is 20, so 20 members are refused with message 143 and 19 pass. With 19,
    // join flag 1 opens confirmation type 6 and flag 0 opens type 7; flag 2 opens nothing and
    // gives no message either.
    for (const Case& c : {Case{20, 1, 0, 143}, Case{19, 1, 6, 0}, Case{19, 0, 7, 0}, Case{19, 2, 0, 0}}) {
        GuildSerchPopup* shown = openWith({row(1187, c.members, 1, c.autoJoin)});
        tapNamed("action0");
        GuildCheckPopup* confirmation = h().find<GuildCheckPopup>();
        if (c.type == 0) {
            EXPECT_EQ(confirmation, nullptr) << c.members;
        } else {
            ASSERT_NE(confirmation, nullptr) << c.members;
            EXPECT_EQ(confirmation->getPopupType(), c.type);
            EXPECT_EQ(confirmation->getParent(), shown);
            EXPECT_EQ(gm()->guildContext, 1187);
            // The row's join flag is handed on in guildTargetUser, next to the guild's index in
            // guildContext.
            EXPECT_EQ(gm()->guildTargetUser, c.autoJoin);
        }
        // The whole list of banners is compared, so a case without a message also fails if an
        // unexpected one appears.
        EXPECT_EQ(bannersOn(shown), c.kind ? std::vector<std::string>{keyOf(c.kind)} : std::vector<std::string>{});
        shown->removeFromParent();
        save.setalarmnew(0);
        h().step();
    }
}

TEST_F(FinderTest, AGuildWithoutMembersIsADataError) {
    // Zero members would pass a plain comparison with the limit of 20, so this shows that an empty
    // guild is caught separately, with a fixed text instead of one from the message table.
    GuildSerchPopup* shown = openWith({row(1187, 0)});
    tapNamed("action0");
    EXPECT_EQ(h().find<GuildCheckPopup>(), nullptr);
    EXPECT_EQ(bannersOn(shown), std::vector<std::string>{"data Error Guild.."});
}

TEST_F(FinderTest, AMissingOrBrokenGuildTableLeavesLimitsAtZeroSoEveryApplicationIsFull) {
    // The first round has no playData.json in the folder, the second has one cut off in the middle
    // of an array.
    for (const bool broken : {false, true}) {
        engine::testkit::ResourceFolder folder;
        if (broken) folder.write("playData.json", R"({"guildData": {"guildLevelData": [)");
        // Entries cached by earlier lookups could still lead to the real table, so they are
        // dropped once the folder is in place and before the finder opens.
        engine::FileUtils::getInstance().purgeCachedEntries();
        h().clearLog();
        GuildSerchPopup* shown = openWith({row(1187, 5)});
        EXPECT_EQ(shown->getMemberLimit(0), 0) << broken;
        EXPECT_TRUE(rowShows(0, "5/0")) << broken;
        // Only the broken file logs the parse error; a missing one leaves no such line. The log is
        // cleared in each round so that neither reads older lines.
        EXPECT_EQ(h().logContains("!!!! playData.json 파싱 오류!! 문법 확인하기."), broken);
        tapNamed("action0");
        // Five members against a limit of 0 count as full, so the table's failure ends in the
        // ordinary refusal 143 and not in a confirmation.
        EXPECT_EQ(bannersOn(shown), std::vector<std::string>{keyOf(143)}) << broken;
        EXPECT_EQ(h().find<GuildCheckPopup>(), nullptr);
        shown->removeFromParent();
        save.setalarmnew(0);
        h().step();
    }
}

TEST_F(FinderTest, APendingApplicationShowsItsCancelAndLeadsBackToTheRecommendedList) {
    save.setserverGuildIndex(1187);
    // A guild index in the save together with code 0 is the state the finder reads here as an
    // application still waiting.
    save.setserverGuildCode(0);
    GuildSerchPopup* shown = openWith({row(1187, 9, 1, 1, 4, "Tide")}, 1);
    EXPECT_TRUE(shown->isApplicationPending());
    EXPECT_TRUE(rowShows(0, "globalstr687"));
    // Both answers are set up before the tap, because confirming the cancellation leads on to the
    // request for the recommended list without another touch.
    answer("guildapplycancle", R"([{"return":1}])", 1);
    answer("guildrecommend",
           R"([{"guildindex0":1187,"guildindex1":1190},{"guildface0":3,"guildface1":4},{"guildid0":"Tide","guildid1":"Reef"},
               {"guildcount0":9,"guildcount1":2},{"guildranking0":4,"guildranking1":8},
               {"guildautoonoff0":1,"guildautoonoff1":0},{"guildlevel0":1,"guildlevel1":1}])",
           1);
    // The button keeps the name action0 in both states; while an application is pending it opens
    // the cancellation instead of a new application.
    tapNamed("action0");
    GuildCheckPopup* confirmation = h().find<GuildCheckPopup>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->getPopupType(), GuildCheckPopup::CANCEL_APPLICATION);
    h().touch(758.f + offset(), 177.f);
    // Only one row stood before, so the appearance of row1 proves that the new list has been
    // drawn, not just that the answer arrived.
    ASSERT_TRUE(h().stepUntil([this] { return rowNode(1) != nullptr; }, 240)) << "the recommended list is back";
    EXPECT_FALSE(shown->isApplicationPending());
    EXPECT_EQ(sent("guildrecommend"), 1u);
    EXPECT_EQ(gm()->guildPendingAction, 2001);
    EXPECT_EQ(save.getserverGuildIndex(), 0);
    EXPECT_TRUE(rowShows(0, "globalstr686"));
    EXPECT_TRUE(rowShows(1, "globalstr685"));
}

TEST_F(FinderTest, WhileAnApplicationIsPendingCreateSearchAndRefreshOnlyGiveTheNotice) {
    save.setserverGuildIndex(1187);
    GuildSerchPopup* shown = openWith({row(1187)}, 1);
    for (const char* button : {"createButton", "searchButton", "refreshButton"}) {
        tapNamed(button);
        // The one-button notice of kind 5, on the finder.
        GuildOKPopup* notice = h().find<GuildOKPopup>();
        ASSERT_NE(notice, nullptr) << button;
        EXPECT_EQ(notice->getParent(), shown) << button;
        EXPECT_EQ(notice->getBodyLabel()->getString(), "globalstr664") << button;
        // Removed before the next button is tried, so that the next lookup cannot succeed on this
        // notice.
        notice->removeFromParent();
        EXPECT_EQ(h().find<GuildTextFieldPopup>(), nullptr) << button;
    }
    // Refresh would otherwise ask for the list, so an empty request log shows that it was stopped
    // before sending.
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(FinderTest, ARowOpensTheGuildsCardWithoutItsRankLine) {
    GuildSerchPopup* shown = openWith({row(1187, 3, 1, 1, 4, "Tide"), row(1190, 2, 1, 1, 8, "Reef")});
    // The answer is a list of groups, and within a group each key ends in the number of the member
    // it belongs to: index0 and guildid0 are the first member's.
    answer("guildallrankdetail3",
           R"([{"index0":7001,"index1":7002},{"guildid0":"Maple","guildid1":"Rowan"},{"guildface0":1,"guildface1":2},
               {"guildlv0":40,"guildlv1":12},{"guildmastername":"Maple"},{"guildlevel":1},{},{}])",
           1);
    tapNode(rowNode(1));
    EXPECT_EQ(gm()->guildSelectServer, 3) << "the player's own server";
    EXPECT_EQ(gm()->guildVsTargetGuild, 1190);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<GuildClickInfoPopup>() != nullptr; }, 120));
    EXPECT_NE(lastBody("guildallrankdetail3").find("guild_index=1190&serverindex=3"), std::string::npos);
    GuildClickInfoPopup* card = h().find<GuildClickInfoPopup>();
    // Made hidden over the frames after it opens, shown whole.
    ASSERT_TRUE(h().stepUntil([card] { return card->isBuilt(); }, 5));
    EXPECT_TRUE(card->isVisible());
    ASSERT_NE(card->getRankingLabel(), nullptr);
    EXPECT_EQ(card->getParent(), shown);
    // Opening a card overwrites guildSelectIndex, which held the number of rows when the finder
    // was opened.
    EXPECT_EQ(gm()->guildSelectIndex, 10001);
    EXPECT_EQ(gm()->guildCard.guildName, "Reef");
    // Row index 1 gives place 2, although the row's own rank is 8. The card's ranking label stays
    // hidden in this case.
    EXPECT_EQ(gm()->guildCard.ranking, 2) << "the row's place in the list";
    EXPECT_FALSE(h().isShown(card->getRankingLabel()));
    EXPECT_EQ(save.getwhatserverloading(), 0);
}

TEST_F(FinderTest, ARowWithoutAGuildIndexSendsNothing) {
    GuildSerchPopup* shown = openWith({row(0)});
    tapNode(rowNode(0));
    EXPECT_EQ(bannersOn(shown), std::vector<std::string>{keyOf(137)});
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(FinderTest, SlidingOffARowHidesTheHighlightAndSendsNothing) {
    GuildSerchPopup* shown = openWith({row(1187)});
    const engine::Vec2 start = centre(rowNode(0));
    h().touchDown(start.x, start.y);
    EXPECT_TRUE(shown->getRowHighlight()->isVisible());
    // The rows' places are 130 apart, so moving 200 up leaves the row while the touch is still
    // held.
    h().touchMove(start.x, start.y + 200.f);
    EXPECT_FALSE(shown->getRowHighlight()->isVisible());
    h().touchUp(start.x, start.y + 200.f);
    // Frames run after the release so that a request started by it would show up in the check
    // below.
    h().step(2);
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(FinderTest, VersusModeListsTheTargetsUnderAHeadingRowAndOpensTheirVersusCards) {
    // The mode has to be set before opening, since it decides which rows and buttons the finder
    // builds.
    gm()->guildVsMode = 1;
    gm()->guildVsTickets = 3;
    GuildSerchPopup* shown = openWith({row(1187, 9, 1, 1, 12, "Mine", 800), row(1190, 8, 1, 1, 3, "Reef", 1234567)});
    EXPECT_TRUE(rowShows(0, "globalstr668")) << "the heading row";
    EXPECT_TRUE(rowShows(1, "1,234,567"));
    EXPECT_TRUE(rowShows(1, "globalstr1873"));
    EXPECT_FALSE(h().isShown(h().findByName("action1"))) << "no apply button";
    EXPECT_EQ(h().findByName("createButton"), nullptr);
    EXPECT_NE(h().findByName("helpButton"), nullptr);
    EXPECT_TRUE(h().showsText("3/5"));
    tapNode(rowNode(0));
    EXPECT_TRUE(http->requests().empty()) << "the heading row takes no touch";
    answer("guildallvsrankdetail2", R"([{"index0":7001},{"guildid0":"Ash"},{},{},{"guildmastername":"Ash"},{},{},{}])",
           1);
    tapNode(rowNode(1));
    ASSERT_TRUE(h().stepUntil([this] { return h().find<GuildClickInfoPopup>() != nullptr; }, 120));
    EXPECT_EQ(sent("guildallvsrankdetail2"), 1u);
    // In versus mode the card takes the rank from the row, 3, where the recommended list would
    // give the row's place, 2.
    EXPECT_EQ(gm()->guildCard.ranking, 3) << "the row's own rank";
    EXPECT_EQ(gm()->guildCard.totalPoint, 1234567);
    // The card lies over the finder, so it is taken away first and the back key then reaches the
    // finder itself.
    h().find<GuildClickInfoPopup>()->removeFromParent();
    h().step(5);
    h().backKey();
    h().step();
    EXPECT_EQ(finder(), nullptr);
    EXPECT_EQ(gm()->guildVsMode, 0) << "closing ends the versus mode";
    (void)shown;
}

TEST_F(FinderTest, TheCloseCornerClosesAndClearsTheVersusMode) {
    gm()->guildVsMode = 1;
    GuildSerchPopup* shown = openWith({});
    const engine::Vec2 corner(frameX() + 742.f - 80.f, 700.f);  // inside the widened area only
    h().touchDown(corner.x, corner.y);
    EXPECT_TRUE(shown->getCloseCover()->isVisible());
    h().touchUp(corner.x, corner.y);
    h().step();
    EXPECT_EQ(finder(), nullptr);
    EXPECT_EQ(gm()->guildVsMode, 0);
    // Closing also leaves the alarm count at 9999.
    EXPECT_EQ(save.getalarmcnt(), 9999);
}

TEST_F(FinderTest, RefreshAsksForTheListAndRedrawsIt) {
    GuildSerchPopup* shown = openWith({row(1187)});
    // Seven empty groups hold no guildindex0, so the answer amounts to a list of no rows.
    answer("guildrecommend", R"([{},{},{},{},{},{},{}])", 1);
    tapNamed("refreshButton");
    EXPECT_EQ(gm()->guildPendingAction, 2001);
    // The loading code returning to 0 marks the answer as handled; checking the rows earlier could
    // still find the old one.
    ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 120));
    EXPECT_EQ(rowNode(0), nullptr) << "an empty answer shows an empty frame";
    // The same object is still open: the list is redrawn in place and no second finder replaces
    // it.
    EXPECT_EQ(finder(), shown);
}

}  // namespace
