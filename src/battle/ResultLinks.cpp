/*
 * Makes the screens and popups a result can lead to, either at once or over several frames. The
 * functions that return a scene or node only make it, and the caller shows it; the open, replace
 * and return functions also put it on screen. Where a guild, gear, gacha or tower screen cannot be
 * made, the town takes its place, so the player is not left on the result.
 */
#include "battle/ResultLinks.h"

#include "battle/LoadingPopup.h"
#include "battle/StageTouchPopup.h"
#include "contents/MuhanTopScene.h"
#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "gear/GearScene.h"
#include "guild/GuildScene.h"
#include "lobby/LvUpPopup.h"
#include "lobby/MainScene.h"
#include "lobby/NewContentsPopup.h"
#include "lobby/ReviewPopup.h"
#include "pvp/PureVsPopup.h"
#include "pvp/VsPopup.h"
#include "shop/DiaPopup.h"
#include "shop/GachaBoxScene.h"

engine::Scene* ResultLinks::lobby() {
    if (engine::Scene* town = MainScene::createScene()) return town;
    // If the town cannot be made, an empty scene carrying its name stands in, so callers still get
    // something to show.
    engine::Scene* scene = engine::Scene::create();
    if (scene) scene->setName("MainScene");
    return scene;
}

void ResultLinks::replaceWithLobby() { MainScene::replaceRunningScene(); }

engine::Scene* ResultLinks::guildHub() {
    if (GuildScene* hub = GuildScene::createScene()) return hub;
    return lobby();
}

void ResultLinks::guildHubOverFrames(std::function<void(engine::Scene*)> show) {
    // `show` is moved into the callback because the hub is finished on a later frame, after this
    // function has returned.
    GuildScene::createOverFrames([show = std::move(show)](GuildScene* hub) {
        if (hub) {
            show(hub);
        } else {
            show(lobby());
        }
    });
}

void ResultLinks::returnToGuildHub() {
    guildHubOverFrames([](engine::Scene* hub) {
        engine::Director* director = engine::Director::getInstance();
        // A hub under a hub is never shown again: the new one stands in the old one's place.
        for (std::size_t level = director->getSceneCount() - 1; level >= 1; --level) {
            // The search starts just below the result and goes down, stopping at the first hub.
            // With three scenes it tries level 2, then 1; with the result alone it tries none and
            // the plain replacement follows. The scene put in place may also be the town, if the
            // hub could not be made.
            if (dynamic_cast<GuildScene*>(director->getSceneAt(level))) {
                director->replaceSceneAt(level, hub);
                return;
            }
        }
        director->replaceScene(hub);
    });
}

engine::Scene* ResultLinks::gearScreen() {
    if (GearScene* gear = GearScene::createScene()) return gear;
    return lobby();
}

void ResultLinks::openGearScreen() {
    // True means the gear screen is on its way and its callback will replace the result; only a
    // false answer leads on to the town.
    if (GearScene::openOverFrames([](GearScene* gear) { engine::Director::getInstance()->replaceScene(gear); })) return;
    if (engine::Scene* town = lobby()) engine::Director::getInstance()->replaceScene(town);
}

engine::Scene* ResultLinks::gachaHall() {
    if (GachaBoxScene* hall = GachaBoxScene::createScene()) return hall;
    return lobby();
}

engine::Scene* ResultLinks::arena() { return VsPopup::createScene(); }

void ResultLinks::openArena() {
    // Unlike the gear screen, the arena has no town to fall back on here.
    VsPopup::openOverFrames([](VsPopup* arena) { engine::Director::getInstance()->replaceScene(arena); });
}

engine::Scene* ResultLinks::pureArena() { return PureVsPopup::createScene(); }

void ResultLinks::openPureArena() {
    PureVsPopup::openOverFrames([](PureVsPopup* arena) { engine::Director::getInstance()->replaceScene(arena); });
}

engine::Scene* ResultLinks::towerScene() {
    GameManager* manager = GameManager::getInstance();
    // Both switches are cleared before the tower is made, so its set-up already finds them off;
    // they stay off even when the town is returned instead.
    manager->towerSweepMode = 0;
    manager->towerAutoRepeat = 0;
    if (MuhanTopScene* tower = MuhanTopScene::createScene()) return tower;
    return lobby();
}

// This and the popup makers below add nothing to the scene: the caller must place the node and add
// it, and check for null first.
engine::Node* ResultLinks::stagePopup() { return StageTouchPopup::create(); }

engine::Node* ResultLinks::levelUpPopup() { return LvUpPopup::create(); }

engine::Node* ResultLinks::newContentsPopup() { return NewContentsPopup::create(); }

engine::Node* ResultLinks::reviewPopup() { return ReviewPopup::create(); }

engine::Node* ResultLinks::diaPopup() { return DiaPopup::create(); }

engine::Node* ResultLinks::loadingPopup() { return LoadingPopup::create(); }
bool ResultLinks::addLoadingPopup(engine::Node* parent, const engine::Vec2& at) {
    return LoadingPopup::addOverFrames(parent, at);
}
