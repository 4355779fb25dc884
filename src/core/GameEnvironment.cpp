#include "core/GameEnvironment.h"

#include <cstdlib>

#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "host/CafeSdk.h"

engine::Size GameEnvironment::windowSize() { return engine::Director::getInstance()->getWinSize(); }

// The desktop host reports the device language in THORNVEIL_LANGUAGE (a locale such as "ko_KR"
// or "zh_TW.UTF-8"): two letters are kept, five for Chinese (language and region).
std::string GameEnvironment::deviceLanguageCode() {
    const char* locale = std::getenv("THORNVEIL_LANGUAGE");
    const std::string code = locale ? locale : "";
    if (code.compare(0, 2, "zh") == 0) {
        return code.substr(0, 5);
    }
    return code.substr(0, 2);
}

void GameEnvironment::registerCommunityListener(GameManager* manager) {
    cafe::CafeSdk::setCafeListener(manager);
    cafe::CafeSdk::setNaverIdLoginListener(manager);
    cafe::CafeSdk::setNaverIdLoginGetProfileListener(manager);
}

void GameEnvironment::endDirector() { engine::Director::getInstance()->end(); }
