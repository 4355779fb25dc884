// Every label of the battle is made here, so that the battle depends on one way of making them.
#include <string>
#include <string_view>

#include "battle/BattleNodesAhead.h"
#include "battle/BattleScene.h"
#include "core/GameManager.h"
#include "engine/scene/Label.h"

engine::Label* BattleScene::makeTtfLabel(const std::string& text, const std::string& font, float size) {
    return BattleNodesAhead::textLabel(text, font, size);
}

engine::Label* BattleScene::makeDigitLabel(std::string_view charMapFile) {
    return BattleNodesAhead::digitLabel(charMapFile);
}

void BattleScene::setTtfText(engine::Label* label, const std::string& text, const std::string& font, float size) {
    // A missing label is passed over. An existing one is initialised again in place, so pointers
    // held to it stay good.
    if (label) label->initWithTTF(text, font, size);
}

// Goes over the pattern once. The first %d or %i becomes the value, later ones are copied
// unchanged, and %% becomes a single percent sign. With the value 7, "%d/%d 100%%" gives "7/%d
// 100%".
std::string BattleScene::substituteInteger(const std::string& pattern, int value) {
    std::string out;
    bool filled = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // The null character stands in past the end, so a lone percent sign in last place matches
        // neither rule and is copied.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '%' && next == '%') {
            out += '%';
            ++i;
        } else if (c == '%' && (next == 'd' || next == 'i') && !filled) {
            out += std::to_string(value);
            filled = true;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

bool BattleScene::isTextLanguage() {
    switch (GameManager::getInstance()->language) {
        case 2: case 4: case 5: case 7: case 11: case 21: case 23: case 24: return true;
        default: return false;
    }
}
