/*
 * Builds the scenes a draw leads to, in two ways. The result functions only return a scene, which
 * the caller hands to replaceWith; the push functions put theirs on the director's stack
 * themselves, and the scene below stays alive for the return.
 */
#include "shop/GachaLinks.h"

#include "boot/TutorialGachaOneScene.h"
#include "engine/director/Director.h"
#include "shop/EventCardScene.h"
#include "shop/GachaBoxScene.h"
#include "shop/GachaOneScene.h"
#include "shop/GachaScene.h"
#include "shop/ShopCardScene.h"

// Each reveal answers the hall instead when it cannot be built, so a draw never ends on a
// blank scene.
engine::Scene* GachaLinks::hall() { return GachaBoxScene::createScene(); }

engine::Scene* GachaLinks::oneResult() {
    if (GachaOneScene* scene = GachaOneScene::createScene()) return scene;
    return hall();
}

engine::Scene* GachaLinks::tenResult() {
    if (GachaScene* scene = GachaScene::createScene()) return scene;
    return hall();
}

engine::Scene* GachaLinks::tutorialResult() {
    if (TutorialGachaOneScene* scene = TutorialGachaOneScene::createScene()) return scene;
    return hall();
}

bool GachaLinks::pushLuckyBagResult() {
    ShopCardScene* scene = ShopCardScene::createScene();
    if (!scene) return false;
    engine::Director::getInstance()->pushScene(scene);
    return true;
}

bool GachaLinks::pushEventResult() { return EventCardScene::openDraw(); }

// The hall is passed on unchecked, so a null can arrive here; the running scene then simply stays.
void GachaLinks::replaceWith(engine::Scene* scene) {
    if (scene) engine::Director::getInstance()->replaceScene(scene);
}
