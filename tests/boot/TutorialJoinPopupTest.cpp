// The nickname entry: the name rules on the device, the name check with the server, the load of
// an existing account through a Google sign-in, and the states in which the buttons wait.
#include "TutorialTestFixture.h"

#include "engine/base/RefPtr.h"

#include "boot/ServerChangePopup.h"
#include "boot/ServerSlots.h"
#include "boot/TutorialJoinPopup.h"
#include "engine/base/Utf8.h"
#include "net/ReloadPopup.h"
#include "core/HostActivity.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "testing/RecordingActivity.h"
#include "testing/WidgetDrivers.h"

namespace tutorial_test {
namespace {

using Reply = engine::testkit::ScriptedReply;

// Helpers for the cases below. A case scripts the server's replies first, opens the entry, and
// then types and taps. Shared savedata values that should influence the popup must be set after
// openEntry, because opening it resets several of them to 0.
class TutorialNicknameEntry : public TutorialTest {
protected:
    TutorialJoinPopup* openEntry() {
        scene = engine::Scene::create();
        h().run(scene);
        popup = TutorialJoinPopup::create();
        // Anchor and position are zero so that the popup's own coordinates are the window's. The
        // taps below and the positions read from its children can then be compared directly.
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(0.f, 0.f);
        scene->addChild(popup, 99999);
        held = popup;  // so that a closed popup can still be asked where it is
        h().step();
        return popup;
    }

    // A popup that has closed has lost its parent. Reading the parent through the raw pointer is
    // valid because held still owns a reference to the popup.
    bool isOpen() const { return popup && popup->getParent() == scene; }
    // The buttons shift with the window's width offset, so each tap adds it to the button's x.
    float xo() const { return static_cast<float>(gm()->winWidthOffset); }
    void pressConfirm() { h().touch(xo() + 760.f, 150.f + 60.f); }
    void pressLoad() { h().touch(xo() + 500.f, 150.f + 60.f); }

    // Sets the text directly instead of going through key input, so names with spaces or marks
    // reach the rules exactly as given. Typing through the box has a case of its own further down.
    void typeName(const std::string& name) {
        popup->nicknameBox->setText(name);
    }

    // The load button's server list (every server open), then the player's choice of the n-th
    // server of the device's language, which starts the Google sign-in on the Java side.
    // Answers the list; `slot` receives the slot chosen.
    ServerChangePopup* chooseServer(int n, int* chosen = nullptr) {
        // Builds one object with a key for each slot, such as [{"server1":1,"server2":1}] for two
        // slots. The comma goes before every key except the first.
        std::string body = "[{";
        for (int i = 1; i <= ServerSlots::kSlots; ++i) body += (i > 1 ? "," : "") + ("\"server" + std::to_string(i)) + "\":1";
        body += "}]";
        http->on(engine::HttpMethod::POST, ServerAddresses::serverListPage(), Reply::ok(body));
        // Both n and the slots count from 1. Where the language's offset is 0, n = 2 gives slot 2;
        // the other languages' slots follow after their own offset.
        const int slot = ServerSlots::slotOffset(gm()->language) + n;
        // Written before the tap, so the caller has the slot even when the list fails to open.
        if (chosen) *chosen = slot;
        pressLoad();
        auto* list = h().find<ServerChangePopup>(popup);
        if (!list) {
            ADD_FAILURE() << "no server list";
            return nullptr;
        }
        // The list's buttons are made over several frames, so looking one up too early could find
        // nothing. ADD_FAILURE records the failure without leaving the helper, which is why the
        // button is still checked for null.
        if (framesUntil([&] { return list->board().built(); }, 60) < 0) ADD_FAILURE() << "the list was not built";
        const engine::ui::Button* button = list->board().buttonOfSlot(slot);
        if (!button) {
            ADD_FAILURE() << "no button for slot " << slot;
            return list;
        }
        const engine::Size size = button->getContentSize();
        // Taps the middle of the button in world coordinates, so the helper does not depend on
        // where the board places it.
        h().touch(button->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
        return list;
    }

    // The Java side's sign-in report: the id and e-mail of the account signed in.
    void signedIn(const std::string& uid) {
        // The id and the e-mail go in before the count turns 1, because the count is the signal
        // the popup reacts to on a later frame. Both keys ending in 2 hold the pending account,
        // which is copied to the lasting keys once the server has found it.
        store().setString("savgoogleuid2", uid);
        store().setString("savemail2", "player@example.com");
        savedata.setgooglelogincnt(1);
    }

    engine::Scene* scene = nullptr;
    TutorialJoinPopup* popup = nullptr;
    engine::RefPtr<engine::Node> held;
};

// A row is either refused or sent. When messageKey is set, sent and body are null and must not be
// read, since building a std::string from a null pointer is undefined.
struct NameCase {
    const char* name;
    const char* typed;
    const char* messageKey;  // null: the name is sent
    const char* sent;        // the name kept for the confirmation
    const char* body;        // as it goes on the wire
};

class TutorialNameRules : public TutorialNicknameEntry, public ::testing::WithParamInterface<NameCase> {};

// The rules run on the name as it is sent: spaces removed first.
TEST_P(TutorialNameRules, RefusedOnTheDeviceOrSentWithoutSpaces) {
    // The verdict is scripted with a delay. These cases look at the request and the kept name, not
    // at what the reply brings about.
    answer("uservalue", Reply::ok(R"([{"return":0}])").after(3));
    openEntry();
    typeName(GetParam().typed);
    pressConfirm();
    h().step();
    if (GetParam().messageKey) {
        EXPECT_TRUE(showsMessage(GetParam().messageKey)) << GetParam().typed;
        // A refused name must not cost a request. The return that follows also keeps the null
        // fields of the row from being used.
        EXPECT_TRUE(sent("uservalue").empty());
        return;
    }
    ASSERT_EQ(sent("uservalue").size(), 1u);
    EXPECT_EQ(store().getString("savlastidchange"), GetParam().sent);
    const std::string body = sent("uservalue")[0].body;
    const std::string tail = std::string("code=10&changeid=") + GetParam().body;
    // Compares the end of the body, so the name has to be its last field. For "hero" the tail is
    // 21 characters long. The min keeps the subtraction from wrapping around when the body is
    // shorter than the tail, so that case fails as a plain mismatch.
    EXPECT_EQ(body.substr(body.size() - std::min(body.size(), tail.size())), tail) << body;
}

// Where a name breaks both rules the forbidden word decides: "evil!" gives globalstr76, not
// globalstr83. "b ad" is caught because it has become "bad" by the time it is checked, and a name
// of spaces passes both rules as an empty one. The plus sign must travel as %2B, since a bare plus
// in a form body reads as a space.
INSTANTIATE_TEST_SUITE_P(
    Names, TutorialNameRules,
    ::testing::Values(NameCase{"Plain", "hero", nullptr, "hero", "hero"},
                      NameCase{"SpacesRemoved", " he ro ", nullptr, "hero", "hero"},
                      NameCase{"OnlySpacesSendsEmpty", "   ", nullptr, "", ""},
                      NameCase{"SpecialCharacter", "he!ro", "globalstr83", nullptr, nullptr},
                      NameCase{"FullStop", "a.b", "globalstr83", nullptr, nullptr},
                      NameCase{"Brackets", "[ab]", "globalstr83", nullptr, nullptr},
                      NameCase{"Backslash", "a\\b", "globalstr83", nullptr, nullptr},
                      NameCase{"ForbiddenWord", "xbadx", "globalstr76", nullptr, nullptr},
                      NameCase{"ForbiddenWordSplitBySpaces", "b ad", "globalstr76", nullptr, nullptr},
                      NameCase{"ForbiddenAndSpecial", "evil!", "globalstr76", nullptr, nullptr},
                      NameCase{"OtherMarksAreEncoded", "a+b=c", nullptr, "a+b=c", "a%2Bb%3Dc"},
                      NameCase{"KoreanIsNoSpecialCharacter", "영웅", nullptr, "영웅", "%EC%98%81%EC%9B%85"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialNicknameEntry, TheNameRulesAlone) {
    EXPECT_EQ(TutorialJoinPopup::nameToSend(" a b  c "), "abc");
    // 0 means the name may be sent. Other results are one below the number in the message key: 82
    // goes with globalstr83 and 75 with globalstr76.
    EXPECT_EQ(TutorialJoinPopup::refusalOf("abc"), 0);
    EXPECT_EQ(TutorialJoinPopup::refusalOf("a#c"), 82);
    EXPECT_EQ(TutorialJoinPopup::refusalOf("abadc"), 75);
    EXPECT_EQ(TutorialJoinPopup::refusalOf("a@bad"), 75);
    // Each mark stands behind a letter, so the refusal comes from that single character. The
    // second loop holds punctuation that must stay allowed.
    for (char c : std::string("!@#$%^&*()/<>.\"\\[]")) {
        EXPECT_EQ(TutorialJoinPopup::refusalOf(std::string("x") + c), 82) << c;
    }
    for (char c : std::string("-_~+=?,:;'{}|`")) EXPECT_EQ(TutorialJoinPopup::refusalOf(std::string("x") + c), 0) << c;
}

TEST_F(TutorialNicknameEntry, WithoutAWordListOnlyTheCharacterRuleHolds) {
    const std::string folder = resources().file("words");
    // An empty file, text that is not JSON, and valid JSON whose textFilter is a plain string.
    // Each must count as having no words, without disturbing the character rule.
    for (const char* content : {"", "not json", R"({"text": {"textFilter": "bad"}})"}) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/filter.json") << content;
        // The temporary folder comes first, so its filter.json is found ahead of the fixtures'
        // one, while other resources still resolve from the fixtures. Purging drops lookups
        // remembered from before the paths changed.
        engine::FileUtils::getInstance().setSearchPaths({folder, fixtures() + "/tutorial/res"});
        engine::FileUtils::getInstance().purgeCachedEntries();
        EXPECT_EQ(TutorialJoinPopup::refusalOf("bad"), 0) << content;
        EXPECT_EQ(TutorialJoinPopup::refusalOf("ba!d"), 82) << content;
    }
}

TEST_F(TutorialNicknameEntry, TheServersVerdictOnTheName) {
    // The first reply serves one request and the second those after it, so "taken" is answered
    // with 0, a refusal, and "free" with 1, an acceptance.
    answer("uservalue", Reply::ok(R"([{"return":0}])"), 1);
    answer("uservalue", Reply::ok(R"([{"return":1}])"));
    openEntry();
    typeName("taken");
    pressConfirm();
    // framesUntil answers a negative number when the condition is not met within the limit, hence
    // the comparison with 0.
    ASSERT_GE(framesUntil([&] { return showsMessage("globalstr79"); }, 60), 0);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    EXPECT_EQ(popup->nicknameBox->getText(), "taken");  // the typed text stays
    // Idle again: a second name goes to the server.
    typeName("free");
    pressConfirm();
    ASSERT_GE(framesUntil([&] { return savedata.getwhatserverloading() == 0; }, 60), 0);
    EXPECT_EQ(sent("uservalue").size(), 2u);
    // An accepted name goes on to the nickname confirmation, not to a refusal.
    h().step(200);
    EXPECT_FALSE(showsMessage("globalstr79"));
    EXPECT_EQ(store().getString("savlastidchange"), "free");
}

TEST_F(TutorialNicknameEntry, TheMadeNicknameClosesTheEntry) {
    openEntry();
    // 1 reports that the nickname has been made. The popup answers by closing and moving the value
    // on to 2. It has to be set after openEntry, which would clear it.
    savedata.setrealtempvalue19(1);
    h().step();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(savedata.getrealtempvalue19(), 2);
}

TEST_F(TutorialNicknameEntry, ItsSetUpClearsTheHandOffsAndTheSignInState) {
    // Leftovers of an earlier visit, set before the popup opens. Any of them surviving could make
    // the new entry look busy or already answered.
    savedata.setrealtempvalue19(2);
    savedata.setgooglelogincnt(2);
    savedata.setgooglelogincode(5);
    savedata.setwhatserverloading(43);
    openEntry();
    EXPECT_EQ(savedata.getrealtempvalue19(), 0);
    EXPECT_EQ(savedata.getgooglelogincnt(), 0);
    EXPECT_EQ(savedata.getgooglelogincode(), 0);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
}

// Each row sets just one of the two values, so each is shown to hold the buttons back by itself.
struct BusyCase {
    const char* name;
    int handOff;
    int signIn;
};

class TutorialBusyEntry : public TutorialNicknameEntry, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(TutorialBusyEntry, TouchDownsWaitWhileSomethingIsUnderWay) {
    openEntry();
    // Set after opening, because the popup's set-up puts both values back to 0.
    savedata.setrealtempvalue19(GetParam().handOff);
    savedata.setgooglelogincnt(GetParam().signIn);
    typeName("hero");
    pressConfirm();
    pressLoad();
    h().step();
    EXPECT_TRUE(sent("uservalue").empty());
    EXPECT_EQ(savedata.getgooglelogincode(), 0);
    // The cover marks a pressed button. It stays hidden because the touch-down itself was turned
    // away, not just the release.
    EXPECT_FALSE(popup->buttonCover->isVisible());
}

INSTANTIATE_TEST_SUITE_P(States, TutorialBusyEntry,
                         ::testing::Values(BusyCase{"NicknameHandOff", 2, 0}, BusyCase{"SigningIn", 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialNicknameEntry, APressCountsOnlyWhereItEnds) {
    openEntry();
    typeName("hero");
    const float y = 150.f + 60.f;
    // The confirm button's cover starts at 668, so 700 lies on the button. Moving 100 up leaves it
    // and coming back lights it again.
    h().touchDown(xo() + 700.f, y);
    EXPECT_TRUE(popup->buttonCover->isVisible());
    EXPECT_FLOAT_EQ(popup->buttonCover->getPositionX(), xo() + 668.f);
    h().touchMove(xo() + 700.f, y + 100.f);
    EXPECT_FALSE(popup->buttonCover->isVisible());
    h().touchMove(xo() + 700.f, y);
    EXPECT_TRUE(popup->buttonCover->isVisible());
    // The button was lit just before this, so a popup that acted on where the press began would
    // send the name here. The point of release decides, and 640 is left of the button's edge at
    // 668.
    h().touchUp(xo() + 640.f, y);  // between the buttons
    h().step();
    EXPECT_TRUE(sent("uservalue").empty());
    EXPECT_FALSE(popup->buttonCover->isVisible());
}

TEST_F(TutorialNicknameEntry, TheBackKeyDoesNothing) {
    openEntry();
    h().backKey();
    h().step();
    EXPECT_TRUE(isOpen());
}

TEST_F(TutorialNicknameEntry, ATooWideNoticeMovesUp) {
    openEntry();
    EXPECT_FLOAT_EQ(popup->noticeLabel->getPositionY(), 150.f + 116.f);
    // The text is changed after the popup has placed its label, so positionFunction has to run
    // again to measure it. The 70 wide letters raise the notice by 20, from 266 to 286.
    gm()->textTable["globalstr1118"]["en"] = std::string(70, 'w');
    popup->positionFunction();
    EXPECT_FLOAT_EQ(popup->noticeLabel->getPositionY(), 150.f + 136.f);
    EXPECT_EQ(popup->noticeLabel->getTextColor(), engine::Color4B(255, 30, 30, 255));
}

TEST_F(TutorialNicknameEntry, TheNameIsTypedIntoTheBox) {
    answer("uservalue", Reply::ok(R"([{"return":0}])"));
    openEntry();
    ASSERT_TRUE(engine::testkit::typeInto(h(), popup->nicknameBox, "hero"));
    EXPECT_EQ(popup->nicknameBox->getText(), "hero");
    ASSERT_TRUE(engine::testkit::typeInto(h(), popup->nicknameBox, "12345678901", true));
    // Eleven characters are typed and ten are kept. Utf8::length counts characters rather than
    // bytes, which matters for names outside ASCII.
    EXPECT_EQ(engine::Utf8::length(popup->nicknameBox->getText()), 10);
}

// ----- Loading an existing account --------------------------------------------------------

TEST_F(TutorialNicknameEntry, TheLoadButtonListsTheServersForAGoogleSignIn) {
    // Stands in for the Java side and records the calls made to it, so it has to exist before the
    // server is chosen.
    engine::testkit::RecordingActivity activity(HostActivity::kClassName);
    activity.answer("googleloginhandle", "(I)V");
    openEntry();
    int slot = 0;
    chooseServer(2, &slot);
    // The one choice is kept in three forms: the number within the language counted from 1, the
    // same counted from 0, and the slot among the servers of every language.
    EXPECT_EQ(savedata.getgooglelogincode(), 2);
    EXPECT_EQ(gm()->guildSelectIndex, 1);
    EXPECT_EQ(savedata.gettempserverchoose(), slot);
    // The order matters here: 99, the call a refused account also causes, goes out before 88.
    EXPECT_EQ(activity.callLines(), (std::vector<std::string>{"googleloginhandle(99)", "googleloginhandle(88)"}));
}

TEST_F(TutorialNicknameEntry, AFoundAccountStartsTheAppAgainWithIt) {
    // A uservalue0 of 3 means an account was found. The replies with 1, 2 and 4 have their own
    // cases below.
    answer("googleloginserver", Reply::ok(R"([{"uservalue0":3,"uservalue1":"Old Hero"}])"));
    savedata.setskilljeryucnt(1);  // a player who came through the first-run road
    openEntry();
    int slot = 0;
    chooseServer(2, &slot);
    h().step();
    signedIn("google-77");
    h().step();
    ASSERT_EQ(sent("googleloginserver").size(), 1u);
    EXPECT_NE(sent("googleloginserver")[0].body.find("googleloginuid=google-77&code=2"), std::string::npos);
    // restartFrames leaves 0 when the account has been accepted, so it marks the start of the wait
    // before the restart.
    ASSERT_GE(framesUntil([&] { return popup->restartFrames > 0; }, 30), 0);
    EXPECT_TRUE(popup->waitCover->isVisible());
    EXPECT_TRUE(showsMessage("globalstr93"));
    // The pending id, e-mail and server become the lasting ones now, ahead of the restart, so that
    // the app comes up again with the loaded account.
    EXPECT_EQ(store().getString("savgoogleuid"), "google-77");
    EXPECT_EQ(store().getString("savemail"), "player@example.com");
    EXPECT_EQ(savedata.getrealphoneservercnt(), slot);
    // Buttons are dead while the app gets ready to start again.
    typeName("hero");
    pressConfirm();
    EXPECT_TRUE(sent("uservalue").empty());
    // restartFrames is read after the scene change has taken the popup away, so a reference is
    // kept until that read. Each retain needs its release.
    popup->retain();
    // The restart comes at frame 120 of the count, so a limit of 200 leaves room without hiding a
    // stalled one.
    ASSERT_GE(framesUntil([&] { return h().scene()->getName() == "LogoScene"; }, 200), 0);
    EXPECT_EQ(popup->restartFrames, 120);
    popup->release();
    // 999 puts the tutorial behind the account, so the loaded player is not sent through it again.
    EXPECT_EQ(savedata.gettutorialcnt(), 999);
    EXPECT_EQ(savedata.getidmakeonoff(), 1);
    EXPECT_EQ(savedata.getuuidonoff(), 99);
    EXPECT_EQ(savedata.getgoogleloginonoff(), 1);
    EXPECT_EQ(savedata.getenhancewaringonoff(), 1);
    EXPECT_EQ(savedata.getgearwaringonoff(), 1);
    EXPECT_EQ(savedata.getquestvalue(18), 1);
}

// Replies that leave nothing to load: the player sees why and the entry works again.
struct SignInCase {
    const char* name;
    int reply;
    const char* messageKey;
    bool signsOut;
};

class TutorialSignInReplies : public TutorialNicknameEntry, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(TutorialSignInReplies, TheEntryComesBackToLife) {
    engine::testkit::RecordingActivity activity(HostActivity::kClassName);
    activity.answer("googleloginhandle", "(I)V");
    answer("googleloginserver", Reply::ok("[{\"uservalue0\":" + std::to_string(GetParam().reply) + "}]"));
    answer("uservalue", Reply::ok(R"([{"return":0}])"));
    openEntry();
    ServerChangePopup* list = chooseServer(1);
    h().step();
    // Choosing the server has already made its own calls to the Java side. Clearing them leaves
    // just those that the reply causes.
    activity.clearCalls();
    signedIn("google-5");
    // The loading value is also 0 before the request goes out, so by itself it would end the wait
    // at once. The second condition makes sure the request has been sent.
    ASSERT_GE(framesUntil([&] { return savedata.getwhatserverloading() == 0 && !sent("googleloginserver").empty(); }, 60), 0);
    h().step();
    EXPECT_TRUE(showsMessage(GetParam().messageKey));
    EXPECT_EQ(savedata.getgooglelogincnt(), 0);
    EXPECT_EQ(savedata.getbackbuttoncnt(), 0);
    EXPECT_EQ(popup->restartFrames, 0);
    // The back key works again: it closes the server list over the entry.
    ASSERT_EQ(list->getParent(), popup);
    h().backKey();
    EXPECT_EQ(h().find<ServerChangePopup>(), nullptr);
    EXPECT_EQ(activity.callLines(),
              GetParam().signsOut ? std::vector<std::string>{"googleloginhandle(99)"} : std::vector<std::string>{});
    // Unlike a found account, these replies leave the tutorial still to be played.
    EXPECT_EQ(savedata.gettutorialcnt(), 0);
    // The confirm button works again.
    typeName("hero");
    pressConfirm();
    EXPECT_EQ(sent("uservalue").size(), 1u);
}

// 3 is absent because it loads the account. Among these rows a refused account alone is signed out
// again.
INSTANTIATE_TEST_SUITE_P(Replies, TutorialSignInReplies,
                         ::testing::Values(SignInCase{"LinkedNow", 1, "globalstr91", false},
                                           SignInCase{"Refused", 2, "globalstr85", true},
                                           SignInCase{"Error", 4, "globalstr92", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialNicknameEntry, AFailedSignInRequestEndsInTheReloadPopup) {
    answer("googleloginserver", Reply::failure());
    openEntry();
    chooseServer(1);
    h().step();
    signedIn("google-9");
    ASSERT_GE(framesUntil([&] { return savedata.getreloadonoff() == 997; }, 2000), 0);
    EXPECT_NE(h().find<ReloadPopup>(popup), nullptr);
    // 2 is the signing-in state that holds the entry's buttons back, so they stay dead beneath the
    // reload popup.
    EXPECT_EQ(savedata.getgooglelogincnt(), 2);
}

}  // namespace
}  // namespace tutorial_test
