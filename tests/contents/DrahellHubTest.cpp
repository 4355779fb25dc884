// The hubs of hell training and the dragon raid, one table over both classes and both modes:
// the counts and the three displays of the main button, the buy limits and prices, buys short
// of diamonds and buys that raise the VIP level, the sold-out shop, the refusals, the rankings,
// the unranked cross-server rank and the description's layouts; real touches on 1280 and 1520
// wide windows and the back key's guards; hell's entry into its battle and the cross-server
// raid's start.
#include <gtest/gtest.h>

#include "DungeonTestFixture.h"
#include "battle/LoadingPopup.h"
#include "contents/DragonChoosePopup.h"
#include "lobby/InformationPopup.h"
#include "pvp/RankingPopup.h"
#include "shop/DiaPopup.h"
#include "testing/ScreenQueries.h"

using namespace dungeon_test;

namespace {

// The first points of VIP levels 1 to 12.
constexpr int kVipPoints[13] = {0, 2000, 5000, 10000, 17000, 25000, 35000, 45000, 55000, 70000, 85000, 105000, 130000};

// One row of the display table: the mode and counts to set up, then the five texts expected on the
// hub. An empty text stands for a label that is not shown, and an empty price also means a hidden
// buy plate.
struct DisplayCase {
    const char* name;
    bool raid;
    bool cross;
    int entries;     // entries left (the cross-server raid: tickets)
    int buys;        // bought today (the cross-server raid: buys left of 2)
    int vipLevel;
    const char* main;
    const char* second;  // "" hidden
    const char* buysLine;
    const char* price;
    const char* entriesLine;
};

class HubDisplays : public DungeonTest, public ::testing::WithParamInterface<DisplayCase> {};

// Sets the counts where the given hub and mode keep them, opens the hub and compares what its
// labels show.
TEST_P(HubDisplays, TheMainButtonFollowsTheCounts) {
    const DisplayCase& c = GetParam();
    gm()->lobbyMode = c.cross ? 1 : 0;
    // Only the raid across servers counts with the tickets in GameManager. Hell keeps its saved
    // counters in both modes, so it takes the other branch even when lobbyMode is 1.
    if (c.cross && c.raid) {
        gm()->worldRaidTicket = c.entries;
        gm()->worldRaidTicketBuy = c.buys;
    } else {
        // The saved daily counters are indexed by content: 3 is the raid, 5 is hell.
        const int t = c.raid ? 3 : 5;
        savedata.settodaycontentsuse(t, c.entries);
        savedata.settodaycontentsbuyonoff(t, c.buys);
    }
    // Has to come before the hub opens, because the hub works out its buy limit from the points at
    // that time.
    savedata.setmyvippoint(kVipPoints[c.vipLevel]);
    DrahellHub* hub = openHub(c.raid);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(shown(hub->getMainCaption()), c.main);
    EXPECT_EQ(shown(hub->getSecondCaption()), c.second);
    EXPECT_EQ(shown(hub->getBuysLine()), c.buysLine);
    EXPECT_EQ(shown(hub->getPriceLabel()), c.price);
    EXPECT_EQ(shown(hub->getEntriesLine()), c.entriesLine);
    EXPECT_EQ(hub->getBuyPlate()->isVisible(), c.price[0] != '\0');
}

// The buys line shows buys left over the limit. RaidBuy has VIP 4 with a limit of 2 and one
// bought, so it reads (1 / 2), and the second buy costs 50. WorldRaidBuy reads the same from the
// other direction: its count already is the number left, at a price of 100. The row names become
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    BothHubsBothModes, HubDisplays,
    ::testing::Values(
        DisplayCase{"RaidEnter", true, false, 2, 0, 0, "globalstr1562", "", "", "", "Entries 2"},
        DisplayCase{"RaidBuy", true, false, 0, 1, 4, "globalstr1338", "", "(1 / 2)", "50", "Entries 0"},
        DisplayCase{"RaidSoldOutAtVipZero", true, false, 0, 0, 0, "globalstr1389", "globalstr1369", "", "", "Entries 0"},
        DisplayCase{"HellEnter", false, false, 1, 0, 0, "globalstr1283", "", "", "", "Entries 1"},
        DisplayCase{"HellBuyAtVipOne", false, false, 0, 0, 1, "globalstr1338", "", "(1 / 1)", "30", "Entries 0"},
        DisplayCase{"HellSoldOut", false, false, 0, 1, 1, "globalstr1389", "globalstr1369", "", "", "Entries 0"},
        DisplayCase{"WorldRaidEnter", true, true, 1, 2, 0, "globalstr2064", "", "", "", "Tickets 1/1"},
        DisplayCase{"WorldRaidBuy", true, true, 0, 1, 0, "globalstr1338", "", "(1 / 2)", "100", "Tickets 0/1"},
        DisplayCase{"WorldRaidSoldOutHidesTheSecondCaption", true, true, 0, 0, 0, "globalstr1389", "", "", "",
                    "Tickets 0/1"},
        DisplayCase{"HellInTheWorldTownKeepsItsCounts", false, true, 2, 0, 0, "globalstr1283", "", "", "",
                    "Entries 2"}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

// Opens both hubs at each VIP level from 0 to 12, then checks the price for the first three buys.
TEST_F(DungeonTest, TheBuyLimitsGrowWithTheVipLevelAndThePriceWithTheBuys) {
    // The two tables differ only at levels 1 and 2, where hell already grants one buy and the raid
    // none.
    const int raid[13] = {0, 0, 0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8};
    const int hell[13] = {0, 1, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8};
    for (bool isRaid : {true, false}) {
        for (int level = 0; level <= 12; ++level) {
            SCOPED_TRACE(std::string(isRaid ? "raid" : "hell") + " at VIP " + std::to_string(level));
            savedata.setmyvippoint(kVipPoints[level]);
            DrahellHub* hub = openHub(isRaid);
            EXPECT_EQ(hub->buyLimit, isRaid ? raid[level] : hell[level]);
            dropHub(hub);
        }
    }
    // Level 12 allows eight buys in both hubs, so a price is still on show after two. Each buy
    // adds 20: 30, 50, 70.
    savedata.setmyvippoint(kVipPoints[12]);
    for (const auto& [buys, price] : {std::pair{0, "30"}, std::pair{1, "50"}, std::pair{2, "70"}}) {
        for (int t : {3, 5}) {
            savedata.settodaycontentsbuyonoff(t, buys);
            // The hub is opened anew for each count, so the price comes from the counter just set.
            DrahellHub* hub = openHub(t == 3);
            EXPECT_EQ(shown(hub->getPriceLabel()), price) << "content " << t << ", " << buys << " bought";
            dropHub(hub);
        }
    }
}

// ----- buying an entry ---------------------------------------------------------------------------

TEST_F(DungeonTest, ABuyNeedsThePriceInDiamonds) {
    // Raid at VIP 4 (two buys), one bought: the next costs 50; hell at VIP 1, none bought: 30.
    for (const auto& [isRaid, price, code] : {std::tuple{true, 50, "code=6"}, std::tuple{false, 30, "code=8"}}) {
        // One diamond short and the exact price are the two sides of the limit: 49 and 50 for the
        // raid, 29 and 30 for hell.
        for (int diamonds : {price - 1, price}) {
            SCOPED_TRACE(std::string(isRaid ? "raid" : "hell") + " with " + std::to_string(diamonds));
            // Requests pile up over the passes; without this the count of diause below would
            // include earlier ones.
            http->clearRequests();
            savedata.setmyvippoint(kVipPoints[isRaid ? 4 : 1]);
            savedata.settodaycontentsbuyonoff(isRaid ? 3 : 5, isRaid ? 1 : 0);
            savedata.setmydiavalue(diamonds);
            DrahellHub* hub = openHub(isRaid);
            h().touch(mainButton());
            h().step();
            if (diamonds < price) {
                // The balance is checked on the device, so a player who is short gets message 3
                // and the server is not asked.
                EXPECT_TRUE(showsMessage(3));
                EXPECT_EQ(sent("diause"), 0u);
            } else {
                EXPECT_FALSE(showsMessage(3));
                ASSERT_EQ(sent("diause"), 1u);
                // The buy codes, 6 for the raid and 8 for hell, are not the content numbers 3 and
                // 5 used for the counters.
                EXPECT_NE(lastBodyOf("diause").find(code), std::string::npos);
            }
            // Lets a sent buy be answered before its hub is dropped.
            settle();
            dropHub(hub);
        }
    }
}

// Buys one hell entry at 30 diamonds twice, with the points ending just above and well below the
// 2,000 of VIP level 1.
TEST_F(DungeonTest, ABoughtEntryPaysAndEitherConfirmsOrAnnouncesTheNewVipLevel) {
    struct Case {
        int vipPoints;
        bool levelRises;  // 1,990 + 30 reaches level 1
    };
    for (const Case c : {Case{1990, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.vipPoints);
        // Hell at VIP 0 buys nothing: the limit is that of level 1 only once the points are there.
        savedata.setmyvippoint(c.vipPoints < 2000 ? 2000 : c.vipPoints);
        savedata.settodaycontentsuse(5, 0);
        savedata.settodaycontentsbuyonoff(5, 0);
        DrahellHub* hub = openHub(false);
        // Lowered only after the hub has opened. The hub keeps the limit of one buy it worked out
        // at 2,000 points, so the main button still buys, while the gain is counted from the lower
        // number.
        savedata.setmyvippoint(c.vipPoints);
        savedata.setmydiavalue(100);
        savedata.setrealtempvalue5(0);
        // The reply names a current_dia of 1, but the balance checked below is 100 - 30 = 70, so
        // that field does not set it.
        answer("diause", R"([{"return":1,"code":8,"result_goods":1,"result_buycount":1,"current_dia":1}])", 1);
        h().touch(mainButton());
        settle();
        h().step();
        EXPECT_EQ(savedata.getmydiavalue(), 70) << "the price off the device's balance";
        // The diamonds spent are added as VIP points: 1,990 becomes 2,020 and passes 2,000, while
        // 1,000 becomes 1,030 and stays at level 0.
        EXPECT_EQ(savedata.getmyvippoint(), c.vipPoints + 30);
        EXPECT_EQ(savedata.getmainvaluenew(), 3);
        EXPECT_EQ(savedata.gettodaycontentsuse(5), 1);
        EXPECT_EQ(shown(hub->getMainCaption()), "globalstr1283") << "the bought entry can be used";
        if (c.levelRises) {
            // A new level opens DiaPopup on the hub in place of the confirmation, message 1; the
            // two exclude each other.
            EXPECT_NE(h().find<DiaPopup>(hub), nullptr);
            EXPECT_FALSE(showsMessage(1));
        } else {
            EXPECT_EQ(h().find<DiaPopup>(hub), nullptr);
            EXPECT_TRUE(showsMessage(1));
        }
        dropHub(hub);
    }
}

TEST_F(DungeonTest, SoldOutOpensTheVipShopExceptAcrossServersOrPastTheLimit) {
    struct Case {
        const char* name;
        bool cross;
        int buys;
        bool shop;
    };
    // At VIP 0 the raid's limit is 0. No buys equals the limit and leads to the shop, while one
    // buy exceeds it and does nothing. Across servers the buys left are what counts; with none
    // left the button does nothing either, whatever the saved counter says.
    for (const Case c : {Case{"raid at VIP 0", false, 0, true}, Case{"more bought than the limit", false, 1, false},
                         Case{"the cross-server raid", true, 2, false}}) {
        SCOPED_TRACE(c.name);
        gm()->lobbyMode = c.cross ? 1 : 0;
        gm()->worldRaidTicketBuy = 0;
        savedata.settodaycontentsbuyonoff(3, c.buys);
        // Cleared in each pass, because opening the shop sets it to 1 and that would show up in
        // the next case.
        savedata.setpopuptouchcnt(0);
        DrahellHub* hub = openHub(true);
        h().touch(mainButton());
        h().step();
        EXPECT_EQ(h().find<DiaPopup>(hub) != nullptr, c.shop);
        EXPECT_EQ(savedata.getpopuptouchcnt(), c.shop ? 1 : 0);
        EXPECT_EQ(http->requests().size(), 0u);
        dropHub(hub);
    }
}

// Follows one ticket from the touch on the main button through the server's answer to the
// refreshed captions.
TEST_F(DungeonTest, TheCrossServerRaidBuysItsTicketWithCode4) {
    gm()->lobbyMode = 1;
    gm()->worldRaidTicketBuy = 2;
    // Exactly the ticket's price.
    savedata.setmydiavalue(100);
    DrahellHub* hub = openHub(true);
    // The answer carries the new ticket count, which the hub shows as 1/1, and the button turns
    // from buying to entering without the hub being opened again.
    answer("worldbuytiket2", R"([{"return":1,"dia":0,"raid_tiket":1,"raid_tiketbuy":1}])", 1);
    h().touch(mainButton());
    settle();
    h().step();
    EXPECT_NE(lastBodyOf("worldbuytiket2").find("code=4"), std::string::npos);
    // The same number that the raid's ranking list uses as its kind.
    EXPECT_EQ(savedata.getwhatrankcnt(), 4);
    EXPECT_TRUE(showsMessage(1));
    EXPECT_EQ(savedata.getmainvaluenew(), 3);
    EXPECT_EQ(shown(hub->getMainCaption()), "globalstr2064");
    EXPECT_EQ(shown(hub->getEntriesLine()), "Tickets 1/1");
}

// ----- refusals ----------------------------------------------------------------------------------

TEST_F(DungeonTest, RefusalsShowTheirMessageAndLeaveTheHubAsItWas) {
    struct Case {
        const char* name;
        bool raid;
        bool cross;
        const char* page;
        const char* reply;
        int alarm;
    };
    // The message follows the return value: 10000 gives 191 on both pages, 11000 gives 193 for the
    // world raid, and the plain failures 0 and 3 both give 70.
    const Case cases[] = {
        {"a hell entry refused", false, false, "contentsuse7", R"([{"return":10000}])", 191},
        {"a hell entry failed", false, false, "contentsuse7", R"([{"return":0}])", 70},
        {"the world raid start refused", true, true, "wolrdraidstart", R"([{"return":10000}])", 191},
        {"the world raid start not open", true, true, "wolrdraidstart", R"([{"return":11000}])", 193},
        {"the world raid start failed", true, true, "wolrdraidstart", R"([{"return":3}])", 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm()->lobbyMode = c.cross ? 1 : 0;
        // The ticket and the two hell entries are set in every pass, so the main button enters in
        // each case and does not buy.
        gm()->worldRaidTicket = 1;
        savedata.settodaycontentsuse(5, 2);
        DrahellHub* hub = openHub(c.raid);
        answer(c.page, c.reply, 1);
        h().touch(mainButton());
        settle();
        h().step();
        EXPECT_TRUE(showsMessage(c.alarm));
        EXPECT_EQ(savedata.gettodaycontentsuse(5), 2);
        // The hub's own count has to stay in step with the stored one: the single ticket or both
        // hell entries are still there.
        EXPECT_EQ(hub->entriesLeft, c.cross ? 1 : 2);
        // The wait for the server must be over after a refusal too, with neither loading overlay
        // nor battle begun.
        EXPECT_EQ(savedata.getwhatserverloading(), 0);
        EXPECT_EQ(h().find<LoadingPopup>(), nullptr);
        EXPECT_EQ(h().find<BattleScene>(), nullptr);
        dropHub(hub);
    }
}

// ----- rankings and help ------------------------------------------------------------------------

TEST_F(DungeonTest, TheRankingButtonAsksForTheContentsList) {
    struct Case {
        bool raid;
        bool cross;
        const char* page;
        const char* body;
        int kind;
    };
    // The codes differ between the pages, 7 and 6 on rank against 4 and 5 on worldrank, but the
    // kind stored on the device is 4 for the raid and 5 for hell in both modes.
    for (const Case c : {Case{true, false, "rank", "code=7", 4}, Case{false, false, "rank", "code=6", 5},
                         Case{true, true, "worldrank", "code=4", 4}, Case{false, true, "worldrank", "code=5", 5}}) {
        SCOPED_TRACE(std::string(c.page) + " " + c.body);
        // Makes the count of one request below belong to this pass alone.
        http->clearRequests();
        gm()->lobbyMode = c.cross ? 1 : 0;
        DrahellHub* hub = openHub(c.raid);
        h().touch(rankingButton());
        settle();
        h().step();
        ASSERT_EQ(sent(c.page), 1u);
        EXPECT_NE(lastBodyOf(c.page).find(c.body), std::string::npos);
        EXPECT_EQ(savedata.getwhatrankcnt(), c.kind);
        RankingPopup* list = h().find<RankingPopup>(hub);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getParent(), hub);
        dropHub(hub);
    }
    // A refused list opens nothing.
    gm()->lobbyMode = 0;
    DrahellHub* hub = openHub(false);
    // Given once, so it answers just the request of the touch that follows. The hub is opened in
    // the home mode again because the last case left lobbyMode at 1.
    answer("rank", R"([{"return":10000}])", 1);
    h().touch(rankingButton());
    settle();
    h().step();
    EXPECT_TRUE(showsMessage(191));
    EXPECT_EQ(h().find<RankingPopup>(hub), nullptr);
}

TEST_F(DungeonTest, HelpOpensTheContentsHelpPage) {
    // The topic number selects the page in InformationPopup, and the title key shows that the
    // right one was opened.
    for (const auto& [isRaid, topic, title] : {std::tuple{true, 9, "globalstr718"}, std::tuple{false, 8, "globalstr716"}}) {
        DrahellHub* hub = openHub(isRaid);
        h().touch(helpButton());
        h().step();
        EXPECT_EQ(savedata.getwhatpopupcnt(), topic);
        InformationPopup* page = h().find<InformationPopup>(hub);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getTitleLabel()->getString(), title);
        dropHub(hub);
    }
}

// ----- the values shown --------------------------------------------------------------------------

TEST_F(DungeonTest, TheRecordsAndRanksShownByMode) {
    // The fraction is cut off, not rounded: 1234567.9 shows as 1,234,567.
    savedata.setraidbest(1234567.9);
    savedata.sethellbest(45678);
    // Slot 4 holds the raid's rank on this server; slot 3 holds the hell record shown across
    // servers, where the saved 45,678 is not used.
    savedata.setrecrankvalue(4, 0, 1234);
    savedata.setrecrankvalue(3, 0, 98765);
    DrahellHub* raid = openHub(true);
    EXPECT_EQ(raid->getBestValue()->getString(), "1,234,567");
    EXPECT_EQ(raid->getRankValue()->getString(), "Rank 1,234");
    dropHub(raid);
    DrahellHub* hell = openHub(false);
    EXPECT_EQ(hell->getBestValue()->getString(), "45,678 pts");
    dropHub(hell);

    // Across servers: the raid's own record and rank; hell's record from the ranking slot 3.
    gm()->lobbyMode = 1;
    // Larger than a 32-bit integer can hold, so the record has to stay 64 bits wide all the way to
    // the label.
    gm()->worldBestRecord = 5000000000LL;
    // Across servers this field carries the raid's rank; when a raid battle is entered from the
    // grade picker the same field holds the grade.
    gm()->guildSelectIndex = 42;
    raid = openHub(true);
    EXPECT_EQ(raid->getBestValue()->getString(), "5,000,000,000");
    EXPECT_EQ(raid->getRankValue()->getString(), "Rank 42");
    dropHub(raid);
    hell = openHub(false);
    EXPECT_EQ(hell->getBestValue()->getString(), "98,765 pts");
    dropHub(hell);
}

TEST_F(DungeonTest, AnUnrankedPlayerAcrossServersSeesTheUnrankedText) {
    gm()->lobbyMode = 1;
    // 9999999 marks a player without a rank. It is put both in the raid's field for the
    // cross-server rank and in the ranking slot, so both hubs meet it.
    gm()->guildSelectIndex = 9999999;
    savedata.setrecrankvalue(4, 0, 9999999);
    DrahellHub* raid = openHub(true);
    EXPECT_EQ(raid->getRankValue()->getString(), "globalstr684");
    // The text is the same in both hubs, but the raid shows it in yellow and hell in red.
    EXPECT_EQ(raid->getRankValue()->getColor(), engine::Color3B(255, 255, 0));
    dropHub(raid);
    DrahellHub* hell = openHub(false);
    EXPECT_EQ(hell->getRankValue()->getString(), "globalstr684");
    EXPECT_EQ(hell->getRankValue()->getColor(), engine::Color3B(255, 0, 0));
    dropHub(hell);
    // On this server the same rank is a number.
    gm()->lobbyMode = 0;
    hell = openHub(false);
    // The marker turns into a text only across servers, so the mode has to be checked along with
    // the value.
    EXPECT_EQ(hell->getRankValue()->getString(), "Rank 9,999,999");
}

// Expects one of two layouts, chosen by the language number: 0, 2 and 24 get the smaller font
// without extra spacing, 1 and 8 the larger font, a shifted position and a spacing of 8.
TEST_F(DungeonTest, TheDescriptionsLayoutByLanguage) {
    struct Case {
        int language;
        float size;
        engine::Vec2 at;
        float spacing;
    };
    for (const Case c : {Case{0, 18.f, {214.f, 380.f}, 0.f}, Case{2, 18.f, {214.f, 380.f}, 0.f},
                         Case{24, 18.f, {214.f, 380.f}, 0.f}, Case{8, 22.f, {240.f, 377.f}, 8.f},
                         Case{1, 22.f, {240.f, 377.f}, 8.f}}) {
        SCOPED_TRACE(c.language);
        gm()->language = c.language;
        // The parity only varies the hub: language 1 opens hell's, the other four open the raid's.
        DrahellHub* hub = openHub(c.language % 2 == 0);
        const engine::Label* text = hub->getDescriptionLabel();
        EXPECT_EQ(text->getFontSize(), c.size);
        EXPECT_EQ(text->getPosition(), c.at);
        EXPECT_EQ(text->getLineSpacing(), c.spacing);
        dropHub(hub);
    }
}

// ----- touches -----------------------------------------------------------------------------------

class HubTouches : public DungeonTest, public ::testing::WithParamInterface<float> {
protected:
    // The window is opened again at the width under test after the base set-up has run, so hubs
    // opened later are laid out for that width.
    void SetUp() override {
        DungeonTest::SetUp();
        openWindow(GetParam());
    }
};

// Walks a finger across the edges of the four buttons. The edges themselves belong to the button:
// the main one reaches from (419, 382) to (559, 522), and one unit further is outside.
TEST_P(HubTouches, TheFourRectanglesTakeTheirEdges) {
    struct Case {
        const char* cover;
        float x, y;  // an edge of the rectangle, from the panel's corner
        float outX, outY;
    };
    const Case cases[] = {
        {"ButtonCover/xcover.png", 419.f, 382.f, 418.f, 382.f},
        {"ButtonCover/xcover.png", 559.f, 522.f, 559.f, 523.f},
        {"ButtonCover/rankingbuttoncover.png", 20.f, 21.f, 20.f, 20.f},
        {"ButtonCover/rankingbuttoncover.png", 181.f, 96.f, 182.f, 96.f},
        {"ButtonCover/enhancecover.png", 189.f, 21.f, 188.f, 21.f},
        {"ButtonCover/enhancecover.png", 499.f, 96.f, 500.f, 96.f},
        {"ButtonCover/mulumcover.png", -25.f, 390.f, -26.f, 390.f},
        {"ButtonCover/mulumcover.png", 71.f, 500.f, 71.f, 501.f},
    };
    openHub(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cover) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        // Panel coordinates are turned into window points, which lets the same table serve both
        // widths.
        const engine::Vec2 in = hubPoint(c.x, c.y);
        const engine::Vec2 out = hubPoint(c.outX, c.outY);
        h().touchDown(in.x, in.y);
        h().step();
        EXPECT_EQ(drawn(c.cover), 1u);
        // Sliding off takes the pressed cover away at once, before the release.
        h().touchMove(out.x, out.y);
        h().step();
        EXPECT_EQ(drawn(c.cover), 0u);
        h().touchUp(out.x, out.y);
        // A press that begins one unit outside must not light the cover, which checks the edge
        // from the other direction.
        h().touchDown(out.x, out.y);
        h().step();
        EXPECT_EQ(drawn(c.cover), 0u);
        h().touchUp(out.x, out.y);
    }
    EXPECT_NE(h().find<HellPopup>(), nullptr) << "no release ended on its button";
    EXPECT_EQ(http->requests().size(), 0u);
}

// The button under the start of the press and the one under its release must be the same; what
// lies between does not matter.
TEST_P(HubTouches, APressActsOnlyWhereItBeganAndEnded) {
    // One entry left, so the main button leads to the grade picker without any request.
    savedata.settodaycontentsuse(3, 1);
    DrahellHub* hub = openHub(true);
    // Begun on the main button, released on the ranking button: nothing.
    h().touchDown(mainButton().x, mainButton().y);
    h().touchMove(rankingButton().x, rankingButton().y);
    h().touchUp(rankingButton().x, rankingButton().y);
    h().step();
    EXPECT_EQ(h().find<DragonChoosePopup>(), nullptr);
    EXPECT_EQ(http->requests().size(), 0u);
    // Off the main button and back before the release: the picker opens.
    h().touchDown(mainButton().x, mainButton().y);
    // The button is 140 high, so 200 further up is well off it. Coming back before the release
    // makes the press count again.
    h().touchMove(mainButton().x, mainButton().y + 200.f);
    h().touchMove(mainButton().x, mainButton().y);
    h().touchUp(mainButton().x, mainButton().y);
    h().step();
    DragonChoosePopup* picker = h().find<DragonChoosePopup>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getParent(), hub);
    EXPECT_EQ(picker->getLocalZOrder(), 99999);
}

TEST_P(HubTouches, TheBackKeyWaitsForTheRequestAndTheGuard) {
    // Hell at VIP 1 with no entry: the main button buys one, which the server refuses.
    savedata.setmyvippoint(2000);
    savedata.setmydiavalue(100);
    openHub(false);
    answer("diause", R"([{"return":0}])", 1);
    h().touch(mainButton());
    // This count is above zero while the request is on its way, and the back key is ignored for
    // that time.
    ASSERT_GT(savedata.getfullloadingcnt(), 0);
    h().backKey();
    EXPECT_NE(h().find<HellPopup>(), nullptr) << "a request is outstanding";
    settle();
    h().step();
    EXPECT_TRUE(showsMessage(70));
    // Another back key just now: three frames of guard.
    savedata.setbackbuttoncnt(3);
    // The guard falls by one a frame: 3 becomes 1 after two frames and the key is still ignored;
    // the third frame brings it to 0 and the next key closes the hub.
    h().step(2);
    h().backKey();
    EXPECT_NE(h().find<HellPopup>(), nullptr);
    h().step(1);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<HellPopup>(), nullptr);
    EXPECT_EQ(savedata.getalarmcnt(), 9999);
}

// The hub must take its touches in the same places on its panel at either width.
INSTANTIATE_TEST_SUITE_P(Windows, HubTouches, ::testing::Values(1280.f, 1520.f));

// ----- opening ---------------------------------------------------------------------------------

// The hub comes hidden: its panel on the first frame after it opens, its values on the second,
// which shows it whole; nothing of it is drawn before.
TEST_F(DungeonTest, TheHubComesHiddenWithItsPanelAndThenItsValues) {
    savedata.settodaycontentsuse(5, 1);
    townIsUp();
    // addPopup already runs one frame, so the first row of the table below describes the hub after
    // that frame: panel made, values missing, nothing visible.
    HellPopup* hub = addPopup(HellPopup::create());
    struct Frame {
        bool shown;
        bool panel;
        bool values;
    };
    // isBuilt turns true together with visibility, on the second frame; the third row checks that
    // it stays so.
    const Frame frames[] = {{false, true, false}, {true, true, true}, {true, true, true}};
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(hub->isVisible(), frames[f].shown);
        EXPECT_EQ(hub->isBuilt(), frames[f].shown);
        EXPECT_EQ(hub->getDescriptionLabel() != nullptr, frames[f].panel);
        EXPECT_EQ(hub->getMainCaption() != nullptr, frames[f].values);
        EXPECT_EQ(h().drawnWithTexture("Popup/hellpopup.png").empty(), !frames[f].shown);
        h().step();
    }
    EXPECT_EQ(shown(hub->getMainCaption()), "globalstr1283");
    EXPECT_EQ(shown(hub->getEntriesLine()), "Entries 1");
}

// On the frame between, the close button and the back key meet the whole hub and close it; an
// answer the hub waits for makes it whole at once.
TEST_F(DungeonTest, ATouchAKeyOrAnAnswerOnTheFrameBetweenMeetsTheWholeHub) {
    for (const int way : {0, 1}) {
        SCOPED_TRACE(way);
        // Clears any guard left by the previous pass, which would make the hub ignore the back
        // key.
        savedata.setbackbuttoncnt(0);
        townIsUp();
        HellPopup* hub = addPopup(HellPopup::create());
        // Confirms that the hub is still between its two frames; otherwise the close would prove
        // nothing about a half-built one.
        ASSERT_FALSE(hub->isBuilt());
        if (way == 0) {
            h().touch(closeButton());
        } else {
            h().backKey();
        }
        h().step();
        EXPECT_EQ(h().find<HellPopup>(), nullptr);
    }
    // A pending answer is imitated by setting the wait values by hand, with no request sent. The
    // single frame run by addPopup is then enough to build and show the whole hub.
    savedata.setwhatserverloading(5);
    savedata.setfullloadingcnt(1);
    savedata.setnowloadingcnt(0);
    HellPopup* hub = addPopup(HellPopup::create());
    EXPECT_TRUE(hub->isBuilt());
    EXPECT_TRUE(hub->isVisible());
    // The imitated wait is taken back, so nothing seems outstanding when the test ends.
    savedata.setwhatserverloading(0);
    savedata.setfullloadingcnt(0);
}

// ----- entering ----------------------------------------------------------------------------------

TEST_F(DungeonTest, AHellEntryCountsDownLoadsFadesAndStartsTheHellBattle) {
    savedata.settodaycontentsuse(5, 2);
    DrahellHub* hub = openHub(false);
    EXPECT_EQ(savedata.getnowmusiccnt(), 9);
    EXPECT_EQ(savedata.getwhatsendtouchcnt(), 8);
    answer("contentsuse7", R"([{"return":1}])", 1);
    h().touch(mainButton());
    ASSERT_TRUE(h().stepUntil([&] { return h().find<LoadingPopup>() != nullptr; }, 60));
    EXPECT_NE(lastBodyOf("contentsuse7").find("code=5"), std::string::npos);
    EXPECT_EQ(savedata.getsendvalue1(), 5);
    EXPECT_EQ(savedata.gettodaycontentsuse(5), 1);
    EXPECT_EQ(hub->entriesLeft, 1);
    // Hell has no grade picker, so the overlay hangs on the hub itself.
    EXPECT_EQ(h().find<LoadingPopup>()->getParent(), hub);
    // Completes the texture loads the overlay started, so that it can finish within its tick
    // limit.
    engine::testkit::finishTextureLoads(h());
    // Finds the fade by its z-order of 1000000, or gives null while there is none.
    auto fadeCover = [&] {
        for (engine::Node* n : h().findAll([](const engine::Node* n) { return n->getLocalZOrder() == 1000000; }))
            return n;
        // The cast is needed because both returns of a lambda without a declared return type must
        // have the same type; a bare nullptr would not compile.
        return static_cast<engine::Node*>(nullptr);
    };
    ASSERT_TRUE(h().stepUntil([&] { return fadeCover() != nullptr; }, LoadingPopup::kTickLimit + 5));
    EXPECT_EQ(savedata.getloadingcnt(), 0);
    // Ten frames of 1/59 s are about 0.17 s, still short of the fade's 0.2 s, so no battle may
    // exist yet.
    h().step(10);
    EXPECT_EQ(battleOf(BATTLE_TYPE_HELL), nullptr) << "the 0.2 s fade runs first";
    // Then the battle, built over the frames after the fade.
    EXPECT_TRUE(h().stepUntil([&] { return battleOf(BATTLE_TYPE_HELL) != nullptr; }, 20));
}

// Across servers there is no grade to choose: one touch on the main button spends the ticket
// through its own page and goes to the battle, without picker or overlay.
TEST_F(DungeonTest, TheCrossServerRaidStartsAtOnceAtGrade100) {
    gm()->lobbyMode = 1;
    gm()->worldRaidTicket = 1;
    openHub(true);
    // Leaves no ticket and both buys, the state after the single ticket has been used.
    answer("wolrdraidstart", R"([{"return":1,"raid_tiket":0,"raid_tiketbuy":2}])", 1);
    h().touch(mainButton());
    ASSERT_TRUE(h().stepUntil([&] { return battleOf(BATTLE_TYPE_DRAGONRAID) != nullptr; }, 60));
    EXPECT_EQ(sent("wolrdraidstart"), 1u);
    EXPECT_EQ(h().find<LoadingPopup>(), nullptr) << "no loading overlay";
    EXPECT_EQ(gm()->selectedName, "globalstr2063");
    // The grade is fixed at 100, beyond the ten the picker offers on this server.
    EXPECT_EQ(battleOf(BATTLE_TYPE_DRAGONRAID)->dragonlevel, 100);
}

}  // namespace
