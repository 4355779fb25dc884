#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "explore/ReadableTexts.h"
#include "testing/Harness.h"

// What of the screen in front a player cannot read, as the explorer judges the last frame drawn:
// a text cut at its box, its clip or the screen's edge, hidden under a button of its screen, or
// drawn over another; one line of evidence each.
// Of them only those of the given labels, when some are given.
inline std::vector<std::string> unreadableTexts(engine::testkit::Harness& harness,
                                                const std::set<const engine::Label*>& only = {}) {
    std::vector<std::string> out;
    for (const ReadableTexts::Finding& finding :
         ReadableTexts::judge(harness.director(), "the screen", only.empty() ? nullptr : &only)) {
        out.push_back(finding.evidence);
    }
    return out;
}

// A device's language: the game's code of it.
struct TextLanguage {
    const char* name;
    int code;
};
inline constexpr TextLanguage kTextLanguages[] = {{"English", 0}, {"Korean", 8}};

// The game's own texts of a few keys, in both languages, for a screen laid out as the player sees
// it (a fixture's short texts fit anywhere).
struct GameText {
    const char* key;
    const char* en;
    const char* kr;
};
inline void useGameTexts(std::initializer_list<GameText> texts) {
    GameManager* manager = GameManager::getInstance();
    for (const GameText& text : texts) {
        manager->textTable[text.key]["en"] = text.en;
        manager->textTable[text.key]["kr"] = text.kr;
    }
}
