// The developer panel by real touches: a code button sends its test code, the account is loaded
// again, the town's top bar is redrawn and the code's banner shows; the one reply of a change
// the server did not make, a failure that is never sent again, the wide-screen layout and the
// ways out.
#include <string>

#include "ToolsTestFixture.h"
#include "engine/scene/Label.h"
#include "tools/testPopup.h"

namespace {

// panel() searches the tree on each call and gives null once the panel has closed. codeButton()
// and buttonText() go through it without a check, so they need an open panel.
class TestPanel : public ToolsTestFixture {
public:
    testPopup* openPanel(engine::Node* parent) {
        testPopup* panel = testPopup::create();
        panel->setAnchorPoint(engine::Vec2(0.f, 0.f));
        panel->setPosition(engine::Vec2(0.f, 0.f));
        parent->addChild(panel, 20000);
        h().step();
        return panel;
    }
    testPopup* openOnEmptyScene(float width = 1280.f) {
        openWindow(width);
        return openPanel(h().scene());
    }
    testPopup* panel() const { return h().find<testPopup>(); }
    // Each code button carries its code as its tag on the board, so code 7 is found as child 7.
    engine::Node* codeButton(int code) const { return panel()->board()->getChildByTag(code); }
    // The text on a code button, as the developer reads it.
    std::string buttonText(int code) const {
        const auto labels = h().findAllOf<engine::Label>(codeButton(code));
        return labels.empty() ? std::string() : labels.front()->getString();
    }
    // With success 1 the panel goes on to load the account through userallvalue9; with 0 it stops
    // after this reply.
    void answerTestCode(int success) {
        answer("testcode", Reply::ok(R"([{"return":1,"success":)" + std::to_string(success) + "}]"));
    }
    // The size of this list is the number of times a code was sent, which is how the tests notice
    // a repeated request.
    std::vector<std::string> testCodeBodies() const {
        std::vector<std::string> out;
        for (const auto& exchange : http->requestsTo(page("testcode"))) out.push_back(exchange.body);
        return out;
    }
    // The yellow banner with this text.
    bool showsYellow(const std::string& text) const {
        // Labels are looked for inside banners alone, since from code 22 on the button itself
        // shows the same words. The first label with the text decides by its colour, so the right
        // words in another colour give false.
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) {
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) {
                if (label->getString() == text) return label->getColor() == engine::Color3B(255, 255, 0);
            }
        }
        return false;
    }
};

TEST_F(TestPanel, ACodeButtonSendsItsCodeAndTheTownShowsTheReloadedAccount) {
    answerWithStoredReplies();
    answerTestCode(1);
    // Starts at a balance that differs from the stored load's, so 3150 can come from the reload
    // and from nowhere else.
    save.setmydiavalue(5);
    openTown();
    tap(button("testButton"));
    h().step();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getParent(), town);
    EXPECT_EQ(panel()->getLocalZOrder(), 20000);

    press(codeButton(7));
    // settle() waits for both requests, the code and the reload after it. The checks below would
    // otherwise read the state halfway.
    ASSERT_TRUE(settle());
    EXPECT_EQ(GameManager::getInstance()->devToolValue, 7);
    ASSERT_EQ(testCodeBodies().size(), 1u);
    EXPECT_NE(testCodeBodies()[0].find("&code=7"), std::string::npos) << testCodeBodies()[0];
    EXPECT_EQ(sent("userallvalue9"), 1u);
    EXPECT_TRUE(showsYellow("모든 스킬 1로 초기화, 게임 다시 시작"));
    // The stored full load holds 3150 diamonds: the redrawn top bar shows them.
    EXPECT_EQ(save.getmydiavalue(), 3150);
    // The bar button may hold several labels, so one that matches is enough.
    bool shown = false;
    for (engine::Label* label : h().findAllOf<engine::Label>(barButton(4))) shown |= label->getString() == "3,150";
    EXPECT_TRUE(shown);
}

TEST_F(TestPanel, WithoutATownTheBannerStillShows) {
    answerWithStoredReplies();
    answerTestCode(1);
    // There is no top bar to redraw here, and the panel hangs directly on the scene. The reload
    // must still end in the banner.
    openOnEmptyScene();
    press(codeButton(1));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(showsYellow("소탕권 1000개, 다이아 10000개, 골드 10000000개, 티켓 1000개"));
}

TEST_F(TestPanel, TheLaterCodesRepeatTheirOwnLabelAsTheBanner) {
    // Success 0 keeps each round to one request, with no reload between the codes.
    answerTestCode(0);
    openOnEmptyScene();
    for (int code = 22; code <= 34; ++code) {
        SCOPED_TRACE(code);
        const std::string label = buttonText(code);
        ASSERT_FALSE(label.empty());
        press(codeButton(code));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(showsYellow(label));
        // At 1/59 s a frame this is about 3.4 seconds. A banner left standing would mix with the
        // one of the next code.
        h().step(200);  // the banner goes
    }
    // The loop compares the banner with the button and would not notice both being wrong together,
    // so the first and last labels are also checked against fixed words.
    EXPECT_EQ(buttonText(22), "스킬 2번환생 만렙");
    EXPECT_EQ(buttonText(34), "월드 랜덤 유저");
}

TEST_F(TestPanel, ACodeTheServerDidNotApplyEndsAfterItsOneReply) {
    answerTestCode(0);
    openOnEmptyScene();
    press(codeButton(5));
    // A shorter limit than usual, about two seconds, so a panel that kept waiting for success
    // would fail here.
    ASSERT_TRUE(settle(120));
    EXPECT_FALSE(runnerUp());
    EXPECT_EQ(testCodeBodies().size(), 1u);
    EXPECT_EQ(sent("userallvalue9"), 0u);
    // The banner tells which code was sent, not that the server applied it: it appears although
    // success was 0.
    EXPECT_TRUE(showsYellow("골드 채광 완료"));
}

TEST_F(TestPanel, AFailedCodeIsNeverSentAgainOnItsOwn) {
    // Two places can fail: the code's own request, or the account load that follows a code the
    // server applied. Both must end in the same banner 70.
    for (const bool loadFails : {false, true}) {
        SCOPED_TRACE(loadFails ? "the reload failed" : "the code failed");
        // The second pass would otherwise count the request of the first one as well.
        http->clearRequests();
        if (loadFails) {
            answer("testcode", Reply::ok(R"([{"return":1,"success":1}])"), 1);
            answer("userallvalue9", Reply::withStatus(500), 1);
        } else {
            answer("testcode", Reply::withStatus(500), 1);
        }
        openOnEmptyScene();
        press(codeButton(3));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(showsKind(70));
        // Ten more seconds give a delayed retry time to appear before the requests are counted.
        h().stepSeconds(10.f);
        EXPECT_EQ(testCodeBodies().size(), 1u);
        EXPECT_EQ(save.getwhatserverloading(), 0);
        // The general reload offer must stay away too, since taking it up would be another way to
        // send the code again.
        EXPECT_EQ(save.getreloadonoff(), 0);
        EXPECT_EQ(h().findByName("ReloadPopup"), nullptr);
        ASSERT_NE(panel(), nullptr);
    }
}

TEST_F(TestPanel, TheButtonsKeepTheirPlacesOnAWideScreen) {
    struct Case {
        float width;
        float titleX;
        float backX;
    };
    // The title stays in the middle, 1280 / 2 = 640 and 1520 / 2 = 760, and the back button keeps
    // 100 from the right edge, at 1180 and 1420.
    for (const Case c : {Case{1280.f, 640.f, 1180.f}, Case{1520.f, 760.f, 1420.f}}) {
        SCOPED_TRACE(c.width);
        testPopup* shown = openOnEmptyScene(c.width);
        engine::Node* back = shown->board()->getChildByTag(testPopup::kBackTag);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getPosition(), engine::Vec2(c.backX, 705.f));
        EXPECT_EQ(back->getAnchorPoint(), engine::Vec2(1.f, 1.f));
        // Without this flag a panel that had no title would pass, because the check inside the
        // loop would never run.
        bool titled = false;
        for (engine::Label* label : h().findAllOf<engine::Label>(shown->board())) {
            if (label->getString() == "Cheat Popup") {
                titled = true;
                EXPECT_EQ(label->getPosition(), engine::Vec2(c.titleX, 705.f));
            }
        }
        EXPECT_TRUE(titled);
        // Six columns from the left edge, six rows from the top.
        EXPECT_EQ(codeButton(1)->getPosition(), engine::Vec2(10.f, 530.f));
        EXPECT_EQ(codeButton(6)->getPosition(), engine::Vec2(1010.f, 530.f));
        EXPECT_EQ(codeButton(7)->getPosition(), engine::Vec2(10.f, 440.f));
        // Columns are 200 apart and rows 90. Code 34 is the 33rd after the first, and 33 = 5 * 6 +
        // 3, so it stands at x 10 + 3 * 200 = 610 and y 530 - 5 * 90 = 80. The window's width has
        // no part in it.
        EXPECT_EQ(codeButton(34)->getPosition(), engine::Vec2(610.f, 80.f));
        // The codes end at 34, so the last row is not full.
        EXPECT_EQ(codeButton(35), nullptr);
    }
}

TEST_F(TestPanel, TheBackButtonAndTheBackKeyCloseItWithoutARequest) {
    openOnEmptyScene();
    press(panel()->board()->getChildByTag(testPopup::kBackTag));
    EXPECT_EQ(panel(), nullptr);

    openPanel(h().scene());
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_NE(panel(), nullptr);  // the guard still runs
    h().step(2);
    // Set to another value first, so that the 9999 below is known to be written by the closing.
    save.setalarmcnt(31);
    h().backKey();
    h().step();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(save.getalarmcnt(), 9999);
    // Closing by the key sets the guard again, to 3, higher than the 2 this test began with.
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    EXPECT_TRUE(testCodeBodies().empty());
}

TEST_F(TestPanel, TheBackKeyWaitsWhileTheRequestRuns) {
    // The delayed reply keeps the request pending while the back key is pressed.
    http->on(engine::HttpMethod::POST, page("testcode"), Reply::ok(R"([{"success":0}])").after(30));
    openOnEmptyScene();
    press(codeButton(2));
    // Checked first, so the key is known to arrive during the request and not before or after it.
    ASSERT_TRUE(runnerUp());
    h().backKey();
    h().step();
    EXPECT_NE(panel(), nullptr);
}

}  // namespace
