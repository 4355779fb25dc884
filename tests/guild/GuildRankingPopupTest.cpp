// The guild rankings, opened for each mode on the records as the ranking replies leave them: the
// list's size, the own row, medals and rank texts, the damage text, and a row's tap.
#include <gtest/gtest.h>

#include <set>

#include "GuildMembershipFixture.h"
#include "engine/extension/ScrollView.h"
#include "guild/GuildClickInfoPopup.h"
#include "engine/render/Texture2D.h"
#include "guild/GuildRankingPopup.h"
#include "support/UnreadableTexts.h"

namespace {

using guild_test::GuildMembershipFixture;

// Writes the ranking records straight into the game manager and opens the popup on the hub, so no
// ranking request is needed. Row 0 is the player's own guild, which shifts the rest by one: row 2
// shows record 1, guild 2001.
class RankingTest : public GuildMembershipFixture {
public:
    // `rows` ranked guilds: guild 2000 + k named G<k>, mark k % 30 + 1, level 3, master P<k>,
    // points 9000 - k, versus points 500 - k, rank k + 1 (or the given ranks), server 20 + k.
    void storeRanking(int rows, const std::vector<int>& ranks = {}) {
        GameManager::sGuildRankInfo& r = gm()->guildRanking;
        // Starts from an empty record, so a case with fewer rows keeps nothing of the case before.
        r = GameManager::sGuildRankInfo{};
        r.myRank = 12;
        r.myGuildName = "Mine";
        r.myGuildMaster = "Me";
        r.myGuildMark = 2;
        r.myGuildLevel = 4;
        r.myGuildAllPoint = 777;
        r.myVsPoint = 55;
        // The announced count may be larger than what is stored: the loop stops at 50 rows, so 51
        // here stands for a reply that announces more than the list holds.
        r.rowCount = rows;
        for (int k = 0; k < rows && k < 50; ++k) {
            GameManager::sGuildRankRow& row = r.rows[k];
            row.guildIndex = 2000 + k;
            row.guildName = "G" + std::to_string(k);
            row.mark = k % 30 + 1;
            row.level = 3;
            row.masterName = "P" + std::to_string(k);
            row.allPoint = 9000 - k;
            row.vsPoint = 500 - k;
            // Without given ranks, or past the end of a shorter list, the rank is the position:
            // record 0 has rank 1.
            row.rank = k < static_cast<int>(ranks.size()) ? ranks[static_cast<std::size_t>(k)] : k + 1;
            row.server = 20 + k;
            // Five billion does not fit in 32 bits, so a narrowing on the way to the card would
            // show.
            row.worldVsPoint = 5000000000LL + k;
        }
    }
    // Opens the popup for a mode on the hub and runs one frame before handing it back.
    GuildRankingPopup* openMode(int mode) {
        GuildRankingPopup* popup = GuildRankingPopup::open(hub, mode, 19900);
        h().step();
        return popup;
    }
    engine::Node* rowNode(int i) const { return h().findByName("row" + std::to_string(i)); }
    // The bounding box is in the parent's space, so it is the parent that converts its middle to
    // world space, where touches are given.
    static engine::Vec2 centre(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    // What row i shows for its rank: the text, or "medal N" when its medal stands for it.
    std::string rankShown(GuildRankingPopup* popup, int i) const {
        engine::Label* label = popup->rankLabelOf(i);
        if (label->isVisible()) return label->getString();
        engine::Sprite* medal = popup->medalOf(i);
        if (!medal || !medal->isVisible() || !medal->getTexture()) return "nothing";
        // The digit is the fifth character from the end, the one before a four-character ending
        // such as ".png". This reads single-digit medals only.
        const std::string path = medal->getTexture()->getPath();
        return "medal " + path.substr(path.size() - 5, 1);
    }
};

// Each mode's title reads whole and clear of the versus switch beside it, in the game's words of
// both languages.
TEST_F(RankingTest, EachTitleStandsClearOfTheSwitch) {
    useGameTexts({{"globalstr656", "Guild ranking", "\xEA\xB8\xB8\xEB\x93\x9C \xEC\x88\x9C\xEC\x9C\x84"},
                  {"globalstr667", "Guild tower ranking", "\xEA\xB8\xB8\xEB\x93\x9C \xED\x83\x80\xEC\x9B\x8C \xEC\x88\x9C\xEC\x9C\x84"},
                  {"globalstr1925", "Versus point ranking", "\xEB\x8C\x80\xEC\xA0\x84 \xED\x8F\xAC\xEC\x9D\xB8\xED\x8A\xB8 \xEC\x88\x9C\xEC\x9C\x84"},
                  {"globalstr1926", "Weekly versus point ranking", "\xEC\xA3\xBC\xEA\xB0\x84 \xEB\x8C\x80\xEC\xA0\x84 \xED\x8F\xAC\xEC\x9D\xB8\xED\x8A\xB8 \xEC\x88\x9C\xEC\x9C\x84"},
                  {"globalstr1931", "Weekly", "\xEC\xA3\xBC\xEA\xB0\x84"},
                  {"globalstr1932", "All time", "\xEC\xA0\x84\xEC\xB2\xB4"},
                  {"globalstr2110", "World guild ranking", "\xEC\x9B\x94\xEB\x93\x9C \xEA\xB8\xB8\xEB\x93\x9C \xEC\x88\x9C\xEC\x9C\x84"}});
    storeRanking(3);
    for (const TextLanguage& language : kTextLanguages) {
        for (int mode = 1; mode <= 4; ++mode) {
            SCOPED_TRACE(testing::Message() << language.name << ", mode " << mode);
            gm()->language = language.code;
            GuildRankingPopup* popup = openMode(mode);
            ASSERT_NE(popup, nullptr);
            h().step(2);
            // Only labels placed directly on the popup or on the switch are compared; the texts of
            // the list rows stay out of the check.
            std::set<const engine::Label*> texts;
            for (const engine::Label* label : h().findAllOf<engine::Label>(popup)) {
                if (label->getParent() == popup || label->getParent()->getName() == "switchButton") texts.insert(label);
            }
            EXPECT_EQ(unreadableTexts(h(), texts), std::vector<std::string>());
            popup->removeFromParent();
            h().step();
        }
    }
}

// Rows are 130 high and the own row is always counted: 50 guilds give 51 * 130 = 6630. The offset
// is 579 minus the height, so 449 for the own row alone and -6051 for the full list. With 51
// announced the list is no longer than with 50, and the difference is logged.
TEST_F(RankingTest, TheListHoldsTheOwnRowAndAtMostFiftyGuilds) {
    struct Case {
        int rows;
        int shown;
        float height;
        float offset;
    };
    for (const Case& c : {Case{0, 1, 130.f, 449.f}, Case{50, 51, 6630.f, -6051.f}, Case{51, 51, 6630.f, -6051.f}}) {
        storeRanking(c.rows);
        h().clearLog();
        GuildRankingPopup* popup = openMode(1);
        EXPECT_EQ(popup->getRowCount(), c.shown) << c.rows;
        EXPECT_FLOAT_EQ(popup->getListContainer()->getContentSize().height, c.height) << c.rows;
        EXPECT_FLOAT_EQ(popup->getScrollView()->getContentOffset().y, c.offset) << "the own row at the top";
        // The own row takes the top 130 units of the container, above the ranked guilds.
        EXPECT_FLOAT_EQ(rowNode(0)->getPositionY(), c.height - 130.f);
        EXPECT_EQ(h().logContains("guild ranking: 51 rows announced, 50 shown"), c.rows == 51);
        popup->removeFromParent();
        h().step();
    }
}

// The same ranks 3, 3, 1, 7, 7 give medals 1, 2, 3 in modes 1 and 2, where only the position
// counts. In modes 3 and 4 the rank itself decides: two guilds of rank 3 both get medal 3, rank 5
// in second place gets "No.5", and a medal can stand below a row without one.
TEST_F(RankingTest, MedalsByPositionInPointsAndTowerAndByRankInTheVersusModes) {
    struct Case {
        int mode;
        std::vector<int> ranks;
        std::vector<std::string> shown;  // rows 1 to 5
    };
    const Case cases[] = {
        {1, {3, 3, 1, 7, 7}, {"medal 1", "medal 2", "medal 3", "No.4", "No.5"}},
        {2, {3, 3, 1, 7, 7}, {"medal 1", "medal 2", "medal 3", "No.4", "No.5"}},
        {3, {1, 3, 3, 7, 7}, {"medal 1", "medal 3", "medal 3", "No.7", "No.7"}},
        {4, {2, 5, 9999999, 3, 8}, {"medal 2", "No.5", "No.9999999", "medal 3", "No.8"}},
    };
    for (const Case& c : cases) {
        storeRanking(5, c.ranks);
        // Mode 2 reads its own record with its own row count. The count alone is enough here,
        // because its medals and numbers follow from the position.
        GameManager::sGuildTowerRankInfo& tower = gm()->guildDefendRanking;
        tower = GameManager::sGuildTowerRankInfo{};
        tower.rowCount = 5;
        GuildRankingPopup* popup = openMode(c.mode);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(rankShown(popup, i), c.shown[static_cast<std::size_t>(i - 1)]) << "mode " << c.mode << " row " << i;
        }
        popup->removeFromParent();
        h().step();
    }
}

// In the versus modes 9999999 on the own row is replaced by the text globalstr684, while 9999998
// is still shown as a number. Modes 1 and 2 print even 9999999. The replacement is for the own
// row: a listed guild with that rank reads "No.9999999" in the medal test.
TEST_F(RankingTest, TheOwnRowsRankPerMode) {
    struct Case {
        int mode;
        int rank;
        const char* shown;
    };
    for (const Case& c : {Case{1, 9999999, "Mine 9,999,999"}, Case{2, 9999999, "Mine 9,999,999"},
                          Case{3, 9999999, "globalstr684"}, Case{4, 9999999, "globalstr684"},
                          Case{3, 9999998, "Mine 9,999,998"}}) {
        storeRanking(1);
        // The rank goes into both records, so each mode finds it in whichever one it reads.
        gm()->guildRanking.myRank = c.rank;
        gm()->guildDefendRanking = GameManager::sGuildTowerRankInfo{};
        gm()->guildDefendRanking.myRank = c.rank;
        GuildRankingPopup* popup = openMode(c.mode);
        EXPECT_EQ(popup->rankLabelOf(0)->getString(), c.shown) << c.mode << " " << c.rank;
        popup->removeFromParent();
        h().step();
    }
}

// Damage is stored in two parts, and the high part counts hundreds of millions: 12 and 3456 make
// 12 * 100,000,000 + 3,456 = 1,200,003,456. A negative high part adds nothing, so 5 with -3 stays
// "5".
TEST_F(RankingTest, TowerDamageTexts) {
    struct Case {
        int low;
        int high;
        const char* text;
    };
    for (const Case& c : {Case{123456, 0, "123,456"}, Case{3456, 12, "1,200,003,456"}, Case{0, 0, "0"},
                          Case{99999999, 1, "199,999,999"}, Case{5, -3, "5"}}) {
        EXPECT_EQ(GuildRankingPopup::damageText(c.low, c.high), c.text) << c.low << " " << c.high;
    }
    GameManager::sGuildTowerRankInfo& tower = gm()->guildDefendRanking;
    tower = GameManager::sGuildTowerRankInfo{};
    tower.myGuildName = "Mine";
    tower.myDamage1 = 3456;
    tower.myDamage2 = 12;
    tower.rowCount = 1;
    // The last two values are the damage parts, low first; 123456 and 0 read "123,456".
    tower.rows[0] = {2000, "G0", "P0", 1, 3, 123456, 0};
    GuildRankingPopup* popup = openMode(2);
    EXPECT_EQ(popup->detailLabelOf(0)->getString(), "1,200,003,456");
    EXPECT_EQ(popup->detailLabelOf(1)->getString(), "123,456");
    EXPECT_EQ(popup->getTitleLabel()->getString(), "globalstr667");
}

// The highlight follows the touch: on when the finger lands, off as soon as it has moved 8, and no
// request goes out on release. A move of 7 is still a tap and asks for the guild's details once.
TEST_F(RankingTest, ADragOfEightCancelsATapAndSevenDoesNot) {
    storeRanking(3);
    GuildRankingPopup* popup = openMode(1);
    answer("guildallrankdetail3", R"([{},{},{},{},{"guildmastername":"P1"},{},{},{}])");
    const engine::Vec2 start = centre(rowNode(2));
    h().touchDown(start.x, start.y);
    EXPECT_TRUE(popup->getRowHighlight()->isVisible());
    h().touchMove(start.x, start.y - 8.f);
    EXPECT_FALSE(popup->getRowHighlight()->isVisible());
    h().touchUp(start.x, start.y - 8.f);
    h().step(2);
    EXPECT_EQ(sent("guildallrankdetail3"), 0u);

    h().touchDown(start.x, start.y);
    h().touchMove(start.x, start.y + 7.f);
    h().touchUp(start.x, start.y + 7.f);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<GuildClickInfoPopup>() != nullptr; }, 120));
    EXPECT_EQ(sent("guildallrankdetail3"), 1u);
    EXPECT_EQ(gm()->guildSelectIndex, 10000);
    // Row 2 is record 1, so the card has to show G1 with rank 2 and 9000 - 1 = 8999 points.
    EXPECT_EQ(gm()->guildCard.guildName, "G1");
    EXPECT_EQ(gm()->guildCard.ranking, 2);
    EXPECT_EQ(gm()->guildCard.totalPoint, 8999);
    EXPECT_EQ(gm()->guildCard.masterName, "P1");
    EXPECT_EQ(h().find<GuildClickInfoPopup>()->getParent(), popup);
    EXPECT_TRUE(h().isShown(h().find<GuildClickInfoPopup>()->getRankingLabel()));
}

// The own row takes no touch. The empty request list also shows that opening the popup sends
// nothing by itself.
TEST_F(RankingTest, TheOwnRowNeverHighlightsNorSends) {
    storeRanking(2);
    GuildRankingPopup* popup = openMode(1);
    const engine::Vec2 own = centre(rowNode(0));
    h().touchDown(own.x, own.y);
    EXPECT_FALSE(popup->getRowHighlight()->isVisible());
    h().touchUp(own.x, own.y);
    h().step(2);
    EXPECT_TRUE(http->requests().empty());
}

// In lobby mode 3 the listed guilds come from different servers, so the request names the row's
// own: 20 + 1 = 21 for record 1. In lobby mode 0 it is 3 whatever the row holds. The title changes
// with the lobby mode too.
TEST_F(RankingTest, TheServerSentForACardIsTheRowsInTheWorldGuildTownOnly) {
    struct Case {
        int lobby;
        const char* title;
        const char* server;
    };
    for (const Case& c : {Case{3, "globalstr2110", "serverindex=21"}, Case{0, "globalstr656", "serverindex=3"}}) {
        storeRanking(2);
        gm()->lobbyMode = c.lobby;
        http->clearRequests();
        GuildRankingPopup* popup = openMode(1);
        EXPECT_EQ(popup->getTitleLabel()->getString(), c.title);
        answer("guildallrankdetail3", R"([{},{},{},{},{},{},{},{}])", 1);
        h().touch(centre(rowNode(2)));
        ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 120));
        // The search text joins both fields, so the server must directly follow the guild index in
        // the body.
        EXPECT_NE(lastBody("guildallrankdetail3").find(std::string("guild_index=2001&") + c.server), std::string::npos)
            << lastBody("guildallrankdetail3");
        popup->removeFromParent();
        h().step();
    }
}

// Row 1 is record 0, guild 2000. In a versus mode the card's total is the row's versus points,
// 500, and not its 9000 points.
TEST_F(RankingTest, AVersusRowSetsTheVersusModeUntilThePopupCloses) {
    storeRanking(2);
    GuildRankingPopup* popup = openMode(3);
    answer("guildallrankdetail3", R"([{},{},{},{},{},{},{},{}])", 1);
    h().touch(centre(rowNode(1)));
    ASSERT_TRUE(h().stepUntil([this] { return h().find<GuildClickInfoPopup>() != nullptr; }, 120));
    // These two values are set by the tap and outlive the card; the mode goes back to 0 only when
    // the ranking itself closes.
    EXPECT_EQ(gm()->guildVsMode, 1);
    EXPECT_EQ(gm()->guildVsTargetGuild, 2000);
    EXPECT_EQ(gm()->guildCard.totalPoint, 500) << "the row's versus points";
    EXPECT_EQ(gm()->guildCard.worldVsPoint, 5000000000LL);
    h().step(5);
    h().backKey();  // the card goes first
    h().step(5);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<GuildRankingPopup>(), nullptr);
    EXPECT_EQ(gm()->guildVsMode, 0);
    // The close sets the back key guard to 3, and it still holds that after the single frame run
    // here.
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    (void)popup;
}

// Each versus mode asks for the ranking of the other one: mode 3 for the weekly page, mode 4 for
// the page that mode 3 shows. The switch only sends the request, and the new popup comes from
// opening the other mode.
TEST_F(RankingTest, TheSwitchAsksForTheOtherVersusRankingAndItsPopupReplacesThisOne) {
    struct Case {
        int mode;
        const char* page;
    };
    for (const Case& c : {Case{3, "guildweekvspointrank"}, Case{4, "guilvspointlrank"}}) {
        storeRanking(1);
        save.setserverGuildIndex(1187);
        openMode(c.mode);
        ASSERT_NE(h().findByName("switchButton"), nullptr);
        h().touch(centre(h().findByName("switchButton")));
        h().step(3);
        EXPECT_EQ(sent(c.page), 1u) << c.mode;
        // The hub's answer: the popup of the other mode in its place.
        openMode(c.mode == 3 ? 4 : 3);
        std::vector<engine::Node*> tagged;
        for (engine::Node* child : hub->getChildren()) {
            if (child->getTag() == 19900) tagged.push_back(child);
        }
        // The popup is looked for by its tag among the hub's children. A single match means that
        // the second one took the first one's place and was not stacked on it.
        ASSERT_EQ(tagged.size(), 1u);
        EXPECT_EQ(dynamic_cast<GuildRankingPopup*>(tagged[0])->getMode(), c.mode == 3 ? 4 : 3);
        tagged[0]->removeFromParent();
        h().step();
    }
}

// The help topic depends on the mode and, for mode 1, on the lobby as well: in lobby mode 3 it
// opens topic 32, the same as mode 3, in place of 16. Mode 4 has a topic of its own, 33.
TEST_F(RankingTest, HelpPagesPerMode) {
    struct Case {
        int mode;
        int lobby;
        int topic;
    };
    for (const Case& c : {Case{1, 0, 16}, Case{2, 0, 16}, Case{3, 0, 32}, Case{4, 0, 33}, Case{1, 3, 32}}) {
        storeRanking(0);
        gm()->lobbyMode = c.lobby;
        GuildRankingPopup* popup = openMode(c.mode);
        h().touch(centre(h().findByName("helpButton")));
        h().step();
        EXPECT_EQ(save.getwhatpopupcnt(), c.topic) << c.mode << " " << c.lobby;
        popup->removeFromParent();
        h().step();
    }
}

}  // namespace
