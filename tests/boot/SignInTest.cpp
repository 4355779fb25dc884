// Google sign-in through the host activity: the activity's sign-in callback, the lookup the
// open sign-in screen sends for it, and what each of the server's four answers does.
#include <gtest/gtest.h>

#include "BootTestFixture.h"
#include "boot/LoginPopup.h"
#include "boot/LogoScene.h"
#include "boot/RealServerChoosePopup.h"
#include "boot/ServerMoveChoosePopup.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/CheckPopup.h"

namespace {

using boot_test::BootTest;

// Plays both outside parties of a sign-in: the host activity, which reports back through the
// native callback, and the server, which answers the lookup. The callback stores the identity and
// raises a counter, the open popup then sends the lookup, and the answer decides what happens to
// the popup and the account.
class SignIn : public BootTest {
protected:
    // The base set-up comes first, since the harness and the activity are used right after it. The
    // natives are defined here, before any test lets the activity call them. The two String
    // answers are the identity that the callback fetches: first the id, then the mail address.
    void SetUp() override {
        BootTest::SetUp();
        LoginPopup::defineNatives();
        h().run(engine::Scene::create());
        activity->answer("googleloginJNIFunction1", "()Ljava/lang/String;", "uid-123");
        activity->answer("googleloginJNIFunction2", "()Ljava/lang/String;", "player@example.com");
    }

    // The activity signs in as a device does: 88 starts a sign-in that reports back through the
    // library's native.
    void activitySignsIn() {
        // The native is called while googleloginhandle is still running, so the callback arrives
        // inside the app's own call. Any other argument, such as 99, returns without reporting
        // anything.
        activity->answerWith("googleloginhandle", "(I)V", [this](const host::JavaArgs& args) {
            if (!args.empty() && args[0].asInt() == 88) activity->callNative("googleloginJNIFunction", "()V");
            return host::JavaValue();
        });
    }

    // The reply is an array with one object: uservalue0 holds the result, 1 to 4 in these tests,
    // and uservalue1 a nickname.
    void answerLookup(int result) {
        answer("googleloginserver",
               Reply::ok("[{\"uservalue0\":" + std::to_string(result) + ",\"uservalue1\":\"Nick\"}]"));
    }

    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }

    int lookups() const { return static_cast<int>(http->requestsTo(page("googleloginserver")).size()); }
};

// What each result must leave behind: whether the popup is still there, the alarm number, whether
// the account counts as linked, and whether the boot starts over.
struct ResultCase {
    const char* name;
    int result;
    bool popupStays;
    int alarm;
    bool linked;
    bool restarts;
};

class SignInResults : public SignIn, public ::testing::WithParamInterface<ResultCase> {};

// Result 1 links the account, 2 refuses it, 3 finds an existing account and restarts into it, and
// 4 is an error that leaves the popup open. The steps up to the lookup are the same for all four.
TEST_P(SignInResults, ActOnTheServersAnswer) {
    const ResultCase& c = GetParam();
    activitySignsIn();
    answerLookup(c.result);
    // Two different numbers, to tell them apart later: the lookup must carry the device's server,
    // 2, while a restart must end with the chosen one, 4, as the device's server.
    data.setrealphoneservercnt(2);
    data.settempserverchoose(4);
    // The settings open it in the lobby: past the first run.
    data.setskilljeryucnt(1);
    auto* popup = LoginPopup::create();
    h().scene()->addChild(popup, 99999);
    h().step(1);

    h().touch(centreOf(popup->getLinkButton()));
    ASSERT_TRUE(h().stepUntil([&] { return lookups() == 1; }, 10));
    const std::string body = lastBodyTo("googleloginserver");
    // The closing & ends the value, so a server such as 20 would not match.
    EXPECT_NE(body.find("server_dist=2&"), std::string::npos) << body;
    EXPECT_NE(body.find("googleloginuid=uid-123&code=1"), std::string::npos) << body;
    // The counter follows the sign-in: 1 once the identity has been fetched, 2 once the lookup is
    // out.
    EXPECT_EQ(data.getgooglelogincnt(), 2);
    h().step(3);
    // The popup goes on running for these frames and must not send the same lookup again.
    EXPECT_EQ(lookups(), 1);

    // A restart fades through black: the popup's scene is still up meanwhile, but no longer the
    // running one.
    EXPECT_EQ(h().find<LoginPopup>() != nullptr, c.popupStays);
    EXPECT_EQ(data.getalarmcnt(), c.alarm);
    EXPECT_EQ(data.getgoogleloginonoff(), c.linked ? 1 : 0);
    // The callback keeps the id under savgoogleuid2. It reaches savgoogleuid only when the
    // server's answer links the account, so a refusal or an error leaves that key empty.
    EXPECT_EQ(store().getString("savgoogleuid"), c.linked ? "uid-123" : "");
    std::vector<std::string> expectedCalls{"googleloginhandle(99)", "googleloginhandle(88)"};
    // After a refusal the activity gets one more call with 99.
    if (c.result == 2) expectedCalls.push_back("googleloginhandle(99)");
    std::vector<std::string> handles;
    for (const std::string& line : activity->callLines()) {
        // Fetching the id and the mail address are calls to the activity too, so the list is
        // narrowed to the sign-in calls before it is compared.
        if (line.rfind("googleloginhandle", 0) == 0) handles.push_back(line);
    }
    EXPECT_EQ(handles, expectedCalls);
    if (c.result == 4) {
        // Back at 0 after the error, with the popup still open.
        EXPECT_EQ(data.getgooglelogincnt(), 0);
    }
    if (c.result == 1) {
        EXPECT_EQ(store().getString("savemail"), "player@example.com");
        EXPECT_EQ(data.getnewredonoff(3), 1);
        EXPECT_EQ(data.getmainvaluenew(), 7);
    }
    if (c.restarts) {
        EXPECT_TRUE(popup->isRestarting());
        EXPECT_TRUE(popup->getDarkCover()->isVisible());
        EXPECT_EQ(data.getuuidonoff(), 99);
        EXPECT_EQ(data.gettutorialcnt(), 999);
        EXPECT_EQ(data.getidmakeonoff(), 1);
        EXPECT_EQ(data.getrealphoneservercnt(), 4);
        EXPECT_TRUE(h().logContains("delId setuuidonoff 2"));
        // Pressed in the middle of the fade: the back key must not stop the restart, and the logo
        // scene still has to arrive within 200 frames.
        h().backKey();
        ASSERT_TRUE(h().stepUntil([&] { return dynamic_cast<LogoScene*>(h().scene()) != nullptr; }, 200));
    }
}

INSTANTIATE_TEST_SUITE_P(Results, SignInResults,
                         ::testing::Values(ResultCase{"linked", 1, false, 90, true, false},
                                           ResultCase{"refused", 2, false, 84, false, false},
                                           ResultCase{"account_found", 3, false, 92, true, true},
                                           ResultCase{"error", 4, true, 91, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counter stays at 0 without the callback, so even 120 frames with the popup open send
// nothing.
TEST_F(SignIn, WithoutAFinishedSignInNoLookupGoesOut) {
    // What a desktop does: the sign-in is asked for and never reports back.
    activity->answer("googleloginhandle", "(I)V");
    auto* popup = LoginPopup::create();
    h().scene()->addChild(popup, 99999);
    h().step(1);
    h().touch(centreOf(popup->getLinkButton()));
    h().step(120);
    EXPECT_EQ(lookups(), 0);
    EXPECT_EQ(data.getgooglelogincnt(), 0);
    EXPECT_EQ(h().find<LoginPopup>(), popup);
}

// The native only schedules the work: the counter is still 0 right after the call and becomes 1 on
// the next frame. No popup is open to send a lookup, so it is seen at 1 here.
TEST_F(SignIn, TheCallbackPullsTheIdentityOnTheMainThreadAndLogsNoCredential) {
    activity->callNative("googleloginJNIFunction", "()V");
    EXPECT_EQ(data.getgooglelogincnt(), 0);
    h().step(1);
    EXPECT_EQ(data.getgooglelogincnt(), 1);
    EXPECT_EQ(store().getString("savgoogleuid2"), "uid-123");
    EXPECT_EQ(store().getString("savemail2"), "player@example.com");
    for (const std::string& line : h().logLines()) {
        EXPECT_EQ(line.find("uid-123"), std::string::npos) << line;
        EXPECT_EQ(line.find("player@example.com"), std::string::npos) << line;
    }
}

// The link flag alone decides this. The activity would complete a sign-in if asked, so the empty
// call list shows that it was not.
TEST_F(SignIn, ALinkedAccountIsToldSoAndNoSignInStarts) {
    activitySignsIn();
    data.setgoogleloginonoff(1);
    auto* popup = LoginPopup::create();
    h().scene()->addChild(popup, 99999);
    h().step(1);
    h().touch(centreOf(popup->getLinkButton()));
    h().step(2);
    EXPECT_TRUE(h().showsText("text 84"));
    EXPECT_TRUE(activity->callsOf("googleloginhandle").empty());
}

// ----- The sign-in of the first-run server confirmation ---------------------------------------

TEST_F(SignIn, AnAccountFoundFromTheServerChoiceIsAdoptedAndTheBootRestartsAfterItsCountdown) {
    activitySignsIn();
    answerLookup(3);
    // Index 6 is slot 7, with status 1, so the server is open.
    data.setservercode(6, 1);
    data.settempserverchoose(7);
    auto* popup = RealServerChoosePopup::create();
    h().scene()->addChild(popup, 100000);
    h().step(1);
    h().touch(centreOf(h().findByTag(RealServerChoosePopup::kSignInTag)));
    ASSERT_TRUE(h().stepUntil([&] { return popup->getRestartCountdown() > 0; }, 10));
    const std::string body = lastBodyTo("googleloginserver");
    EXPECT_NE(body.find("server_dist=7&"), std::string::npos) << body;
    EXPECT_EQ(data.getrealphoneservercnt(), 7);
    EXPECT_EQ(store().getString("savgoogleuid"), "uid-123");
    EXPECT_TRUE(h().isShown(popup->getWaitCover()));

    // The back key during the wait must neither close the popup nor shorten the countdown.
    h().backKey();
    // The two step counts hold the end of the countdown between them: after 116 frames the popup
    // is still up and uuidonoff is not yet 99, and two frames later the logo scene runs with
    // everything set.
    h().step(116);
    EXPECT_EQ(h().find<RealServerChoosePopup>(), popup);
    EXPECT_NE(data.getuuidonoff(), 99);
    h().step(2);
    EXPECT_NE(dynamic_cast<LogoScene*>(h().scene()), nullptr);
    EXPECT_EQ(data.getuuidonoff(), 99);
    EXPECT_EQ(data.getskilljeryucnt(), 1);
    EXPECT_EQ(data.gettutorialcnt(), 999);
    EXPECT_EQ(data.getgoogleloginonoff(), 1);
    EXPECT_EQ(data.getquestvalue(18), 1);
}

// ----- The server move after a new game ------------------------------------------------------

TEST_F(SignIn, NoAccountOnTheChosenServerOffersANewGameThere) {
    activitySignsIn();
    answerLookup(4);
    data.setservercode(8, 3);
    data.settempserverchoose(9);
    auto* popup = ServerMoveChoosePopup::create();
    h().scene()->addChild(popup, 100000);
    h().step(1);
    EXPECT_EQ(popup->getInfoLabel(0)->getString(), "text 1443");
    h().touch(centreOf(popup->getOkButton()));
    ASSERT_TRUE(h().stepUntil([&] { return h().find<CheckPopup>() != nullptr; }, 10));
    // The sign-in is over by the time the offer appears, so its counter is already back at 0.
    EXPECT_EQ(data.getgooglelogincnt(), 0);
    CheckPopup* offer = h().find<CheckPopup>();
    EXPECT_TRUE(h().showsText("text 1642"));
    h().touch(centreOf(offer->getConfirmButton()));
    h().step(2);
    EXPECT_EQ(data.getrealphoneservercnt(), 9);
    EXPECT_NE(dynamic_cast<LogoScene*>(h().scene()), nullptr);
    // The restart with a found account sets this to 99. No account was found here, so it must not
    // be set.
    EXPECT_NE(data.getuuidonoff(), 99);
}

// Status 2 closes the server to a move just as it does in the confirmation of a chosen server. The
// same two texts are shown, here in a label each instead of in one with a line break.
TEST_F(SignIn, AClosedServerCannotBeMovedTo) {
    data.setservercode(4, 2);
    data.settempserverchoose(5);
    auto* popup = ServerMoveChoosePopup::create();
    h().scene()->addChild(popup, 100000);
    h().step(1);
    EXPECT_FALSE(popup->getOkButton()->isEnabled());
    EXPECT_EQ(popup->getInfoLabel(1)->getString(), "text 874");
    EXPECT_EQ(popup->getInfoLabel(2)->getString(), "text 875");
}

}  // namespace
