// The player's controls on the HUD: the skill slots and their locks, the skill touches and their
// refusals, the auto switch, the pause button and the back key, and the HUD of each kind.
#include "HudTestFixture.h"
#include "battle/IngameStopPopup.h"

using namespace hud_test;

namespace {

// The tests touch the HUD at window coordinates or through the fixture's tap helpers, then read
// the outcome from the saved values and the HUD's nodes. Values that the HUD's start resets have
// to be set after hudAlone().
class HudControls : public HudTest {
protected:
    // Returns an empty string for a null sprite or one without a texture, so a missing picture can
    // be compared like any other path.
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }
    static std::string button(const char* file) { return "Button/en/" + std::string(file); }
};

// ---- Skill slots

struct OpeningCase {
    int progress;  // nowstage
    int open;      // slots open, from the first
};

// Slot n, counted from 0, opens at progress 2n + 2, so the open count is half the progress rounded
// down, with five as the limit. Progress 9 gives 4, because the fifth slot needs 10.
TEST_F(HudControls, SlotsOpenWithTheCampaignProgress) {
    const OpeningCase cases[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {6, 3}, {8, 4}, {9, 4}, {10, 5}};
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress);
        savedata.setnowstage(c.progress);
        SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_CAVE);
        for (int slot = 0; slot < 5; ++slot) {
            const bool open = slot < c.open;
            EXPECT_EQ(harness->isShown(hud->lockcover[slot]), !open) << "slot " << slot;
            EXPECT_EQ(harness->isShown(hud->locklabel[slot]), !open) << "slot " << slot;
            savedata.setfightcnt(1);
            // A skill still playing from the slot before would refuse this touch, and an open slot
            // would look locked.
            savedata.setskilluseonoff(0);
            tapSlot(slot);
            EXPECT_EQ(savedata.getskilluseonoff(), open ? 1 : 0) << "slot " << slot;
        }
    }
}

TEST_F(HudControls, EachLockNamesTheStageThatOpensIt) {
    savedata.setnowstage(1);
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    for (int slot = 0; slot < 5; ++slot) {
        // Same rule as the opening itself: slot 3 reads "Stage 8".
        EXPECT_EQ(hud->locklabel[slot]->getString(), "Stage " + std::to_string(2 * slot + 2));
        // Checks that the text keeps within 120 units, however long the stage number makes it.
        EXPECT_LE(hud->locklabel[slot]->getContentSize().width, 120.f);
        EXPECT_EQ(hud->locklabel[slot]->getParent(), hud->skillbutton[slot]);
        EXPECT_EQ(hud->skillbutton[slot]->getTag(), 100 + slot);
    }
}

TEST_F(HudControls, AnUpgradedSkillCarriesItsBadge) {
    // The level is stored by skill number from 1, the upgrade count by slot from 0, so these two
    // calls both concern slot 1.
    savedata.setskilllv(2, 4);
    savedata.setserverskillupcnt(1, 2);
    savedata.setskilllv(3, 5);
    savedata.setserverskillupcnt(2, 3);
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    // Slot 0 was given neither a level nor an upgrade here and shows no badge picture.
    EXPECT_EQ(picture(hud->skillupbadge[0]), "");
    EXPECT_EQ(picture(hud->skillupbadge[1]), "Popup/skillup4.png");
    // The level is the number at the end of the file name. An upgrade count of 3 takes the picture
    // from the second set, where the count of 2 above took it from the first.
    EXPECT_EQ(picture(hud->skillupbadge[2]), "Popup/skillup2-5.png");
}

struct TouchCase {
    const char* name;
    BATTLE_TYPE type;
    int slot;
    int fighting;      // fightcnt
    int timeover;
    int fifthBuff;     // activeskillbuffonoff
    int castExpected;  // skillusecnt after the touch, 0 none
    int alarm;         // the message shown, 0 none
};

// The arena refusals come before the check for a running fight: the guild battle shows message 63
// although its fight has not begun, while a stage touched too early stays silent.
TEST_F(HudControls, ASkillTouchCastsOnlyWhenTheFightAllowsIt) {
    const TouchCase cases[] = {
        {"fighting", BATTLE_TYPE_STAGE, 2, 1, 0, 0, 3, 0},
        {"before the fight", BATTLE_TYPE_STAGE, 2, 0, 0, 0, 0, 0},
        {"after the time-out", BATTLE_TYPE_STAGE, 2, 1, 1, 0, 0, 0},
        {"fifth skill", BATTLE_TYPE_CAVE, 4, 1, 0, 0, 5, 0},
        {"fifth skill while its buff runs", BATTLE_TYPE_CAVE, 4, 1, 0, 1, 0, 49},
        {"arena", BATTLE_TYPE_ARENA, 0, 1, 0, 0, 0, 63},
        {"arena before the fight", BATTLE_TYPE_GUILDVS, 0, 0, 0, 0, 0, 63},
        {"pure arena", BATTLE_TYPE_PUREARENA, 1, 1, 0, 0, 0, 64},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        hudAlone(c.type);
        // Comes before the values below, because the HUD's start would set the time-out back to 0.
        savedata.setfightcnt(c.fighting);
        savedata.settimeover(c.timeover);
        savedata.setactiveskillbuffonoff(c.fifthBuff);
        tapSlot(c.slot);
        harness->step();
        EXPECT_EQ(savedata.getskillusecnt(), c.castExpected);
        // A touched skill starts phase 1, the own side's, just as an automatic own cast does.
        EXPECT_EQ(savedata.getskilluseonoff(), c.castExpected ? 1 : 0);
        if (c.alarm) {
            EXPECT_EQ(alarmsShowing(c.alarm), 1);
        }
        // Counts all messages, so a second one beside the expected one fails too.
        EXPECT_EQ(harness->findAllOf<AlarmPopup>().size(), c.alarm ? 1u : 0u);
    }
}

TEST_F(HudControls, ACoolingSlotTakesNoTouch) {
    hudAlone(BATTLE_TYPE_STAGE);
    savedata.setfightcnt(1);
    tapSlot(0);
    // The first skill has finished playing, so the cooldown alone is left to refuse the second
    // touch.
    savedata.setskilluseonoff(0);
    tapSlot(0);
    EXPECT_EQ(savedata.getskilluseonoff(), 0);
}

TEST_F(HudControls, ATouchWhileASkillPlaysDoesNothingAtAll) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_CAVE);
    savedata.setboxvalue(1);
    // The next button is the sign that the box has landed and could be picked up.
    ASSERT_TRUE(harness->stepUntil([&] { return hud->nextbutton->isVisible(); }, 200));
    savedata.setskilluseonoff(3);  // the enemy's skill plays
    harness->touchDown(1200.f, 80.f);
    // The button does not even darken: the touch is refused when the finger goes down, not when it
    // lifts.
    EXPECT_EQ(hud->pausebutton->getColor(), engine::Color3B(255, 255, 255));
    harness->touchUp(1200.f, 80.f);
    const engine::Vec2 box = hud->rewardbox[0]->getPosition();
    // Aims a little inside the box, away from its position point.
    harness->touch(box.x + 40.f, box.y + 30.f);
    // Leaves time for a pause popup or a pickup to show up, should the touch have started one.
    harness->step(30);
    EXPECT_TRUE(harness->findAllOf<IngameStopPopup>().empty());
    EXPECT_EQ(savedata.getboxeatcnt(), 0) << "the landed box stays";
}

// ---- The auto switch

struct AutoCase {
    const char* name;
    BATTLE_TYPE type;
    // Copied into the saved value after the HUD is built, since hudAlone() runs without the battle
    // that would set it.
    int repeatOffered;  // autoreokonoff, as the battle sets it for stages and caves
    // After each of three presses: autoonoff, autoreonoff and the picture.
    struct Step {
        int on;
        int repeat;
        const char* picture;
    } steps[3];
};

// With repeat offered, presses go from off to auto, to auto with repeat, and back to off. Without
// it there are two states, so the third press switches auto on again.
TEST_F(HudControls, TheAutoSwitchCyclesThroughRepeatWhereRepeatingIsOffered) {
    const AutoCase cases[] = {
        {"stage", BATTLE_TYPE_STAGE, 1,
         {{1, 0, "autobuttonon.png"}, {1, 1, "autorebutton.png"}, {0, 0, "autobuttonoff.png"}}},
        {"no repeat", BATTLE_TYPE_TOWERDEFENCE, 0,
         {{1, 0, "autobuttonon.png"}, {0, 0, "autobuttonoff.png"}, {1, 0, "autobuttonon.png"}}},
        {"infinite tower", BATTLE_TYPE_INFINITETOWER, 0,
         {{1, 0, "autobuttonon.png"}, {0, 0, "autobuttonoff.png"}, {1, 0, "autobuttonon.png"}}},
    };
    for (const AutoCase& c : cases) {
        SCOPED_TRACE(c.name);
        savedata.setautoonoff(0);
        savedata.setautoreonoff(0);
        SkillButtonPopup* hud = hudAlone(c.type);
        EXPECT_EQ(picture(hud->autobutton), button("autobuttonoff.png"));
        // Has to follow hudAlone(), because the HUD's start clears this offer to 0.
        savedata.setautoreokonoff(c.repeatOffered);
        for (const AutoCase::Step& step : c.steps) {
            const int before = clicks();
            tapAuto();
            EXPECT_EQ(savedata.getautoonoff(), step.on);
            EXPECT_EQ(savedata.getautoreonoff(), step.repeat);
            EXPECT_EQ(picture(hud->autobutton), button(step.picture));
            EXPECT_EQ(clicks(), before + 1);
            // In the tower the switch also drives the automatic repeat, the same flag the check
            // box of the tower's result toggles.
            if (c.type == BATTLE_TYPE_INFINITETOWER) {
                EXPECT_EQ(gm()->towerAutoRepeat, step.on);
            }
        }
    }
}

struct AutoRefusalCase {
    const char* name;
    BATTLE_TYPE type;
    // With chapter 2, stage 5 chosen, a progress of 15 still counts as not cleared.
    int progress;  // nowstage; the stage last chosen is chapter 2, stage 5
    const char* picture;
    int alarm;
};

TEST_F(HudControls, TheAutoSwitchIsLockedWhereTheBattleDecides) {
    const AutoRefusalCase cases[] = {
        {"stage not cleared yet", BATTLE_TYPE_STAGE, 15, "autobuttonbongin.png", 14},
        {"arena", BATTLE_TYPE_ARENA, 20, "autovsbutton.png", 56},
        {"pure arena", BATTLE_TYPE_PUREARENA, 20, "autovsbutton.png", 57},
    };
    for (const AutoRefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Auto is asked for in advance, so the 0 expected for the stage below shows that the HUD's
        // start took it away.
        savedata.setautoonoff(1);
        savedata.setnowstage(c.progress);
        SkillButtonPopup* hud = hudAlone(c.type);
        EXPECT_EQ(picture(hud->autobutton), button(c.picture));
        // Read after the HUD is up: the press is measured against what the HUD left, not against
        // the 1 set above.
        const int on = savedata.getautoonoff();
        if (c.type == BATTLE_TYPE_STAGE) {
            EXPECT_EQ(on, 0) << "auto stays off in an uncleared stage";
        }
        const int before = clicks();
        tapAuto();
        harness->step();
        EXPECT_EQ(savedata.getautoonoff(), on);
        EXPECT_EQ(alarmsShowing(c.alarm), 1);
        // A refused press makes no click sound, unlike a press that switches.
        EXPECT_EQ(clicks(), before);
        // After the time-out the message still shows.
        ASSERT_TRUE(harness->stepUntil([&] { return harness->findAllOf<AlarmPopup>().empty(); }, 400));
        // The first message had to be gone by now, or it would be counted in place of the one this
        // press brings.
        savedata.settimeover(1);
        tapAuto();
        harness->step();
        EXPECT_EQ(alarmsShowing(c.alarm), 1);
    }
}

TEST_F(HudControls, AfterTheTimeOutTheAutoSwitchNoLongerSwitches) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_MIRROR);
    // Where the switch is not locked, the time-out makes a press silent: no change, no sound. The
    // locked kinds above still explain themselves.
    savedata.settimeover(1);
    const int before = clicks();
    tapAuto();
    EXPECT_EQ(savedata.getautoonoff(), 0);
    EXPECT_EQ(picture(hud->autobutton), button("autobuttonoff.png"));
    EXPECT_EQ(clicks(), before);
}

TEST_F(HudControls, TheChosenRepeatShowsAtTheStart) {
    // The chosen repeat outlives the HUD's start, unlike the offer to repeat, which the start
    // clears.
    savedata.setautoreonoff(1);
    savedata.setautoonoff(1);
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_CAVE);
    EXPECT_EQ(picture(hud->autobutton), button("autorebutton.png"));
}

// ---- Pause and back key

TEST_F(HudControls, ThePauseButtonOpensThePausePopup) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_CAVE);
    const int before = clicks();
    // The button greys while the finger is down and acts on release.
    harness->touchDown(1200.f, 80.f);
    EXPECT_EQ(hud->pausebutton->getColor(), engine::Color3B(130, 130, 130));
    harness->touchUp(1200.f, 80.f);
    EXPECT_EQ(hud->pausebutton->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(savedata.getstopcnt(), 1);
    EXPECT_EQ(clicks(), before + 1);
    // The popup is a child of the HUD and is found by its tag.
    auto* popup = dynamic_cast<IngameStopPopup*>(hud->getChildByTag(SkillButtonPopup::kPausePopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 1199999);
}

// The place of the release decides. Sliding off restores the colour, sliding back darkens it
// again, and lifting the finger outside leaves the fight running.
TEST_F(HudControls, SlidingOffThePauseButtonPausesNothing) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_CAVE);
    harness->touchDown(1200.f, 80.f);
    harness->touchMove(900.f, 300.f);
    EXPECT_EQ(hud->pausebutton->getColor(), engine::Color3B(255, 255, 255));
    harness->touchMove(1200.f, 100.f);
    EXPECT_EQ(hud->pausebutton->getColor(), engine::Color3B(130, 130, 130));
    harness->touchMove(900.f, 300.f);
    harness->touchUp(900.f, 300.f);
    EXPECT_EQ(savedata.getstopcnt(), 0);
    EXPECT_TRUE(harness->findAllOf<IngameStopPopup>().empty());
}

TEST_F(HudControls, NoPauseWhileASkillPlays) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_CAVE);
    savedata.setskilluseonoff(1);
    // Called directly, past the touch handling, to show that the click handler itself also refuses
    // while a skill plays.
    hud->onPauseClick();
    EXPECT_EQ(savedata.getstopcnt(), 0);
    EXPECT_TRUE(harness->findAllOf<IngameStopPopup>().empty());
}

struct BackKeyCase {
    const char* name;
    BATTLE_TYPE type;
    // Any value other than 0 is expected to hold the key back; the case here uses 2.
    int guard;  // backbuttoncnt
    bool pauses;
};

TEST_F(HudControls, TheBackKeyPausesOutsideTheArenas) {
    const BackKeyCase cases[] = {
        {"cave", BATTLE_TYPE_CAVE, 0, true},        {"stage", BATTLE_TYPE_STAGE, 0, true},
        {"guarded", BATTLE_TYPE_CAVE, 2, false},    {"arena", BATTLE_TYPE_ARENA, 0, false},
        {"pure arena", BATTLE_TYPE_PUREARENA, 0, false},
    };
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        hudAlone(c.type);
        // Set once the HUD is up, so that its start cannot change the guard under test.
        savedata.setbackbuttoncnt(c.guard);
        harness->backKey();
        EXPECT_EQ(savedata.getstopcnt(), c.pauses ? 1 : 0);
        EXPECT_EQ(harness->findAllOf<IngameStopPopup>().size(), c.pauses ? 1u : 0u);
        if (c.pauses) {
            // A pause by the key raises the guard to 3, which keeps a further key press from
            // acting on the fight behind the popup.
            EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
        }
    }
}

TEST_F(HudControls, TheArenaPausesByItsButton) {
    // The arena ignores the back key but still answers its pause button.
    hudAlone(BATTLE_TYPE_ARENA);
    tapPause();
    EXPECT_EQ(savedata.getstopcnt(), 1);
}

TEST_F(HudControls, DuringTheTutorialPauseAndKeysOnlyTellToFinishIt) {
    savedata.settutorialcnt(4);
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    // Step 4 points at the first skill from the HUD's 100th frame.
    ASSERT_NE(hud->tutorialhand, nullptr);
    // The hand exists from the start but stays hidden through frame 99; the next step makes it
    // 100.
    harness->step(99);
    EXPECT_FALSE(hud->tutorialhand->isVisible());
    harness->step();
    EXPECT_TRUE(hud->tutorialhand->isVisible());
    EXPECT_TRUE(hud->tutorialpicture->isVisible());

    tapPause();
    harness->step();
    EXPECT_EQ(savedata.getstopcnt(), 0);
    EXPECT_EQ(alarmsShowing(65), 1);
    // The button's message has to go first, so that the one counted after the back key is new.
    ASSERT_TRUE(harness->stepUntil([&] { return harness->findAllOf<AlarmPopup>().empty(); }, 400));
    harness->backKey();
    harness->step();
    EXPECT_EQ(alarmsShowing(65), 1);
    EXPECT_TRUE(harness->findAllOf<IngameStopPopup>().empty());

    // Casting the first skill takes the hint away.
    savedata.setfightcnt(1);
    tapSlot(0);
    EXPECT_FALSE(hud->tutorialhand->isVisible());
    EXPECT_FALSE(hud->tutorialpicture->isVisible());
}

TEST_F(HudControls, OnAWideScreenTouchesCountFromTheBattlesPlace) {
    // Has to be set before the battle starts, which is placed by it.
    gm()->winWidthOffset = 120;
    BattleScene* b = start(BATTLE_TYPE_CAVE);
    SkillButtonPopup* hud = hudOf(b);
    ASSERT_NE(hud, nullptr);
    savedata.setfightcnt(1);
    harness->touch(340.f, 70.f);  // slot 0 of a window without the offset
    // With the offset taken off, x 340 becomes 220, where no slot lies. The touch at 460 maps back
    // to 340, the first slot.
    EXPECT_EQ(savedata.getskilluseonoff(), 0);
    harness->touch(460.f, 70.f);
    EXPECT_EQ(savedata.getskilluseonoff(), 1);
    EXPECT_EQ(savedata.getskillusecnt(), 1);
    savedata.setskilluseonoff(0);
    // The pause button shifts the same way: 1200 + 120 = 1320.
    harness->touch(1320.f, 80.f);
    EXPECT_EQ(savedata.getstopcnt(), 1);
    EXPECT_NE(hud->getChildByTag(SkillButtonPopup::kPausePopupTag), nullptr);
}

TEST_F(HudControls, TheNextStepOfTheTutorialPointsAtTheNextButton) {
    savedata.settutorialcnt(3);
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    // At this step the hint waits for the next button, which a dropped box brings, and not for a
    // frame count.
    savedata.setboxvalue(1);
    ASSERT_TRUE(harness->stepUntil([&] { return hud->nextbutton->isVisible(); }, 200));
    EXPECT_TRUE(hud->tutorialhand->isVisible());
    EXPECT_TRUE(hud->tutorialpicture->isVisible());
    harness->step(20);
    EXPECT_FLOAT_EQ(hud->nextbutton->getPosition().x, 1115.f) << "the button holds still for the hand";
    // 1171 is the hand's resting place; after 20 frames it must have left it.
    EXPECT_NE(hud->tutorialhand->getPosition().x, 1171.f) << "the hand moves";
    tapNext();
    // The press ends the fight by moving on and takes the hint away at once.
    EXPECT_EQ(savedata.getwhatfightcnt(), FIGHT_END_MOVEON);
    EXPECT_FALSE(hud->tutorialhand->isVisible());
    EXPECT_FALSE(hud->tutorialpicture->isVisible());
}

// ---- The HUD of each kind

TEST_F(HudControls, ThePureArenaCoversItsSkillsAndTheDuelsHideTheBoxCounter) {
    struct Case {
        BATTLE_TYPE type;
        bool covers;
        bool counter;
    } cases[] = {{BATTLE_TYPE_PUREARENA, true, false}, {BATTLE_TYPE_ARENA, false, false},
                 {BATTLE_TYPE_DRAGONRAID, false, false}, {BATTLE_TYPE_HELL, false, false},
                 {BATTLE_TYPE_STAGE, false, true},       {BATTLE_TYPE_CAVE, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type));
        SkillButtonPopup* hud = hudAlone(c.type);
        // The covers are made for the pure arena alone; in the other kinds the pointers are null,
        // so code using them has to check.
        for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(hud->purecover[slot] != nullptr, c.covers);
        EXPECT_EQ(harness->isShown(hud->boxframe), c.counter);
        EXPECT_EQ(harness->isShown(hud->boxcountlabel), c.counter);
    }
}

TEST_F(HudControls, TheHudStartsTheBattlesHandOffValuesClean) {
    // Each value starts as something other than what the HUD should leave, so a reset that is
    // dropped shows up as a failure.
    savedata.setgameovercnt(2);
    savedata.setwhatfightcnt(1001);
    savedata.settimeover(1);
    savedata.setboxvalue(3);
    savedata.setactiveskillbuffonoff2(1);
    savedata.setautoreokonoff(1);
    savedata.setbackgroundsoundonoff(0);
    savedata.setstartmusiconoff(1);
    gm()->backAutoPause = 1;
    hudAlone(BATTLE_TYPE_CAVE);
    EXPECT_EQ(savedata.getgameovercnt(), 0);
    EXPECT_EQ(savedata.getwhatfightcnt(), 0);
    EXPECT_EQ(savedata.gettimeover(), 0);
    EXPECT_EQ(savedata.getboxvalue(), 0);
    EXPECT_EQ(savedata.getactiveskillbuffonoff2(), 0);
    EXPECT_EQ(savedata.getautoreokonoff(), 0);
    EXPECT_EQ(savedata.getstartmusiconoff(), 0) << "the music switch is off";
    EXPECT_EQ(gm()->backAutoPause, 0);
    // The music flag is not simply cleared but follows the music switch: 0 with the switch off, 1
    // with it on.
    savedata.setbackgroundsoundonoff(1);
    hudAlone(BATTLE_TYPE_CAVE);
    EXPECT_EQ(savedata.getstartmusiconoff(), 1);
}

// ---- On a real battle

TEST_F(HudControls, TheBattleCarriesItsHudOnTop) {
    BattleScene* b = start(BATTLE_TYPE_CAVE);
    SkillButtonPopup* hud = hudOf(b);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getParent(), b);
    EXPECT_EQ(hud->getLocalZOrder(), 11999999);
    // The HUD has to be built before the battle makes its offer; in the other order the reset
    // would wipe it and caves could not repeat.
    EXPECT_EQ(savedata.getautoreokonoff(), 1) << "the cave offers repeating after the HUD's reset";
}

TEST_F(HudControls, ADollBattleGetsTheClockOfItsMonsterRow) {
    BattleScene* b = start(BATTLE_TYPE_GUILDDOLL);
    SkillButtonPopup* hud = hudOf(b);
    ASSERT_NE(hud, nullptr);
    // The clock's time comes from this row, so a missing row is reported here rather than as a
    // wrong time.
    ASSERT_NE(b->monsterinfo, nullptr);
    ASSERT_NE(hud->timerlabel, nullptr);
    // 90 s are shown as minutes and seconds: 1 minute and 30 seconds.
    EXPECT_EQ(hud->timerlabel->getString(), "1:30") << "the doll's 90 s";
    EXPECT_EQ(hud->timerframe->getPosition(), engine::Vec2(55.f, 84.f));
}

}  // namespace
