#pragma once

#include <string>

#include "core/GameManager.h"

// The language and its font a part made ahead was made in: labels sized and fitted in another
// language are of no use to the screen that takes the part.
struct MadeInLanguage {
    MadeInLanguage()
        : language(GameManager::getInstance()->language), font(GameManager::getInstance()->getLanguageString3()) {}

    // Made in the language the game speaks now.
    bool current() const {
        const GameManager* manager = GameManager::getInstance();
        return language == manager->language && font == manager->getLanguageString3();
    }

    int language;
    std::string font;
};
