// The tutorial in the town: the guide's dialogue at its steps, the step a restart resumes at,
// and the nickname entry of a developer build without a nickname.
#include <algorithm>
#include <string>
#include <vector>

#include "LobbyTestFixture.h"
#include "boot/TutorialGirlPopup.h"
#include "boot/TutorialJoinPopup.h"
#include "ui/AlarmKind.h"

namespace {

// A control of the town the tutorial may point at.
enum class Control { Content, GuildHall, Tower, WorldGate, StarPackage, EventButton, DailyRewards, DailyHelp, Bar };

// One control and the steps that let it through. An empty step list means that it must be refused
// at each step tried. The text in opens is compared just at the listed steps.
struct TutorialGate {
    const char* name;
    Control control;
    int index;         // the content 1 to 11, or the bar button's tag
    const char* opens; // what opens where the step points at it: a screen, or "request <code>"
    std::vector<int> steps;  // the steps that point at it
};

// The guide is looked up afresh on each call, because the tests open the town many times; null
// means that the guide is silent.
class TownTutorial : public LobbyTestFixture {
public:
    TutorialGirlPopup* guide() const { return h().find<TutorialGirlPopup>(town); }
};

TEST_F(TownTutorial, TheGuideSpeaksAtItsStepsOverTheTown) {
    struct Case {
        int step;
        bool speaks;
    };
    // The silent steps lie between speaking ones, so the guide follows a choice of steps and not a
    // range: 2 speaks, 3 does not, 5 speaks again.
    const Case cases[] = {{1, true},  {2, true},  {5, true},   {13, true}, {15, true},
                          {3, false}, {6, false}, {12, false}, {999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        save.settutorialcnt(c.step);
        openTown();
        h().step();
        TutorialGirlPopup* popup = guide();
        EXPECT_EQ(popup != nullptr, c.speaks);
        // A silent step has no popup whose place could be checked.
        if (!popup) continue;
        EXPECT_EQ(popup->getParent(), town);
        EXPECT_EQ(popup->getLocalZOrder(), 99999);
        EXPECT_FLOAT_EQ(popup->getPosition().x, 0.f);
        EXPECT_FLOAT_EQ(popup->getPosition().y, 0.f);
        // The guide must not be added twice while the town opens.
        EXPECT_EQ(h().findAllOf<TutorialGirlPopup>(town).size(), 1u);
    }
}

TEST_F(TownTutorial, WhileTheGuideSpeaksTheTownTakesNoTouch) {
    save.settutorialcnt(5);
    openTown();
    h().step(2);
    // Without the guide the checks below would test the tutorial gate and not the popup that
    // covers the town.
    ASSERT_NE(guide(), nullptr);
    h().clearLog();
    tapContent(3);
    tap(barButton(9));
    h().step(2);
    EXPECT_FALSE(h().logContains("MainScene -> "));
    // Message 65 is how the town refuses a control during the tutorial. Its absence shows that the
    // touch never got as far as the gate.
    EXPECT_FALSE(showsBanner(AlarmKind::keyOf(65)));
    EXPECT_EQ(town->getOwnRequest(), 0);
}

// The saved step may lag behind what the player has already done, so the town moves it on from the
// worn items and the first rune.
TEST_F(TownTutorial, ARestartResumesAtTheStepTheEquipmentShows) {
    struct Case {
        int stored;
        int worn[3];
        bool firstRune;
        int resumed;
        bool speaks;
    };
    // Each worn slot moves on one step: stored 9 with the first slot at 2 resumes at 10, 10 with
    // the second at 11, 11 with the third at 12. Step 13 without the rune stays, 14 with it
    // becomes 15, and 999 is left alone whatever is worn.
    const Case cases[] = {{9, {2, 1, 1}, false, 10, false},  {10, {2, 2, 1}, false, 11, false},
                          {11, {2, 2, 2}, false, 12, false}, {13, {2, 2, 2}, false, 13, true},
                          {14, {2, 2, 2}, true, 15, true},   {999, {2, 2, 2}, true, 999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        save.settutorialcnt(c.stored);
        save.setwhatitemgearing1(c.worn[0]);
        save.setwhatitemgearing2(c.worn[1]);
        save.setwhatitemgearing3(c.worn[2]);
        save.setskilllunonoff(1, 0, c.firstRune ? 1 : 0);
        openTown();
        h().step();
        // Read back from the save: the town stores the corrected step there. The guide then goes
        // by that step, so stored 14 speaks as 15.
        EXPECT_EQ(save.gettutorialcnt(), c.resumed);
        EXPECT_EQ(guide() != nullptr, c.speaks);
    }
}

TEST_F(TownTutorial, ADeveloperBuildWithoutANicknameAsksForOne) {
    struct Case {
        int developer;
        int nicknameMade;
        bool asks;
    };
    // Both conditions are needed: dropping either the developer build or the missing nickname
    // leaves the town without the entry.
    const Case cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "developer " << c.developer << " made " << c.nicknameMade);
        GameManager::getInstance()->developerBuild = c.developer;
        save.setidmakeonoff(c.nicknameMade);
        openTown();
        h().step();
        TutorialJoinPopup* entry = h().find<TutorialJoinPopup>(town);
        EXPECT_EQ(entry != nullptr, c.asks);
        if (entry) { EXPECT_EQ(entry->getLocalZOrder(), 99999); }
    }
}

// While the tutorial runs, the town lets through only what the step points at: every other
// building and button refuses with message 65, whatever the player's level would open.
TEST_F(TownTutorial, EveryControlTheStepDoesNotPointAtRefusesWithMessage65) {
    // At step 9, for example, only the equipment button may answer, with request 30; the other
    // nineteen controls must show message 65.
    const TutorialGate gates[] = {
        {"lucky bag", Control::Content, 1, "ShopPopup", {}},
        {"arena choice", Control::Content, 2, "arena choice", {}},
        {"stage map", Control::Content, 3, "StageMapPopup", {3, 4, 12}},
        {"gacha hall", Control::Content, 4, "GachaBoxScene", {6, 7, 8}},
        {"mirror", Control::Content, 5, "MirrorPopup", {}},
        {"gold mine", Control::Content, 7, "request 116", {}},
        {"dragon raid", Control::Content, 8, "request 41", {}},
        {"cave", Control::Content, 9, "CavePopup", {}},
        {"hell training", Control::Content, 10, "request 42", {}},
        {"illusion trial", Control::Content, 11, "IllusionPopup", {}},
        {"guild hall", Control::GuildHall, 0, "request 75", {}},
        {"infinite tower", Control::Tower, 0, "MuhanTopScene", {}},
        {"world gate", Control::WorldGate, 0, "request 131", {}},
        {"six-star package", Control::StarPackage, 0, "request 140", {}},
        {"event", Control::EventButton, 0, "event check", {}},
        {"daily rewards", Control::DailyRewards, 0, "request 123", {}},
        {"daily rewards help", Control::DailyHelp, 0, "InformationPopup", {}},
        {"settings", Control::Bar, 1, "SettingPopup", {}},
        {"equipment", Control::Bar, 6, "request 30", {9, 10, 11}},
        {"skill", Control::Bar, 10, "request 47", {14}},
    };
    // The steps at which the guide is expected to speak (1, 2, 5, 13 and 15) are left out, since
    // the popup would take the touch before any control saw it.
    for (const int step : {3, 4, 6, 7, 9, 11, 12, 14}) {
        for (const TutorialGate& g : gates) {
            SCOPED_TRACE(testing::Message() << g.name << " at step " << step);
            const bool pointed = std::find(g.steps.begin(), g.steps.end(), step) != g.steps.end();
            // Everything is unlocked: only the tutorial stands in the way.
            save.setmainlv(90);
            save.setnowstage(41);
            save.settutorialcnt(step);
            GameManager::getInstance()->towerSceneOpen = 0;
            DailyRewardManager::getInstance()->setDailyEnable(true);
            http->clearRequests();
            openTown();
            h().step(2);
            h().clearLog();
            // A baseline taken before the tap: only growth counts, so a check sent while the town
            // opened is not put down to the button.
            const std::size_t eventChecks = http->requestsTo(page("event_check2")).size();
            switch (g.control) {
                case Control::Content: tapContent(g.index); break;
                case Control::GuildHall: tapTown({2150.f, 290.f}); break;
                case Control::Tower: tapTown({2400.f, 330.f}); break;
                case Control::WorldGate: tapTown({1012.f, 495.f}); break;
                case Control::StarPackage: tap(h().findByName("starPackage", town)); break;
                case Control::EventButton:
                    // Shown by force, so that the tap reaches the button whatever the town decided
                    // about its visibility.
                    h().findByName("eventButton", town)->setVisible(true);
                    tap(h().findByName("eventButton", town));
                    break;
                case Control::DailyRewards: tap(h().findByName("dailyRewards", town)); break;
                case Control::DailyHelp: {
                    engine::Node* daily = h().findByName("dailyRewards", town);
                    // The help button is found as the button under the daily rewards that is not
                    // the rewards button itself.
                    for (engine::ui::Button* help : h().findAllOf<engine::ui::Button>(daily)) {
                        if (help != daily) tap(help);
                    }
                    break;
                }
                case Control::Bar: tap(barButton(g.index)); break;
            }
            // Read straight after the tap, before the frame that follows can change it; the
            // banners are read after that frame.
            const int request = town->getOwnRequest();
            h().step();
            const bool sentEventCheck = http->requestsTo(page("event_check2")).size() > eventChecks;
            // The whole list must be this one banner. A second banner, or a different message,
            // does not count as a refusal.
            const bool refused = bannerTexts() == std::vector<std::string>{AlarmKind::keyOf(65)};
            EXPECT_EQ(refused, !pointed);
            if (pointed) {
                const std::string opens = g.opens;
                // A match at position 0 means that the text starts with the prefix. The prefix is
                // 8 characters long, so "request 30" leaves "30" to compare with the town's
                // request code.
                if (opens.rfind("request ", 0) == 0) {
                    EXPECT_EQ(request, std::stoi(opens.substr(8)));
                } else {
                    EXPECT_TRUE(opened(opens));
                }
            } else {
                EXPECT_EQ(request, 0) << "nothing is asked of the server";
                EXPECT_FALSE(sentEventCheck);
                EXPECT_FALSE(h().logContains("MainScene -> ")) << "nothing opens";
                // The stage map and the arena choice are looked for inside the town as well,
                // because the log prefix alone might not tell of something added to the town
                // itself.
                EXPECT_EQ(h().findByName("StageMapPopup", town), nullptr);
                EXPECT_EQ(town->getChildByTag(MainScene::kArenaChoiceTag), nullptr);
            }
        }
    }
}

}  // namespace
