// Whole battles of the main kinds fought automatically with their HUD, from the first frame to the
// end code they hand on: the swings, passives, casts of both sides, revivals, waves and the clock
// all play as the engine drives them, from a fixed seed of the battle's draws.
#include <string>

#include "CombatTestFixture.h"
#include "battle/SkillButtonPopup.h"

using namespace battle_test;

namespace {

class AutomaticBattle : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        savedata.settutorialcnt(999);
        savedata.setbackbuttoncnt(0);
        savedata.setstopcnt(0);
        savedata.setskilluseonoff(0);
        savedata.setautoreonoff(0);
        savedata.setnowstage(60);  // every skill slot open
        gm()->backAutoPause = 0;
    }

    // A hero in gear of the top stars with every skill at grade 5, against the fixtures' foes.
    void strongHero() {
        const int worn[6] = {16, 17, 18, 19, 20, 19};
        savedata.setwhatitemgearing1(worn[0]);
        savedata.setwhatitemgearing2(worn[1]);
        savedata.setwhatitemgearing3(worn[2]);
        savedata.setwhatitemgearing4(worn[3]);
        savedata.setwhatitemgearing5(worn[4]);
        savedata.setwhatitemgearing6(worn[5]);
        for (int k = 1; k <= 5; ++k) {
            savedata.setskilllv(k, 5);
            savedata.setserverskillupcnt(k - 1, 2);
        }
        for (int i = 0; i < 5; ++i) savedata.setrecskill(i, 5);
        savedata.setmainlv(60);
    }

    // A fighter of the tower floor with every skill at grade 3.
    static std::string skilledRecord(int wave) {
        std::string record = towerRecord(wave, "", 0, 400000);
        for (int k = 1; k <= 5; ++k) {
            const std::string key = "\"nSkillLevel" + std::to_string(k) + "\":0";
            record.replace(record.find(key), key.size(), "\"nSkillLevel" + std::to_string(k) + "\":3");
        }
        return record;
    }

    struct Fought {
        int frames = 0;
        int casts[2] = {};  // casts started by each side
        int ended[2] = {};  // casts that gave the battle back
        int outcome = 0;
    };

    // Steps the battle until it has written its end code, counting the casts each side starts
    // and ends.
    Fought fight(int endCode, int limit) {
        Fought f;
        int phase = 0;
        while (savedata.getwhatfightcnt() != endCode && f.frames < limit) {
            harness->step();
            ++f.frames;
            const int now = savedata.getskilluseonoff();
            if (now != phase) {
                if (now == 2) ++f.casts[0];
                if (now == 4) ++f.casts[1];
                if (now == 0 && (phase == 2 || phase == 4)) ++f.ended[phase == 2 ? 0 : 1];
                phase = now;
            }
        }
        f.outcome = savedata.getgameovercnt();
        return f;
    }
};

struct BattleCase {
    const char* what;
    BATTLE_TYPE type;
    int endCode;
    bool tapAuto;     // the kind starts with auto off: the player switches it on
    bool enemyCasts;  // the HUD casts for the enemy too
    int seconds;      // the longest the battle may take
};

const BattleCase kCases[] = {
    {"campaign stage", BATTLE_TYPE_STAGE, FIGHT_END_STAGE, false, false, 400},
    {"arena", BATTLE_TYPE_ARENA, FIGHT_END_VSHELLPURE, false, true, 400},
    {"dragon raid", BATTLE_TYPE_DRAGONRAID, FIGHT_END_DRAGONRAID, true, false, 400},
    {"hell training", BATTLE_TYPE_HELL, FIGHT_END_VSHELLPURE, true, false, 400},
    {"cave", BATTLE_TYPE_CAVE, FIGHT_END_CAVE, true, false, 400},
    {"infinite tower", BATTLE_TYPE_INFINITETOWER, FIGHT_END_INFINITETOWER, false, true, 400},
};

class AutomaticKind : public AutomaticBattle {
protected:
    // Starts the kind from a fresh state and the fixed seed, auto mode on, and fights it out.
    Fought fought(const BattleCase& c) {
        sharedState();
        strongHero();
        towerFloor({skilledRecord(1), skilledRecord(2)});
        engine::Clock::setWallOverride(1700000123);  // the seed of the battle's draws
        savedata.setautoonoff(1);
        gm()->towerAutoRepeat = 1;
        savedata.setwhatfightcnt(0);
        savedata.setgameovercnt(0);
        BattleScene* b = start(c.type);
        if (!b || !harness->find<SkillButtonPopup>(b)) {
            ADD_FAILURE() << "no battle with its HUD";
            return {};
        }
        if (c.tapAuto) {
            harness->step(60);
            harness->touch(1090.f, 80.f);
            EXPECT_EQ(savedata.getautoonoff(), 1) << "the player switched auto on";
        }
        return fight(c.endCode, c.seconds * 59);
    }
};

TEST_F(AutomaticKind, EachMainKindIsFoughtToItsEndCode) {
    for (const BattleCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const Fought f = fought(c);
        EXPECT_EQ(savedata.getwhatfightcnt(), c.endCode) << "after " << f.frames << " frames";
        EXPECT_TRUE(f.outcome == 1 || f.outcome == 2) << f.outcome;
        EXPECT_GT(f.casts[0], 0) << "the auto mode cast the hero's skills";
        if (c.enemyCasts) {
            EXPECT_GT(f.casts[1], 0) << "the enemy's skills were cast";
        } else {
            EXPECT_EQ(f.casts[1], 0) << "only the HUD's opponents cast";
        }
        // A cast may still run when the end comes; every earlier one gave the battle back.
        for (int side = 0; side < 2; ++side) {
            EXPECT_GE(f.ended[side], f.casts[side] - 1) << "side " << side;
            EXPECT_LE(f.ended[side], f.casts[side]) << "side " << side;
        }
    }
}

TEST_F(AutomaticKind, TheSameSeedFightsTheSameBattle) {
    for (const BattleCase& c : {kCases[1], kCases[5]}) {
        SCOPED_TRACE(c.what);
        const Fought first = fought(c);
        const Fought again = fought(c);
        EXPECT_EQ(again.frames, first.frames);
        EXPECT_EQ(again.outcome, first.outcome);
        EXPECT_EQ(again.casts[0], first.casts[0]);
        EXPECT_EQ(again.casts[1], first.casts[1]);
    }
}

}  // namespace
