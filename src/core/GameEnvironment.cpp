#include "core/GameEnvironment.h"

#include "engine/base/Log.h"

engine::Size GameEnvironment::windowSize() { return engine::Size(1280.f, 720.f); }

std::string GameEnvironment::deviceLanguageCode() { return "en"; }

void GameEnvironment::registerCommunityListener(GameManager*) {}

void GameEnvironment::endDirector() { engine::log("!!!! okExit"); }
