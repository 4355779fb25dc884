#include "core/GameEnvironment.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "host/CafeSdk.h"

engine::Size GameEnvironment::windowSize() { return engine::Size(1280.f, 720.f); }

std::string GameEnvironment::deviceLanguageCode() { return "en"; }

void GameEnvironment::registerCommunityListener(GameManager* manager) {
    cafe::CafeSdk::setCafeListener(manager);
    cafe::CafeSdk::setNaverIdLoginListener(manager);
    cafe::CafeSdk::setNaverIdLoginGetProfileListener(manager);
}

void GameEnvironment::endDirector() { engine::log("!!!! okExit"); }
