#include "battle/BattleResultScenes.h"

#include "battle/DraHellVsPureEndScene.h"
#include "battle/GameOverScene.h"
#include "battle/MirrorLoseEndScene.h"
#include "battle/ResultLinks.h"
#include "contents/CaveEndScene.h"
#include "contents/IllusionEndScene.h"
#include "engine/base/Log.h"
#include "guild/GuildScene.h"
#include "engine/scene/Scene.h"

namespace {

// A built result scene whose set-up failed still leaves the battle.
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

engine::Scene* BattleResultScenes::createIllusionEndScene() {
    engine::Scene* scene = IllusionEndScene::createScene();
    return scene ? scene : standIn("IllusionEndScene");
}

engine::Scene* BattleResultScenes::createGuildScene() {
    if (GuildScene* hub = GuildScene::createScene()) return hub;
    return ResultLinks::lobby();
}
