/*
 * Passes calls on to the director, the application and the community SDK, and keeps no state of
 * its own.
 */
#include "core/GameEnvironment.h"

#include "core/GameManager.h"
#include "engine/app/Application.h"
#include "engine/director/Director.h"
#include "host/CafeSdk.h"

engine::Size GameEnvironment::windowSize() { return engine::Director::getInstance()->getWinSize(); }

// Two letters of the device locale, five for Chinese (language and region), as the host reports it.
std::string GameEnvironment::deviceLanguageCode() { return engine::Application::getCurrentLanguageCode(); }

// One manager fills three separate listener places, so unregisterCommunityListener must go through
// the same three.
void GameEnvironment::registerCommunityListener(GameManager* manager) {
    cafe::CafeSdk::setCafeListener(manager);
    cafe::CafeSdk::setNaverIdLoginListener(manager);
    cafe::CafeSdk::setNaverIdLoginGetProfileListener(manager);
}

void GameEnvironment::unregisterCommunityListener(GameManager* manager) {
    // Each place is compared first, so a manager that goes late does not remove another one
    // registered since.
    if (cafe::CafeSdk::getCafeListener() == manager) cafe::CafeSdk::setCafeListener(nullptr);
    if (cafe::CafeSdk::getNaverIdLoginListener() == manager) cafe::CafeSdk::setNaverIdLoginListener(nullptr);
    if (cafe::CafeSdk::getNaverIdLoginGetProfileListener() == manager) {
        cafe::CafeSdk::setNaverIdLoginGetProfileListener(nullptr);
    }
}

void GameEnvironment::endDirector() { engine::Director::getInstance()->end(); }
