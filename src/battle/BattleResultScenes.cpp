#include "battle/BattleResultScenes.h"

#include "engine/scene/Scene.h"

namespace {

engine::Scene* standIn(const char* name) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

}  // namespace

engine::Scene* BattleResultScenes::createGameOverScene() { return standIn("GameOverScene"); }

engine::Scene* BattleResultScenes::createCaveEndScene() { return standIn("CaveEndScene"); }

engine::Scene* BattleResultScenes::createDraHellVsPureEndScene() { return standIn("DraHellVsPureEndScene"); }

engine::Scene* BattleResultScenes::createMirrorLoseEndScene() { return standIn("MirrorLoseEndScene"); }

engine::Scene* BattleResultScenes::createIllusionEndScene() { return standIn("IllusionEndScene"); }

engine::Scene* BattleResultScenes::createGuildScene() { return standIn("GuildScene"); }
