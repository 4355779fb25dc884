#include "battle/BattleResultScenes.h"

#include "battle/DraHellVsPureEndScene.h"
#include "battle/GameOverScene.h"
#include "battle/MirrorLoseEndScene.h"
#include "contents/CaveEndScene.h"
#include "engine/scene/Scene.h"

namespace {

engine::Scene* standIn(const char* name) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

}  // namespace

engine::Scene* BattleResultScenes::createGameOverScene() {
    engine::Scene* scene = GameOverScene::createScene();
    return scene ? scene : standIn("GameOverScene");
}

engine::Scene* BattleResultScenes::createCaveEndScene() {
    engine::Scene* scene = CaveEndScene::createScene();
    return scene ? scene : standIn("CaveEndScene");
}

engine::Scene* BattleResultScenes::createDraHellVsPureEndScene() {
    engine::Scene* scene = DraHellVsPureEndScene::createScene();
    return scene ? scene : standIn("DraHellVsPureEndScene");
}

engine::Scene* BattleResultScenes::createMirrorLoseEndScene() {
    engine::Scene* scene = MirrorLoseEndScene::createAfterBattle();
    return scene ? scene : standIn("MirrorLoseEndScene");
}

engine::Scene* BattleResultScenes::createIllusionEndScene() { return standIn("IllusionEndScene"); }

engine::Scene* BattleResultScenes::createGuildScene() { return standIn("GuildScene"); }
