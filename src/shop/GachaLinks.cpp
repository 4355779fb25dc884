#include "shop/GachaLinks.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "shop/GachaBoxScene.h"

namespace {

void laterScreen(const char* caller, const char* screen) {
    engine::log("!!!! %s -> %s: not in the game yet", caller, screen);
}

}  // namespace

engine::Scene* GachaLinks::hall() { return GachaBoxScene::createScene(); }

engine::Scene* GachaLinks::oneResult(const char* caller) {
    laterScreen(caller, "GachaOneScene");
    return hall();
}

engine::Scene* GachaLinks::tenResult(const char* caller) {
    laterScreen(caller, "GachaScene");
    return hall();
}

engine::Scene* GachaLinks::tutorialResult(const char* caller) {
    laterScreen(caller, "TutorialGachaOneScene");
    return hall();
}

bool GachaLinks::pushLuckyBagResult(const char* caller) {
    laterScreen(caller, "ShopCardScene");
    return false;
}

bool GachaLinks::pushEventResult(const char* caller) {
    laterScreen(caller, "EventCardScene");
    return false;
}

void GachaLinks::replaceWith(engine::Scene* scene) {
    if (scene) engine::Director::getInstance()->replaceScene(scene);
}
