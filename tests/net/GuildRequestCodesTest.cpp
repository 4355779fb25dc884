// What each guild request code sends when the runner fires it: the page and the whole body, with
// the arguments read from the shared state at that moment.
#include <gtest/gtest.h>

#include "GuildReplyCase.h"
#include "RunnerTestScreen.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "net/RequestClients.h"
#include "testing/Harness.h"

namespace {

// One request code with the state it reads and the exact request expected from it. The values are
// compared as whole strings, so a parameter that is renamed, moved or added on the client side
// makes its case fail.
struct CodeCase {
    const char* name;
    int code;
    // A plain function pointer, so the lambdas in the tables cannot capture anything. They reach
    // the state only through gm(), save() and settings().
    void (*prepare)();
    const char* path;
    // The parameters after the common body ("" for none).
    std::string parameters;
};

// Several tables below instantiate this one suite, so a change to the test body touches the
// membership, ranking, tower, versus and typed text cases alike.
class GuildCodes : public NetTestFixture, public ::testing::WithParamInterface<CodeCase> {};

// Sets up the state, fires the code through the dispatcher and compares the one request that
// results. No reply is prepared or delivered, so only the sending side is covered.
TEST_P(GuildCodes, SendTheirPageAndParameters) {
    const CodeCase& c = GetParam();
    resetGuildState();
    // These three numbers come back in the expected bodies: 4321 as user_index, 2 as server_dist
    // and 1550 as the player's own guild index. Changing one here means changing the tables too.
    data.setrecaccessindex(4321);
    data.setrealphoneservercnt(2);
    data.setserverGuildIndex(1550);
    // Runs after the defaults so that a case can replace them, as WorldWithoutGuildStillPosts does
    // when it turns the guild index 1550 into 0.
    c.prepare();
    RequestClients clients;
    ASSERT_TRUE(clients.dispatch(c.code));
    // Has to be an ASSERT: front() on an empty list is undefined behaviour. It also rules out a
    // second request sent along with the first.
    ASSERT_EQ(http->requests().size(), 1u);
    const auto& sent = http->requests().front();
    EXPECT_EQ(sent.method, engine::HttpMethod::POST);
    EXPECT_EQ(sent.url, page(c.path));
    const std::string common = "server_dist=2&user_index=4321&uniid=0";
    // The separator is added only when there are parameters, so "Leave" expects the common part
    // with no "&" after it. Code 79 with context 1187 expects
    // "server_dist=2&user_index=4321&uniid=0&guild_index=1187".
    EXPECT_EQ(sent.body, c.parameters.empty() ? common : common + "&" + c.parameters);
}

// The doll rename (code 155) takes its text from the stored setting "savlastidchange" and not from
// GameManager, which is why its cases need this.
engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

// The last argument builds the test names from the case names. GoogleTest wants those unique
// within one instantiation and made of letters, digits and underscores; the same name in another
// instantiation, such as NoticeModify, is told apart by the prefix.
INSTANTIATE_TEST_SUITE_P(
    Membership, GuildCodes,
    ::testing::Values(
        CodeCase{"Create", 77, [] { gm().selectedName = "Thorn Wardens"; }, "guildmake", "guildname=Thorn%20Wardens"},
        // A typed "&" or "=" stays inside the value: no parameter is added.
        CodeCase{"CreateWithReservedCharacters", 77, [] { gm().selectedName = "A&B=C%"; }, "guildmake",
                 "guildname=A%26B%3DC%25"},
        CodeCase{"JoinTakesTheGuildFromTheContext", 79, [] { gm().guildContext = 1187; }, "guildapply3",
                 "guild_index=1187"},
        CodeCase{"Leave", 80, nothing, "guildexit4", ""},
        CodeCase{"AutomaticAdmission", 82, nothing, "guildautojoinonoff", ""},
        CodeCase{"Approve", 83,
                 [] {
                     // The shared fields change meaning with the request code: here
                     // guildSelectIndex is the "code" answer and guildSecondArg the applicant,
                     // while code 96 uses the same two for the gold and the buff.
                     gm().guildSelectIndex = 2;
                     gm().guildSecondArg = 8120;
                 },
                 "guildapproverefuse3", "code=2&target_user_index=8120"},
        CodeCase{"PassMaster", 84, [] { gm().guildTargetUser = 5120; }, "guildmastergive", "sangde_index=5120"},
        CodeCase{"Expel", 85, [] { gm().guildTargetUser = 7190; }, "guildforceexit3", "sangdeuser_index=7190"},
        CodeCase{"AcknowledgeNotice", 86, nothing, "guildalarm", ""},
        CodeCase{"CancelApplication", 87, nothing, "guildapplycancle", ""},
        CodeCase{"MarkChange", 89, [] { gm().guildPendingAction = 22; }, "guildmarkchange", "markcode=22"},
        CodeCase{"MembershipReread", 90, nothing, "guilduserindexcode", ""},
        CodeCase{"CloseGuild", 91, nothing, "guildmasterexit3", ""}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(ListsAndSheets, GuildCodes,
                         ::testing::Values(CodeCase{"MemberSheetOfMyGuild", 70,
                                                    [] {
                                                        gm().guildSelectIndex = 5120;
                                                        // Context 1000 stands for the player's own guild, so
                                                        // the selected server 7 set below must be ignored
                                                        // and the body carries the player's server 2.
                                                        gm().guildContext = 1000;
                                                        gm().guildSelectServer = 7;
                                                    },
                                                    "guildrankinformation5", "sangde_index=5120&serverindex=2"},
                                           CodeCase{"Recommended", 72, nothing, "guildrecommend", ""},
                                           CodeCase{"MyGuild", 73, nothing, "guildmyguildvalue2", ""},
                                           CodeCase{"MyGuildAfterADonation", 158, nothing, "guildmyguildvalue2", ""},
                                           CodeCase{"AnotherGuildsCard", 74,
                                                    [] {
                                                        gm().guildSelectIndex = 9001;
                                                        // The guild card sends the selected server as it is,
                                                        // so 3 appears in the body even though the player's
                                                        // own server is 2.
                                                        gm().guildSelectServer = 3;
                                                    },
                                                    "guildallrankdetail3", "guild_index=9001&serverindex=3"},
                                           CodeCase{"AppliedGuild", 76, nothing, "guildmyapplyguild", ""},
                                           CodeCase{"Search", 78, [] { gm().selectedName = "밤의 정원"; },
                                                    "guildsearch3", "guildname=%EB%B0%A4%EC%9D%98%20%EC%A0%95%EC%9B%90"},
                                           CodeCase{"SearchAmpersandAddsNoParameter", 78,
                                                    [] { gm().selectedName = "x&serverindex=9"; }, "guildsearch3",
                                                    "guildname=x%26serverindex%3D9"},
                                           CodeCase{"SearchInVersusMode", 78,
                                                    [] {
                                                        gm().selectedName = "Lowtide";
                                                        // The versus mode sends the same code 78 to another
                                                        // page: "guildvssearch" instead of "guildsearch3".
                                                        // The parameter keeps its name. resetGuildState()
                                                        // sets the mode back to 0 for the next case.
                                                        gm().guildVsMode = 1;
                                                    },
                                                    "guildvssearch", "guildname=Lowtide"},
                                           CodeCase{"Applicants", 81, nothing, "guildapplylist", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rankings name the player's own guild, 1550. The tower case sets guildSelectIndex to 4 to
// prove that a selection left over from another screen does not leak into myguild_index.
INSTANTIATE_TEST_SUITE_P(
    Rankings, GuildCodes,
    ::testing::Values(CodeCase{"Points", 68, nothing, "guildallrank", "myguild_index=1550"},
                      CodeCase{"TowerUsesMyGuild", 69, [] { gm().guildSelectIndex = 4; }, "guildtowerranking",
                               "myguild_index=1550"},
                      CodeCase{"TopGuild", 75, nothing, "guildtoprankvalue", ""},
                      CodeCase{"VersusAllTime", 125, nothing, "guilvspointlrank", "myguild_index=1550"},
                      CodeCase{"VersusWeek", 126, nothing, "guildweekvspointrank", "myguild_index=1550"},
                      CodeCase{"World", 165, nothing, "worldguildrank", "guild_index=1550"},
                      CodeCase{"WorldWithoutGuildStillPosts", 165, [] { save().setserverGuildIndex(0); },
                               "worldguildrank", "guild_index=0"}),
    [](const auto& info) { return std::string(info.param.name); });

// In the tower cases the fraction is dropped, so 3000000000.7 is sent as 3000000000, a value that
// would not fit a signed 32-bit number. 9.5e12 stops at 4294967295 and -12.0 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    TowerNoticesShop, GuildCodes,
    ::testing::Values(
        CodeCase{"TowerRecord", 71, nothing, "guildmytowerrecord", ""},
        // The battle's damage reaches the server as measured: up to the unsigned 32-bit bound.
        CodeCase{"TowerEndLargeDamage", 88, [] { save().setserverTowerDamage(3000000000.7); }, "guildtowerend2",
                 "record=3000000000"},
        CodeCase{"TowerEndAboveTheBound", 88, [] { save().setserverTowerDamage(9.5e12); }, "guildtowerend2",
                 "record=4294967295"},
        CodeCase{"TowerEndNegative", 88, [] { save().setserverTowerDamage(-12.0); }, "guildtowerend2", "record=0"},
        CodeCase{"NoticeList", 94, nothing, "guild_getnotice", "guild_index=1550"},
        CodeCase{
            "NoticeWriteKeepsReservedCharactersInTheValue", 92,
            [] {
                gm().selectedTexts[0] = "Tower & raid = tonight";
                // The plus sign must be sent as %2B, since form decoding reads a bare "+" as a
                // blank. The line break inside the text becomes %0A.
                gm().selectedTexts[1] = "100% in, +1 each\nthanks";
            },
            "guild_addnotice",
            "guild_index=1550&notice_title=Tower%20%26%20raid%20%3D%20tonight&notice_body=100%25%20in%2C%20%2B1%20each%0Athanks"},
        CodeCase{"NoticeModify", 95,
                 [] {
                     // For notices guildSelectIndex is the notice number, while the guild is still
                     // the player's own 1550. Of the two texts, the first is the title and the
                     // second the body.
                     gm().guildSelectIndex = 9;
                     gm().selectedTexts[0] = "New";
                     gm().selectedTexts[1] = "Body";
                 },
                 "guild_modifynotice", "guild_index=1550&notice_index=9&notice_title=New&notice_body=Body"},
        CodeCase{"NoticeDelete", 93, [] { gm().guildSelectIndex = 7; }, "guild_delnotice",
                 "guild_index=1550&notice_index=7"},
        CodeCase{"Donation", 96,
                 [] {
                     // Here guildSelectIndex holds an amount of gold and no index at all, so
                     // 200000 must arrive as donation_gold unchanged.
                     gm().guildSelectIndex = 200000;
                     gm().guildSecondArg = 2;
                 },
                 "guild_donationgold", "donation_gold=200000&buff_id=2"},
        CodeCase{"ShopBuy", 97, [] { gm().guildSelectIndex = 15; }, "guild_usershop2", "item_id=15"}),
    [](const auto& info) { return std::string(info.param.name); });

// Most parameter lists here put guild_index last, after the request's own values, and the
// comparison is sensitive to that order. Page names are matched letter for letter as well,
// including the spelling "wroldguild".
INSTANTIATE_TEST_SUITE_P(
    VersusAndWorld, GuildCodes,
    ::testing::Values(
        // The duel's outcome as the battle ended; the text ends in "&" as the server reads it.
        CodeCase{"VersusEnd", 120,
                 [] {
                     // The three saved values map in order to success, sandae and revengeid. A
                     // revengeid of 0 is still written out and not left off.
                     save().setgameovercnt(1);
                     save().setTempVsSangdae(9017);
                     save().setLoseRecodeIndex(0);
                 },
                 "guildvsend5", "success=1&sandae=9017&revengeid=0&"},
        CodeCase{"VersusTargets", 121, nothing, "guildvsrecommend4", "myguild_index=1550"},
        CodeCase{"VersusCardWithoutServer", 122,
                 [] {
                     gm().guildSelectIndex = 1201;
                     // Server 7 is set only to show that it is not sent: unlike the card of code
                     // 74, this one has no serverindex parameter.
                     gm().guildSelectServer = 7;
                 },
                 "guildallvsrankdetail2", "guild_index=1201"},
        CodeCase{"WorldRecommended", 150, nothing, "worldguildvsrecommend", "myguild_index=1550"},
        CodeCase{"DollEnter", 152, nothing, "worldguilddollenter", "guild_index=1550"},
        CodeCase{"DollEnterForThePanel", 153, nothing, "worldguilddollenter", "guild_index=1550"},
        CodeCase{"DollChange", 154, [] { gm().dollChoice = 2; }, "worldguilddollchange", "sel=2&guild_index=1550"},
        CodeCase{"DollRenameIsEncoded", 155, [] { settings().setString("savlastidchange", "Iron & Oak"); },
                 "worldguilddollname", "changeid=Iron%20%26%20Oak&guild_index=1550"},
        CodeCase{"DollUpgrade", 156, [] { gm().guildSecondArg = 3; }, "worldguilddollupgrade",
                 "type=3&guild_index=1550"},
        CodeCase{"DollDonation", 157, [] { gm().guildSelectIndex = 500000; }, "worldguilddolldonation",
                 "donation=500000&guild_index=1550"},
        CodeCase{"WarStateCheck", 159, nothing, "wroldguildstatecheck", "guild_index=1550"},
        CodeCase{"WarPairing", 160, nothing, "wroldguildvs", "guild_index=1550"},
        CodeCase{"WarMatching", 161, nothing, "wroldguildmatching", "guild_index=1550"},
        CodeCase{"WarStart", 162, nothing, "wroldguildstart", "guild_index=1550"},
        // The doll battle's damage (80000 to 30000 hit points), outcome and seconds left.
        CodeCase{"WarEnd", 163,
                 [] {
                     // The field already holds the difference, 80000 - 30000 = 50000, and is sent
                     // as damage without further arithmetic. The seconds travel in
                     // worldGuildState, so 41 becomes vstime=41.
                     gm().worldGuildOpponentDollHp = 50000;
                     save().setgameovercnt(2);
                     gm().worldGuildState = 41;
                 },
                 "wroldguildend", "damage=50000&win=2&vstime=41&guild_index=1550"},
        CodeCase{"WarEndLargeDamage", 163,
                 [] {
                     // This damage has no 32-bit ceiling, unlike the tower record of code 88. Cut
                     // to 32 bits, 5000000000 would arrive as 705032704.
                     gm().worldGuildOpponentDollHp = 5000000000LL;
                     save().setgameovercnt(1);
                     gm().worldGuildState = 0;
                 },
                 "wroldguildend", "damage=5000000000&win=1&vstime=0&guild_index=1550"},
        CodeCase{"WorldShop", 164, [] { gm().guildSelectIndex = 6; }, "wroldguildshop", "item_id=6&guild_index=1550"}),
    [](const auto& info) { return std::string(info.param.name); });

// The member sheet asks the server of the guild it belongs to.
struct SheetServerCase {
    const char* name;
    int lobbyMode;
    int context;
    // Zero means that the opened card named no server; the player's own server is then expected.
    int selectServer;
    int expected;
};

// A fixture of its own because these cases vary where the server comes from, while the code (70)
// and the member (6033) stay fixed.
class SheetServer : public NetTestFixture, public ::testing::WithParamInterface<SheetServerCase> {};

TEST_P(SheetServer, IsTheServerOfTheMembersGuild) {
    const SheetServerCase& c = GetParam();
    resetGuildState();
    // The player's own server is 2, so a case that expects 2 with 7 selected shows that the
    // selection was passed over.
    data.setrealphoneservercnt(2);
    gm().lobbyMode = c.lobbyMode;
    gm().guildContext = c.context;
    gm().guildSelectServer = c.selectServer;
    gm().guildSelectIndex = 6033;
    RequestClients clients;
    ASSERT_TRUE(clients.dispatch(70));
    ASSERT_EQ(http->requests().size(), 1u);
    // The text starts with "&" and spans both parameters, so it matches only when sangde_index is
    // a whole parameter with serverindex right after it.
    EXPECT_NE(http->requests()[0].body.find("&sangde_index=6033&serverindex=" + std::to_string(c.expected)),
              std::string::npos)
        << http->requests()[0].body;
    // The search above would also accept "serverindex=27" where 2 is expected. Requiring the body
    // to end there closes that gap.
    EXPECT_TRUE(http->requests()[0].body.ends_with("serverindex=" + std::to_string(c.expected)));
    // The sheet's pass and expel requests act on this member.
    EXPECT_EQ(gm().guildTargetUser, 6033);
}

// Read together, the rows give the rule: context 1001 uses the selected server if it is not 0, in
// lobby mode 0 as well as 3, and contexts 1000 and 1002 use server 2 even with 7 selected.
INSTANTIATE_TEST_SUITE_P(Sources, SheetServer,
                         ::testing::Values(SheetServerCase{"WorldTownAnotherServersGuild", 3, 1001, 7, 7},
                                           // A card opened in the guild town carries no other server.
                                           SheetServerCase{"GuildTownAnotherGuild", 0, 1001, 2, 2},
                                           SheetServerCase{"AnotherGuildFromAWorldRankingRow", 0, 1001, 9, 9},
                                           SheetServerCase{"CardWithoutServerUsesMine", 3, 1001, 0, 2},
                                           // My guild and my applicants live on my server, whatever
                                           // card was opened last.
                                           SheetServerCase{"WorldTownMyGuild", 3, 1000, 7, 2},
                                           SheetServerCase{"WorldTownApplicant", 3, 1002, 7, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The requests that name a guild send nothing without one, and the wait ends at once as given up.
struct GuardCase {
    const char* name;
    int code;
    void (*prepare)();
};

// Covers codes that refuse to send without a usable index. Not every guild code does: 165 posts
// guild_index=0, as the Rankings cases expect.
class GuildIndexGuard : public NetTestFixture, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuildIndexGuard, PostsNothingAndEndsTheWait) {
    const GuardCase& c = GetParam();
    resetGuildState();
    // Some of these codes read the player's own guild and others the selected one. Both are zeroed
    // so that a single test body fits either kind.
    data.setserverGuildIndex(0);
    gm().guildSelectIndex = 0;
    c.prepare();
    // The wait has to be running before the dispatch, because the test is about how the refusal
    // ends it. The values checked below are the same as after a failed reply: 999 with nothing
    // counted.
    ServerWait::start(c.code, 1);
    RequestClients clients;
    // The return value is not checked here, unlike in GuildCodes; the verdict rests on the missing
    // request, the wait values and the log line.
    clients.dispatch(c.code);
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_EQ(data.getnowloadingcnt(), 0);
    EXPECT_TRUE(log.contains("!!!!! 길드 인덱스 오류 guildIndex : "));
}

// Codes 74 and 122 depend on the selected guild, the others on the player's own. CardNegative
// shows that the guard refuses -3 too and does not merely compare with 0.
INSTANTIATE_TEST_SUITE_P(Codes, GuildIndexGuard,
                         ::testing::Values(GuardCase{"Points", 68, nothing}, GuardCase{"Tower", 69, nothing},
                                           GuardCase{"Card", 74, nothing},
                                           GuardCase{"CardNegative", 74, [] { gm().guildSelectIndex = -3; }},
                                           GuardCase{"VersusCard", 122, nothing},
                                           GuardCase{"VersusAllTime", 125, nothing},
                                           GuardCase{"VersusWeek", 126, nothing}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the client directly, with no wait started. The 997 set beforehand must survive, so the
// refusal may write its 999 only over a wait that is still open.
TEST_F(NetTestFixture, GuardedFailureDoesNotOverwriteALaterState) {
    SaveData().setreloadonoff(997);
    auto api = ReturnpostApi::create();
    api->guildSelectGuildInfoRequest(0);
    EXPECT_EQ(SaveData().getreloadonoff(), 997);
    EXPECT_TRUE(http->requests().empty());
}

// Driven as the engine drives it: the screen that asked for a guild card of index 0 sees its
// reload popup once the runner has given up, instead of waiting forever.
TEST_F(NetTestFixture, GuardedCodeShowsTheReloadPopupInsteadOfHanging) {
    engine::testkit::Harness h;
    engine::Scene* scene = engine::Scene::create();
    RunnerTestScreen* screen = RunnerTestScreen::create();
    scene->addChild(screen);
    h.run(scene);
    // Set after the scene is running and right before the start, so the index is 0 when the runner
    // picks up code 74.
    gm().guildSelectIndex = 0;
    screen->start(74, 1);
    // The budget is 15 * 59 = 885 steps. The stepping stops as soon as the popup is counted, and
    // running out of steps fails the test instead of hanging it.
    EXPECT_TRUE(h.stepUntil([&] { return screen->reloadPopups > 0; }, 15 * 59));
    // The extra steps give a second popup or a late completion time to appear; the counts below
    // could otherwise be right only because the test stopped early.
    h.step(59);
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(screen->reloadPopups, 1);
    EXPECT_EQ(screen->completions, 0);
    // The 999 of the refusal is gone by now: once the popup has been shown the value stands at
    // 997, the state that the test above protects.
    EXPECT_EQ(data.getreloadonoff(), 997);
}

// The texts a player types in the guild's screens keep letters, digits and "-_.~" and escape every
// other byte, a blank as %20; the other parameters of the same requests are as before.
INSTANTIATE_TEST_SUITE_P(
    TypedTexts, GuildCodes,
    ::testing::Values(
        CodeCase{"CreateEscapesABlankAndAnAmpersand", 77, [] { gm().selectedName = "a b&c"; }, "guildmake",
                 "guildname=a%20b%26c"},
        CodeCase{"CreateKeepsTheUnreservedMarks", 77, [] { gm().selectedName = "Ab-_.~9"; }, "guildmake",
                 "guildname=Ab-_.~9"},
        CodeCase{"SearchEscapesABlankAndAnAmpersand", 78, [] { gm().selectedName = "a b&c"; }, "guildsearch3",
                 "guildname=a%20b%26c"},
        CodeCase{"VersusSearchKeepsTheUnreservedMarks", 78,
                 [] {
                     gm().selectedName = "Ab-_.~9";
                     // Shows that the versus page gets the same escaping as the normal search,
                     // though the mode changes where the text goes.
                     gm().guildVsMode = 1;
                 },
                 "guildvssearch", "guildname=Ab-_.~9"},
        CodeCase{"NoticeWriteEscapesTheStarAndWhatIsNotAscii", 92,
                 [] {
                     gm().selectedTexts[0] = "a b&c";
                     // The last two bytes are one UTF-8 letter, and each is escaped on its own as
                     // %C3%A9. Take care when extending the literal: a hex digit typed directly
                     // after \xA9 would be read as part of that escape.
                     gm().selectedTexts[1] = "Ab-_.~9*\xC3\xA9";
                 },
                 "guild_addnotice", "guild_index=1550&notice_title=a%20b%26c&notice_body=Ab-_.~9%2A%C3%A9"},
        CodeCase{"NoticeModify", 95,
                 [] {
                     gm().guildSelectIndex = 4;
                     // The two texts are swapped compared with the notice write case, so between
                     // them the title and the body each meet both kinds of text, the one left as
                     // it is and the one that needs escaping.
                     gm().selectedTexts[0] = "Ab-_.~9";
                     gm().selectedTexts[1] = "a b&c";
                 },
                 "guild_modifynotice", "guild_index=1550&notice_index=4&notice_title=Ab-_.~9&notice_body=a%20b%26c"},
        CodeCase{"DollRenameEscapesABlankAndAnAmpersand", 155,
                 [] { settings().setString("savlastidchange", "a b&c"); }, "worldguilddollname",
                 "changeid=a%20b%26c&guild_index=1550"},
        CodeCase{"DollRenameKeepsTheUnreservedMarks", 155,
                 [] { settings().setString("savlastidchange", "Ab-_.~9"); }, "worldguilddollname",
                 "changeid=Ab-_.~9&guild_index=1550"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
