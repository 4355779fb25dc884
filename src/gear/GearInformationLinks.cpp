#include "gear/GearInformationLinks.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "gear/EnhanceScene.h"
#include "lobby/SetPopup.h"
#include "lobby/SpecialInformationPopup.h"

namespace {

void laterScreen(const char* caller, const char* screen) {
    engine::log("!!!! %s -> %s: not in the game yet", caller, screen);
}

}  // namespace

void GearInformationLinks::pushGanghwaScene(const char* caller) { laterScreen(caller, "GanghwaScene"); }

void GearInformationLinks::pushEnhanceScene(const char*) {
    if (EnhanceScene* scene = EnhanceScene::createScene()) engine::Director::getInstance()->pushScene(scene);
}

void GearInformationLinks::openDeEnhancePopup(engine::Node*, const char* caller) {
    laterScreen(caller, "DeEnhancePopup");
}

void GearInformationLinks::openSpecialInformationPopup(engine::Node* popup, const char*) {
    SpecialInformationPopup::openOn(popup, engine::Vec2(0.f, 0.f));
}

// The set popup lays itself out at the wide-screen offset; the detail popup already stands there.
void GearInformationLinks::openSetPopup(engine::Node* popup, const char*) {
    SetPopup::openOn(popup, engine::Vec2(static_cast<float>(-GameManager::getInstance()->winWidthOffset), 0.f));
}
