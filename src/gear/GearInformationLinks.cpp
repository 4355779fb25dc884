/*
 * Leads from the gear information popups to other screens: two functions push a scene on the
 * director's stack, three put a popup on the node passed in. Nothing is handed over as an
 * argument, so the SaveData values must be set first. When a scene or the confirmation cannot be
 * created, the call does nothing.
 */
#include "gear/GearInformationLinks.h"

#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "gear/DeEnhancePopup.h"
#include "gear/EnhanceScene.h"
#include "gear/GanghwaScene.h"
#include "gear/GearPopupKit.h"
#include "lobby/SetPopup.h"
#include "lobby/SpecialInformationPopup.h"

void GearInformationLinks::pushGanghwaScene(const char*) {
    if (GanghwaScene* scene = GanghwaScene::createScene()) engine::Director::getInstance()->pushScene(scene);
}

void GearInformationLinks::pushEnhanceScene(const char*) {
    if (EnhanceScene* scene = EnhanceScene::createScene()) engine::Director::getInstance()->pushScene(scene);
}

void GearInformationLinks::openDeEnhancePopup(engine::Node* popup, const char*) {
    if (DeEnhancePopup* confirmation = DeEnhancePopup::create()) GearPopupKit::addAtOrigin(popup, confirmation, 99999);
}

void GearInformationLinks::openSpecialInformationPopup(engine::Node* popup, const char*) {
    SpecialInformationPopup::openOn(popup, engine::Vec2(0.f, 0.f));
}

// The set popup lays itself out at the wide-screen offset; the detail popup already stands there.
void GearInformationLinks::openSetPopup(engine::Node* popup, const char*) {
    // With an offset of 100 this gives x -100, which cancels the detail popup's own +100.
    SetPopup::openOn(popup, engine::Vec2(static_cast<float>(-GameManager::getInstance()->winWidthOffset), 0.f));
}
