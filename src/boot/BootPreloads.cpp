#include "boot/BootPreloads.h"

#include "core/BattleMonsterManager.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/RewardManager.h"
#include "guild/GuildStreetReadAhead.h"
#include "lobby/ChatFilter.h"
#include "skeleton/SkeletonLoader.h"

namespace {

struct SkeletonFiles {
    const char* json;
    const char* atlas;
};

// The fighter and the pet, which the title, the town and the battles show, the town's buildings
// and the monster of the stage battles.
constexpr SkeletonFiles kEveryRoad[] = {
    {"MainScene/fighter.json", "MainScene/fighter.atlas"},
    {"MainScene/pet.json", "MainScene/pet.atlas"},
    {"MainScene/mirror.json", "MainScene/mirror.atlas"},
    {"MainScene/6.json", "MainScene/6.atlas"},
    {"MainScene/training.json", "MainScene/training.atlas"},
    {"MainScene/treasurebox.json", "MainScene/treasurebox.atlas"},
    {"GuildScene/spine/1.json", "GuildScene/spine/1.atlas"},
    {"MainScene/cave.json", "MainScene/cave.atlas"},
    {"MainScene/monster1_1.json", "MainScene/monster1_1.atlas"},
};
constexpr SkeletonFiles kTutorial[] = {
    {"MainScene/dragon/dragonRaid1/dragon.json", "MainScene/dragon/dragonRaid1/dragon.atlas"},
};

// The banner of a stage battle, in the device's language.
constexpr SkeletonFiles kStageBanner = {"training.json", "training.atlas"};

void preload(const SkeletonFiles& files) { skeleton::SkeletonLoader::preload(files.json, files.atlas, 1.f); }

}  // namespace

void BootPreloads::start(bool tutorial) {
    // The tutorial's battle opens first, so its files go first.
    if (tutorial) {
        for (const SkeletonFiles& files : kTutorial) preload(files);
    }
    for (const SkeletonFiles& files : kEveryRoad) preload(files);
    GuildStreetReadAhead::start();
    ChatFilter::readAhead();
    const GameManager* manager = GameManager::getInstance();
    skeleton::SkeletonLoader::preload(manager->getLanguageString2("Ingame", kStageBanner.json),
                                      manager->getLanguageString2("Ingame", kStageBanner.atlas), 1.f);
    // The tables the title loads.
    BattleMonsterManager::prepareList();
    RewardManager::prepareList();
    CristalManager::prepareList();
    GoldMakeLevelManager::prepareLists();
}
