// The boot road as a player meets it: the logo, the version gate, the account, the session, the
// first nickname and the title ranking, with the server's replies scripted, through to the
// title and the full load of a returning player.
#include <gtest/gtest.h>

#include <algorithm>

#include "BootTestFixture.h"
#include "boot/IntroScene.h"
#include "boot/LogoScene.h"
#include "boot/StoreUpdatePopup.h"
#include "boot/TutorialDragonScene.h"
#include "engine/app/Application.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "lobby/MainScene.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "ui/AlarmPopup.h"
#include "ui/CheckPopup.h"

namespace {

using boot_test::BootTest;

// Plays the boot from the logo on, frame by frame against scripted replies, and judges it by the
// requests sent, the values stored and the scene that runs at the end. The full road asks for the
// version, the account (user5), the session, the first nickname (uservalue) and the title ranking
// (introrank2). Stored values shorten it: uuidonoff at 99 skips the account, and skilljeryucnt at
// 1 skips the nickname. The tutorial count then decides between the title and the first battle.
// Replies and stored values therefore have to be in place before runLogo.
constexpr int kBootFrames = 900;

class BootRoad : public BootTest {
protected:
    // The default equals the build the client counts as, so the version gate lets the road on.
    void answerRoad(int lowestBuild = 176) {
        answerVersion(lowestBuild);
        answer("user5", Reply::ok("[{\"return\":1}]"));
        // The index becomes the device's recaccessindex; a session reply without one is refused.
        answer("session", Reply::ok("[{\"access_token\":\"tok-5e55\",\"index\":4711}]"));
        answer("uservalue", Reply::ok("[{\"return\":55}]"));
        answer("introrank2", Reply::ok(titleRanking()));
    }

    LogoScene* runLogo() {
        LogoScene* logo = LogoScene::createScene();
        h().run(logo);
        return logo;
    }

    bool runUntilLogged(const char* fragment) {
        return h().stepUntil([&] { return h().logContains(fragment); }, kBootFrames);
    }
    // The cast gives null for a scene of another type, so the wait ends when the title itself is
    // running.
    bool runUntilTitle() {
        return h().stepUntil([&] { return dynamic_cast<IntroScene*>(h().scene()) != nullptr; }, kBootFrames);
    }
    bool runUntilDragonBattle() {
        return h().stepUntil([&] { return dynamic_cast<TutorialDragonScene*>(h().scene()) != nullptr; }, kBootFrames);
    }
    // True once the request has gone out, not once its reply was handled, so tests that judge the
    // reply step on or wait further. A path sent earlier counts as well.
    bool runUntilSent(const std::string& path) {
        return h().stepUntil(
            [&] {
                const auto paths = sentPaths();
                return std::find(paths.begin(), paths.end(), path) != paths.end();
            },
            kBootFrames);
    }

    // The right button of the reload popup that is up: the player's retry.
    void retryInReloadPopup() {
        ReloadPopup* popup = h().find<ReloadPopup>();
        // A failed ASSERT leaves just this helper; the calling test goes on and fails at its own
        // next wait.
        ASSERT_NE(popup, nullptr);
        // The button's position is in its parent's space, so the parent converts it. Half the
        // height is added below to move the touch up from that point into the button.
        const engine::Vec2 at = popup->rightButton()->getParent()->convertToWorldSpace(popup->rightButton()->getPosition());
        const engine::Size size = popup->rightButton()->getContentSize();
        h().touch(at.x, at.y + size.height / 2.f);
        h().step(1);
    }
};

// ----- The whole road -----------------------------------------------------------------------

struct RoadCase {
    const char* name;
    // 99 means the device already has its account, so user5 isn't sent.
    int uuidonoff;
    // 0 means the first nickname is still to be sent, even when the account exists.
    int firstRunMarker;
    // 999 is the count of a finished tutorial and 0 that of one not begun.
    int tutorial;
    std::vector<std::string> paths;
    // Where the road goes: the title, or the tutorial's first battle (not built yet: the road
    // ends with the boot scene's line naming it).
    bool toTitle;
};

class BootRoads : public BootRoad, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(BootRoads, RunTheirRequestsInOrderAndEndWhereTheTutorialSays) {
    const RoadCase& c = GetParam();
    answerIdentifiers();
    answerRoad();
    data.setuuidonoff(c.uuidonoff);
    data.setskilljeryucnt(c.firstRunMarker);
    data.settutorialcnt(c.tutorial);
    // A device with an account has its key stored already; on a first run the key comes from the
    // activity's identifiers.
    if (c.uuidonoff == 99) store().setString("savuuid", "device-7f00aa01");
    runLogo();

    if (c.toTitle) {
        ASSERT_TRUE(runUntilTitle());
    } else {
        ASSERT_TRUE(runUntilDragonBattle());
    }
    // The whole list is compared, so a repeated, extra or misplaced request fails too.
    EXPECT_EQ(sentPaths(), c.paths);
    // From here on the roads must agree: whatever marks they began with, they end with the same
    // ones.
    EXPECT_EQ(data.getuuidonoff(), 99);
    EXPECT_EQ(data.getskilljeryucnt(), 1);
    EXPECT_EQ(data.getrecaccessindex(), 4711);
    EXPECT_EQ(gm()->loginStamp, 1766830001);
    EXPECT_EQ(store().getString("introbestallid0"), "Aria");
}

// The last row starts with a finished tutorial and still ends in the battle, because making the
// first nickname puts the player at the tutorial's start.
INSTANTIATE_TEST_SUITE_P(
    Roads, BootRoads,
    ::testing::Values(
        RoadCase{"first_run", 0, 0, 0, {"dist:version", "user5", "session", "uservalue", "introrank2"}, false},
        RoadCase{"returning_player", 99, 1, 999, {"dist:version", "session", "introrank2"}, true},
        RoadCase{"returning_before_the_tutorial", 99, 1, 0, {"dist:version", "session", "introrank2"}, false},
        RoadCase{"account_without_first_nickname", 99, 0, 999,
                 {"dist:version", "session", "uservalue", "introrank2"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootRoad, FirstRunSendsTheDeviceIdentityAndTheDefaultNickname) {
    answerIdentifiers();
    answerRoad();
    runLogo();
    ASSERT_TRUE(runUntilDragonBattle());

    // Nothing was stored beforehand: the key and the push token come from the activity, and are
    // followed here into the request and the store.
    EXPECT_NE(lastBodyTo("user5").find("phone_key=device-7f00aa01"), std::string::npos);
    EXPECT_NE(lastBodyTo("session").find("code=1"), std::string::npos);
    const std::string nickname = lastBodyTo("uservalue");
    EXPECT_NE(nickname.find("code=11"), std::string::npos) << nickname;
    EXPECT_NE(nickname.find("changeid=Wanderer"), std::string::npos) << nickname;
    // The accepted nickname is kept on the device as well as sent.
    EXPECT_EQ(store().getString("savsetmyidchar"), "Wanderer");
    EXPECT_EQ(store().getString("savfcmpush"), "push-token-1");
    EXPECT_EQ(gm()->appVersionText, "1.0.92");
    EXPECT_EQ(data.gettutorialcnt(), 0);
    EXPECT_EQ(data.getbackgroundsoundonoff(), 1);
}

TEST_F(BootRoad, TheLogoFadesInHoldsFadesOutAndAsksForTheVersionOnItsTick200) {
    answerVersion(176);
    LogoScene* logo = runLogo();
    // The scene's first tick comes in the frame after the one it entered in.
    const auto ticks = [&] { return h().frames() - 1; };
    engine::Sprite* cover = logo->getCover();
    ASSERT_TRUE(h().stepUntil([&] { return cover->getOpacity() == 0; }, 100));
    EXPECT_EQ(ticks(), 37);
    // Goes from tick 37 to tick 137, which is still inside the hold. The cover is full again at
    // tick 181, and the request follows 19 ticks later, at tick 200.
    h().step(100);
    EXPECT_EQ(cover->getOpacity(), 0);
    ASSERT_TRUE(h().stepUntil([&] { return cover->getOpacity() == 255; }, 200));
    EXPECT_EQ(ticks(), 181);
    EXPECT_TRUE(http->requests().empty());
    ASSERT_TRUE(runUntilSent("dist:version"));
    EXPECT_EQ(ticks(), 200);
}

// A restart at the logo (the lobby's, a ban's) starts the road with no request pending: a wait
// the scene before it left behind neither ends the road early nor is sent again from the logo.
TEST_F(BootRoad, ARestartLeavesNoWaitOfTheSceneBefore) {
    // code and replies start the wait that is left behind, answered is how many of its replies
    // have come, and reload is its retry state. The first case has 1 of 1 and looks finished,
    // which could end the new road early; the other two are unanswered and could be sent again.
    struct Case {
        const char* name;
        int code;
        int replies;
        int answered;
        int reload;
    };
    const Case cases[] = {{"finished title ranking", 16, 1, 1, 0},
                          {"retry asked", 45, 1, 0, RELOAD_RETRY},
                          {"given up", 36, 1, 0, RELOAD_GAVE_UP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes down the scene of the previous case, and the cleared list below makes sentPaths()
        // hold this case's requests alone.
        h().run(engine::Scene::create());
        http->clearRequests();
        answerIdentifiers();
        answerRoad();
        data.setuuidonoff(99);
        data.setskilljeryucnt(1);
        data.settutorialcnt(999);
        store().setString("savuuid", "device-7f00aa01");
        // The leftovers are written just before the logo starts, so it is the logo's own start
        // that has to clear them.
        ServerWait::start(c.code, c.replies);
        data.setnowloadingcnt(c.answered);
        data.setreloadonoff(c.reload);
        LogoScene* logo = runLogo();
        // 60 frames are well short of tick 200, when the version is asked for, so a request seen
        // by now would come from the old wait.
        h().step(60);
        EXPECT_EQ(h().scene(), logo) << "the logo stands";
        EXPECT_TRUE(http->requests().empty()) << "nothing goes out before the version check";
        EXPECT_TRUE(h().findAllOf<ReloadPopup>().empty());
        // 0 means that no wait is pending.
        EXPECT_EQ(data.getwhatserverloading(), 0);
        ASSERT_TRUE(runUntilTitle());
        EXPECT_EQ(sentPaths(), (std::vector<std::string>{"dist:version", "session", "introrank2"}));
    }
}

// ----- The version gate ---------------------------------------------------------------------

struct GateCase {
    const char* name;
    // The client counts as build 176: a lowest build of 177 stops it, while 176 and 150 let it on.
    // 99999 stops it too, but with the maintenance text.
    int lowestBuild;
    bool popup;
    const char* body;
    // The notice for an outdated client can be closed; the maintenance notice has no close button
    // to show.
    bool closeShown;
};

class VersionGate : public BootRoad, public ::testing::WithParamInterface<GateCase> {};

TEST_P(VersionGate, StopsTheRoadOrLetsItOn) {
    const GateCase& c = GetParam();
    answerIdentifiers();
    answerRoad(c.lowestBuild);
    LogoScene* logo = runLogo();
    ASSERT_TRUE(runUntilSent("dist:version"));
    // Leaves time for the reply and what follows it: the popup, or the next request of the road.
    h().step(200);

    StoreUpdatePopup* popup = h().find<StoreUpdatePopup>();
    EXPECT_EQ(popup != nullptr, c.popup);
    if (!c.popup) {
        // An open gate is recognised by a second request after the version's.
        EXPECT_GT(sentPaths().size(), 1u);
        return;
    }
    // Phase 99 is where the logo stays while the gate is shut.
    EXPECT_EQ(logo->getBootPhase(), 99);
    EXPECT_EQ(sentPaths(), std::vector<std::string>{"dist:version"});
    EXPECT_TRUE(h().showsText(c.body));
    EXPECT_EQ(h().isShown(popup->getCloseButton()), c.closeShown);
    // The gate never opens by itself.
    h().step(300);
    EXPECT_EQ(sentPaths().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Gates, VersionGate,
                         ::testing::Values(GateCase{"maintenance", 99999, true, "text 1091", false},
                                           GateCase{"outdated_client", 177, true, "text 1090", true},
                                           GateCase{"same_build", 176, false, "", false},
                                           GateCase{"older_lowest_build", 150, false, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootRoad, TheMaintenanceNoticeOpensTheCommunityPageAndStaysUp) {
    answerIdentifiers();
    answerVersion(99999);
    runLogo();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<StoreUpdatePopup>() != nullptr; }, kBootFrames));
    StoreUpdatePopup* popup = h().find<StoreUpdatePopup>();
    // The list of opened pages belongs to the application and not to this test, so it is emptied
    // before counting.
    engine::Application::clearOpenedURLs();
    engine::testkit::Harness& harness = h();
    const engine::Vec2 ok = popup->getOkButton()->getParent()->convertToWorldSpace(popup->getOkButton()->getPosition());
    // Touched twice on purpose: the second touch opens the page again, which shows that the first
    // left the popup working.
    harness.touch(ok.x, ok.y + 20.f);
    harness.touch(ok.x, ok.y + 20.f);
    harness.step(1);
    EXPECT_EQ(engine::Application::getOpenedURLs(),
              (std::vector<std::string>{ServerAddresses::communityPage(), ServerAddresses::communityPage()}));
    EXPECT_EQ(h().find<StoreUpdatePopup>(), popup);
    // The back key is no way round the notice either.
    h().backKey();
    h().step(1);
    EXPECT_EQ(h().find<StoreUpdatePopup>(), popup);
}

// ----- Refusals are not taken for success ----------------------------------------------------

struct RefusalCase {
    const char* name;
    // Decides how far the road runs by itself: at 99 it skips user5 and uservalue, at 0 it passes
    // through both.
    int uuidonoff;
    const char* path;
    const char* reply;
    // What the refusal shows: the reload popup, a message banner of this text, or the boot
    // message that closes the app.
    bool reloadPopup;
    const char* bannerText;
    bool bootMessage;
    // The next request of the road, which must not go out.
    const char* notSent;
};

class BootRefusals : public BootRoad, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BootRefusals, StopTheRoadWithTheirMessage) {
    const RefusalCase& c = GetParam();
    answerIdentifiers();
    data.setuuidonoff(c.uuidonoff);
    if (c.uuidonoff == 99) {
        store().setString("savuuid", "device-7f00aa01");
        // Without this mark the road would stop over at the first nickname before the title
        // ranking.
        data.setskilljeryucnt(1);
    }
    // Scripted ahead of answerRoad, which also answers this path: the reply given first is the one
    // used.
    answer(c.path, Reply::ok(c.reply));
    answerRoad();
    runLogo();
    ASSERT_TRUE(runUntilSent(c.path));
    // The request has just gone out; these frames let its reply arrive and be handled.
    h().step(30);
    // A reply its reader refuses is retried by the runner first; the reload popup comes after.
    if (c.reloadPopup) h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 600);

    EXPECT_EQ(h().find<ReloadPopup>() != nullptr, c.reloadPopup);
    if (c.bannerText[0]) {
        EXPECT_TRUE(h().showsText(c.bannerText)) << c.bannerText;
    }
    CheckPopup* dialog = h().find<CheckPopup>();
    EXPECT_EQ(dialog != nullptr, c.bootMessage);
    const auto paths = sentPaths();
    // A message alone isn't enough: the road must also have stopped, so the request after the
    // refused one may not appear.
    EXPECT_EQ(std::find(paths.begin(), paths.end(), c.notSent), paths.end()) << c.notSent;
    // The title ranking has no request after it, so for that row these scene checks are what shows
    // that the road stopped.
    EXPECT_EQ(dynamic_cast<IntroScene*>(h().scene()), nullptr);
    EXPECT_EQ(dynamic_cast<TutorialDragonScene*>(h().scene()), nullptr);
}

// The same request can be refused in two ways: user5 with return 0 ends in the message that closes
// the app, with 10000 in the popup that offers a retry. A taken nickname, return 2, shows its
// banner and the retry popup together.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BootRefusals,
    ::testing::Values(
        RefusalCase{"account_refused_for_its_key", 0, "user5", "[{\"return\":0}]", false, "", true, "session"},
        RefusalCase{"account_refused_by_a_check", 0, "user5", "[{\"return\":10000}]", true, "", false, "session"},
        RefusalCase{"session_without_user_index", 99, "session", "[{\"return\":10000}]", true, "", false, "introrank2"},
        RefusalCase{"first_nickname_taken", 0, "uservalue", "[{\"return\":2}]", true, "text 79", false, "introrank2"},
        RefusalCase{"title_ranking_without_login_stamp", 99, "introrank2", "[{\"return\":10000}]", true, "", false,
                    "nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootRoad, ARefusedNicknameKeepsTheFirstRunMarkerAndTheRetrySendsItAgain) {
    answerIdentifiers();
    // The count of 1 spends this refusal on the first request; the retry then gets the good reply
    // from answerRoad.
    answer("uservalue", Reply::ok("[{\"return\":2}]"), 1);
    answerRoad();
    runLogo();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, kBootFrames));
    // The marker has to stay 0, since at 1 the road would skip the nickname and the account would
    // go on without it.
    EXPECT_EQ(data.getskilljeryucnt(), 0);

    retryInReloadPopup();
    ASSERT_TRUE(runUntilDragonBattle());
    // uservalue appears twice and the rest once, so the retry picks up at the refused step and
    // doesn't start the road again.
    EXPECT_EQ(sentPaths(),
              (std::vector<std::string>{"dist:version", "user5", "session", "uservalue", "uservalue", "introrank2"}));
    EXPECT_EQ(data.getskilljeryucnt(), 1);
}

TEST_F(BootRoad, ARefusedAccountIsNotMarkedOnTheDevice) {
    answerIdentifiers();
    answer("user5", Reply::ok("[{\"return\":10000}]"), 1);
    answerRoad();
    runLogo();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, kBootFrames));
    // At 99 the next start would skip user5 and ask for a session on an account the server had
    // refused.
    EXPECT_NE(data.getuuidonoff(), 99);
    retryInReloadPopup();
    ASSERT_TRUE(runUntilSent("session"));
    // By the time the session is asked for, the accepted account is already marked.
    EXPECT_EQ(data.getuuidonoff(), 99);
}

TEST_F(BootRoad, AShortDeviceKeyEndsTheSessionWaitWithTheNoticeThatClosesTheApp) {
    data.setuuidonoff(99);
    data.setskilljeryucnt(1);
    // Too short to be used as a device key. No identifiers are scripted in this test, so nothing
    // replaces it.
    store().setString("savuuid", "ab");
    answerRoad();
    runLogo();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<CheckPopup>() != nullptr; }, kBootFrames));
    // The runner is gone, so the wait has ended and isn't left retrying behind the dialog.
    EXPECT_EQ(h().findByTag(LogoScene::kSessionRunnerTag), nullptr);
    // The key is turned down on the device: no session request goes out.
    EXPECT_EQ(sentPaths(), std::vector<std::string>{"dist:version"});
    CheckPopup* dialog = h().find<CheckPopup>();
    EXPECT_TRUE(h().showsText("text 1682"));
    // With the second button hidden, the dialog offers just OK, and that ends the app.
    EXPECT_FALSE(h().isShown(dialog->getSecondButton()));
    engine::ui::Button* ok = dialog->getConfirmButton();
    const engine::Vec2 at = ok->getParent()->convertToWorldSpace(ok->getPosition());
    h().touch(at.x, at.y + 20.f);
    h().step(1);
    EXPECT_TRUE(h().director().isEnded());
}

// ----- The host activity --------------------------------------------------------------------

TEST_F(BootRoad, PushChannelsFollowTheirStoredSwitches) {
    for (int n = 1; n <= 6; ++n) {
        // Both switches of each channel are answered, so a call to the wrong one would show up in
        // the list of calls.
        activity->answer("allPushon" + std::to_string(n), "()V");
        activity->answer("allPushoff" + std::to_string(n), "()V");
    }
    // Channel 1 on, 2 off, 3 an unknown value, 4 on, 5 off, 6 off (never set reads 0).
    const int stored[6] = {1, 0, 7, 1, 0, 0};
    // The switch of channel n is stored in slot n + 1, so channel 1 reads slot 2.
    for (int n = 1; n <= 6; ++n) data.setpushonoff(n + 1, stored[n - 1]);
    runLogo();
    // All the ons come before the offs, and channel 3 with its 7 gets neither. No step follows
    // runLogo, so the calls belong to the scene's start.
    EXPECT_EQ(activity->callLines(), (std::vector<std::string>{"allPushon1()", "allPushon4()", "allPushoff2()",
                                                               "allPushoff5()", "allPushoff6()"}));
}

// The activity has no scripted identifiers here. An identifier it doesn't give must not overwrite
// the stored one, because the device key is what the account request sends.
TEST_F(BootRoad, AnActivityWithoutIdentifiersLeavesTheStoredOnesAlone) {
    store().setString("savuuid", "kept-device");
    store().setString("savfcmpush", "kept-token");
    runLogo();
    EXPECT_EQ(store().getString("savuuid"), "kept-device");
    EXPECT_EQ(store().getString("savfcmpush"), "kept-token");
}

// ----- The returning player's title ----------------------------------------------------------

TEST_F(BootRoad, ReturningPlayerTouchesTheTitleAndTheFullLoadGetsItsSevenReplies) {
    answerIdentifiers();
    answerRoad();
    answer("userallvalue9", Reply::ok(engine::FileUtils::getInstance().getStringFromFile(
                                boot_test::fixtures() + "/replies/userallvalue9.json")));
    answer("pushtoken", Reply::ok("[{\"return\":1}]"));
    answer("bag", Reply::ok("[{\"user_index\":4711}]"));
    answerGet("booknewtouch", Reply::ok("[{\"code\":1}]"));
    answerGet("quest2", Reply::ok("[{}]"));
    answerGet("skill", Reply::ok("[{}]"));
    data.setuuidonoff(99);
    data.setskilljeryucnt(1);
    data.settutorialcnt(999);
    store().setString("savuuid", "device-7f00aa01");
    runLogo();
    ASSERT_TRUE(runUntilTitle());
    auto* title = dynamic_cast<IntroScene*>(h().scene());
    // The title is ready for the touch that starts the load at phase 3, so the test waits for
    // that.
    ASSERT_TRUE(h().stepUntil([&] { return title->getTitlePhase() == 3; }, 400));
    // Marks where the boot's own requests end. introrank2 is sent again by the load, so the two
    // parts have to be told apart.
    const std::size_t before = http->requests().size();

    h().touch(640.f, 360.f);
    // Handed over doesn't mean that the town is running yet: it is first built over several frames
    // and then faded in.
    ASSERT_TRUE(h().stepUntil([&] { return title->isHandedOver(); }, 200));
    // The town is made over the frames after the hand-over.
    ASSERT_TRUE(h().stepUntil([&] { return !h().director().isBuildingOverFrames(); }, 20));
    const std::vector<std::string> all = sentPaths();
    std::vector<std::string> load(all.begin() + static_cast<long>(before), all.end());
    // Sorted, so that the check doesn't depend on the order in which the load sends its requests.
    std::sort(load.begin(), load.end());
    // The town the title hands over to asks the publisher platform about a ban.
    EXPECT_EQ(load, (std::vector<std::string>{"bag", "booknewtouch", "https://platform.thornveil.example", "introrank2",
                                              "pushtoken", "quest2", "skill", "userallvalue9"}));
    // Back at 0 once the load is complete; a missing reply would have kept the wait open.
    EXPECT_EQ(data.getwhatserverloading(), 0);
    EXPECT_EQ(gm()->promoCheckPending, 1);
    // The fade ends in the real town, which records itself as the live one.
    ASSERT_TRUE(h().stepUntil(
        [] { return dynamic_cast<MainScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr; }, 120));
    // Compared with the running scene itself, so a pointer to some earlier town would fail.
    EXPECT_EQ(gm()->liveMainScene, engine::Director::getInstance()->getRunningScene());
    EXPECT_NE(lastBodyTo("pushtoken").find("pushtoken=push-token-1"), std::string::npos);
}

}  // namespace
