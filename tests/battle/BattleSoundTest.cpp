// What a battle plays: the music of its kind at the start, and the effect sounds of its figures'
// events, each only while its switch is on.
#include "HudTestFixture.h"

using namespace hud_test;

namespace {

using Kind = audio::AudioCommand::Kind;

class BattleSound : public HudTest {
protected:
    // Lists the files in the order they were asked for, repeats included, so comparing the whole
    // list also catches a second start or a wrong extra track.
    static std::vector<std::string> music() {
        std::vector<std::string> files;
        for (const audio::AudioCommand& command : recording().commandsOfKind(Kind::PlayMusic)) {
            files.push_back(command.file);
        }
        return files;
    }
};

struct MusicCase {
    BATTLE_TYPE type;
    const char* file;  // null: the music that plays goes on
};

TEST_F(BattleSound, EachBattleKindStartsItsMusic) {
    const MusicCase cases[] = {
        {BATTLE_TYPE_ARENA, "Sound/backvs.mp3"},         {BATTLE_TYPE_GUILDVS, "Sound/backvs.mp3"},
        {BATTLE_TYPE_DRAGONRAID, "Sound/backdragon.mp3"}, {BATTLE_TYPE_MIRROR, "Sound/backmirror.mp3"},
        {BATTLE_TYPE_HELL, "Sound/backhell.mp3"},         {BATTLE_TYPE_PUREARENA, "Sound/backpure.mp3"},
        {BATTLE_TYPE_TOWERDEFENCE, nullptr},              {BATTLE_TYPE_ILLUSION, "Sound/illusionstage.mp3"},
        {BATTLE_TYPE_GUILDDOLL, nullptr},                 {BATTLE_TYPE_INFINITETOWER, "Sound/backtower.mp3"},
        {BATTLE_TYPE_STAGE, "Sound/backingame2.mp3"},     {BATTLE_TYPE_CAVE, "Sound/backdonggul.mp3"},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type));
        sharedState();  // chapter 2
        // music() is compared whole, so a row must not find the music of the row before it.
        audio::AudioEngine::end();
        start(c.type);
        // A null file expects an empty list, meaning that the battle asks for no music at all.
        EXPECT_EQ(music(), c.file ? std::vector<std::string>{c.file} : std::vector<std::string>{});
    }
}

TEST_F(BattleSound, NoMusicWhileItsSwitchIsOff) {
    // Set before the battle is made, because the music is asked for at its start. The cave has a
    // track of its own, so an empty list can only come from the switch.
    savedata.setbackgroundsoundonoff(0);
    start(BATTLE_TYPE_CAVE);
    EXPECT_TRUE(music().empty());
}

struct EventCase {
    const char* name;
    // The listener is called through this pointer, so no animation has to reach the event and the
    // dragon's row works in a cave battle.
    void (BattleScene::*listener)(int, const char*);
    const char* event;
    const char* file;
};

TEST_F(BattleSound, FigureEventsPlayTheirSounds) {
    const EventCase cases[] = {
        {"hero walks", &BattleScene::heroeventFunction, "walk", "Sound/walk.mp3"},
        {"hero falls", &BattleScene::heroeventFunction, "diy", "Sound/diy.mp3"},
        {"enemy falls", &BattleScene::sangdeeventFunction, "diy", "Sound/diy.mp3"},
        {"monster falls", &BattleScene::sangdeeventFunction, "diymon", "Sound/diymon.mp3"},
        {"dragon breathes", &BattleScene::bosseventFunction, "fire", "Sound/dragonfire.mp3"},
    };
    BattleScene* b = start(BATTLE_TYPE_CAVE);
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as a difference: the rows share one battle, and hero and enemy fall with the
        // same file.
        const int before = played(Kind::PlayEffect, c.file);
        (b->*c.listener)(0, c.event);
        EXPECT_EQ(played(Kind::PlayEffect, c.file), before + 1);
    }
    // Switched off in the running battle, which shows that the switch is read when a sound is due
    // and not just at set-up.
    savedata.seteffectsoundonoff(0);
    const int before = played(Kind::PlayEffect, "Sound/walk.mp3");
    b->heroeventFunction(0, "walk");
    EXPECT_EQ(played(Kind::PlayEffect, "Sound/walk.mp3"), before) << "effects off";
}

}  // namespace
