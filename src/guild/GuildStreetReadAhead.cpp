/*
 * Hands the path pair of every listed building to the skeleton loader's preload and keeps nothing
 * itself. The first name, for instance, asks for GuildScene/spine/1.json together with
 * GuildScene/spine/1.atlas.
 */
#include "guild/GuildStreetReadAhead.h"

#include <string>

#include "skeleton/SkeletonLoader.h"

namespace {

// As GuildScene::makeBuilding loads them (the file's base name, scale 1).
constexpr const char* kBuildings[] = {
    "GuildScene/spine/1",          "GuildScene/spine/2",          "GuildScene/spine/3",
    "GuildScene/spine/4",          "GuildScene/spine/5",          "GuildScene/spine/6",
    "GuildScene/spine/7",          "GuildScene/spine/world/1",    "MainScene/world/spine/Arena",
    "MainScene/world/spine/world_tower", "MainScene/world/spine/temple_02",
};

}  // namespace

void GuildStreetReadAhead::start() {
    for (const char* name : kBuildings) {
        const std::string base(name);
        // The scale belongs to the request and has to stay the one the hub loads with.
        skeleton::SkeletonLoader::preload(base + ".json", base + ".atlas", 1.f);
    }
}
