// The battle's music by its kind, and the effect sounds the figures and the combat rules ask
// for by name.
#include <cstring>
#include <string>
#include <unordered_set>

#include "battle/BattleScene.h"
#include "core/Sound.h"
#include "engine/base/Log.h"

// Picks one track from battletype alone. Arena and guild battles share theirs.
void BattleScene::playBattleMusic() {
    Sound sound;
    switch (battletype) {
        case BATTLE_TYPE_ARENA:
        case BATTLE_TYPE_GUILDVS: sound.backvssound(); break;
        case BATTLE_TYPE_DRAGONRAID: sound.backdragonsound(); break;
        case BATTLE_TYPE_MIRROR: sound.backmirrorsound(); break;
        case BATTLE_TYPE_HELL: sound.backhellsound(); break;
        case BATTLE_TYPE_PUREARENA: sound.backpuresound(); break;
        case BATTLE_TYPE_ILLUSION: sound.illusionsound(); break;
        case BATTLE_TYPE_INFINITETOWER: sound.backtowersound(); break;
        // The only track that takes an argument, read from the save data at this moment, so that
        // value must be set before the music starts.
        case BATTLE_TYPE_STAGE: sound.backingamesound(savedata.getrealtempvalue8()); break;
        case BATTLE_TYPE_CAVE: sound.backdonggulsound(); break;
        default: break;  // tower defence and the doll battle keep the music that plays
    }
}

// Looks the name up by exact, case-sensitive comparison and plays the first match. "active32"
// therefore never triggers "active32d1". An unknown name plays nothing and is only logged.
void BattleScene::playEffectSound(const char* name) {
    struct Effect {
        const char* name;
        // A pointer to a member function, so an entry must name a Sound method that takes no
        // arguments and returns nothing. It is called on the local Sound object below.
        void (Sound::*play)();
    };
    // Static, so the table is not rebuilt on each call. A new effect needs a row here before its
    // name can play, and names must stay unique, as a second row with the same name would never be
    // reached.
    static const Effect kEffects[] = {
        {"diy", &Sound::diysound},
        {"diymon", &Sound::diymonsound},
        {"walk", &Sound::walksound},
        {"dragonfire", &Sound::dragonfiresound},
        {"sword1", &Sound::sword1sound},
        {"sword2", &Sound::sword2sound},
        {"revival", &Sound::revivalsound},
        {"passivehit", &Sound::passivehitsound},
        {"passiveheal", &Sound::passivehealsound},
        {"active32d6", &Sound::active32d6sound},
        {"active31d1", &Sound::active31d1sound},
        {"active31d2", &Sound::active31d2sound},
        {"active31d3", &Sound::active31d3sound},
        {"active31d4", &Sound::active31d4sound},
        {"active32", &Sound::active32sound},
        {"active32d1", &Sound::active32d1sound},
        {"active32d2", &Sound::active32d2sound},
        {"active32d3", &Sound::active32d3sound},
        {"active32d4", &Sound::active32d4sound},
        {"active32d5", &Sound::active32d5sound},
        {"active33d1", &Sound::active33d1sound},
        {"active33d2", &Sound::active33d2sound},
        {"active33d3", &Sound::active33d3sound},
        {"active34", &Sound::active34sound},
        {"active34d2", &Sound::active34d2sound},
        {"active35", &Sound::active35sound},
        {"passive5", &Sound::passive5sound},
        {"passive9", &Sound::passive9sound},
        {"passive10", &Sound::passive10sound},
        {"passive15", &Sound::passive15sound},
        {"passive16", &Sound::passive16sound},
        {"passive17", &Sound::passive17sound},
        {"passive20", &Sound::passive20sound},
        {"passive21", &Sound::passive21sound},
        {"passive25", &Sound::passive25sound},
        {"passive26", &Sound::passive26sound},
        {"passive27", &Sound::passive27sound},
        {"passive29", &Sound::passive29sound},
        {"passive30", &Sound::passive30sound},
    };
    // Must come before the loop, because strcmp must not be given a null pointer.
    if (!name) return;
    Sound sound;
    for (const Effect& effect : kEffects) {
        if (std::strcmp(effect.name, name) == 0) {
            (sound.*effect.play)();
            return;
        }
    }
    // The set lasts as long as the program and is shared by all battles, so a missing name asked
    // for on every hit is logged once instead of flooding the log. It stores its own copy of the
    // text, so the caller's string need not outlive the call.
    static std::unordered_set<std::string> reported;
    // insert reports true in second only when the name was not in the set yet.
    if (reported.insert(name).second) engine::log("!!!!battle: no effect sound \"%s\"", name);
}
