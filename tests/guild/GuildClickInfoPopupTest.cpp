// Another guild's card, built from the card record as its openers leave it: the member lines, the
// crown, the rank line by opener and layout, and the member sheet's request.
#include <gtest/gtest.h>

#include "GuildMembershipFixture.h"
#include "engine/extension/ScrollView.h"
#include "guild/GuildCharInfoPopup.h"
#include "guild/GuildClickInfoPopup.h"

namespace {

using guild_test::GuildMembershipFixture;
using Member = GameManager::sGuildUserInfo;

// Each test fills gm()'s card record with storeCard, adjusts single fields if it needs to, and
// only then calls openCard, because the popup is built from what the record holds at that moment.
class CardTest : public GuildMembershipFixture {
public:
    // A card of `members` (named M0, M1, ...; user 7000 + i, level 10 + i) whose master is M0.
    void storeCard(int members, int counted = -1) {
        GameManager::sGuildSelectInfo& card = gm()->guildCard;
        // Assigning a fresh record drops the members and points of the previous case, which
        // matters to the tests that store several cards in one loop.
        card = GameManager::sGuildSelectInfo{};
        card.guildIndex = 1190;
        card.guildName = "Reef";
        card.mark = 4;
        card.level = 2;
        card.ranking = 7;
        card.masterName = "M0";
        card.totalPoint = 1234567;
        for (int i = 0; i < members; ++i) {
            // The two products keep a member's two point values apart: M1 is user 7001, level 11,
            // with 100 and 10. M0 has 0 for both, so tests that must tell the values apart look at
            // M1.
            card.members.push_back(Member{7000 + i, 10 + i, i % 3 + 1, "M" + std::to_string(i), 100 * i, 10 * i});
        }
        // A negative `counted` makes the count agree with the rows; passing one, as in
        // storeCard(3, 6), gives a record whose count and rows disagree.
        card.memberCount = counted < 0 ? members : counted;
    }
    // The opener goes into guildSelectIndex before create(), since the layout depends on it: 10000
    // stands for the rankings and 10001 for the finder. Anchor and position are zeroed so the card
    // sits at the hub's origin, and one step lets it settle before the test looks.
    GuildClickInfoPopup* openCard(int opener) {
        gm()->guildSelectIndex = opener;
        GuildClickInfoPopup* card = GuildClickInfoPopup::create();
        EXPECT_NE(card, nullptr);
        card->setAnchorPoint(engine::Vec2(0.f, 0.f));
        card->setPosition(engine::Vec2(0.f, 0.f));
        hub->addChild(card, 99999);
        h().step();
        return card;
    }
    // Searches the whole scene by name and gives null when there is no such button. Two open cards
    // would share these names, so a test removes one card before it examines the next.
    engine::Node* member(int i) const { return h().findByName("member" + std::to_string(i)); }
    // A bounding box is expressed in the parent's space, so the parent and not the node itself
    // converts its middle to the world point a touch needs.
    static engine::Vec2 centre(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
};

TEST_F(CardTest, MembersStandTwoALineUnderTheHeader) {
    storeCard(5);
    GuildClickInfoPopup* card = openCard(10000);
    EXPECT_EQ(card->getShownMembers(), 5);
    // Five members at two a line need three lines, and the header takes a fourth: 4 x 130 = 520.
    EXPECT_FLOAT_EQ(card->getListLayer()->getContentSize().height, 520.f) << "four lines";
    const float expected[5][2] = {{1.f, 260.f}, {377.f, 260.f}, {1.f, 130.f}, {377.f, 130.f}, {1.f, 0.f}};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(member(i), nullptr) << i;
        EXPECT_FLOAT_EQ(member(i)->getPositionX(), expected[i][0]) << i;
        EXPECT_FLOAT_EQ(member(i)->getPositionY(), expected[i][1]) << i;
    }
    EXPECT_EQ(member(5), nullptr);
    EXPECT_FLOAT_EQ(h().findByName("header")->getPositionY(), 390.f);
    // The content is shorter than the view, so it is raised by the difference, 579 - 520 = 59, to
    // touch the top.
    EXPECT_FLOAT_EQ(card->getListView()->getContentOffset().y, 59.f) << "the header at the top of 579";
}

TEST_F(CardTest, FromTheFinderItIsMadeHiddenOverThreeFramesAndStandsAsAWholeCard) {
    storeCard(5);
    GuildClickInfoPopup* card = GuildClickInfoPopup::openInStepsOn(hub, GuildClickInfoPopup::kOpenedFromFinder);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(gm()->guildSelectIndex, 10001);
    struct Frame {
        bool shown;
        int members;  // member buttons made
    };
    // Five members: the first two with the header, the other three with the list view.
    const Frame frames[] = {{false, 0}, {false, 0}, {false, 2}, {true, 5}};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // Frame 0 is the state straight after opening, before any step, so the card is whole after
        // the third step.
        if (i > 0) h().step();
        EXPECT_EQ(card->isVisible(), frames[i].shown);
        EXPECT_EQ(card->isBuilt(), frames[i].shown);
        // The list's layer joins the card with its view, once its members are in.
        engine::Layer* list = card->getListLayer();
        for (int m = 0; m < 5; ++m) {
            // The search starts from the list layer because that layer is not yet under the card
            // in the earlier frames, where a search of the scene would miss the buttons already
            // made.
            const bool made = list && h().findByName("member" + std::to_string(m), list) != nullptr;
            EXPECT_EQ(made, m < frames[i].members) << m;
        }
    }
    // Where a card made at once puts them.
    const float expected[5][2] = {{1.f, 260.f}, {377.f, 260.f}, {1.f, 130.f}, {377.f, 130.f}, {1.f, 0.f}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(member(i)->getPositionX(), expected[i][0]) << i;
        EXPECT_FLOAT_EQ(member(i)->getPositionY(), expected[i][1]) << i;
    }
    EXPECT_FLOAT_EQ(card->getListView()->getContentOffset().y, 59.f);
    EXPECT_TRUE(h().showsText("M4"));
    EXPECT_TRUE(h().showsText("Reef"));
    card->removeFromParent();

    // A touch while it is hidden makes it whole.
    GuildClickInfoPopup* second = GuildClickInfoPopup::openInStepsOn(hub, GuildClickInfoPopup::kOpenedFromFinder);
    ASSERT_NE(second, nullptr);
    h().step();
    ASSERT_FALSE(second->isBuilt());
    h().touchDown(650.f, 270.f, 0);
    // No step runs between the touch and these checks, so the remaining parts must be built inside
    // the touch handler itself and not on a later frame.
    EXPECT_TRUE(second->isBuilt());
    EXPECT_TRUE(second->isVisible());
    EXPECT_NE(member(4), nullptr);
    h().touchUp(650.f, 270.f, 0);
}

TEST_F(CardTest, TheButtonsComeFromTheRowsHeldNotFromTheCount) {
    struct Case {
        int rows;
        int counted;
        int shown;
    };
    // Three rows counted as six show three; 22 rows are cut to 20 although the count agrees; an
    // empty card shows none and is no cause for a log line.
    for (const Case& c : {Case{3, 6, 3}, Case{22, 22, 20}, Case{0, 0, 0}}) {
        storeCard(c.rows, c.counted);
        GuildClickInfoPopup* card = openCard(10000);
        EXPECT_EQ(card->getShownMembers(), c.shown) << c.rows;
        if (c.shown > 0) {
            EXPECT_NE(member(c.shown - 1), nullptr) << c.rows;
        }
        EXPECT_EQ(member(c.shown), nullptr) << c.rows;
        // The log line is expected for either reason alone: a count that differs from the rows, or
        // more than 20 rows.
        EXPECT_EQ(h().logContains("guild card:"), c.rows != c.counted || c.rows > 20) << c.rows;
        h().clearLog();
        card->removeFromParent();
        h().step();
    }
}

TEST_F(CardTest, TheCrownGoesToTheMemberNamedExactlyAsTheMaster) {
    storeCard(3);
    // "m0" differs from the master only in case and "M0 " only by a trailing space, so a
    // comparison that folds case or trims would crown them too.
    gm()->guildCard.members[1].userName = "m0";
    gm()->guildCard.members[2].userName = "M0 ";
    GuildClickInfoPopup* card = openCard(10000);
    EXPECT_NE(card->crownOf(0), nullptr);
    EXPECT_EQ(card->crownOf(1), nullptr) << "another case";
    EXPECT_EQ(card->crownOf(2), nullptr) << "another length";
}

TEST_F(CardTest, TheRankLineShowsOnlyFromTheRankingsInTheNormalLayout) {
    struct Case {
        int opener;
        bool versus;
        bool shown;
    };
    for (const Case& c : {Case{10000, false, true}, Case{10001, false, false}, Case{10000, true, false}}) {
        storeCard(2);
        gm()->guildVsMode = c.versus ? 1 : 0;
        GuildClickInfoPopup* card = openCard(c.opener);
        EXPECT_EQ(h().isShown(card->getRankingLabel()), c.shown) << c.opener << " " << c.versus;
        // The text is filled in even when the line is hidden, so visibility has to be checked
        // apart from the string.
        EXPECT_EQ(card->getRankingLabel()->getString(), "No.7");
        EXPECT_EQ(h().isShown(card->getMasterLabel()), !c.versus);
        card->removeFromParent();
        h().step();
    }
}

TEST_F(CardTest, TheVersusLayoutShowsTheRankAndPointsColumnsAndEachMembersPoints) {
    struct Case {
        int mode;
        int lobby;
        int ranking;
        const char* rank;
        const char* points;
        const char* member1;
    };
    // Mode 3 shows M1's first point value (100) and mode 4 its second (10). A ranking of 9999999
    // is replaced by a text, and lobby 3 takes the points from worldVsPoint, whose 9,876,543,210
    // does not fit in 32 bits.
    for (const Case& c : {Case{3, 0, 7, "7", "1,234,567", "100 pts"}, Case{4, 0, 9999999, "globalstr684", "1,234,567", "10 pts"},
                          Case{3, 3, 7, "7", "9,876,543,210", "100 pts"}}) {
        storeCard(2);
        gm()->guildCard.ranking = c.ranking;
        gm()->guildCard.worldVsPoint = 9876543210LL;
        gm()->guildVsMode = 1;
        gm()->guildRankingMode = c.mode;
        gm()->lobbyMode = c.lobby;
        GuildClickInfoPopup* card = openCard(10000);
        EXPECT_EQ(dynamic_cast<engine::Label*>(h().findByName("vsRank"))->getString(), c.rank) << c.mode;
        EXPECT_EQ(dynamic_cast<engine::Label*>(h().findByName("vsPoints"))->getString(), c.points) << c.lobby;
        EXPECT_TRUE(h().showsText(c.member1)) << c.mode;
        EXPECT_TRUE(h().showsText(c.mode == 4 ? "globalstr1931" : "globalstr1873"));
        card->removeFromParent();
        h().step();
    }
}

TEST_F(CardTest, AMemberAsksForItsSheetOnTheCardsOwnServer) {
    storeCard(2);
    gm()->guildSelectServer = 7;  // the server the card's request named
    GuildClickInfoPopup* card = openCard(10000);
    answer("guildrankinformation5", R"([{"return":1}])", 1);
    h().touch(centre(member(1)));
    EXPECT_EQ(gm()->guildContext, 1001);
    EXPECT_EQ(store().getString("savrankinfor", ""), "M1");
    EXPECT_EQ(gm()->selectedName, "Reef");
    EXPECT_EQ(gm()->guildPendingAction, 4);
    // The level of the touched member, 10 + 1 for M1.
    EXPECT_EQ(save.gettempranklv(), 11);
    ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 120));
    // The body joins the touched member's user index, 7000 + 1, with the server stored for the
    // card.
    EXPECT_NE(lastBody("guildrankinformation5").find("sangde_index=7001&serverindex=7"), std::string::npos)
        << lastBody("guildrankinformation5");
    EXPECT_TRUE(h().stepUntil([this] { return dynamic_cast<GuildCharInfoPopup*>(h().scene()) != nullptr; }, 10))
        << "the member sheet is pushed";
    EXPECT_EQ(gm()->guildContext, 1001);
    (void)card;
}

TEST_F(CardTest, AMemberWithoutAUserIndexOrADraggedButtonSendsNothing) {
    storeCard(2);
    gm()->guildCard.members[0].userIndex = 0;
    GuildClickInfoPopup* card = openCard(10000);
    h().touch(centre(member(0)));
    h().step();
    EXPECT_EQ(bannersOn(card), std::vector<std::string>{keyOf(138)});
    const engine::Vec2 start = centre(member(1));
    h().touchDown(start.x, start.y);
    // The finger strays 16 units and returns, so the release lands on the button where it began.
    // Only the movement in between can be what cancels the press.
    h().touchMove(start.x + 16.f, start.y);
    h().touchMove(start.x, start.y);
    h().touchUp(start.x, start.y);
    h().step(2);
    // Covers both halves of the test: neither the member without an index nor the dragged one may
    // have sent anything.
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(CardTest, OnlyATouchThatBeganInTheCloseAreaClosesTheCard) {
    storeCard(1);
    GuildClickInfoPopup* card = openCard(10000);
    const float fx = offset() + 247.f;
    // Here only the release is inside the close area, so the card must stay. The second touch
    // starts and ends there, and closes it.
    h().touchDown(fx + 400.f, 300.f);
    h().touchUp(fx + 790.f, 650.f);
    h().step();
    EXPECT_EQ(h().find<GuildClickInfoPopup>(), card);
    h().touchDown(fx + 790.f, 650.f);
    h().touchUp(fx + 790.f, 650.f);
    h().step();
    EXPECT_EQ(h().find<GuildClickInfoPopup>(), nullptr);
}

}  // namespace
