// The game-master console: its checks before the confirmation (a legend command, a listed
// server, a target's user index), the confirmation's text, the answer's result line with the
// key of command 69 kept off the screen, the clipboard and the log, the clear button, the help
// and the back key.
#include <string>

#include "ToolsTestFixture.h"
#include "engine/scene/Label.h"
#include "engine/ui/TextField.h"
#include "guild/GuildCheckPopup.h"
#include "lobby/InformationPopup.h"
#include "tools/AdminPopup.h"

namespace {

// Drives the console by touch: fill types the four fields, go presses the button, and the outcome
// is a banner or a confirmation standing under the console. From there yes sends the command,
// settle waits for the answer and resultLine reads what it left. The answer has to be scripted
// between go and yes.
class GameMasterConsole : public ToolsTestFixture {
public:
    // This token comes back as the second half of the Authorization header, and its distinct text
    // lets a test search the log for it.
    void SetUp() override {
        ToolsTestFixture::SetUp();
        store().setString("savaccesstoken", "tok-CONSOLE-7");
    }
    // Opens a window only when none stands, so a test that needs a clean one for each case calls
    // openWindow first.
    AdminPopup* openConsole() {
        if (!hasWindow()) openWindow();
        // A banner of an earlier window went with it: no hand-off waits.
        save.setalarmnew(0);
        save.setalarmremove(0);
        AdminPopup* console = AdminPopup::create();
        console->setAnchorPoint(engine::Vec2(0.f, 0.f));
        console->setPosition(engine::Vec2(0.f, 0.f));
        h().scene()->addChild(console, 99999);
        h().step();
        return console;
    }
    // Looked up anew at each call, so it turns null once the console has closed; the back key test
    // relies on that.
    AdminPopup* console() const { return h().find<AdminPopup>(); }
    GuildCheckPopup* confirmation() const { return h().find<GuildCheckPopup>(console()); }
    void fill(const std::string& index, const std::string& nickname, const std::string& code, const std::string& server) {
        console()->indexField()->setString(index);
        console()->nicknameField()->setString(nickname);
        console()->codeField()->setString(code);
        console()->serverField()->setString(server);
    }
    void go() { press(console()->goButton()); }
    // A failed ASSERT leaves this helper only; the calling test runs on.
    void yes() {
        ASSERT_NE(confirmation(), nullptr);
        press(confirmation()->getYesCover());
    }
    // Built from the server number stored at the moment of the call. Pressing go stores the typed
    // server there, so a call before go would give the address of an older number.
    std::string adminUrl() const { return ServerAddresses::adminHost(GameManager::getInstance()->devToolValue) + "/orvelcsmobile"; }
    void adminAnswers(const std::string& body) { http->on(engine::HttpMethod::POST, adminUrl(), Reply::ok(body), 1); }
    std::string resultLine() const { return console()->result()->getString(); }
};

TEST_F(GameMasterConsole, GoOpensTheConfirmationOnlyForACompleteCommand) {
    struct Case {
        const char* name;
        const char* index;
        const char* nickname;
        const char* code;
        const char* server;
        const char* refusal;  // the message, or null when the confirmation opens
    };
    // Each refused row spoils one field and leaves the others good, so its message shows which
    // check stopped it. Servers 30 and 999 pass while 0 and 31 do not. The last row expects
    // leading blanks and a plus sign to be skipped and the trailing x to be ignored.
    const Case cases[] = {
        {"the test server", "12", "", "58", "999", nullptr},
        {"server 30", "12", "", "1", "30", nullptr},
        {"server 0", "12", "", "58", "0", "서버를 입력해주세요!"},
        {"server 31", "12", "", "58", "31", "서버를 입력해주세요!"},
        {"no server", "12", "", "58", "", "서버를 입력해주세요!"},
        {"a nickname alone", "0", "가나다", "58", "3", "유저인덱스 또는 닉네임을 입력하세요!"},
        {"a Latin nickname alone", "", "Ab", "58", "3", "유저인덱스 또는 닉네임을 입력하세요!"},
        {"a negative index", "-4", "", "58", "3", "유저인덱스 또는 닉네임을 입력하세요!"},
        {"no code", "12", "", "0", "3", "코드를 입력해주세요!"},
        {"a negative code", "12", "", "-3", "3", "코드를 입력해주세요!"},
        {"a code outside the legend", "12", "", "75", "3", "코드를 입력해주세요!"},
        {"an answer code", "12", "", "99", "3", "코드를 입력해주세요!"},
        {"blanks and a sign before the digits", "  +12x", "", " 58 ", "3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case: a console or banner left from the case before could
        // otherwise satisfy the checks.
        openWindow();
        openConsole();
        fill(c.index, c.nickname, c.code, c.server);
        go();
        if (c.refusal) {
            EXPECT_TRUE(showsBanner(c.refusal));
            EXPECT_EQ(confirmation(), nullptr);
        } else {
            ASSERT_NE(confirmation(), nullptr);
            EXPECT_EQ(confirmation()->getLocalZOrder(), AdminPopup::kConfirmZ);
            EXPECT_EQ(confirmation()->getPopupType(), 13);
        }
    }
    // Code 75 has no legend text, which is why its row above is refused although the number is
    // positive.
    EXPECT_EQ(console()->getCodeString(75, false), "");
    // Five of...
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(GameMasterConsole, TheConfirmationNamesTheCommandTheTargetAndTheServer) {
    GameManager* manager = GameManager::getInstance();
    // A marker: had the typed nickname been taken, "Someone" would stand here instead.
    manager->selectedTexts[1] = "kept";
    openConsole();
    fill("12", "Someone", "58", "999");
    go();
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_EQ(confirmation()->getBodyLabel()->getString(),
              "58 = 다이아 100개 지급\n\n[ 12 ] 고유인덱스를 선택했습니다.\n\n[ 999.테스트 서버 ]를 선택했습니다.");
    EXPECT_EQ(manager->sessionText,
              "58 = 다이아 100개 지급\n\n[ 12 ] 고유인덱스를 선택했습니다.\n\n[ 999.테스트 서버 ]를 선택했습니다.");
    EXPECT_EQ(manager->selectedTexts[1], "kept");  // a user index was given: the nickname is not taken
    // These three values feed the request: the target becomes the body's index, the command its
    // code, and the server number picks the host.
    EXPECT_EQ(manager->guildSecondArg, 12);
    EXPECT_EQ(manager->guildSelectIndex, 58);
    EXPECT_EQ(manager->devToolValue, 999);
}

TEST_F(GameMasterConsole, TouchingTheConsoleNamesTheServerTyped) {
    openConsole();
    struct Case {
        const char* server;
        const char* hint;
    };
    // One console serves all three cases, so 999 and 0 must also bring the prompt back after
    // server 3 was named. Server 999 gets no name here although go accepts it.
    for (const Case c : {Case{"3", "[03.대천사 서버]를 입력했습니다."}, Case{"999", "서버를 입력해주세요."},
                         Case{"0", "서버를 입력해주세요."}}) {
        SCOPED_TRACE(c.server);
        console()->serverField()->setString(c.server);
        // The field was filled without a touch, so this touch on the console is what makes the
        // hint follow it.
        h().touch(700.f, 600.f);
        h().step();
        EXPECT_EQ(console()->hint()->getString(), c.hint);
    }
}

TEST_F(GameMasterConsole, TheAnswerIsWrittenIntoTheResultLine) {
    struct Case {
        const char* name;
        const char* code;
        const char* reply;
        const char* line;
        const char* banner;  // null: none
    };
    // The line starts with the nickname from the answer; the reply for code 99 carries none, so
    // the earlier name stays. For code 69 an empty key is reported as an unlinked account, and a
    // real one shows as eight asterisks, whatever the twelve characters of this sample are.
    const Case cases[] = {
        {"a grant", "58", R"([{"return":58},{},{"nickname":"Target"}])",
         "Target  => 유저에게 적용: 58 = 다이아 100개 지급 완료", "58 = 다이아 100개 지급 완료"},
        {"no such user", "58", R"([{"return":99}])", "Before  => 유저에게 적용: 99 = 존재하지 않는 유저입니다.", nullptr},
        {"an unlinked account's key", "69", R"([{"return":69},{"googlekey":""},{"nickname":"Target"}])",
         "Target  => 유저에게 적용: 69 = 구글코드 복사 완료 : 구글 계정연동을 하지 않았습니다.", "69 = 구글코드 복사 완료"},
        {"a linked account's key", "69", R"([{"return":69},{"googlekey":"gk-SECRET-31"},{"nickname":"Target"}])",
         "Target  => 유저에게 적용: 69 = 구글코드 복사 완료 : ********", "69 = 구글코드 복사 완료"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow();
        // The answer's nickname is stored in this same slot, so "Before" shows up in the line only
        // if the reply brought no name.
        GameManager::getInstance()->selectedTexts[0] = "Before";
        openConsole();
        fill("12", "", c.code, "4");
        go();
        // Must follow go, which has just stored server 4 for adminUrl.
        adminAnswers(c.reply);
        yes();
        ASSERT_TRUE(settle());
        EXPECT_EQ(confirmation(), nullptr);
        EXPECT_EQ(resultLine(), c.line);
        if (c.banner) {
            EXPECT_TRUE(showsBanner(c.banner));
        } else {
            EXPECT_TRUE(bannerTexts().empty());
        }
        // The key of command 69 arrives in sessionText, so it must be empty again once the line is
        // written. For the other codes the text may stay, and the second half of the condition
        // lets them through.
        EXPECT_TRUE(GameManager::getInstance()->sessionText.empty() || std::string(c.code) != "69");
        for (const std::string& line : h().logLines()) {
            EXPECT_EQ(line.find("gk-SECRET-31"), std::string::npos) << line;
            EXPECT_EQ(line.find("tok-CONSOLE-7"), std::string::npos) << line;
        }
        // The legend text of command 69 speaks of a finished copy, but no clipboard call may be
        // made.
        for (const std::string& call : activity.callLines()) EXPECT_EQ(call.find("setClipboardText"), std::string::npos);
    }
    // The stored server is still the last case's, so the last request here is the linked
    // account's: code 69 for index 12.
    const auto sent = http->requestsTo(adminUrl());
    ASSERT_FALSE(sent.empty());
    ASSERT_EQ(sent.back().headers.size(), 2u);
    EXPECT_EQ(sent.back().headers[0], "Authorization:42/tok-CONSOLE-7");
    // rfind from position 0 tests for a prefix; the value after it is left open.
    EXPECT_EQ(sent.back().headers[1].rfind("Idempotency-Key: ", 0), 0u) << sent.back().headers[1];
    EXPECT_EQ(sent.back().body, "code=69&index=12");
}

TEST_F(GameMasterConsole, ClearEmptiesAllButTheNickname) {
    openConsole();
    fill("12", "Nick", "58", "3");
    h().touch(700.f, 600.f);  // the hint names server 3 in green
    h().step();
    press(console()->clearButton());
    EXPECT_EQ(console()->indexField()->getString(), "");
    EXPECT_EQ(console()->codeField()->getString(), "");
    EXPECT_EQ(console()->serverField()->getString(), "");
    EXPECT_EQ(console()->nicknameField()->getString(), "Nick");
    EXPECT_EQ(resultLine(), "통신결과 :");
    EXPECT_EQ(console()->hint()->getString(), "서버를 입력해주세요.");
    // Colour is held letter by letter, so a right text could still keep green letters from the
    // server's name.
    for (int i = 0; i < console()->hint()->getStringLength(); ++i) {
        EXPECT_EQ(console()->hint()->getLetter(i)->getColor(), engine::Color3B::WHITE) << i;
    }
}

TEST_F(GameMasterConsole, HelpOpensAnEmptyHelpAndTheBackKeyClosesOnceItsGuardIsOver) {
    openConsole();
    press(console()->helpButton());
    EXPECT_NE(h().find<InformationPopup>(console()), nullptr);
    EXPECT_EQ(save.getwhatpopupcnt(), 9999);
    // The back key closes the help in front first; the console waits for the key's guard.
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<InformationPopup>(console()), nullptr);
    EXPECT_NE(console(), nullptr);
    h().backKey();
    EXPECT_NE(console(), nullptr);
    // The press just before came while the guard was running and closed nothing; these frames let
    // it run out, so the next press counts.
    h().step(3);
    h().backKey();
    h().step();
    EXPECT_EQ(console(), nullptr);
}

TEST_F(GameMasterConsole, OutsideADeveloperBuildNoCommandIsConfirmed) {
    // The command typed below is complete and would be confirmed in a developer build, so the
    // refusal can come from this switch alone.
    GameManager::getInstance()->developerBuild = 0;
    openConsole();
    fill("12", "", "58", "3");
    go();
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_TRUE(h().logContains("not a developer build"));
    EXPECT_TRUE(http->requests().empty());
}

}  // namespace
