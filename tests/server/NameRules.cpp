/*
 * Loads two word lists from JSON resource files and answers name checks from memory. Reading fills
 * both lists on a fresh object, and the checks afterwards only scan them, so a list left empty
 * makes its check answer false for every name.
 */
#include "NameRules.h"

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace gameserver {

namespace {

constexpr const char* kFilterFile = "filter.json";
constexpr const char* kTextsFile = "ThornveilGlobal.json";
constexpr const char* kDefaultNicknameKey = "globalstr1465";

// The first of the folders' copies of `file`, parsed as the game parses it (comments allowed);
// null when none is there or it does not parse.
Json::Value readJson(const std::vector<std::string>& folders, const char* file) {
    for (const std::string& folder : folders) {
        const std::filesystem::path path = std::filesystem::path(folder) / file;
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        // A copy that opens but does not parse ends the search: a broken file in the first folder
        // gives null even if the second folder holds a good one.
        if (!reader->parse(content.data(), content.data() + content.size(), &root, &errors)) return Json::Value();
        return root;
    }
    return Json::Value();
}

}  // namespace

NameRules NameRules::read(const std::vector<std::string>& folders) {
    NameRules rules;
    const Json::Value filter = readJson(folders, kFilterFile);
    // The isObject tests come first because a lookup by key needs an object or null. The
    // conditional yields a value of its own, which the reference keeps alive.
    const Json::Value& words = filter.isObject() && filter["text"].isObject() ? filter["text"]["textFilter"] : Json::Value();
    if (words.isArray()) {
        for (const Json::Value& word : words) {
            // An empty entry would match every name.
            if (word.isString() && !word.asString().empty()) rules.m_words.push_back(word.asString());
        }
    }
    const Json::Value texts = readJson(folders, kTextsFile);
    const Json::Value& names =
        texts.isObject() && texts["language"].isObject() ? texts["language"][kDefaultNicknameKey] : Json::Value();
    if (names.isObject()) {
        for (const std::string& language : names.getMemberNames()) {
            if (names[language].isString()) rules.m_defaultNicknames.push_back(names[language].asString());
        }
    }
    return rules;
}

bool NameRules::hasForbiddenWord(const std::string& name) const {
    for (const std::string& word : m_words) {
        if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

bool NameRules::isDefaultNickname(const std::string& name) const {
    for (const std::string& known : m_defaultNicknames) {
        // The whole name must be equal, unlike the substring search for forbidden words: with
        // "Guest" as a default, "Guest1" passes.
        if (name == known) return true;
    }
    return false;
}

}  // namespace gameserver
