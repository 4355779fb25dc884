/*
 * Opens the town as the guild scene when GameManager's lobbyMode is 1 and as the main scene
 * otherwise. The test appears in both town functions and has to stay the same in each.
 */
#include "ui/ScreenOpeners.h"

#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "gear/GearScene.h"
#include "guild/GuildScene.h"
#include "lobby/MainScene.h"

engine::Scene* ScreenOpeners::createTownScene() {
    if (GameManager::getInstance()->lobbyMode == 1) return GuildScene::createScene();
    return MainScene::createScene();
}

void ScreenOpeners::replaceWithTownScene() {
    if (GameManager::getInstance()->lobbyMode == 1) {
        // The swap happens in the callback; a null hub leaves the running scene in place.
        GuildScene::createOverFrames([](GuildScene* hub) {
            if (hub) engine::Director::getInstance()->replaceScene(hub);
        });
        return;
    }
    MainScene::replaceRunningScene();
}

void ScreenOpeners::returnToGearScene() { GearScene::returnOverFrames(); }
