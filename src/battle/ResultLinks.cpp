#include "battle/ResultLinks.h"

#include <string>

#include "battle/LoadingPopup.h"
#include "battle/StageTouchPopup.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "lobby/MainScene.h"

namespace {

engine::Scene* standInScene(const char* name) {
    engine::Scene* scene = engine::Scene::create();
    if (scene) scene->setName(name);
    return scene;
}

engine::Layer* standInPopup(const char* name) {
    engine::Layer* layer = engine::Layer::create();
    if (layer) layer->setName(name);
    return layer;
}

}  // namespace

engine::Scene* ResultLinks::lobby() {
    engine::Scene* town = MainScene::createScene();
    return town ? town : standInScene("MainScene");
}

engine::Scene* ResultLinks::guildHub() { return standInScene("GuildScene"); }

engine::Scene* ResultLinks::gearScreen() { return standInScene("GearScene"); }

engine::Scene* ResultLinks::gachaHall() { return standInScene("GachaBoxScene"); }

engine::Scene* ResultLinks::arena() { return standInScene("VsPopup"); }

engine::Scene* ResultLinks::pureArena() { return standInScene("PureVsPopup"); }

engine::Scene* ResultLinks::towerScene() {
    GameManager* manager = GameManager::getInstance();
    manager->towerSweepMode = 0;
    manager->towerAutoRepeat = 0;
    return standInScene("MuhanTopScene");
}

engine::Node* ResultLinks::stagePopup() { return StageTouchPopup::create(); }

engine::Node* ResultLinks::levelUpPopup() {
    engine::Layer* popup = standInPopup("LvUpPopup");
    if (popup) {
        SaveData savedata;
        savedata.setmainlv(savedata.getmainlv() + 1);
    }
    return popup;
}

engine::Node* ResultLinks::newContentsPopup() { return standInPopup("NewContentsPopup"); }

engine::Node* ResultLinks::reviewPopup() { return standInPopup("ReviewPopup"); }

engine::Node* ResultLinks::diaPopup() { return standInPopup("DiaPopup"); }

engine::Node* ResultLinks::loadingPopup() { return LoadingPopup::create(); }
