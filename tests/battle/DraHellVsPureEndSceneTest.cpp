// The arena, raid, hell, tower-defence and guild-versus result after the content's end report:
// the cards the reply dealt, the records and ranks it books, the panel of each content, the
// store-review prompt, and every way out (the arena refresh, the full load, the lose tips).
#include <vector>

#include <gtest/gtest.h>

#include "ResultTestFixture.h"
#include "battle/BattleResultScenes.h"
#include "battle/DraHellVsPureEndScene.h"
#include "guild/GuildScene.h"

using namespace result_test;

namespace {

std::string raidReply(int boxes, int gold, int raidStage) {
    std::string codes;
    for (int i = 0; i < 5; ++i) codes += (i ? "," : "") + std::string("\"realcode") + std::to_string(i) + "\":" + std::to_string(11 + i);
    return "[{\"return\":1,\"realbox\":" + std::to_string(boxes) + "},{" + codes + "},{\"realrank\":37},{\"raidstage\":" +
           std::to_string(raidStage) + ",\"gold\":" + std::to_string(gold) + "}]";
}

class ArenaRaidResult : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        savedata.setreviewcnt(0);
        savedata.setreviewcanclecnt(0);
        savedata.setvsbest(15);
        savedata.setvsnowrank(20);
        savedata.setpurebest(15);
        savedata.setpurenowrank(20);
        savedata.setstartvsrank(20);
        savedata.setvsnewonoff(0);
        savedata.setpurenewonoff(0);
        gm()->raidStage = 3;
        gm()->guildVsLevelBonus = 0;
    }

    // The battle ends: its values, its report answered, and the result the end controller opens.
    DraHellVsPureEndScene* ended(int content, int outcome, int code, const char* page, const std::string& reply,
                                 int replies = 1) {
        savedata.setwhatcontentcnt(content);
        savedata.setgameovercnt(outcome);
        if (page) {
            answer(page, reply, 1);
            reportEnd(code, replies);
        }
        return dynamic_cast<DraHellVsPureEndScene*>(open(BattleResultScenes::createDraHellVsPureEndScene()));
    }
    DraHellVsPureEndScene* arenaFight(int content, int outcome, int opponentRank) {
        savedata.setsendvalue2(opponentRank);
        return ended(content, outcome, 9, "drahellvspureend3", fixtureFile("replies/drahellvspureend3.json"));
    }
    void dealt(DraHellVsPureEndScene* scene) {
        ASSERT_TRUE(h().stepUntil([&] { return scene->phase >= 2; }, 60));
    }
    void pressButton() { h().touch(640.f, 50.f); }
    // The labels drawn in this frame that read exactly `text`.
    int countOf(const std::string& text) const {
        int n = 0;
        for (const engine::DrawItem& item : h().drawList())
            if (item.kind == engine::DrawKind::LABEL && item.text == text) ++n;
        return n;
    }
    // A lost pure-arena fight of the World town whose cross-server refresh answers that the arena
    // is gone: no card, a touch finds them all open, and the close button sends the refresh.
    void closeAGoneWorldArena() {
        savedata.setdrahellboxcnt(0);
        DraHellVsPureEndScene* scene = ended(6, 2, 0, nullptr, "");
        ASSERT_NE(scene, nullptr);
        h().touch(640.f, 380.f);
        ASSERT_TRUE(h().stepUntil([&] { return scene->phase == 5; }, 60));
        pressButton();
        EXPECT_EQ(savedata.getwhatserverloading(), 127);
    }
    void answerArenaRefresh(const std::string& page, const char* verdict = R"([{"return":1}])") {
        answer(page, verdict);
        answer("ticketallvalue", R"([{"uservalue0":12,"uservalue1":0,"uservalue2":0}])");
    }
};

// Code 12 is star 3, item 2; 7 is star 2, item 2; 21 is star 5, item 1.
TEST_F(ArenaRaidResult, AWonArenaFightTakesTheRankAndDealsTheReportsCards) {
    answerArenaRefresh("vspurerefresh2");
    DraHellVsPureEndScene* scene = arenaFight(1, 1, 12);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(savedata.getvsnowrank(), 12);
    EXPECT_EQ(savedata.getvsbest(), 12);
    EXPECT_EQ(savedata.getstartvsrank(), 8);
    EXPECT_EQ(savedata.getreviewcnt(), 1);
    EXPECT_EQ(savedata.getbooknewonoff(4, 2, 1), 1);
    EXPECT_EQ(savedata.getbooknewonoff(4, 4, 0), 1);
    EXPECT_EQ(played("Sound/win.mp3"), 1u);
    dealt(scene);
    EXPECT_EQ(drawn("Popup/en/charvswin.png"), 1u);
    EXPECT_TRUE(sees("No. 12"));
    EXPECT_TRUE(sees("(▲8)"));
    const std::vector<engine::Vec2> backs = centresOf("Popup/card1-4.png");
    ASSERT_EQ(backs.size(), 3u);
    EXPECT_FLOAT_EQ(backs[0].x, 440.f);
    EXPECT_FLOAT_EQ(backs[2].x, 840.f);
    EXPECT_FLOAT_EQ(backs[0].y, 380.f);

    h().touch(440.f, 380.f);
    h().touch(640.f, 380.f);
    EXPECT_EQ(played("Sound/card3.mp3"), 1u);
    EXPECT_EQ(played("Sound/card2.mp3"), 1u);
    EXPECT_EQ(scene->phase, 2);
    pressButton();
    EXPECT_EQ(scene->phase, 5);
    EXPECT_EQ(played("Sound/card3.mp3"), 2u);
    h().step();
    for (const char* picture : {"Item/4/2-3.png", "Item/4/2-2.png", "Item/4/1-5.png", "Effect/gear3.png", "Effect/gear5.png"})
        EXPECT_EQ(drawn(picture), 1u) << picture;
    EXPECT_TRUE(sees("Item 117"));
    pressButton();
    EXPECT_EQ(savedata.getwhatserverloading(), 56);
    EXPECT_EQ(savedata.getvspuretouchcnt(), 1);
    EXPECT_TRUE(stepUntilRunning("VsPopup"));
    EXPECT_EQ(savedata.getvspurebackbuttononoff(), 0) << "the new arena leaves through the ticket re-read";
    // The result asked for the town's music to go on; the town takes the hand-off when it comes.
    EXPECT_EQ(savedata.getbackmainsoundonoff(), 1);
    EXPECT_EQ(sent("vspurerefresh2"), 1u);
    EXPECT_EQ(sent("ticketallvalue"), 1u);
}

struct ArenaCase {
    const char* name;
    int content;
    int outcome;
    int opponentRank;
    const char* rankText;
    bool change;
    int redDot;  // the arena's red dot afterwards
    int review;
    const char* sound;
};

class ArenaOutcome : public ArenaRaidResult, public ::testing::WithParamInterface<ArenaCase> {};

TEST_P(ArenaOutcome, ShowsTheRankAndItsChange) {
    const ArenaCase& c = GetParam();
    DraHellVsPureEndScene* scene = arenaFight(c.content, c.outcome, c.opponentRank);
    dealt(scene);
    EXPECT_TRUE(sees(c.rankText)) << c.rankText;
    EXPECT_EQ(sees("(▲"), c.change);
    EXPECT_EQ(c.content == 1 ? savedata.getvsnewonoff() : savedata.getpurenewonoff(), c.redDot);
    EXPECT_EQ(savedata.getreviewcnt(), c.review);
    EXPECT_EQ(played(c.sound), 1u);
    // A lost arena fight still deals the report's cards.
    EXPECT_EQ(scene->cardCount, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Arenas, ArenaOutcome,
    ::testing::Values(ArenaCase{"WonWithoutGain", 1, 1, 25, "No. 20", true, 0, 1, "Sound/win.mp3"},
                      ArenaCase{"LostKeepsTheStartRank", 1, 2, 12, "No. 20", false, 1, 0, "Sound/lose.mp3"},
                      ArenaCase{"PureWon", 6, 1, 3, "No. 3", true, 0, 1, "Sound/win.mp3"},
                      ArenaCase{"PureLost", 6, 2, 3, "No. 20", false, 1, 0, "Sound/lose.mp3"}),
    [](const ::testing::TestParamInfo<ArenaCase>& info) { return std::string(info.param.name); });

// An arena reply may name more boxes than the scene's six cards: six are dealt, the rest logged.
TEST_F(ArenaRaidResult, AnArenaFightDealsSixCardsAtMost) {
    savedata.setsendvalue2(12);
    DraHellVsPureEndScene* scene = ended(
        1, 1, 9, "drahellvspureend3",
        R"([{"return":1,"realbox":9},{"realcode0":12,"realcode1":7,"realcode2":21,"realcode3":3,"realcode4":8},{"realrank":19}])");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->cardCount, 6);
    EXPECT_TRUE(h().logContains("have no card"));
    dealt(scene);
    EXPECT_EQ(centresOf("Popup/card1-4.png").size(), 6u);
    pressButton();
    h().step();
    EXPECT_EQ(centresOf("Popup/card1-4.png").size(), 0u);
}

// The arena's cards get their faces while the backs fade in, out of sight: each gear card's frame
// holds its face, star, name, amount and flash once the cards are dealt.
TEST_F(ArenaRaidResult, CardFacesAreMadeUnseenBeforeTheDeal) {
    savedata.setsendvalue2(12);
    DraHellVsPureEndScene* scene = ended(
        1, 1, 9, "drahellvspureend3",
        R"([{"return":1,"realbox":6},{"realcode0":12,"realcode1":7,"realcode2":21,"realcode3":3,"realcode4":8},{"realrank":19}])");
    ASSERT_NE(scene, nullptr);
    expectFacesMadeUnseenUntilTheDeal([&] { return scene->phase >= 2; }, 6u, 5u);
    pressButton();
    h().step();
    EXPECT_EQ(drawn("Popup/card1-4.png"), 0u);
    // Codes 12 and 7: star 3 item 2, star 2 item 2.
    EXPECT_EQ(drawn("Item/4/2-3.png"), 1u);
    EXPECT_EQ(drawn("Item/4/2-2.png"), 1u);
}

TEST_F(ArenaRaidResult, AWonArenaFightWithoutGainShowsNoNegativeChange) {
    arenaFight(1, 1, 25);
    EXPECT_EQ(savedata.getstartvsrank(), 0);
    h().step(40);
    EXPECT_TRUE(sees("(▲0)"));
}

TEST_F(ArenaRaidResult, TheReviewPromptOpensOnTheFifteenthCountedWin) {
    struct Case {
        int before;
        int refusals;
        bool prompt;
    };
    for (const Case& c : {Case{14, 2, true}, Case{14, 3, false}, Case{15, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.before << " wins counted, " << c.refusals << " refusals");
        savedata.setreviewcnt(c.before);
        savedata.setreviewcanclecnt(c.refusals);
        arenaFight(1, 1, 12);
        EXPECT_EQ(savedata.getreviewcnt(), c.before + 1);
        EXPECT_EQ(named("ReviewPopup") != nullptr, c.prompt);
    }
}

// Five boxes and the raid's gold: six cards, five in a row and the gold card below.
TEST_F(ArenaRaidResult, AWonRaidDealsItsBoxesAndTheGoldCard) {
    struct Case {
        int boxes;
        int cards;
        bool logged;
    };
    for (const Case& c : {Case{5, 6, false}, Case{6, 6, true}, Case{2, 3, false}}) {
        SCOPED_TRACE(testing::Message() << c.boxes << " boxes");
        savedata.setsenddrahellcode(1);
        savedata.setdrahellnowvalue(1234567.8);
        savedata.setraidbest(1000.0);
        h().clearLog();
        DraHellVsPureEndScene* scene = ended(3, 1, 101, "dragonraidend3", raidReply(c.boxes, 15000, 3));
        EXPECT_EQ(scene->cardCount, c.cards);
        EXPECT_EQ(h().logContains("have no card"), c.logged);
        EXPECT_DOUBLE_EQ(savedata.getraidbest(), 1234567.0);
        dealt(scene);
        const std::vector<engine::Vec2> backs = centresOf("Popup/card1-4.png");
        ASSERT_EQ(backs.size(), static_cast<size_t>(c.cards));
        if (c.cards == 6) {
            EXPECT_FLOAT_EQ(backs[0].x, 140.f);
            EXPECT_FLOAT_EQ(backs[0].y, 454.f);
            EXPECT_FLOAT_EQ(backs[5].x, 140.f);
            EXPECT_FLOAT_EQ(backs[5].y, 234.f);
        }
        pressButton();
        h().step();
        EXPECT_EQ(drawn("Popup/gamegold.png"), 1u);
        EXPECT_TRUE(sees("+15000"));
        EXPECT_TRUE(sees("1,234,567"));
        EXPECT_TRUE(sees("No. 37"));
        EXPECT_EQ(drawn("Popup/en/chardragon.png"), 1u);
    }
}

TEST_F(ArenaRaidResult, ANewRaidStageIsAnnounced) {
    savedata.setsenddrahellcode(1);
    ended(3, 1, 101, "dragonraidend3", raidReply(1, 0, 7));
    EXPECT_EQ(gm()->guildSelectIndex, 0);
    h().step(2);
    EXPECT_TRUE(sees("Raid stage Stage 7 opened"));
}

TEST_F(ArenaRaidResult, HellAndTowerDefenceShowTheirRecords) {
    savedata.sethellbest(500);
    savedata.setdrahellnowvalue(12345.0);
    savedata.setdrahellboxcnt(0);
    savedata.setdrahellrank(4);
    ended(5, 1, 0, nullptr, "");
    h().step(40);
    EXPECT_TRUE(sees("12,345 pts"));
    EXPECT_EQ(savedata.gethellbest(), 12345);
    EXPECT_TRUE(sees("No. 4"));
    EXPECT_EQ(drawn("Popup/en/charhell.png"), 1u);

    gm()->guildDamageLow = 345;
    gm()->guildDamageHigh = 12;
    savedata.setserverTowerDamage(987654321.0);
    ended(8, 1, 0, nullptr, "");
    h().step(40);
    for (const char* text : {"987,654,321", "1,200,000,345", "Damage", "Guild damage", "Guild rank"})
        EXPECT_TRUE(sees(text)) << text;
    EXPECT_EQ(drawn("GuildScene/en/towerbosangchar.png"), 1u);
}

// End replies of a hostile server: numbers at the ends of their types reach the scene held to
// the ranges the readers give them, a card of the book's last code, ranks and records of none or
// more, so the cards turn and the panels show with no overflow. The raid's and the guild tower's
// readers refuse a value out of its range; their replies here carry the ends those ranges allow.
struct HostileEnd {
    const char* name;
    int content;
    int lobbyMode;
    int code;
    const char* page;
    const char* reply;
    std::vector<const char*> shown;
};

class HostileEndReplies : public ArenaRaidResult, public ::testing::WithParamInterface<HostileEnd> {};

TEST_P(HostileEndReplies, TurnTheirCardsWithinTheBook) {
    const HostileEnd& c = GetParam();
    gm()->lobbyMode = c.lobbyMode;
    answerArenaRefresh(c.lobbyMode == 1 ? "worldvspurerefresh" : "vspurerefresh2");
    savedata.setsendvalue2(12);
    savedata.setsenddrahellcode(1);
    savedata.setdrahellnowvalue(100.0);
    DraHellVsPureEndScene* scene = ended(c.content, 1, c.code, c.page, c.reply);
    ASSERT_NE(scene, nullptr);
    dealt(scene);
    pressButton();
    h().step();
    // Code 35, the book's last: star 7, item 5.
    EXPECT_TRUE(sees("Item 140"));
    EXPECT_EQ(drawn("Item/4/5-7.png"), 1u);
    EXPECT_EQ(savedata.getbooknewonoff(4, 6, 4), 1);
    for (const char* text : c.shown) EXPECT_TRUE(sees(text)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HostileEndReplies,
    ::testing::Values(
        HostileEnd{"Arena", 1, 0, 9, "drahellvspureend3",
                   R"([{"return":1,"realbox":1},{"realcode0":2147483647},{"realrank":-2147483648}])", {"No. 12"}},
        HostileEnd{"Hell", 5, 0, 9, "drahellvspureend3",
                   R"([{"return":1,"realbox":1},{"realcode0":2147483647},{"realrank":-2147483648}])", {"No. 0"}},
        HostileEnd{"Raid", 3, 0, 101, "dragonraidend3",
                   R"([{"return":1,"realbox":1},{"realcode0":35},{"realrank":2147483647},)"
                   R"({"raidstage":2147483647,"gold":2147483647}])",
                   {"No. 2,147,483,647"}},
        HostileEnd{"GuildTower", 8, 0, 88, "guildtowerend2",
                   R"([{"realbox":1},{"realcode0":35},{"guildrank":2147483647},)"
                   R"({"guilddamage1":99999999},{"guilddamage2":2147483647},{"guild_tower_count":2147483647}])",
                   {"No. 2,147,483,647"}},
        HostileEnd{"AcrossServers", 1, 1, 134, "worldvsend2",
                   R"([{"return":1,"realbox":1},{"realcode0":2147483647,"category0":1},)"
                   R"({"realrank":8,"prerank":-9223372036854775808},{"score":1,"count":1,"total":1},{}])",
                   {"No. 8", "(▼8)"}}),
    [](const ::testing::TestParamInfo<HostileEnd>& info) { return std::string(info.param.name); });

struct LostCase {
    const char* name;
    int content;
    float y;
    const char* scene;
    const char* later;  // the screen not in the game yet that the tip names; nullptr none
    int moveMode;
};

class LostContentTip : public ArenaRaidResult, public ::testing::WithParamInterface<LostCase> {};

// A lost raid, hell or tower-defence battle deals no card; its three tips lead away.
TEST_P(LostContentTip, LeadsToItsScreen) {
    const LostCase& c = GetParam();
    answerUserLoad();
    savedata.setdrahellboxcnt(4);
    DraHellVsPureEndScene* scene = ended(c.content, 2, 0, nullptr, "");
    EXPECT_EQ(scene->cardCount, 0);
    h().step(40);
    EXPECT_EQ(drawn("Popup/card1-4.png"), 0u);
    h().touchDown(200.f, c.y);
    h().step();
    EXPECT_EQ(drawn("ButtonCover/gameovertipcover" + std::to_string(scene->pressedButton - 5) + ".png"), 1u);
    h().touchUp(200.f, c.y);
    EXPECT_TRUE(stepUntilRunning(c.scene));
    if (c.later) {
        EXPECT_TRUE(laterScreen(c.later));
    } else {
        EXPECT_FALSE(anyLaterScreen());
    }
    h().step(2);
    EXPECT_EQ(savedata.getgameovermovecnt(), c.moveMode);
    // The town takes the skill screen's hand-off at once and reads the bag for it.
    const bool skills = !c.later && std::string(c.scene) == "MainScene";
    EXPECT_EQ(sent("bag"), skills ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Tips, LostContentTip,
                         ::testing::Values(LostCase{"RaidToGear", 3, 450.f, "GearScene", nullptr, 0},
                                           LostCase{"HellToSkills", 5, 300.f, "MainScene", nullptr, 0},
                                           LostCase{"TowerToGacha", 8, 150.f, "GachaBoxScene", nullptr, 2}),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

// With no card to turn, the close button comes up once the panel has faded in.
TEST_F(ArenaRaidResult, AResultWithoutCardsClosesThroughTheFullLoad) {
    answerUserLoad();
    DraHellVsPureEndScene* scene = ended(3, 2, 0, nullptr, "");
    h().backKey();
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    ASSERT_TRUE(h().stepUntil([&] { return scene->phase == 5; }, 60));
    h().step();
    EXPECT_EQ(drawn("Button/closebutton.png"), 1u);
    EXPECT_EQ(drawn("Button/allcheckbutton.png"), 0u);
    savedata.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    h().step(2);
    h().backKey();
    EXPECT_EQ(savedata.getwhatserverloading(), 36);
    EXPECT_TRUE(stepUntilRunning("MainScene"));
}

struct VersusCase {
    const char* name;
    int outcome;
    int level;
    int guild;
    std::vector<float> captionYs;  // of the lines shown, in order
};

class GuildVersus : public ArenaRaidResult, public ::testing::WithParamInterface<VersusCase> {};

TEST_P(GuildVersus, ShowsItsPointsAndClosesUpTheLinesWithoutABonus) {
    const VersusCase& c = GetParam();
    answerUserLoad();
    gm()->guildVsMode = 1;
    gm()->guildVsWinBonus = 30;
    gm()->guildVsLevelBonus = c.level;
    gm()->guildVsGuildBonus = c.guild;
    gm()->guildVsPoint = 1500;
    DraHellVsPureEndScene* scene = ended(2, c.outcome, 0, nullptr, "");
    EXPECT_EQ(gm()->guildVsMode, 0);
    EXPECT_EQ(scene->cardCount, 1);
    EXPECT_EQ(played("Sound/win.mp3"), 1u);
    ASSERT_TRUE(h().stepUntil([&] { return scene->phase == 5; }, 60));
    h().step();
    EXPECT_TRUE(sees("Guild duel over"));
    EXPECT_TRUE(sees(c.outcome == 1 ? "Win bonus" : "Loss bonus"));
    const int sum = 30 + c.level + c.guild;
    EXPECT_TRUE(sees("1500(+" + std::to_string(sum) + ")"));
    EXPECT_TRUE(sees("+100"));
    EXPECT_EQ(drawn("GuildScene/guildPointIconIcon.png"), 1u);
    std::vector<float> ys;
    for (const engine::DrawItem& item : h().drawList()) {
        if (item.kind != engine::DrawKind::LABEL) continue;
        for (const char* caption : {"Win bonus", "Loss bonus", "Level bonus", "Guild bonus", "Total"})
            if (item.text == caption) ys.push_back(item.rect.getMinY());
    }
    ASSERT_EQ(ys.size(), c.captionYs.size());
    for (size_t i = 0; i < ys.size(); ++i) EXPECT_FLOAT_EQ(ys[i], c.captionYs[i]);
    pressButton();
    EXPECT_TRUE(stepUntilRunning("GuildScene"));
}

INSTANTIATE_TEST_SUITE_P(Duels, GuildVersus,
                         ::testing::Values(VersusCase{"EveryBonus", 1, 5, 7, {250, 215, 180, 145}},
                                           VersusCase{"NoLevelNorGuildBonus", 2, 0, 0, {250, 215}},
                                           VersusCase{"NoLevelBonus", 1, 0, 7, {250, 215, 180}}),
                         [](const ::testing::TestParamInfo<VersusCase>& info) { return std::string(info.param.name); });

// Sums of the server's values at the end of the int range: each is held at the end, never
// wrapped (nor an overflow, which the sanitizers stop on): the guild duel's three bonuses, and
// the cross-server arena's score and count.
TEST_F(ArenaRaidResult, SumsOfTheServersValuesStayAtTheEndOfTheirRange) {
    constexpr int kMost = 2147483647;
    answerUserLoad();
    gm()->guildVsMode = 1;
    gm()->guildVsWinBonus = kMost;
    gm()->guildVsLevelBonus = kMost;
    gm()->guildVsGuildBonus = kMost;
    gm()->guildVsPoint = 1500;
    DraHellVsPureEndScene* duel = ended(2, 1, 0, nullptr, "");
    ASSERT_TRUE(h().stepUntil([&] { return duel->phase == 5; }, 60));
    h().step();
    EXPECT_TRUE(sees("1500(+2147483647)"));
    EXPECT_EQ(countOf("+2147483647"), 4) << "three bonuses and their sum";

    gm()->lobbyMode = 1;
    answerArenaRefresh("worldvspurerefresh");
    savedata.setwhatrankcnt(1);
    DraHellVsPureEndScene* world = ended(1, 1, 134, "worldvsend2",
        R"([{"realbox":0,"return":1},{},{"realrank":8},{"score":2147483647,"count":2147483647,"total":5},{}])");
    dealt(world);
    h().step();
    // Score, count and their sum: the same end of the range, three times.
    EXPECT_EQ(countOf("2147483647"), 3);
    EXPECT_TRUE(sees("(5)"));
}

TEST_F(ArenaRaidResult, AcrossServersTheCloseButtonRefreshesTheWorldArenaAndTheBackKeyTheLocalOne) {
    struct Case {
        bool backKey;
        const char* page;
        int code;
    };
    for (const Case& c : {Case{false, "worldvspurerefresh", 127}, Case{true, "vspurerefresh2", 56}}) {
        SCOPED_TRACE(c.page);
        h().clearLog();
        gm()->lobbyMode = 1;
        answerArenaRefresh(c.page);
        savedata.setwhatrankcnt(1);
        savedata.setsendvspuregear(11, 0, 4);
        savedata.setstartvsrank(10);
        DraHellVsPureEndScene* scene = ended(1, 1, 134, "worldvsend2", fixtureFile("replies/worldvsend2.json"));
        EXPECT_EQ(savedata.getsendvspuregear(11, 0), 0);
        dealt(scene);
        // The report's rank 8 against its earlier 1,234,567,890,123: far better, the gain stays.
        EXPECT_TRUE(sees("No. 8"));
        EXPECT_TRUE(sees("(▲2)"));
        // Won: score, count, their sum, and the total in brackets.
        for (const char* text : {"2450", "17", "2467", "(41650)"}) EXPECT_TRUE(sees(text)) << text;
        pressButton();
        h().step();
        if (c.backKey) h().backKey();
        else pressButton();
        EXPECT_EQ(savedata.getwhatserverloading(), c.code);
        EXPECT_TRUE(stepUntilRunning("VsPopup"));
    }
}

// The cross-server refresh answers 11000 when the arena is gone: the player goes to the hub.
TEST_F(ArenaRaidResult, AnArenaThatIsGoneLeavesForTheHub) {
    gm()->lobbyMode = 1;
    answerArenaRefresh("worldvspurerefresh", R"([{"return":11000}])");
    closeAGoneWorldArena();
    EXPECT_TRUE(stepUntilRunning("GuildScene"));
}

// The World arena is pushed over the World town, its fight replaces it and the result the fight;
// the refresh answered 11000 then leads to a new town in place of the one the arena was pushed
// over, not on top of it: round trip after round trip the stack stays as deep as before.
TEST_F(ArenaRaidResult, TheWorldArenaGoneLeadsBackInPlaceOfTheTownItWasOpenedFrom) {
    gm()->lobbyMode = 1;
    answerArenaRefresh("worldvspurerefresh", R"([{"return":11000}])");
    engine::Director* director = engine::Director::getInstance();
    GuildScene* town = GuildScene::createScene();
    ASSERT_NE(town, nullptr);
    director->replaceScene(town);
    h().step();
    const std::size_t before = director->getSceneCount();
    for (int trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        director->pushScene(engine::Scene::create());  // the arena over the town
        h().step();
        closeAGoneWorldArena();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(h().stepUntil([&] {
            return dynamic_cast<GuildScene*>(director->getRunningScene()) != nullptr && director->getTransition() == nullptr &&
                   !director->isBuildingOverFrames();
        }, 300));
        EXPECT_EQ(director->getSceneCount(), before);
        EXPECT_EQ(director->getSceneAt(1), director->getRunningScene()) << "no town under the town";
    }
}

TEST_F(ArenaRaidResult, TitlesAreTextsInSomeLanguagesAndPicturesInTheOthers) {
    struct Case {
        int language;
        const char* text;
        const char* picture;
    };
    for (const Case& c : {Case{4, "Arena gewonnen", nullptr}, Case{0, nullptr, "Popup/en/charvswin.png"},
                          Case{8, nullptr, "Popup/kr/charvswin.png"}}) {
        SCOPED_TRACE(c.language);
        gm()->language = c.language;
        arenaFight(1, 1, 12);
        h().step(2);
        EXPECT_EQ(c.text != nullptr && sees(c.text), c.text != nullptr);
        EXPECT_EQ(drawn("Popup/en/charvswin.png") + drawn("Popup/kr/charvswin.png"), c.picture ? 1u : 0u);
        EXPECT_EQ(c.picture != nullptr && drawn(c.picture) == 1u, c.picture != nullptr);
    }
}

}  // namespace
