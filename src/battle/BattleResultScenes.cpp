/*
 * Gives each kind of finished battle its result scene, either returned to the caller at once or
 * made over frames and then put in place of the battle. The create functions check the finished
 * scene and pass it through noted; the open functions pass a begun one to openBuilt, which leaves
 * the noting to a callback. On both routes a result that comes back null is replaced by an empty
 * scene bearing its name. The guild hub stands apart: it is not noted and falls back to the lobby.
 */
#include "battle/BattleResultScenes.h"

#include "battle/BATTLE_TYPE.h"
#include "battle/DraHellVsPureEndScene.h"
#include "battle/GameOverScene.h"
#include "battle/MirrorLoseEndScene.h"
#include "battle/ResultBuild.h"
#include "battle/ResultLinks.h"
#include "battle/ResultPicturesAhead.h"
#include "contents/CaveEndScene.h"
#include "contents/IllusionEndScene.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "guild/GuildScene.h"
#include "engine/scene/Scene.h"

namespace {

// A built result scene whose set-up failed still leaves the battle.
engine::Scene* standIn(const char* name) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

// The next battle that ends in a result of this kind loads what it shows.
engine::Scene* noted(engine::Scene* result, ResultPicturesAhead::Result kind) {
    // The result must not be null here: the create functions and openBuilt test it first. The same
    // pointer goes back, so a caller can note and return in one expression.
    ResultPicturesAhead::noteLater(result, kind);
    return result;
}

// The result made over frames, its first part made by the caller (null: it could not be made).
template <typename Result>
void openBuilt(Result* result, const char* name, ResultPicturesAhead::Result kind) {
    if (!result) {
        engine::Director::getInstance()->replaceScene(standIn(name));
        return;
    }
    // Captured by value, since the callback may run after this function has returned; the raw
    // pointer does not keep the result alive.
    ResultBuild::replaceWhenPartsBuilt(result, [result, kind] { noted(result, kind); });
}
}  // namespace

engine::Scene* BattleResultScenes::createGameOverScene() {
    engine::Scene* scene = GameOverScene::createScene();
    return scene ? noted(scene, ResultPicturesAhead::Result::GameOver) : standIn("GameOverScene");
}

void BattleResultScenes::openGameOverScene() {
    openBuilt(GameOverScene::beginBuild(), "GameOverScene", ResultPicturesAhead::Result::GameOver);
}

engine::Scene* BattleResultScenes::createCaveEndScene() {
    engine::Scene* scene = CaveEndScene::createScene();
    return scene ? noted(scene, ResultPicturesAhead::Result::Cave) : standIn("CaveEndScene");
}

void BattleResultScenes::openCaveEndScene() {
    openBuilt(CaveEndScene::beginBuild(), "CaveEndScene", ResultPicturesAhead::Result::Cave);
}

engine::Scene* BattleResultScenes::createDraHellVsPureEndScene() {
    engine::Scene* scene = DraHellVsPureEndScene::createScene();
    return scene ? noted(scene, ResultPicturesAhead::Result::Versus) : standIn("DraHellVsPureEndScene");
}

void BattleResultScenes::openDraHellVsPureEndScene() {
    openBuilt(DraHellVsPureEndScene::beginBuild(), "DraHellVsPureEndScene", ResultPicturesAhead::Result::Versus);
}

engine::Scene* BattleResultScenes::createMirrorLoseEndScene() {
    engine::Scene* scene = MirrorLoseEndScene::createAfterBattle();
    return scene ? noted(scene, ResultPicturesAhead::Result::Mirror) : standIn("MirrorLoseEndScene");
}

void BattleResultScenes::openMirrorLoseEndScene() {
    openBuilt(MirrorLoseEndScene::beginAfterBattle(), "MirrorLoseEndScene", ResultPicturesAhead::Result::Mirror);
}

engine::Scene* BattleResultScenes::createIllusionEndScene() {
    engine::Scene* scene = IllusionEndScene::createScene();
    return scene ? noted(scene, ResultPicturesAhead::Result::Illusion) : standIn("IllusionEndScene");
}

void BattleResultScenes::openIllusionEndScene() {
    openBuilt(IllusionEndScene::beginBuild(), "IllusionEndScene", ResultPicturesAhead::Result::Illusion);
}

engine::Scene* BattleResultScenes::createGuildScene() {
    if (GuildScene* hub = GuildScene::createScene()) return hub;
    return ResultLinks::lobby();
}

std::vector<std::string> BattleResultScenes::picturesOfAWin(int battleType) {
    switch (battleType) {
        // Stage and tower share one result scene, so the flag tells them apart: false for a stage,
        // true for the tower.
        case BATTLE_TYPE_STAGE: return GameOverScene::picturesOfAWin(false);
        case BATTLE_TYPE_INFINITETOWER: return GameOverScene::picturesOfAWin(true);
        case BATTLE_TYPE_CAVE: return CaveEndScene::picturesOfAWin();
        // Other battle types get an empty list, which callers must accept as a normal answer.
        default: return {};
    }
}
