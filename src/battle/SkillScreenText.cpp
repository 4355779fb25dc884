/*
 * Reads skill screen texts and the font from GameManager's language table; both fills look their
 * format up through of() and hand TextFormat::fill a one-item list.
 */
#include "battle/SkillScreenText.h"

#include "core/GameManager.h"
#include "core/TextFormat.h"

std::string SkillScreenText::of(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }

std::string SkillScreenText::font() { return GameManager::getInstance()->getLanguageString3(); }

std::string SkillScreenText::filled(int number, double value) { return TextFormat::fill(of(number), {value}); }

std::string SkillScreenText::filled(int number, const std::string& value) {
    return TextFormat::fill(of(number), {value});
}
