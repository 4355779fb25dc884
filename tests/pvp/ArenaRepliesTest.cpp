// What the arena's tick does with the answer of each request: fights, buys, refreshes, the
// cross-server fight check, leaving, and a request that fails until the player retries it.
#include <fstream>
#include <sstream>

#include "ArenaTestFixture.h"
#include "battle/BattleScene.h"
#include "battle/LoadingPopup.h"
#include "lobby/InformationPopup.h"
#include "guild/GuildScene.h"
#include "lobby/MainScene.h"
#include "net/ReloadPopup.h"
#include "pvp/ArenaOpponentTable.h"
#include "pvp/RankInformationScene.h"
#include "pvp/RankingPopup.h"
#include "pvp/VsRecordPopup.h"

using namespace arena_test;

namespace {

// Helpers for tests that queue an answer, press a button and look at the outcome. The usual order
// is player state, then openChecked, then the answer, then the tap.
class Replies : public ArenaTest {
protected:
    // Sets up a cross-server town with three entries and all five buys open in both arenas. It
    // must run before the screen opens, and a test that wants other counters changes them after
    // this call.
    void enterWorld() {
        gm()->lobbyMode = 1;
        gm()->worldVsTicket = 3;
        gm()->worldPureTicket = 3;
        gm()->worldVsTicketBuy = 5;
        gm()->worldPureTicketBuy = 5;
    }
    // Opens an arena and waits until it is ready for a press. The default check names opponent 0
    // on server 0, which means no fight is open, so the screen does not go straight into one.
    ArenaScreen* openChecked(Arena arena, const char* check = R"([{"return":1,"sangde_server":0,"sangde_index":0}])") {
        // The check is answered in the cross-server mode alone, and once, so no spare answer is
        // left for a later opening.
        if (gm()->lobbyMode == 1) answer("wolrdbattlecheck", check, 1);
        ArenaScreen* screen = open(arena, true, 2);
        // An ASSERT macro returns without a value, which does not compile in a function that
        // returns a pointer, hence the EXPECT.
        EXPECT_TRUE(finishWaits());
        return screen;
    }
    // Reads a recorded reply byte for byte. A file that cannot be opened gives an empty text, so
    // the failure shows up in the test that uses it.
    static std::string fixture(const std::string& name) {
        std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// One answer to a fight request and what must follow: a message, or the battle with or without a
// forfeit, and the state of the pending row.
struct FightCase {
    const char* name;
    Arena arena;
    Mode mode;
    const char* reply;
    int message;  // 0: the fight goes ahead
    bool forfeit;
    int pendingServer, pendingIndex;  // the pending row of the arena afterwards
};

class FightReply : public Replies, public ::testing::WithParamInterface<FightCase> {};

TEST_P(FightReply, GoesAheadOrSaysWhy) {
    const FightCase& c = GetParam();
    const bool world = c.mode == Mode::World;
    if (world) enterWorld();
    // Each arena has its own pending row, 11 or 12, so a fight in one does not overwrite the open
    // fight of the other.
    const int row = c.arena == Arena::Vs ? 11 : 12;
    // The row starts at zero, so a 0 expected afterwards shows that the arena left no pending
    // fight behind.
    ArenaOpponentTable::setPending(row, 0, 0);
    ArenaScreen* arena = openChecked(c.arena);
    ASSERT_NE(arena, nullptr);
    const ContentsType type = c.arena == Arena::Vs ? CONTENTS_ARENA : CONTENTS_PURE_ARENA;
    // The same press goes to a different page in each mode, and the answer is meant for one
    // request.
    answer(world ? "worldcontentuse" : "contentsuse7", c.reply, 1);
    tap(1150.f, 337.f);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(showsMessage(c.message), c.message != 0);
    // The loading overlay and a message exclude each other: a fight either starts or says why it
    // does not.
    EXPECT_EQ(h().find<LoadingPopup>() != nullptr, c.message == 0);
    EXPECT_EQ(gm()->endBattleAtStart, c.forfeit ? 1 : 0);
    EXPECT_EQ(save.getsendvspuregear(row, 0), c.pendingServer);
    EXPECT_EQ(save.getsendvspuregear(row, 1), c.pendingIndex);
    // Despite its name the stored value is the entries left: it starts at 5 and a local fight
    // makes it 4. A cross-server fight leaves it alone, as does a refusal.
    EXPECT_EQ(save.gettodaycontentsuse(type), c.message == 0 && !world ? 4 : 5);
    // A refused fight has no battle to wait for.
    if (c.message != 0) return;

    // The loading overlay ends, a black cover fades in and the battle replaces the arena.
    engine::testkit::finishTextureLoads(h());
    // The bound is the overlay's own tick limit plus 60 frames for the fade, so a battle that
    // never comes fails the test instead of hanging it.
    ASSERT_TRUE(h().stepUntil([&] { return h().find<BattleScene>() != nullptr; }, LoadingPopup::kTickLimit + 60));
    BattleScene* battle = h().find<BattleScene>();
    EXPECT_EQ(battle->battletype, c.arena == Arena::Vs ? BATTLE_TYPE_ARENA : BATTLE_TYPE_PUREARENA);
    // The forfeit flag must be used up as the battle starts, or the next battle would end at once
    // as well. Its effect lives on as the time-out checked next.
    EXPECT_EQ(gm()->endBattleAtStart, 0);
    EXPECT_EQ(save.gettimeover(), c.forfeit ? 1 : 0) << "a forfeit ends as a time-out";
}

// The answers 1 and 20000 both start the fight, 20000 with a forfeit where the arena knows one.
// 10000 shows message 191, 11000 shows 193 and other values 70. In a cross-server row the pending
// pair is server 5 and index 1002. For the local pure arena the first number is the opponent's
// rank, 39.
INSTANTIATE_TEST_SUITE_P(
    Answers, FightReply,
    ::testing::Values(
        FightCase{"VsGranted", Arena::Vs, Mode::Local, R"([{"return":1}])", 0, false, 0, 0},
        // The arena forfeits only its cross-server fights; the pure arena every fight, and it
        // keeps the local opponent (its rank) as its pending fight too.
        FightCase{"VsTimedOut", Arena::Vs, Mode::Local, R"([{"return":20000}])", 0, false, 0, 0},
        FightCase{"PureTimedOut", Arena::Pure, Mode::Local, R"([{"return":20000}])", 0, true, 39, 1002},
        FightCase{"VsWorldTimedOut", Arena::Vs, Mode::World, R"([{"return":20000}])", 0, true, 5, 1002},
        FightCase{"PureWorldGranted", Arena::Pure, Mode::World, R"([{"return":1}])", 0, false, 5, 1002},
        FightCase{"Refused", Arena::Vs, Mode::Local, R"([{"return":10000}])", 191, false, 0, 0},
        FightCase{"NotOpen", Arena::Pure, Mode::World, R"([{"return":11000}])", 193, false, 0, 0},
        FightCase{"Other", Arena::Vs, Mode::World, R"([{"return":3}])", 70, false, 0, 0}),
    [](const ::testing::TestParamInfo<FightCase>& info) { return std::string(info.param.name); });

// The pure arena lowered the stored entries only in lobby mode 0.
TEST_F(Replies, EveryLocalFightLowersTheStoredEntriesWhateverTheTown) {
    // Mode 1 is missing because its fights are counted by the server and not in the stored
    // entries.
    for (const int mode : {0, 2, 3}) {
        SCOPED_TRACE(mode);
        // Without the reset the second round would start at 4 entries and end at 3.
        resetPlayer();
        gm()->lobbyMode = mode;
        open(Arena::Pure);
        answer("contentsuse7", R"([{"return":1}])", 1);
        tap(1150.f, 337.f);
        ASSERT_TRUE(finishWaits());
        EXPECT_EQ(save.gettodaycontentsuse(CONTENTS_PURE_ARENA), 4);
    }
}

// One answer to a local buy, with the diamonds and VIP points that must be stored afterwards.
struct BuyCase {
    const char* name;
    int vipPoints;
    const char* reply;
    int message;
    bool shop;  // the diamond shop announces the level reached
    int diamonds, points;
};

class LocalBuyReply : public Replies, public ::testing::WithParamInterface<BuyCase> {};

// Locally the device does the sums: a buy takes 30 of the 500 diamonds and adds 30 VIP points.
// From 2000 that is 2030, still level 1. From 4990 it is 5020, past the 5000 of level 2, so the
// shop opens in place of message 1.
TEST_P(LocalBuyReply, PaysOnTheDeviceAndAnnouncesANewVipLevel) {
    const BuyCase& c = GetParam();
    save.setmyvippoint(c.vipPoints);
    // With no entries left and a first buy open, the press below is a buy and not a refresh.
    save.settodaycontentsuse(CONTENTS_ARENA, 0);
    ArenaScreen* arena = open(Arena::Vs);
    answer("diause", c.reply, 1);
    tap(930.f, 60.f);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(showsMessage(c.message), c.message != 0);
    EXPECT_EQ(opened("DiaPopup"), c.shop);
    EXPECT_EQ(save.getrealtempvalue5(), 0) << "the shop spends the reason as it opens";
    if (c.shop) {
        // The shop shows its announcement one frame after it opens.
        h().step();
        EXPECT_TRUE(showsMessage(30));
    }
    EXPECT_EQ(save.getmydiavalue(), c.diamonds);
    EXPECT_EQ(save.getmyvippoint(), c.points);
    // The arena goes back to its own value 4 after each answer, refusals included. The pure arena
    // goes back to 5.
    EXPECT_EQ(save.getwhatsendtouchcnt(), 4);
    // Both successful outcomes end in the same screen: the new entry puts the area back in its
    // refresh state. The shop opening must not skip that redraw.
    if (c.message == 1 || c.shop) {
        EXPECT_EQ(arena->entriesLeft, 1);
        EXPECT_EQ(arena->actionCaptionLabels[0]->getString(), "Refresh");
        EXPECT_EQ(arena->diaLabel->getString(), std::to_string(c.diamonds));
        EXPECT_EQ(arena->diaPulseOn, 1) << "the diamonds pulse";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LocalBuyReply,
    ::testing::Values(BuyCase{"Bought", 2000, R"([{"return":1,"code":4,"result_goods":1,"result_buycount":1}])", 1,
                              false, 470, 2030},
                      BuyCase{"BoughtIntoTheNextLevel", 4990,
                              R"([{"return":1,"code":4,"result_goods":1,"result_buycount":1}])", 0, true, 470, 5020},
                      BuyCase{"Refused", 2000, R"([{"return":0}])", 70, false, 500, 2000}),
    [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

// Another popup on the arena can send the same request, so the arena must not consume an answer
// that belongs to it.
TEST_F(Replies, TheGoldPopupsOwnDiamondUseIsLeftToIt) {
    save.setmyvippoint(2000);
    save.settodaycontentsuse(CONTENTS_PURE_ARENA, 0);
    ArenaScreen* arena = open(Arena::Pure);
    engine::Node* goldPopup = engine::Node::create();
    // A bare node with tag 7007 is enough here: while it is a child of the arena, the arena leaves
    // the answer alone.
    arena->addChild(goldPopup, 99999, 7007);
    answer("diause", R"([{"return":1,"code":3}])", 1);
    tap(930.f, 60.f);
    // Several frames pass to show that the arena keeps waiting, not just that it is late.
    h().step(5);
    EXPECT_EQ(save.getwhatserverloading(), 8) << "the wait stays for the popup";
    EXPECT_EQ(save.getwhatsendtouchcnt(), 3);
    EXPECT_EQ(save.getmydiavalue(), 500);
    // With the node gone the arena takes the waiting answer on the next frame, so the answer was
    // put off and not lost.
    goldPopup->removeFromParent();
    h().step();
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(save.getwhatsendtouchcnt(), 5);
}

// Here the server does the sums. One entry, four buys still open and 470 diamonds are taken as
// sent, and from the four the screen works out 5 - 4 = 1 buy made and the next price 30 + 20 = 50.
TEST_F(Replies, ACrossServerBuyTakesTheServersCounters) {
    struct Case {
        const char* reply;
        int message;
    };
    for (const Case& c : {Case{R"([{"return":1,"dia":470,"vs_tiket":1,"vs_tiketbuy":4}])", 1},
                          Case{R"([{"return":11000}])", 193}, Case{R"([{"return":10000}])", 191},
                          Case{R"([{"return":2}])", 70}}) {
        SCOPED_TRACE(c.reply);
        resetPlayer();
        enterWorld();
        // This has to follow enterWorld, which sets three entries. With 0 the press is a buy.
        gm()->worldVsTicket = 0;
        ArenaScreen* arena = openChecked(Arena::Vs);
        answer("worldbuytiket2", c.reply, 1);
        tap(930.f, 60.f);
        ASSERT_TRUE(finishWaits());
        EXPECT_TRUE(showsMessage(c.message));
        if (c.message == 1) {
            EXPECT_EQ(arena->entriesLeft, 1);
            EXPECT_EQ(arena->buysMade, 1);
            EXPECT_EQ(arena->entryPrice, 50);
            EXPECT_EQ(save.getmydiavalue(), 470) << "the server's balance";
            EXPECT_EQ(arena->entriesLabel->getString(), "(1 / 5)");
        } else {
            // A refusal brings no counters, so the entries and the 500 diamonds stay as they were.
            EXPECT_EQ(arena->entriesLeft, 0);
            EXPECT_EQ(save.getmydiavalue(), 500);
        }
    }
}

// Runs a local refresh, then a refused and a granted one in the pure cross-server arena. The two
// screens share one stored opponent block, which is why the second arena shows names the first one
// fetched.
TEST_F(Replies, ARefreshRedrawsTheCardsAndARefusedCrossServerOneSaysSo) {
    ArenaScreen* arena = open(Arena::Vs);
    answer("vspurerefresh2", fixture("vspurerefresh2.json"), 1);
    answer("ticketallvalue", R"([{"uservalue0":9,"uservalue1":1766830600,"uservalue2":1766830000}])");
    tap(930.f, 60.f);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(arena->opponentNameLabels[2]->getString(), "Tor&Ash");
    EXPECT_EQ(arena->opponentLevelLabels[0]->getString(), "44");
    EXPECT_EQ(arena->opponentRankLabels[1]->getString(), "Rank 15");
    EXPECT_EQ(picture(arena->opponentGear[0][0].item), "Item/1/1-7.png");
    EXPECT_EQ(arena->myRankLabel->getString(), "No. 23");

    enterWorld();
    arena = openChecked(Arena::Pure);
    answer("worldvspurerefresh", R"([{"return":11000}])", 1);
    tap(930.f, 60.f);
    ASSERT_TRUE(finishWaits());
    EXPECT_TRUE(showsMessage(193));
    // The wait for the answer is over, yet the names are those of the local refresh: a refusal
    // neither clears nor rewrites the stored list.
    EXPECT_EQ(arena->opponentNameLabels[2]->getString(), "Tor&Ash") << "the cards stay";
    answer("worldvspurerefresh", fixture("worldvspurerefresh.json"), 1);
    // The refused refresh started the 179-frame wait too. Without these 180 frames the next press
    // would be turned down on the spot and send nothing.
    h().step(180);
    tap(930.f, 60.f);
    ASSERT_TRUE(finishWaits());
    // Cross-server cards show the opponent's server, taken from row 9, in the place where local
    // cards show the rank.
    EXPECT_EQ(arena->opponentRankLabels[0]->getString(), "Server " + std::to_string(save.getsendvspuregear(9, 0)));
}

// A refresh answered with no elements at all (a reply spoiled on its way) holds no list: it is sent
// again, and the cards and the rank show the list the second answer brings, never the defaults
// ("unknown" opponents, "No. 0"), in this server's arena and in the cross-server one.
TEST_F(Replies, ARefreshAnsweredEmptyIsSentAgainAndNeverShowsDefaults) {
    // Both modes run through the same steps and differ in the page, the recorded list and the way
    // the arena is opened.
    struct Case {
        const char* name;
        bool world;
        const char* page;
    };
    for (const Case& c : {Case{"this server's", false, "vspurerefresh2"}, Case{"cross-server", true, "worldvspurerefresh"}}) {
        SCOPED_TRACE(c.name);
        if (c.world) enterWorld();
        ArenaScreen* arena = c.world ? openChecked(Arena::Vs) : open(Arena::Vs);
        ASSERT_NE(arena, nullptr);
        http->clearRequests();
        // Answers to one page are used in the order they are queued: the first sending gets the
        // empty list, the repeat gets the real one.
        answer(c.page, "[]", 1);
        answer(c.page, fixture(std::string(c.page) + ".json"), 1);
        answer("ticketallvalue", R"([{"uservalue0":9,"uservalue1":1766830600,"uservalue2":1766830000}])");
        tap(930.f, 60.f);
        ASSERT_TRUE(finishWaits());
        // Two sendings and no third: the repeat stops as soon as a list arrives.
        EXPECT_EQ(sent(c.page), 2u) << "the empty answer is sent again";
        EXPECT_EQ(arena->myRankLabel->getString(), "No. 23");
        for (engine::Label* name : arena->opponentNameLabels) EXPECT_NE(name->getString(), "unknown");
        EXPECT_EQ(arena->opponentLevelLabels[0]->getString(), "44");
        // The arena was opened on top of the town, so it is taken off again before the next round
        // opens its own.
        engine::Director::getInstance()->popScene();
        h().step(2);
    }
}

// A refresh lost or spoiled on its way after the server drew the list is sent again; the list the
// second answer brings is shown, and when it holds no opponent (a player alone on the server)
// each place shows its cover's note alone: no label drawn reads a list's default ("unknown",
// "No. 0", "Lv. 0"), not even under a cover. In this server's arena and in the cross-server one.
TEST_F(Replies, ARefreshLostOrSpoiledIsSentAgainAndAnEmptyListDrawsNoDefaults) {
    // A way for the first answer to go wrong. All of them must lead to the same repeat.
    struct Spoiling {
        const char* name;
        Reply first;
    };
    // The first three arrive with a good status and a body that holds no usable list. The last two
    // fail by status or by the connection, so the repeat cannot depend on parsing alone.
    const Spoiling spoilings[] = {
        {"not JSON", Reply::ok("<html><body>502 Bad Gateway</body></html>")},
        {"truncated", Reply::ok(R"([{"return":1},{"sangdelv0":44},{"sang)")},
        {"an empty body", Reply::ok("")},
        {"status 500", Reply::withStatus(500, "server trouble\n")},
        {"cut mid-body", Reply::failure("connection closed mid-body")},
    };
    struct Arenas {
        const char* name;
        bool world;
        const char* page;
        // The empty objects stand where opponents would be, so the list is valid but names nobody,
        // and it must not be asked for again. The cross-server form also carries the entry and buy
        // counters.
        const char* none;  // the list of a player alone on the server
    };
    const Arenas arenas[] = {
        {"this server's", false, "vspurerefresh2",
         R"([{"return":1},{},{},{},{},{},{"myrank":1},{"bestrank":1},{},{},{},{}])"},
        {"cross-server", true, "worldvspurerefresh",
         R"([{"return":1},{},{},{},{},{},{"myrank":1},{"bestrank":1},{},{},{},{},{},{},)"
         R"({"vs_tiket":3,"vs_tiketbuy":5,"pure_tiket":3,"pure_tiketbuy":5}])"},
    };
    // Looks at what is really drawn and not at the visibility of single labels, so a default
    // hidden beneath a cover is found as well. It returns the text it found to make the failure
    // readable. An empty text means none was drawn.
    const auto defaultDrawn = [this] {
        for (const engine::DrawItem& item : h().drawList()) {
            // A label with opacity 0 cannot be seen and does not count.
            if (item.kind != engine::DrawKind::LABEL || item.opacity == 0) continue;
            if (item.text == "unknown" || item.text == "No. 0" || item.text == "Lv. 0") return item.text;
        }
        return std::string();
    };
    for (const Arenas& a : arenas) {
        // Every spoiling runs in both arenas, ten rounds, each with a fresh player so that no
        // earlier list or refresh wait carries over.
        for (const Spoiling& c : spoilings) {
            SCOPED_TRACE(std::string(a.name) + ", " + c.name);
            resetPlayer();
            if (a.world) enterWorld();
            ArenaScreen* arena = a.world ? openChecked(Arena::Vs) : open(Arena::Vs);
            ASSERT_NE(arena, nullptr);
            http->clearRequests();
            // Registered on the server directly, because a Reply can carry a status or a broken
            // connection and not just a body.
            http->on(engine::HttpMethod::POST, page(a.page), c.first, 1);
            answer(a.page, a.none, 1);
            answer("ticketallvalue", R"([{"uservalue0":9,"uservalue1":1766830600,"uservalue2":1766830000}])");
            tap(930.f, 60.f);
            ASSERT_TRUE(finishWaits(59 * 12));
            EXPECT_EQ(sent(a.page), 2u) << "sent again once";
            // A few more frames are drawn first, so the draw list checked next belongs to the
            // screen after the answer.
            h().step(3);
            EXPECT_EQ(defaultDrawn(), "");
            // Each of the three places has a cover that shows and a name label that does not,
            // which rules out covers simply lying on top of default texts.
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                ASSERT_NE(arena->emptyOpponentCards[i], nullptr);
                EXPECT_TRUE(h().isShown(arena->emptyOpponentCards[i]));
                EXPECT_FALSE(h().isShown(arena->opponentNameLabels[i]));
            }
            // The rank still comes from the reply's own "myrank", although the list holds no
            // opponent.
            EXPECT_EQ(arena->myRankLabel->getString(), "No. 1");
            engine::Director::getInstance()->popScene();
            h().step(2);
        }
    }
}

// A place a refreshed list leaves empty gets its cover, with the level at 0; a full list takes it
// away again.
TEST_F(Replies, APlaceARefreshLeavesEmptyGetsItsCoverAndAFullListTakesItAway) {
    ArenaScreen* arena = open(Arena::Vs);
    h().step();
    // The list stored at the start fills all three places, so no cover may be drawn before the
    // refresh.
    EXPECT_TRUE(h().drawnWithTexture("Popup/vssangdeno.png").empty());
    std::string oneEmpty = fixture("vspurerefresh2.json");
    // The text must match the recorded reply exactly, space after the colon included.
    const std::string rank = "\"sangderank1\": 15";
    // This has to stop the test: a replace at npos would throw instead of failing with a clear
    // message.
    ASSERT_NE(oneEmpty.find(rank), std::string::npos);
    // Rank 0 alone marks the place as empty. The opponent's other values stay in the reply, and
    // yet the level label below must read 0 and not the 39 that the full list shows.
    oneEmpty.replace(oneEmpty.find(rank), rank.size(), "\"sangderank1\": 0");
    answer("vspurerefresh2", oneEmpty, 1);
    answer("ticketallvalue", R"([{"uservalue0":9,"uservalue1":1766830600,"uservalue2":1766830000}])");
    tap(930.f, 60.f);
    ASSERT_TRUE(finishWaits());
    EXPECT_FALSE(h().isShown(arena->emptyOpponentCards[0]));
    EXPECT_TRUE(h().isShown(arena->emptyOpponentCards[1]));
    EXPECT_FALSE(h().isShown(arena->emptyOpponentCards[2]));
    EXPECT_EQ(arena->emptyCardTexts[1]->getString(), "No opponent");
    EXPECT_EQ(arena->opponentLevelLabels[1]->getString(), "0");
    const auto covers = h().drawnWithTexture("Popup/vssangdeno.png");
    // Exactly one cover drawn, and its height relative to the arena shows that it lies over the
    // second place and not over a neighbour.
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_FLOAT_EQ(covers[0]->rect.origin.y - arena->getPosition().y, 291.f) << "over the second place";

    answer("vspurerefresh2", fixture("vspurerefresh2.json"), 1);
    // Lets the refresh wait run out, or the second press would be refused.
    h().step(180);
    tap(930.f, 60.f);
    ASSERT_TRUE(finishWaits());
    EXPECT_FALSE(h().isShown(arena->emptyOpponentCards[1]));
    EXPECT_TRUE(h().drawnWithTexture("Popup/vssangdeno.png").empty());
    // The card is filled again, not just uncovered.
    EXPECT_EQ(arena->opponentLevelLabels[1]->getString(), "39");
}

// The check can name a fight that was left open. The arena then asks for that fight by itself,
// with the server and index from the check and not those of an opponent on its cards.
TEST_F(Replies, AnOpenCrossServerFightIsTakenUpAgainOnEntry) {
    for (const Arena a : {Arena::Vs, Arena::Pure}) {
        SCOPED_TRACE(nameOf(a));
        resetPlayer();
        enterWorld();
        http->clearRequests();
        const int row = a == Arena::Vs ? 11 : 12;
        answer("wolrdbattlecheck", R"([{"return":1,"sangde_server":4,"sangde_index":55}])", 1);
        answer("worldcontentuse", R"([{"return":1}])", 1);
        // Arena 1 is the normal one and 2 the pure one, the same numbers the requests below carry
        // as their code.
        save.setwhatrankcnt(a == Arena::Vs ? 1 : 2);
        // No tap follows: the opening alone has to send both requests.
        open(a, true, 2);
        ASSERT_TRUE(finishWaits());
        EXPECT_EQ(lastBody("wolrdbattlecheck"), std::string("code=") + (a == Arena::Vs ? "1" : "2"));
        EXPECT_EQ(lastBody("worldcontentuse"),
                  std::string("code=") + (a == Arena::Vs ? "1" : "2") + "&sangde_server=4&sangde_index=55&revs=1");
        // The server and index are kept for the battle as well as in the pending row, so the fight
        // can be taken up again if it is cut off once more.
        EXPECT_EQ(gm()->worldTargetServer, 4);
        EXPECT_EQ(save.getsendvspuregear(row, 0), 4);
        EXPECT_NE(h().find<LoadingPopup>(), nullptr);
    }

    // Without one nothing follows.
    resetPlayer();
    // The counterpart: server 0 and index 0 mean no open fight, so neither a fight request nor a
    // loading overlay may follow.
    enterWorld();
    http->clearRequests();
    openChecked(Arena::Vs, R"([{"return":1,"sangde_server":0,"sangde_index":0}])");
    EXPECT_EQ(sent("worldcontentuse"), 0u);
    EXPECT_EQ(h().find<LoadingPopup>(), nullptr);
}

struct CheckCase {
    const char* name;
    const char* reply;
    int message;
};

class BattleCheckRefused : public Replies, public ::testing::WithParamInterface<CheckCase> {};

// A pushed arena still has the scene it came from beneath it, so a refusal simply pops back to it.
// The message must appear there, since the arena is gone.
TEST_P(BattleCheckRefused, APushedArenaPopsWithTheMessageOnTheHub) {
    const CheckCase& c = GetParam();
    enterWorld();
    // Registers the scene beneath as the live hub, the one that has to show the message.
    gm()->liveGuildScene = town;
    answer("wolrdbattlecheck", c.reply, 1);
    open(Arena::Pure, true, 1);
    h().step(3);
    EXPECT_EQ(h().scene(), town);
    EXPECT_TRUE(showsMessage(c.message));
}

// A refused check on an arena that replaced the result scene popped whatever lay beneath.
TEST_P(BattleCheckRefused, AReplacedArenaLeavesAsItsBackDoesAndTheTownSaysWhy) {
    // This arena took the place of another scene, so popping it would land on a scene the player
    // did not come from. It has to build its way out instead.
    const CheckCase& c = GetParam();
    enterWorld();
    answer("wolrdbattlecheck", c.reply, 1);
    // Leaving asks for the tickets before the hub opens, so this needs an answer as well as the
    // check.
    answer("ticketallvalue", R"([{"uservalue0":9,"uservalue1":1766830600,"uservalue2":1766830000}])");
    open(Arena::Vs, false, 2);
    // From the World town the way out is its hub.
    ASSERT_TRUE(h().stepUntil([&] { return h().find<GuildScene>() != nullptr; }, 120));
    // The new hub has to register itself as the live one, because the message is shown through it.
    EXPECT_EQ(GameManager::getInstance()->liveGuildScene, h().scene());
    EXPECT_EQ(sent("ticketallvalue"), 1u);
    h().step(2);
    EXPECT_TRUE(showsMessage(c.message));
}

// A refused check shares messages 191 and 193 with a refused fight, but any other answer gives 194
// here, not 70.
INSTANTIATE_TEST_SUITE_P(Answers, BattleCheckRefused,
                         ::testing::Values(CheckCase{"Refused", R"([{"return":10000}])", 191},
                                           CheckCase{"NotOpen", R"([{"return":11000}])", 193},
                                           CheckCase{"Other", R"([{"return":0}])", 194}),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Modes 1 and 3 lead to the hub, 0 and 2 to the main town. In each mode the tickets are fetched
// once on the way.
TEST_F(Replies, LeavingAReplacedArenaGoesToTheHubOrTheTownByTheLobbyMode) {
    for (const int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        resetPlayer();
        gm()->lobbyMode = mode;
        answer("wolrdbattlecheck", R"([{"return":1}])", 1);
        answer("ticketallvalue", R"([{"uservalue0":9,"uservalue1":1766830600,"uservalue2":1766830000}])", 1);
        open(Arena::Vs, false, 2);
        ASSERT_TRUE(finishWaits());
        h().clearLog();
        tap(80.f, 680.f);
        const bool hub = mode == 1 || mode == 3;
        // The limit of 120 frames leaves time for the ticket answer and the change of scene.
        ASSERT_TRUE(h().stepUntil(
            [&] { return hub ? h().find<GuildScene>() != nullptr : h().find<MainScene>() != nullptr; }, 120));
        EXPECT_EQ(sent("ticketallvalue"), 1u);
        http->clearRequests();
    }
}

// The town pushes the arena, a fight replaces it, its result replaces the fight and the arena
// replaces the result; leaving then ends the round trip as deep as it began: the new town (or
// hub) in place of the one the arena was opened over, not on top of it, round trip after round
// trip.
TEST_F(Replies, RoundTripsThroughFightsLeaveTheSceneStackAsDeepAsBefore) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        resetPlayer();
        gm()->lobbyMode = mode;
        engine::Director* director = engine::Director::getInstance();
        // The depth to come back to. Empty scenes can stand in for the fight and its result below,
        // since only the number of scenes matters.
        const std::size_t before = director->getSceneCount();
        // Several trips are needed because each one starts from the scene the last one built. A
        // town left on the stack would add one scene per trip.
        for (int trip = 0; trip < 3; ++trip) {
            SCOPED_TRACE(trip);
            answer("wolrdbattlecheck", R"([{"return":1}])", 1);
            answer("ticketallvalue", R"([{"uservalue0":9,"uservalue1":1766830600,"uservalue2":1766830000}])", 1);
            // The push adds one scene and the replacements after it add none, so leaving has to
            // remove exactly that one while it also exchanges the town beneath.
            director->pushScene(engine::Scene::create());  // the arena over the town
            h().step();
            director->replaceScene(engine::Scene::create());  // the fight
            h().step();
            director->replaceScene(engine::Scene::create());  // its result
            h().step();
            open(Arena::Vs, false, 2);
            ASSERT_TRUE(finishWaits());
            tap(80.f, 680.f);
            const bool hub = mode == 1;
            // Waits for the end of the transition as well as for the new scene, so the depth is
            // counted once the change is complete.
            ASSERT_TRUE(h().stepUntil([&] {
                return (hub ? h().find<GuildScene>() != nullptr : h().find<MainScene>() != nullptr) &&
                       director->getTransition() == nullptr;
            }, 120));
            EXPECT_EQ(director->getSceneCount(), before);
            http->clearRequests();
        }
    }
}

// Five buttons' worth of answers in one table: each case presses a point, answers the request and
// expects one screen or one message, but not both.
TEST_F(Replies, ASheetOrARankingOrTheRecordsOpenTheirScreensOrSayWhy) {
    struct Case {
        const char* name;
        Mode mode;
        float x, y;
        const char* page;
        const char* reply;
        int message;
        const char* screen;
    };
    // The two modes read the sheet's answer differently: 0 opens it locally, while cross-server 1
    // opens it and 0 is refused with message 70. The local sheet uses the page of the fight
    // request, so its answer has to be told apart by what was pressed.
    const Case cases[] = {
        {"LocalSheet", Mode::Local, 725, 410, "contentsuse7", R"([{"return":0}])", 0, "RankInformationScene"},
        {"LocalSheetRefused", Mode::Local, 725, 410, "contentsuse7", R"([{"return":10000}])", 191, nullptr},
        {"WorldSheet", Mode::World, 725, 410, "worldcontentuse", R"([{"return":1}])", 0, "RankInformationScene"},
        {"WorldSheetNone", Mode::World, 725, 410, "worldcontentuse", R"([{"return":0}])", 70, nullptr},
        {"WorldSheetNotOpen", Mode::World, 725, 410, "worldcontentuse", R"([{"return":11000}])", 193, nullptr},
        {"Ranking", Mode::Local, 685, 60, "rank", R"([{"return":1}])", 0, "RankingPopup"},
        {"WorldRankingRefused", Mode::World, 685, 60, "worldrank", R"([{"return":10000}])", 191, nullptr},
        {"Records", Mode::Local, 656, 690, "loserecordtouch2", R"([{"return":1}])", 0, "VsRecordPopup"},
        {"WorldRecords", Mode::World, 656, 690, "worldloserecord", R"([{"return":1}])", 0, "VsRecordPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPlayer();
        // Set by hand before each case, so that a cross-server case does not carry its mode into a
        // local one.
        gm()->lobbyMode = 0;
        if (c.mode == Mode::World) enterWorld();
        // Lights the red dot, so the check at the end can tell a cleared mark from one that was
        // never lit.
        save.setvsnewonoff(1);
        ArenaScreen* arena = openChecked(Arena::Vs);
        answer(c.page, c.reply, 1);
        h().clearLog();
        tap(c.x, c.y);
        ASSERT_TRUE(finishWaits());
        EXPECT_EQ(showsMessage(c.message), c.message != 0);
        const std::string screen = c.screen ? c.screen : "";
        EXPECT_EQ(dynamic_cast<RankInformationScene*>(h().scene()) != nullptr, screen == "RankInformationScene");
        EXPECT_EQ(h().find<RankingPopup>() != nullptr, screen == "RankingPopup");
        EXPECT_EQ(h().find<VsRecordPopup>() != nullptr, screen == "VsRecordPopup");
        EXPECT_FALSE(h().logContains("VsPopup -> "));
        // The sheet is a scene of its own over the arena, so it is popped. The ranking and the
        // records are popups inside the arena and are removed as nodes instead.
        if (screen == "RankInformationScene") {
            engine::Director::getInstance()->popScene();
            h().step();
        }
        for (RankingPopup* list : h().findAllOf<RankingPopup>()) list->removeFromParent();
        for (VsRecordPopup* records : h().findAllOf<VsRecordPopup>()) records->removeFromParent();
        // The sheet is told which arena it was opened from, 1 for the normal one.
        if (std::string(c.name) == "LocalSheet" || std::string(c.name) == "WorldSheet") {
            EXPECT_EQ(save.getwhatrankcnt(), 1);
        }
        // The local records clear the red dot.
        const bool local = std::string(c.name) == "Records";
        // The cross-server records must leave the mark alone, as must the other screens: it stands
        // for the local records.
        EXPECT_EQ(save.getvsnewonoff(), local ? 0 : 1);
        EXPECT_EQ(h().isShown(arena->recordNewMark), !local);
        EXPECT_EQ(h().scene(), arena);
    }
}

// The local ranking's reply did not store its verdict: after a refused fight the list read that
// fight's refusal.
TEST_F(Replies, TheRankingReadsItsOwnVerdictNotTheLastRequests) {
    open(Arena::Vs);
    answer("contentsuse7", R"([{"return":10000}])", 1);
    tap(1150.f, 337.f);
    ASSERT_TRUE(finishWaits());
    ASSERT_TRUE(showsMessage(191));
    // Gives the first message time to go. Together with the cleared log below, a 191 found later
    // can only be a new one.
    h().step(200);
    // The answer is a bare list without a "return" value. The popup must take it as a success and
    // not fall back on the 10000 left by the fight.
    answer("rank", R"([{"id0":"Alder"},{"index0":1001}])", 1);
    h().clearLog();
    tap(685.f, 60.f);
    ASSERT_TRUE(finishWaits());
    EXPECT_NE(h().find<RankingPopup>(), nullptr);
    EXPECT_FALSE(showsMessage(191));
}

// A fight request that keeps failing ends in the reload popup, and the fight waits there until the
// player asks for another try.
TEST_F(Replies, AFailedRequestGoesThroughTheReloadPopupAndItsRetrySendsAgain) {
    // Five failures cover the first sending and its four automatic repeats. A sixth request would
    // have no answer yet.
    http->on(engine::HttpMethod::POST, page("contentsuse7"), Reply::failure(), 5);
    open(Arena::Pure);
    tap(1150.f, 337.f);
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 60 * 20));
    ReloadPopup* reload = h().find<ReloadPopup>();
    EXPECT_EQ(reload->popupType(), 0);
    EXPECT_EQ(save.getreloadonoff(), 997);
    EXPECT_EQ(sent("contentsuse7"), 5u) << "the first sending and four re-sends";
    // The entry is not spent while the fight is unanswered. It drops to 4 after the retry
    // succeeds.
    EXPECT_EQ(save.gettodaycontentsuse(CONTENTS_PURE_ARENA), 5);

    // Queued before the button is pressed, because the retry sends at once.
    answer("contentsuse7", R"([{"return":1}])", 1);
    engine::Sprite* retry = reload->rightButton();
    const engine::Rect box = retry->getBoundingBox();
    // The bounding box is given in the parent's coordinates, so its middle has to be converted
    // through the parent and not through the button.
    h().touch(retry->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(sent("contentsuse7"), 6u);
    // The retry must repeat the stored request with code, rank and index unchanged, so that the
    // player meets the opponent chosen before the failure.
    EXPECT_EQ(lastBody("contentsuse7"), "code=2&startrank=39&sangde_index=1002") << "the same request again";
    EXPECT_NE(h().find<LoadingPopup>(), nullptr);
    EXPECT_EQ(save.gettodaycontentsuse(CONTENTS_PURE_ARENA), 4);
}

// The help button opens the arena's own page (the cross-server one in the cross-server town) on
// the screen, which already stands at the wide-screen offset; the back key closes only the page.
TEST_F(Replies, TheHelpButtonOpensTheArenasPageAndTheBackKeyClosesOnlyIt) {
    struct Case {
        const char* name;
        Arena arena;
        bool world;
        // The topic depends on the arena alone, 4 or 7. Both towns use 4 for the normal arena, and
        // the differing texts have to come from the lobby mode.
        int topic;
        const char* title;
        const char* body;
    };
    const Case cases[] = {
        {"Arena", Arena::Vs, false, 4, "Arena help", "Entries reset at 04:00(GMT+9)"},
        {"PureArena", Arena::Pure, false, 7, "Pure help", "Pure entries reset at 04:00(GMT+9)"},
        {"WorldArena", Arena::Vs, true, 4, "World help", "World entries reset at 04:00(GMT+9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A window this wide shifts the arena sideways. The page is a child of the arena and must
        // sit at (0, 0) in it, or the shift would apply twice.
        openWindow(1520.f);
        // The player is not reset between the cases, so the mode is put back here.
        gm()->lobbyMode = 0;
        if (c.world) enterWorld();
        ArenaScreen* arena = openChecked(c.arena);
        ASSERT_NE(arena, nullptr);
        h().clearLog();
        // The help button follows the end of the title, so its place depends on the width of the
        // title text and is worked out from the label.
        tap(arena->titleLabel->getContentSize().width + 190.f, 680.f);
        h().step();
        InformationPopup* help = h().find<InformationPopup>();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->getParent(), arena);
        EXPECT_EQ(help->getPosition(), engine::Vec2(0.f, 0.f));
        EXPECT_EQ(save.getwhatpopupcnt(), c.topic);
        EXPECT_EQ(help->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(help->getBodyLabel()->getString(), c.body);
        EXPECT_FALSE(h().logContains("not in the game yet"));

        // One press may close one thing: the page goes and the arena remains the running scene.
        h().backKey();
        h().step();
        EXPECT_EQ(h().find<InformationPopup>(), nullptr);
        EXPECT_EQ(h().scene(), arena) << "the arena stays";
        // A few more frames make sure that the arena does not leave late because of the same key
        // press.
        h().step(4);
        EXPECT_EQ(h().scene(), arena);
        http->clearRequests();
    }
}

}  // namespace
