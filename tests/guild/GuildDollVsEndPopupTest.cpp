/*
 * Checks the popup shown after a doll battle: each test stores a battle's result in GameManager
 * and SaveData, opens the popup through the shared world-war fixture, and reads back its labels,
 * its sounds and the ways it closes. The result has to be stored before the popup opens, because
 * the labels and the sound are expected right after the opening. Tests that loop over cases
 * dismiss the popup at the end of each one, so the next case starts without it.
 */
#include <gtest/gtest.h>

#include <string>

#include "guild/GuildDollVsEndPopup.h"
#include "guild/WorldWarFixture.h"
#include "ui/RQMenuItem.h"

namespace worldwar_test {
namespace {

// The block as a doll battle and reply 163 leave it.
struct WarEnd {
    int outcome = 1;
    // This figure and myDamage exceed the 32-bit range, so narrowing either to int on its way to a
    // label would change the digits the tests look for.
    int64_t damage = 5000000000LL;
    int seconds = 42;
    int64_t total = -7;
    int64_t myDamage = 9000000000LL;
    int64_t guildDamage = 12;
    int points = 30;

    void apply() const {
        GameManager* m = GameManager::getInstance();
        SaveData().setgameovercnt(outcome);
        // The result travels in fields named for other things: the damage in the opponent doll's
        // hp and the seconds in the state.
        m->worldGuildOpponentDollHp = damage;
        m->worldGuildState = seconds;
        m->worldGuildTotal = total;
        m->worldGuildMyDamage = myDamage;
        m->worldGuildGuildDamage = guildDamage;
        m->worldGuildResultPoint = points;
    }
};

class GuildDollVsEndPopupTest : public WorldWarTest {
protected:
    GuildDollVsEndPopup* openWith(const WarEnd& end) {
        end.apply();
        clearSounds();
        return open<GuildDollVsEndPopup>();
    }
    GuildDollVsEndPopup* popup() const { return h().find<GuildDollVsEndPopup>(); }
};

TEST_F(GuildDollVsEndPopupTest, ThePointsShowAsTheReplyGaveThem) {
    struct Case {
        int points;
        const char* shown;
    };
    // Only a value above zero gains a plus sign; 0 stays bare and -5 keeps its minus, while the
    // green colour is the same for all four.
    const Case cases[] = {{-5, "-5"}, {0, "0"}, {1, "+1"}, {50, "+50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        WarEnd end;
        end.points = c.points;
        GuildDollVsEndPopup* shown = openWith(end);
        engine::Label* points = labelReading(c.shown, shown);
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(points->getTextColor(), engine::Color4B(0, 255, 0, 255));
        EXPECT_EQ(gm()->worldGuildResultPoint, c.points);
        dismiss(shown);
    }
}

TEST_F(GuildDollVsEndPopupTest, BothBlocksShowTheirFiguresInFullAndPlainDecimal) {
    GuildDollVsEndPopup* shown = openWith(WarEnd());
    EXPECT_NE(labelReading("globalstr2121 : 5000000000\nglobalstr2122 : 42\nglobalstr2123 : -7", shown), nullptr);
    EXPECT_NE(labelReading("globalstr2124 : 9000000000\nglobalstr2125 : 12", shown), nullptr);
}

TEST_F(GuildDollVsEndPopupTest, TheSoundFollowsTheOutcomeTheBattleReported) {
    struct Case {
        int outcome;
        const char* sound;
    };
    for (const Case& c : {Case{1, "Sound/win.mp3"}, Case{2, "Sound/lose.mp3"}}) {
        SCOPED_TRACE(c.outcome);
        WarEnd end;
        end.outcome = c.outcome;
        GuildDollVsEndPopup* shown = openWith(end);
        // Comparing the whole list also fails the test if a second effect plays at the opening.
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{c.sound});
        dismiss(shown);
    }
}

TEST_F(GuildDollVsEndPopupTest, OnlyItsButtonAndTheBackKeyAtGuardZeroCloseIt) {
    openWith(WarEnd());
    h().touch(50.f, 50.f);
    h().step();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 0u);
    expectBackKeyOnlyAtGuardZero<GuildDollVsEndPopup>();
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 1u);

    // The back key has closed the first popup, so the button needs a new one.
    openWith(WarEnd());
    tap(h().find<RQMenuItem>(popup()));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 2u);
    EXPECT_EQ(savedata.getalarmcnt(), 9999);
    EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
}

}  // namespace
}  // namespace worldwar_test
