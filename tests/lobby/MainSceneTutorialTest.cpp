// The tutorial in the town: the guide's dialogue at its steps, the step a restart resumes at,
// and the nickname entry of a developer build without a nickname.
#include "LobbyTestFixture.h"
#include "boot/TutorialGirlPopup.h"
#include "boot/TutorialJoinPopup.h"
#include "ui/AlarmKind.h"

namespace {

class TownTutorial : public LobbyTestFixture {
public:
    TutorialGirlPopup* guide() const { return h().find<TutorialGirlPopup>(town); }
};

TEST_F(TownTutorial, TheGuideSpeaksAtItsStepsOverTheTown) {
    struct Case {
        int step;
        bool speaks;
    };
    const Case cases[] = {{1, true},  {2, true},  {5, true},   {13, true}, {15, true},
                          {3, false}, {6, false}, {12, false}, {999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        save.settutorialcnt(c.step);
        openTown();
        h().step();
        TutorialGirlPopup* popup = guide();
        EXPECT_EQ(popup != nullptr, c.speaks);
        if (!popup) continue;
        EXPECT_EQ(popup->getParent(), town);
        EXPECT_EQ(popup->getLocalZOrder(), 99999);
        EXPECT_FLOAT_EQ(popup->getPosition().x, 0.f);
        EXPECT_FLOAT_EQ(popup->getPosition().y, 0.f);
        EXPECT_EQ(h().findAllOf<TutorialGirlPopup>(town).size(), 1u);
    }
}

TEST_F(TownTutorial, WhileTheGuideSpeaksTheTownTakesNoTouch) {
    save.settutorialcnt(5);
    openTown();
    h().step(2);
    ASSERT_NE(guide(), nullptr);
    h().clearLog();
    tapContent(3);
    tap(barButton(9));
    h().step(2);
    EXPECT_FALSE(h().logContains("MainScene -> "));
    EXPECT_FALSE(showsBanner(AlarmKind::keyOf(65)));
    EXPECT_EQ(town->getOwnRequest(), 0);
}

TEST_F(TownTutorial, ARestartResumesAtTheStepTheEquipmentShows) {
    struct Case {
        int stored;
        int worn[3];
        bool firstRune;
        int resumed;
        bool speaks;
    };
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

}  // namespace
