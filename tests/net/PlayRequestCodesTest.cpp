// The request codes of the play and PvP family: what each code puts on the wire for the
// hand-off values a screen left, the codes that fire several requests, the ticket kinds of the
// ticket use and the refresh an arena result leaves through.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PlayTestFixture.h"
#include "engine/network/HttpRequest.h"
#include "net/PlayRequestCodes.h"
#include "net/RequestClients.h"
#include "net/RequestDispatch.h"
#include "net/RequestHandoff.h"
#include "net/ServerCall.h"

namespace {

// Post expects the common head (server, user index and uniid) before the parameters. Get expects
// server and user in the query and an empty body. Plain is a POST whose body has server and user
// but no uniid, sent to a path that already carries its ".php".
enum class Form { Post, Get, Plain };

// One request as it should stand on the wire. A Get entry's parameters are not compared, because
// its query is the same for every page.
struct Sent {
    Form form;
    const char* path;
    // Compared byte for byte, so the order of the fields and their percent-encoding count: a comma
    // inside a value has to be written as %2C.
    const char* parameters;
};

// One row of the table below: set leaves the values a screen would leave, then the code is
// dispatched and the requests are compared with sent. An empty sent means that the code is known
// but puts nothing on the wire.
struct CodeCase {
    const char* name;
    int code;
    // Takes the manager as well as the save data, because some codes read their values from there,
    // such as selectedTag or the gold mine's stones.
    std::function<void(SaveData&, GameManager&)> set;
    std::vector<Sent> sent;
};

class PlayCodes : public PlayTestFixture {
protected:
    // Compares the transport's whole list with the expected one, in order. A request too many, one
    // too few or two swapped ones therefore fail just like a wrong body.
    void expectSent(const std::vector<Sent>& expected) {
        const auto& requests = http->requests();
        // Has to be fatal: the loop indexes requests by the positions in expected and would read
        // past the end of a shorter list. It leaves only this helper, not the calling test.
        ASSERT_EQ(requests.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Sent& s = expected[i];
            SCOPED_TRACE(s.path);
            const engine::HttpExchange& r = requests[i];
            switch (s.form) {
                case Form::Post:
                    EXPECT_EQ(r.method, engine::HttpMethod::POST);
                    EXPECT_EQ(r.url, page(s.path));
                    EXPECT_EQ(r.body, withHead(s.parameters));
                    break;
                case Form::Get:
                    EXPECT_EQ(r.method, engine::HttpMethod::GET);
                    EXPECT_EQ(r.url, page(s.path) + "?server_dist=2&user_index=77");
                    EXPECT_EQ(r.body, "");
                    break;
                case Form::Plain:
                    EXPECT_EQ(r.method, engine::HttpMethod::POST);
                    EXPECT_EQ(r.url, base() + "/" + s.path);
                    // The ampersand is added only when parameters follow, so an empty string
                    // expects the bare server and user pair with nothing trailing.
                    EXPECT_EQ(r.body, std::string("server_dist=2&user_index=77") +
                                          (*s.parameters ? std::string("&") + s.parameters : std::string()));
                    break;
            }
        }
    }

    // A new one for each test. It repeats the first body when the same code is dispatched again,
    // so one shared between cases would hide the values set later.
    RequestClients clients;
};

class PlayCodeRequests : public PlayCodes, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(PlayCodeRequests, SendTheHandOffValuesAsTheServerReadsThem) {
    const CodeCase& c = GetParam();
    c.set(data, *GameManager::getInstance());
    // True means the code has a branch, not that something was sent: the stage end of difficulty 0
    // returns true and leaves the request list empty.
    EXPECT_TRUE(clients.dispatch(c.code));
    expectSent(c.sent);
}

// For codes whose requests carry no hand-off value. CodeCase calls set unconditionally, and
// calling an empty std::function would throw.
void nothing(SaveData&, GameManager&) {}

// The difficulty picks the page: 1 gives gameover, 2 gives gameover2, 3 gives gameover3, and 0
// sends nothing. Box count 5 and stages 3 and 7 all differ, so two swapped fields would show.
void stageEnd(SaveData& d, int difficulty) {
    d.setnormalstrongcnt(difficulty);
    d.setboxeatcnt(5);
    d.setrealtempvalue8(3);
    d.setrealtempvalue9(7);
    // Raised for every difficulty on purpose: only gameover may send it as sotangonoff=1, and the
    // rows for 2 and 3 show that it is left out there.
    d.setserversotangonoff(1);
}

// Fills both opponent slots, with the server at index 0 and the user at index 1. Content 1 reads
// slot 11 (server 7, user 42) and content 2 reads slot 12 (server 9, user 55), so reading the
// wrong slot changes both numbers in the body.
void crossServerOpponent(SaveData& d) {
    d.setsendvspuregear(11, 0, 7);
    d.setsendvspuregear(11, 1, 42);
    d.setsendvspuregear(12, 0, 9);
    d.setsendvspuregear(12, 1, 55);
}

// The names become test names and must be unique and alphanumeric. The raid rows sit on either
// side of a limit: with grade 1, a score of 8e7 + 0.7 is sent as 80000000 with sucess=1, while 8e7
// - 0.1 becomes 79999999 with sucess=0. Grade 11 counts as a kill even at 0. The misspelt keys and
// pages, such as sucess, stons and wolrdtopenter, are what the client sends and must be kept
// letter for letter.
INSTANTIATE_TEST_SUITE_P(
    Codes, PlayCodeRequests,
    ::testing::Values(
        CodeCase{"CaveEnd", 3, [](SaveData& d, GameManager&) { d.setcaveboxcnt(4); d.setrealtempvalue7(2); },
                 {{Form::Plain, "caveend.php", "boxvalue=4&whatcave=2"}}},
        CodeCase{"BuildFetch", 5,
                 [](SaveData& d, GameManager&) { d.setsendvalue1(1); d.setsendvalue2(12); d.setsendvalue3(3456); },
                 {{Form::Post, "contentsuse7", "code=1&startrank=12&sangde_index=3456"}}},
        CodeCase{"BuildFetchOfASheet", 39,
                 [](SaveData& d, GameManager&) { d.setsendvalue1(6); d.setsendvalue2(0); d.setsendvalue3(901); },
                 {{Form::Post, "contentsuse7", "code=6&startrank=0&sangde_index=901"}}},
        CodeCase{"ArenaEndRecordCutTowardZero", 9,
                 [](SaveData& d, GameManager&) { d.setsenddrahellcode(3); d.setdrahellnowvalue(12345.9); },
                 {{Form::Post, "drahellvspureend3", "code=3&record=12345"}}},
        CodeCase{"StageEndNormal", 12, [](SaveData& d, GameManager&) { stageEnd(d, 1); },
                 {{Form::Post, "gameover", "boxvalue=5&nowstage1=3&nowstage2=7&sotangonoff=1"}}},
        CodeCase{"StageEndHardSendsNoSweepFlag", 12, [](SaveData& d, GameManager&) { stageEnd(d, 2); },
                 {{Form::Post, "gameover2", "boxvalue=5&nowstage1=3&nowstage2=7"}}},
        CodeCase{"StageEndHell", 12, [](SaveData& d, GameManager&) { stageEnd(d, 3); },
                 {{Form::Post, "gameover3", "boxvalue=5&nowstage1=3&nowstage2=7"}}},
        CodeCase{"StageEndOfTheTowerSendsNothing", 12, [](SaveData& d, GameManager&) { stageEnd(d, 0); }, {}},
        CodeCase{"GoldCollectReportsTheScreensAmount", 15, [](SaveData& d, GameManager&) { d.setrealtempvalue(98765); },
                 {{Form::Post, "goldmake3", "client_gold=98765"}}},
        CodeCase{"DefenceRecord", 17, [](SaveData& d, GameManager&) { d.setvspuretouchcnt(2); },
                 {{Form::Post, "loserecordtouch2", "vspure=2"}}},
        CodeCase{"MirrorEnd", 18, nothing, {{Form::Post, "mirrorend", ""}}},
        CodeCase{"QuestClaim", 19, [](SaveData& d, GameManager&) { d.setsendtouchcnt(7); },
                 {{Form::Post, "quest3", "code=7"}}},
        CodeCase{"RuneUpgrade", 20,
                 [](SaveData& d, GameManager&) {
                     // Goes out as code, while the next value goes out as luncode. They are 3 and
                     // 2 here so that an exchange of the two is seen.
                     d.setrealtempvalue2(3);
                     d.setwhatluncnt(2);
                     // Fills all six slots, as the body always names six items and six amounts.
                     // Slots 0 and 1 get items 11 and 12 with amounts 5 and 4; the others get 0
                     // and are still expected in the body as zeros.
                     for (int j = 0; j < 6; ++j) {
                         d.setsendskilllun(0, j, j < 2 ? 11 + j : 0);
                         d.setsendskilllun(1, j, j < 2 ? 5 - j : 0);
                     }
                 },
                 {{Form::Post, "skilllunupgrade",
                   "code=3&luncode=2&whatitem1=11&whatitem2=12&whatitem3=0&whatitem4=0&whatitem5=0&whatitem6=0"
                   "&whatitemvalue1=5&whatitemvalue2=4&whatitemvalue3=0&whatitemvalue4=0&whatitemvalue5=0"
                   "&whatitemvalue6=0"}}},
        CodeCase{"SkillUpgrade", 21, [](SaveData& d, GameManager&) { d.setrealtempvalue2(4); },
                 {{Form::Post, "skillupgrade", "code=4"}}},
        CodeCase{"TicketCheckOfASweepAsksForTheEventFirst", 22, [](SaveData& d, GameManager&) { d.setsendticketcnt(3); },
                 {{Form::Post, "event_check2", "code=3"}, {Form::Post, "ticketcheck3", "code=3"}}},
        CodeCase{"TicketCheckOfAStageStart", 22, [](SaveData& d, GameManager&) { d.setsendticketcnt(1); },
                 {{Form::Post, "event_check2", "code=1"}, {Form::Post, "ticketcheck3", "code=1"}}},
        CodeCase{"TicketCheckOfTwoTicketsAlone", 22, [](SaveData& d, GameManager&) { d.setsendticketcnt(2); },
                 {{Form::Post, "ticketcheck3", "code=2"}}},
        CodeCase{"ArenaRefreshRepeatsTheUserIndex", 23, [](SaveData& d, GameManager&) { d.setvspuretouchcnt(1); },
                 {{Form::Post, "vspurerefresh2", "user_index=77&code=1"}}},
        CodeCase{"ArenaRefreshOfTheResultScene", 56, [](SaveData& d, GameManager&) { d.setvspuretouchcnt(2); },
                 {{Form::Post, "vspurerefresh2", "user_index=77&code=2"}}},
        CodeCase{"Ranking", 37, [](SaveData& d, GameManager&) { d.setsendrankcnt(4); },
                 {{Form::Post, "rank", "code=4"}}},
        CodeCase{"RankingOfATab", 38, [](SaveData& d, GameManager&) { d.setsendrankcnt(9); },
                 {{Form::Post, "rank", "code=9"}}},
        CodeCase{"RaidRank", 41, [](SaveData& d, GameManager&) { d.setsendrankcnt(1); },
                 {{Form::Post, "drahellmyrank", "code=1"}}},
        CodeCase{"HellRank", 42, [](SaveData& d, GameManager&) { d.setsendrankcnt(2); },
                 {{Form::Post, "drahellmyrank", "code=2"}}},
        CodeCase{"TutorialReward", 46, nothing, {{Form::Post, "tutorialbosang", ""}}},
        CodeCase{"DailyQuestReset", 48, nothing, {{Form::Post, "dayquestinit", ""}}},
        CodeCase{"SkillLevelUp", 57, [](SaveData& d, GameManager&) { d.setrealtempvalue2(5); },
                 {{Form::Post, "skillup", "code=5"}}},
        CodeCase{"QuestProgressIsAlwaysQuest8", 60, [](SaveData& d, GameManager&) { d.setsendtouchcnt(5); },
                 {{Form::Post, "questvalue", "code=8"}}},
        CodeCase{"RaidEndKilled", 101,
                 [](SaveData& d, GameManager&) { d.setsenddrahellcode(1); d.setdrahellnowvalue(8e7 + 0.7); },
                 {{Form::Post, "dragonraidend3", "grade=1&record=80000000&sucess=1"}}},
        CodeCase{"RaidEndJustShort", 101,
                 [](SaveData& d, GameManager&) { d.setsenddrahellcode(1); d.setdrahellnowvalue(8e7 - 0.1); },
                 {{Form::Post, "dragonraidend3", "grade=1&record=79999999&sucess=0"}}},
        CodeCase{"RaidEndOfAnUnknownGradeIsAKill", 101,
                 [](SaveData& d, GameManager&) { d.setsenddrahellcode(11); d.setdrahellnowvalue(0.0); },
                 {{Form::Post, "dragonraidend3", "grade=11&record=0&sucess=1"}}},
        CodeCase{"IllusionEnter", 104, nothing, {{Form::Post, "illusion_enter4", ""}}},
        CodeCase{"IllusionEnd", 105, [](SaveData& d, GameManager&) { d.setillusionStep(12); },
                 {{Form::Post, "illusion_end2", "step=12"}}},
        CodeCase{"IllusionEndOfNoStepSendsStepOne", 105, [](SaveData& d, GameManager&) { d.setillusionStep(0); },
                 {{Form::Post, "illusion_end2", "step=1"}}},
        CodeCase{"TowerEndWithoutRewardRows", 109,
                 [](SaveData& d, GameManager&) { d.setMuhanStage(4); d.setgameovercnt(2); },
                 {{Form::Post, "dungeonend5", "stage=4&success=2&reward="}}},
        CodeCase{"IllusionRewardsOfTheThirdButton", 113, [](SaveData&, GameManager& m) { m.selectedTag = 2; },
                 {{Form::Post, "illusion_reward_info", "step=3"}}},
        CodeCase{"TowerSweepWithoutRewardRows", 115, [](SaveData& d, GameManager&) { d.setMuhanStage(4); },
                 {{Form::Post, "dungeonsotangend3", "stage=4&reward="}}},
        CodeCase{"GoldMineEnter", 116, nothing, {{Form::Post, "goldmake_enter", ""}}},
        CodeCase{"GoldMineLevelUpStonesOfStarTwo", 117,
                 [](SaveData& d, GameManager& m) {
                     // With 3 here the five stone counts are sent under the ids 6 to 10.
                     // goldMakeLevel goes out unchanged as nextlv=2.
                     d.setrealtempvalue4(3);
                     m.goldMakeLevel = 2;
                     m.goldMakeAddExp = 0;
                     // Each count becomes an id_count pair, zero counts included: 4, 0, 0, 1, 0
                     // gives 6_4, 7_0, 8_0, 9_1, 10_0. The commas between the pairs are encoded as
                     // %2C.
                     const int stones[5] = {4, 0, 0, 1, 0};
                     for (int k = 0; k < 5; ++k) m.goldMakeStones[k] = stones[k];
                 },
                 {{Form::Post, "goldmake_levelup", "exp=0&nextlv=2&stons=6_4%2C7_0%2C8_0%2C9_1%2C10_0"}}},
        CodeCase{"CrossServerRefresh", 127, [](SaveData& d, GameManager&) { d.setvspuretouchcnt(2); },
                 {{Form::Post, "worldvspurerefresh", "user_index=77&code=2"}}},
        CodeCase{"CrossServerBuild", 129,
                 [](SaveData& d, GameManager&) { d.setsendvalue1(101); d.setsendvalue2(7); d.setsendvalue3(42); },
                 {{Form::Post, "worldcontentuse", "code=101&sangde_server=7&sangde_index=42&revs=0"}}},
        CodeCase{"CrossServerTown", 131, nothing, {{Form::Post, "worldenter3", ""}}},
        CodeCase{"CrossServerRanking", 132, [](SaveData& d, GameManager&) { d.setwhatrankcnt(4); },
                 {{Form::Post, "worldrank", "code=4"}}},
        CodeCase{"CrossServerVsEndLost", 134,
                 [](SaveData& d, GameManager&) {
                     // Both slots are filled although only one is read, so the body shows which
                     // one the content number selected.
                     crossServerOpponent(d);
                     // Content 1 selects slot 11, hence server 7 and user 42 in the body.
                     d.setwhatrankcnt(1);
                     // Sent as it is in win, so a lost fight reports 2 and not 0.
                     d.setgameovercnt(2);
                     d.setLoseRecodeIndex(0);
                 },
                 {{Form::Post, "worldvsend2", "code=1&sangde_server=7&sangde_index=42&win=2&revengeid=0"}}},
        CodeCase{"CrossServerPureRevengeWon", 134,
                 [](SaveData& d, GameManager&) {
                     crossServerOpponent(d);
                     // Content 2 selects slot 12, hence server 9 and user 55.
                     d.setwhatrankcnt(2);
                     d.setgameovercnt(1);
                     // A revenge sends the index of the record it answers; the lost fight above
                     // sends 0 because it answers none.
                     d.setLoseRecodeIndex(3);
                 },
                 {{Form::Post, "worldvsend2", "code=2&sangde_server=9&sangde_index=55&win=1&revengeid=3"}}},
        CodeCase{"CrossServerTowerEnd", 134,
                 [](SaveData& d, GameManager&) { d.setwhatrankcnt(3); d.setserverTowerDamage(123456.9); },
                 {{Form::Post, "worldvsend2",
                   "code=3&sangde_server=0&win=0&revengeid=0&sangde_index=0&win=0&revengeid=0&record=123456"}}},
        CodeCase{"CrossServerRaidEnd", 134,
                 [](SaveData& d, GameManager&) { d.setwhatrankcnt(4); d.setdrahellnowvalue(5.5e9); },
                 {{Form::Post, "worldvsend2",
                   "code=4&sangde_server=0&win=0&revengeid=0&sangde_index=0&win=0&revengeid=0&record=5500000000"}}},
        CodeCase{"CrossServerEndOfAnotherContentSendsOnlyItsCode", 134,
                 [](SaveData& d, GameManager&) { d.setwhatrankcnt(5); }, {{Form::Post, "worldvsend2", "code=5"}}},
        CodeCase{"CrossServerEntryBought", 135, [](SaveData& d, GameManager&) { d.setwhatrankcnt(3); },
                 {{Form::Post, "worldbuytiket2", "code=3"}}},
        CodeCase{"CrossServerDefenceRecord", 136, [](SaveData& d, GameManager&) { d.setwhatrankcnt(1); },
                 {{Form::Post, "worldloserecord", "vspure=1"}}},
        CodeCase{"CrossServerBattleCheck", 137, [](SaveData& d, GameManager&) { d.setwhatrankcnt(2); },
                 {{Form::Post, "wolrdbattlecheck", "code=2"}}},
        CodeCase{"CrossServerTower", 138, nothing, {{Form::Post, "wolrdtopenter", ""}}},
        CodeCase{"CrossServerTowerEnter", 139, nothing, {{Form::Post, "wolrdtopenter", ""}}},
        CodeCase{"CrossServerRaid", 144, nothing, {{Form::Post, "wolrdraidenter", ""}}},
        CodeCase{"CrossServerRaidStart", 145, nothing, {{Form::Post, "wolrdraidstart", ""}}},
        CodeCase{"SkillsAlone", 997, nothing, {{Form::Get, "skill", ""}}},
        CodeCase{"QuestsAlone", 998, nothing, {{Form::Get, "quest2", ""}}}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// Sends at the branch's firing, not when the screen set them: a re-send takes what is there then.
// A branch reads its arguments when it fires; the runner's re-send of the same request carries
// the first sending's body, and the next runner of the code reads them anew.
TEST_F(PlayCodes, ArgumentsAreReadWhenTheBranchFirstFires) {
    // Three dispatches of one code follow: the first with 3, a repeat by the same clients after
    // the value became 4, and one by new clients.
    data.setsendtouchcnt(3);
    ASSERT_TRUE(clients.dispatch(19));
    data.setsendtouchcnt(4);
    // Zero is also what startArenaRefresh leaves here before its request is dispatched.
    data.setreloadonoff(0);
    ASSERT_TRUE(clients.dispatch(19));
    // Has sent nothing yet, so its first dispatch of code 19 builds the body from the present
    // value.
    RequestClients next;
    ASSERT_TRUE(next.dispatch(19));
    // Fatal, because the bodies below are read by index.
    ASSERT_EQ(http->requests().size(), 3u);
    // Still 3 although the save data held 4 by then: the repeat carries the body built at the
    // first sending.
    EXPECT_EQ(http->requests()[1].body, withHead("code=3"));
    EXPECT_EQ(http->requests()[2].body, withHead("code=4"));
}

// Maps the content number a screen leaves to the ticket kind the server is told. Numbers outside
// the map give kind 0 and are still sent.
struct TicketKind {
    int sendValue1;
    int kind;
};

class TicketKinds : public PlayCodes, public ::testing::WithParamInterface<TicketKind> {};

// The three ticket codes share one mapping and one page, so a change made for one of them alone
// fails here.
TEST_P(TicketKinds, EachTicketUseCodeSendsTheKindOfItsContent) {
    for (const int code : {98, 99, 100}) {
        // Without this the count of 1 below would fail on the second code, as the transport keeps
        // the requests of the pass before.
        http->clearRequests();
        data.setsendvalue1(GetParam().sendValue1);
        ASSERT_TRUE(clients.dispatch(code));
        ASSERT_EQ(http->requests().size(), 1u) << code;
        EXPECT_EQ(last().url, page("ticketuse3"));
        EXPECT_EQ(last().body, withHead("code=" + std::to_string(GetParam().kind))) << code;
    }
}

// The mapped numbers are 1 to 5 and 101 to 106. The values 0, 6, 100 and 107 lie just outside
// those ranges and -1 is below zero; all of them have to give kind 0.
INSTANTIATE_TEST_SUITE_P(Map, TicketKinds,
                         ::testing::Values(TicketKind{1, 8}, TicketKind{2, 9}, TicketKind{3, 5}, TicketKind{4, 4},
                                           TicketKind{5, 6}, TicketKind{101, 1}, TicketKind{102, 2},
                                           TicketKind{103, 3}, TicketKind{104, 7}, TicketKind{105, 10},
                                           TicketKind{106, 11}, TicketKind{0, 0}, TicketKind{6, 0},
                                           TicketKind{100, 0}, TicketKind{107, 0}, TicketKind{-1, 0}),
                         [](const ::testing::TestParamInfo<TicketKind>& info) {
                             // A test name may not contain a minus sign, so -1 is named
                             // SendValue999. No row may use 999 itself, since names have to be
                             // unique in the suite.
                             return "SendValue" + std::to_string(info.param.sendValue1 < 0 ? 999 : info.param.sendValue1);
                         });

// The full load's book and bag reads belong to the gear family; where that family is not yet in
// the program, stand-ins send the same two requests.
class FullLoadCodes : public PlayCodes {
protected:
    // Runs the base set-up first, then makes sure codes 999 and 47 have handlers before a test
    // dispatches the full load.
    void SetUp() override {
        PlayCodes::SetUp();
        RequestDispatch& dispatch = RequestDispatch::getInstance();
        if (!dispatch.has(999)) {
            dispatch.add(999, [](RequestClients& c) { c.api().newRequestGETData("booknewtouch", nullptr); });
        }
        if (!dispatch.has(47)) {
            dispatch.add(47, [](RequestClients& c) {
                // Created holding one reference that belongs to this lambda; the release after the
                // send gives it up.
                auto* request = new engine::HttpRequest();
                request->setMethod(engine::HttpMethod::POST);
                request->setUrl(ServerAddresses::gameServerBase() + "/bag.php");
                // Has server and user but no uniid, like the Plain form, so it is built by hand
                // here instead of through the client's API.
                request->setBody("server_dist=2&user_index=" + std::to_string(c.userIndex()));
                ServerCall::send(request, nullptr);
                request->release();
            });
        }
        // Stored before any dispatch so that the title load has a token for its last request,
        // pushtoken.
        store().setString("savfcmpush", "push-token");
    }

    // Reduces each request to its method and path, so a whole load is compared as one ordered
    // list. A GET of base() + "/quest2.php?server_dist=2&user_index=77" becomes "GET /quest2.php".
    std::vector<std::string> sentLines() const {
        std::vector<std::string> lines;
        for (const engine::HttpExchange& r : http->requests()) {
            // Expects every address to begin with base(). It cuts by length without comparing, and
            // substr throws for an address shorter than the base.
            std::string url = r.url.substr(base().size());
            // Without a question mark find returns npos, and substr then keeps the whole path.
            lines.push_back((r.method == engine::HttpMethod::GET ? "GET " : "POST ") + url.substr(0, url.find('?')));
        }
        return lines;
    }
};

// The order is part of the check: book, bag, quests, skills, user values, then the rank and the
// push token, which the lobby reload does not send.
TEST_F(FullLoadCodes, TheTitleLoadFiresSevenRequestsInOrder) {
    EXPECT_TRUE(clients.dispatch(1));
    const std::vector<std::string> expected = {"GET /booknewtouch.php", "POST /bag.php",          "GET /quest2.php",
                                               "GET /skill.php",        "POST /userallvalue9.php", "POST /introrank2.php",
                                               "POST /pushtoken.php"};
    EXPECT_EQ(sentLines(), expected);
    // sentLines drops the query, so the two GETs that need server and user in it are compared in
    // full here.
    EXPECT_EQ(http->requests()[2].url, page("quest2") + "?server_dist=2&user_index=77");
    EXPECT_EQ(http->requests()[3].url, page("skill") + "?server_dist=2&user_index=77");
}

TEST_F(FullLoadCodes, TheLobbyReloadFiresTheFirstFive) {
    EXPECT_TRUE(clients.dispatch(44));
    const std::vector<std::string> expected = {"GET /booknewtouch.php", "POST /bag.php", "GET /quest2.php",
                                               "GET /skill.php", "POST /userallvalue9.php"};
    EXPECT_EQ(sentLines(), expected);
}

// The town and arena that go in, and the request code and number of awaited replies that
// startArenaRefresh has to choose for them.
struct RefreshCase {
    const char* name;
    // Only 1 leads to the cross-server refresh; 0 and 3 both take the local one.
    int lobbyMode;
    int arena;
    int code;
    // The expected full loading count: 2 for the local code 56 and 1 for the cross-server code
    // 127.
    int replies;
};

class ArenaRefresh : public PlayCodes, public ::testing::WithParamInterface<RefreshCase> {};

// The arena result leaves by the back key as by its close button: in the cross-server town
// through the cross-server refresh.
TEST_P(ArenaRefresh, IsTheRefreshOfTheTownThePlayerIsIn) {
    const RefreshCase& c = GetParam();
    GameManager::getInstance()->lobbyMode = c.lobbyMode;
    // This and the loading count of 3 are leftovers of an earlier load. They differ from 0, so the
    // checks below prove that both are reset.
    data.setreloadonoff(999);
    data.setnowloadingcnt(3);
    // Only prepares the request: it records the code, the expected replies and the arena. Nothing
    // is on the wire until the dispatch below, which is why exactly one request is found
    // afterwards.
    PlayRequestCodes::startArenaRefresh(c.arena);
    EXPECT_EQ(data.getwhatserverloading(), c.code);
    EXPECT_EQ(data.getfullloadingcnt(), c.replies);
    EXPECT_EQ(data.getnowloadingcnt(), 0);
    EXPECT_EQ(data.getreloadonoff(), 0);
    EXPECT_EQ(data.getvspuretouchcnt(), c.arena);
    // Dispatches the code that was recorded, not c.code, so the path from the hand-off to the wire
    // is tested as a whole.
    ASSERT_TRUE(clients.dispatch(data.getwhatserverloading()));
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(last().url, page(c.code == 127 ? "worldvspurerefresh" : "vspurerefresh2"));
    // The user index is expected twice, once in the head and once as the first parameter.
    EXPECT_EQ(last().body, withHead("user_index=77&code=" + std::to_string(c.arena)));
}

// Each town is run with arena 1 and 2, except the guild town, which is there to show that a mode
// other than 0 can still be local.
INSTANTIATE_TEST_SUITE_P(Towns, ArenaRefresh,
                         ::testing::Values(RefreshCase{"LocalVs", 0, 1, 56, 2}, RefreshCase{"LocalPure", 0, 2, 56, 2},
                                           RefreshCase{"GuildTownIsLocal", 3, 1, 56, 2},
                                           RefreshCase{"CrossServerVs", 1, 1, 127, 1},
                                           RefreshCase{"CrossServerPure", 1, 2, 127, 1}),
                         [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

struct RecordCase {
    double score;
    int64_t record;
};

// Needs no client or transport, as recordOf works on its argument alone.
class BattleRecord : public ::testing::TestWithParam<RecordCase> {};

// The score is cut toward zero; scores no integer can hold stop at the ends instead of being
// undefined.
TEST_P(BattleRecord, IsTheScoreCutTowardZero) {
    // Toward zero is not the same as down: -2.7 gives -2, where rounding down would give -3.
    EXPECT_EQ(RequestHandoff::recordOf(GetParam().score), GetParam().record);
}

// 8.5e12 needs more than 32 bits, so a record narrowed to int on the way would fail. 1e300 and
// infinity stop at INT64_MAX, -1e300 at INT64_MIN, and NaN, which has no nearest end, gives 0.
INSTANTIATE_TEST_SUITE_P(Scores, BattleRecord,
                         ::testing::Values(RecordCase{12345.9, 12345}, RecordCase{-2.7, -2}, RecordCase{0.0, 0},
                                           RecordCase{8.5e12, 8500000000000}, RecordCase{1e300, INT64_MAX},
                                           RecordCase{-1e300, INT64_MIN}, RecordCase{std::nan(""), 0},
                                           RecordCase{INFINITY, INT64_MAX}));

}  // namespace
