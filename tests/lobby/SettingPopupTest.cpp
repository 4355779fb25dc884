// The settings popup by real touches: its rectangles on 1280 and 1520 wide windows, the press
// cover, the sound switches through the recording audio engine, the profile and the two lines
// below the panel, and its openers in the town.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SettingsTestFixture.h"
#include "boot/IdChangePopup.h"
#include "boot/LoginPopup.h"
#include "support/UnreadableTexts.h"
#include "testing/WidgetDrivers.h"
#include "ui/CheckPopup.h"

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own. The popup
// under test is in the member settings once openSettings() has run, and a later openSettings() in
// the same test works on a new popup.
class SettingPopupTest : public SettingsTestFixture {};

// One button's touch rectangle and where the press cover must stand while it is held. The numbers
// are those of a 1280 wide window; the test adds offset() to the expected cover position for wider
// ones.
struct Place {
    int button;
    float left, bottom, right, top;  // design points, edges included
    // For eight of the buttons this is the rectangle's lower left corner. The close button
    // differs: its cover stands at (825, 581), inside a rectangle that starts at (775, 570).
    float coverX, coverY;
};

// The panel's lower edge is at 92.
constexpr Place kPlaces[] = {
    {SettingPopup::CLOSE, 775.f, 570.f, 915.f, 710.f, 825.f, 581.f},
    {SettingPopup::NICKNAME, 426.f, 353.f, 636.f, 425.f, 426.f, 353.f},
    {SettingPopup::ACCOUNT_LINK, 644.f, 353.f, 854.f, 425.f, 644.f, 353.f},
    {SettingPopup::MUSIC, 426.f, 273.f, 636.f, 345.f, 426.f, 273.f},
    {SettingPopup::EFFECTS, 644.f, 273.f, 854.f, 345.f, 644.f, 273.f},
    {SettingPopup::ATTENDANCE, 426.f, 193.f, 636.f, 265.f, 426.f, 193.f},
    {SettingPopup::SERVER_MOVE, 644.f, 193.f, 854.f, 265.f, 644.f, 193.f},
    {SettingPopup::TERMS, 426.f, 114.f, 636.f, 185.f, 426.f, 114.f},
    {SettingPopup::DELETE_ACCOUNT, 644.f, 114.f, 854.f, 185.f, 644.f, 114.f},
};

// Every corner presses the button (its cover over it); a point one beside each edge presses
// nothing. The finger is lifted far away, so nothing acts.
TEST_F(SettingPopupTest, EveryRectangleHoldsItsEdgesOnBothWindowWidths) {
    // The table includes the deletion button, which does not react unless this is set, so without
    // it the last row would show no cover.
    GameManager::getInstance()->testServer = 1;
    for (float width : {1280.f, 1520.f}) {
        SCOPED_TRACE(width);
        SettingPopup* popup = openSettings(width);
        engine::Sprite* cover = popup->getPressCover();
        for (const Place& p : kPlaces) {
            SCOPED_TRACE(p.button);
            const float midX = (p.left + p.right) / 2.f;
            const float midY = (p.bottom + p.top) / 2.f;
            for (const engine::Vec2& corner : {engine::Vec2(p.left, p.bottom), engine::Vec2(p.right, p.bottom),
                                               engine::Vec2(p.left, p.top), engine::Vec2(p.right, p.top)}) {
                // One cover serves all the buttons, so being visible does not tell which button
                // was hit. The position does: a touch taken by a neighbour would put the cover
                // over that neighbour.
                downAt(corner.x, corner.y);
                EXPECT_TRUE(cover->isVisible());
                EXPECT_EQ(cover->getPosition(), engine::Vec2(p.coverX + offset(), p.coverY));
                h().touchUp(5.f, 5.f);
                EXPECT_FALSE(cover->isVisible());
            }
            // For the nickname button, whose middle is (531, 389), the four points are (425, 389),
            // (637, 389), (531, 352) and (531, 426). Neighbouring buttons are at least 8 points
            // apart, so a point one beside an edge falls into the gap and not onto the next
            // button.
            for (const engine::Vec2& beside : {engine::Vec2(p.left - 1.f, midY), engine::Vec2(p.right + 1.f, midY),
                                               engine::Vec2(midX, p.bottom - 1.f), engine::Vec2(midX, p.top + 1.f)}) {
                downAt(beside.x, beside.y);
                EXPECT_FALSE(cover->isVisible()) << beside.x << ", " << beside.y;
                h().touchUp(5.f, 5.f);
            }
        }
        // A step gives a wrongly taken release the time to show: the close button would remove the
        // popup, the server move or the deletion would open a CheckPopup, and the music button
        // would set its switch to 0.
        h().step();
        EXPECT_NE(h().find<SettingPopup>(), nullptr);
        EXPECT_EQ(h().find<CheckPopup>(), nullptr);
        EXPECT_EQ(save.getbackgroundsoundonoff(), 1);
    }
}

TEST_F(SettingPopupTest, APressActsOnlyOnAReleaseInItsOwnRectangle) {
    openSettings();
    // Pressed on music, released on effects: neither switch changes.
    downAt(500.f, 300.f);
    // (500, 300) lies in the music rectangle and (700, 300) in the effects one, so both the button
    // pressed and the button released on would have had a switch to change.
    moveTo(700.f, 300.f);
    upAt(700.f, 300.f);
    EXPECT_EQ(save.getbackgroundsoundonoff(), 1);
    EXPECT_EQ(save.geteffectsoundonoff(), 1);
    // Off the terms button the cover hides, back on it shows, and the release opens the page.
    downAt(500.f, 150.f);
    engine::Sprite* cover = settings->getPressCover();
    EXPECT_TRUE(cover->isVisible());
    // y = 50 is below the lowest button edge, 114, and so outside all the rectangles; x stays the
    // same, which makes the height alone decide.
    moveTo(500.f, 50.f);
    EXPECT_FALSE(cover->isVisible());
    moveTo(500.f, 150.f);
    EXPECT_TRUE(cover->isVisible());
    upAt(500.f, 150.f);
    EXPECT_FALSE(cover->isVisible());
    // The opened address is read from the log, which is where the test can see that the release
    // acted after the finger had left the button and come back.
    EXPECT_TRUE(h().logContains("!!!! open url : https://terms.thornveil.example/terms_en.html"));
    // The attendance dot is tinted while its button is held.
    save.setnewredonoff(6, 1);
    // Flag 6 is the attendance dot's. It is raised before the popup is opened again, so that this
    // popup comes up with its dot.
    openSettings();
    downAt(500.f, 230.f);
    EXPECT_EQ(settings->getAttendanceDot()->getColor(), engine::Color3B(130, 130, 130));
    moveTo(500.f, 50.f);
    EXPECT_EQ(settings->getAttendanceDot()->getColor(), engine::Color3B(255, 255, 255));
    moveTo(500.f, 230.f);
    EXPECT_EQ(settings->getAttendanceDot()->getColor(), engine::Color3B(130, 130, 130));
    // Released away from the button, so the tint goes without an attendance being requested.
    h().touchUp(5.f, 5.f);
    EXPECT_EQ(settings->getAttendanceDot()->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(SettingPopupTest, TheKoreanTermsPageIsThePrivacyPage) {
    // Language 8 gets another page, not a translation of the same one: the test above, which sets
    // no language, ends on terms_en.html.
    GameManager::getInstance()->language = 8;
    openSettings();
    tapButton(SettingPopup::TERMS);
    EXPECT_TRUE(h().logContains("!!!! open url : https://terms.thornveil.example/privacy_kr.html"));
}

TEST_F(SettingPopupTest, TheDeletionButtonExistsOnlyOnTheTestServer) {
    openSettings();
    EXPECT_FALSE(settings->getLabel(11)->isVisible());
    // This is the middle of the deletion rectangle in kPlaces, x = (644 + 854) / 2. The same point
    // is tapped in both halves of the test, so the difference in outcome comes from testServer.
    tapAt(749.f, 149.f);
    h().step();
    EXPECT_EQ(h().find<CheckPopup>(), nullptr);
    EXPECT_FALSE(settings->getPressCover()->isVisible());

    GameManager::getInstance()->testServer = 1;
    openSettings();
    EXPECT_TRUE(h().isShown(settings->getLabel(11)));
    tapAt(749.f, 149.f);
    h().step();
    CheckPopup* confirm = h().find<CheckPopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getBodyLabel()->getString(), "globalstr2069");
    EXPECT_EQ(confirm->getLocalZOrder(), 200);
}

// Music starts and stops at once; the effect switch silences the click it follows.
TEST_F(SettingPopupTest, TheSoundSwitchesActAtOnce) {
    openSettings();
    audio::AudioEngine* engine = audio::AudioEngine::getInstance();
    // Drops what opening the popup may have recorded, so that the count of stops below belongs to
    // the one tap.
    engine->getRecording()->clear();
    tapButton(SettingPopup::MUSIC);
    EXPECT_EQ(save.getbackgroundsoundonoff(), 0);
    EXPECT_EQ(engine->getRecording()->commandsOfKind(audio::AudioCommand::Kind::StopMusic).size(), 1u);
    EXPECT_TRUE(settings->getMusicOffCover()->isVisible());
    EXPECT_EQ(settings->getLabel(5)->getString(), "globalstr1154");
    tapButton(SettingPopup::MUSIC);
    EXPECT_EQ(save.getbackgroundsoundonoff(), 1);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    EXPECT_EQ(engine->getBackgroundMusic(), "Sound/backmain.mp3");
    EXPECT_FALSE(settings->getMusicOffCover()->isVisible());
    EXPECT_EQ(settings->getLabel(5)->getString(), "globalstr1153");

    engine->getRecording()->clear();
    tapButton(SettingPopup::EFFECTS);
    EXPECT_EQ(save.geteffectsoundonoff(), 0);
    // The switch is written before the click is asked for. Switching off is therefore silent and
    // switching on is heard; the other order would give a click here and none at the second tap.
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(settings->getEffectOffCover()->isVisible());
    EXPECT_EQ(settings->getLabel(6)->getString(), "globalstr1156");
    tapButton(SettingPopup::EFFECTS);
    EXPECT_EQ(save.geteffectsoundonoff(), 1);
    // The recording is not cleared between the two taps, so the single entry also proves that the
    // first one stayed silent.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/normalbutton.mp3"});
    EXPECT_EQ(settings->getLabel(6)->getString(), "globalstr1155");
}

TEST_F(SettingPopupTest, TheBuildLineFollowsTheMarketAndTheTestBuild) {
    struct Case {
        int market;
        bool testBuild;
        const char* line;
    };
    // The market chooses the text and the test build adds its suffix independently: market 3 has
    // no text, yet a test build still shows the suffix alone.
    const Case cases[] = {
        {1, false, "gpg(7.8.5),176"}, {1, true, "gpg(7.8.5),176TestServer"}, {2, false, "one(7.8.5),176"},
        {2, true, "one(7.8.5),176TestServer"}, {3, false, ""}, {3, true, "TestServer"},
    };
    for (const Case& c : cases) {
        GameManager::getInstance()->marketCode = c.market;
        GameManager::getInstance()->testServerList = c.testBuild ? 1 : 0;
        openSettings();
        EXPECT_EQ(settings->getBuildLine()->getString(), c.line) << c.market << " " << c.testBuild;
    }
}

TEST_F(SettingPopupTest, TheProfileAndTheLinesStandBelowThePanelOnBothWidths) {
    save.setmainxp(12005);
    save.setwhatitemgearing1(28);
    struct Case {
        float width;
        float left, right, coupon;
    };
    // The window grows by 240, so what keeps to the centre moves by half of that: 408 + 120 = 528
    // and 872 + 120 = 992. The coupon button moves by 150, from 477 to 627, and so needs a column
    // of its own.
    for (const Case& c : {Case{1280.f, 408.f, 872.f, 477.f}, Case{1520.f, 528.f, 992.f, 627.f}}) {
        SCOPED_TRACE(c.width);
        SettingPopup* popup = openSettings(c.width);
        EXPECT_EQ(popup->getTitleLabel()->getString(), "globalstr891");
        EXPECT_EQ(popup->getLabel(0)->getString(), "Hero");
        EXPECT_EQ(popup->getLabel(1)->getString(), "Level 30");
        // rfind with position 0 tests that the text begins this way; the amount after the slash is
        // left open.
        EXPECT_EQ(popup->getLabel(2)->getString().rfind("EXP 12,005 / ", 0), 0u) << popup->getLabel(2)->getString();
        EXPECT_EQ(popup->getAccountLine()->getString(), "ID: 3_c7");
        EXPECT_EQ(popup->getAccountLine()->getPosition(), engine::Vec2(c.left, 88.f));
        EXPECT_EQ(popup->getBuildLine()->getPosition(), engine::Vec2(c.right, 88.f));
        EXPECT_EQ(popup->getCouponButton()->getPosition(), engine::Vec2(c.coupon, 597.f));
        EXPECT_EQ(popup->getPanel()->getPosition(), engine::Vec2(407.f + offset(), 92.f));
        // The file name comes from the value 28 set above. Exactly one drawing also means that no
        // face of a previously opened popup is still on the screen.
        EXPECT_EQ(h().drawnWithTexture("Face/28.png").size(), 1u);
    }
    GameManager::getInstance()->language = 1;
    openSettings();
    EXPECT_EQ(h().drawnWithTexture("Face/28_2.png").size(), 1u);
}

TEST_F(SettingPopupTest, NumbersGetACommaEveryThreeDigits) {
    openSettings();
    // The groups keep their zeros, so 1005 gives "1,005" and not "1,5". The largest int is
    // covered, and negative numbers stay without commas, as -123456 shows.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {999, "999"},         {1000, "1,000"},         {1005, "1,005"},
        {12005, "12,005"},  {999999, "999,999"},  {1000000, "1,000,000"},  {2147483647, "2,147,483,647"},
        {-5, "-5"},         {-123456, "-123456"},
    };
    for (const auto& [n, text] : cases) {
        // The function leaves its result in the popup, where getNumberText() reads it, so each
        // call replaces the text of the one before.
        settings->numbercommaFunction(n);
        EXPECT_EQ(settings->getNumberText(), text) << n;
    }
}

TEST_F(SettingPopupTest, TheAccountLinkWaitsForAnIdleIllusionTrial) {
    openSettings();
    tapButton(SettingPopup::ACCOUNT_LINK);
    h().step();
    EXPECT_NE(h().find<LoginPopup>(settings), nullptr);

    // This value makes the trial count as not idle. Both buttons then end in the same notice: no
    // login window opens, and the server move does not get to its own question.
    save.setillusionRandomItem(4, 2);
    openSettings();
    for (int button : {SettingPopup::ACCOUNT_LINK, SettingPopup::SERVER_MOVE}) {
        SCOPED_TRACE(button);
        tapButton(button);
        h().step();
        EXPECT_EQ(h().find<LoginPopup>(), nullptr);
        const auto notices = h().findAllOf<CheckPopup>(settings);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices.front()->getBodyLabel()->getString(), "globalstr1699");
        EXPECT_FALSE(notices.front()->getSecondButton()->isVisible());
        EXPECT_EQ(notices.front()->getLocalZOrder(), SettingPopup::kNoticeZ);
        // The notice has to go before the next pass, which expects to find exactly one.
        engine::testkit::tap(h(), notices.front()->getConfirmButton());
        h().step();
        EXPECT_EQ(h().find<CheckPopup>(), nullptr);
    }
}

TEST_F(SettingPopupTest, ItIsTheLiveSettingsPopupUntilItGoes) {
    GameManager* manager = GameManager::getInstance();
    openSettings();
    // The manager holds a plain pointer to the open popup. It must be null again after each way
    // out, here the back key and then the close button, or it would outlive the popup it points
    // to.
    EXPECT_EQ(manager->liveSettingPopup, settings);
    h().backKey();
    h().step(2);
    EXPECT_EQ(h().find<SettingPopup>(), nullptr);
    EXPECT_EQ(manager->liveSettingPopup, nullptr);
    openSettings();
    tapButton(SettingPopup::CLOSE);
    h().step(2);
    EXPECT_EQ(manager->liveSettingPopup, nullptr);
}

TEST_F(SettingPopupTest, TheBackKeyClosesAnOpenCouponWindowFirst) {
    openSettings();
    engine::testkit::tap(h(), dynamic_cast<engine::ui::Widget*>(settings->getCouponButton()));
    ASSERT_NE(settings->getCouponLayer(), nullptr);
    // The window takes every touch: the popup's buttons beneath do not react.
    tapButton(SettingPopup::MUSIC);
    EXPECT_EQ(save.getbackgroundsoundonoff(), 1);
    h().backKey();
    h().step();
    EXPECT_EQ(settings->getCouponLayer(), nullptr);
    // Searched by name as well, because a null getter alone would not show that the window's nodes
    // have left the scene.
    EXPECT_EQ(h().findByName("couponPopup"), nullptr);
    EXPECT_NE(h().find<SettingPopup>(), nullptr);
    h().step(4);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<SettingPopup>(), nullptr);
}

// A coupon's answer comes while the one before is still on the screen: the new message takes its
// place, read alone, whichever of a refusal and a grant comes first.
TEST_F(SettingPopupTest, ACouponsMessageTakesThePlaceOfTheOneStillShown) {
    const struct {
        const char* what;
        bool grantFirst;
        const char* first;
        const char* last;
    } cases[] = {
        // the texts as the lobby's table gives them
        {"a refusal, then a grant", false, "globalstr888", "diamonds +300"},
        {"a grant, then a refusal", true, "diamonds +300", "globalstr888"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openSettings();
        // Both lambdas write the fields of the popup directly, in place of a server's answer; the
        // frames stepped afterwards turn them into messages. Refusal 1 gives globalstr888 and an
        // amount of 300 gives "diamonds +300".
        const auto refuse = [&] {
            settings->couponRefusal = 1;
            settings->couponRefused = true;
        };
        const auto grant = [&] {
            settings->couponAmount = 300;
            settings->isDiaForCouponReceived = 1;
        };
        c.grantFirst ? grant() : refuse();
        // About a second at 59 frames a second, short enough for the first message to be still up
        // when the second answer arrives.
        h().step(60);
        c.grantFirst ? refuse() : grant();
        h().step(30);
        EXPECT_EQ(unreadableTexts(h()), std::vector<std::string>());
        const std::vector<std::string> texts = h().labelTexts();
        // One copy of the last text and none of the first: the old message is replaced, neither
        // stacked under the new one nor kept until its time is over.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), c.last), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), c.first), 0);
        settings->removeFromParent();
        h().step(2);
    }
}

// The town opens it from bottom-bar button 1 (after the tutorial: the town's menu tests hold
// message 65 before it) and from quest shortcut 19; a finished nickname change closes it and the town redraws the name.
TEST_F(SettingPopupTest, TheTownOpensItAndANicknameChangeClosesIt) {
    openTown();
    tap(barButton(1));
    h().step();
    SettingPopup* popup = h().find<SettingPopup>(town);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), town);
    EXPECT_EQ(popup->getLocalZOrder(), 99999);
    EXPECT_EQ(save.getalarmcnt(), 9999);
    EXPECT_FALSE(named("SettingPopup"));

    // The town made this popup, not openSettings(), so the fixture's member is pointed at it
    // before the fixture's helpers are used.
    settings = popup;
    tapButton(SettingPopup::NICKNAME);
    h().step();
    ASSERT_NE(h().find<IdChangePopup>(popup), nullptr);
    const int vip = save.getmyvippoint();
    // Stands for a finished nickname change, with no name typed or sent. The town takes the 1 in
    // its following frames, closes the popup, adds 300 VIP points and sets the value back to 0.
    save.setrealtempvalue18(1);
    h().step(3);
    EXPECT_EQ(h().find<SettingPopup>(), nullptr);
    EXPECT_EQ(save.getrealtempvalue18(), 0) << "the town finished the hand-off";
    EXPECT_EQ(save.getmyvippoint(), vip + 300);

    openTown();
    // The shortcut number has to be in place before questmoveFunction() runs, which reads it; it
    // is back at 0 afterwards, so the same shortcut is not followed twice.
    save.setquestmovecnt(19);
    town->questmoveFunction();
    h().step();
    EXPECT_NE(h().find<SettingPopup>(town), nullptr);
    EXPECT_EQ(save.getquestmovecnt(), 0);
}

}  // namespace
