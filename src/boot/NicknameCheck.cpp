/*
 * Turns a typed nickname into the name to send and a verdict on it, and turns verdicts and server
 * answers into message kinds. The entry is check, which strips the spaces and runs the tests on
 * what is left, reading the word list afresh from the file on each call. Both alarmKind and
 * serverRefusalKind can give kinds 82, 75 and 3, so these refusals show the same message whether
 * the device or the server made them. No state is kept between calls.
 */
#include "boot/NicknameCheck.h"

#include <json/reader.h>
#include <json/value.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

std::string NicknameCheck::stripSpaces(const std::string& raw) {
    std::string name;
    name.reserve(raw.size());
    for (char c : raw) {
        if (c != ' ') name.push_back(c);
    }
    return name;
}

bool NicknameCheck::hasSpecialCharacter(const std::string& name) {
    return name.find_first_of(kSpecialCharacters) != std::string::npos;
}

std::vector<std::string> NicknameCheck::forbiddenWords(const std::string& listName) {
    std::vector<std::string> words;
    const std::string text = engine::FileUtils::getInstance().getStringFromFile("filter.json");
    if (text.empty()) return words;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) {
        engine::log("!!!! filter.json cannot be read; the word test is skipped");
        return words;
    }
    // A missing member comes back as a null value, so the type tests here and below turn it into
    // an empty list instead of an error.
    const Json::Value& group = root["text"];
    if (!group.isObject()) return words;
    const Json::Value& list = group[listName];
    if (!list.isArray()) return words;
    for (const Json::Value& entry : list) {
        if (entry.isString()) words.push_back(entry.asString());
    }
    return words;
}

bool NicknameCheck::hasForbiddenWord(const std::string& name, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        // An empty entry would match every name.
        if (!word.empty() && name.find(word) != std::string::npos) return true;
    }
    return false;
}

// Later tests overwrite the result of earlier ones, so the order of the ifs is the precedence.
// With 299 diamonds counted, "a b!" gives the name "ab!", SPECIAL_CHARACTER is replaced by
// DIAMONDS, and alarmKind returns 3. With 300 diamonds DIAMONDS is not set.
NicknameCheck::Result NicknameCheck::check(const std::string& raw, int diamonds, bool countDiamonds, std::string& name) {
    name = stripSpaces(raw);
    Result result = PASSED;
    if (hasSpecialCharacter(name)) {
        result = SPECIAL_CHARACTER;
        engine::log("!!!! IdChangePopup 특수문자 발견");
    }
    // The words are looked for in the name as it will be sent, so spaces cannot hide one.
    if (hasForbiddenWord(name, forbiddenWords())) result = FORBIDDEN_WORD;
    if (countDiamonds && diamonds < kChangePrice) result = DIAMONDS;
    return result;
}

int NicknameCheck::alarmKind(Result result) {
    switch (result) {
        case SPECIAL_CHARACTER:
            return 82;
        case FORBIDDEN_WORD:
            return 75;
        case DIAMONDS:
            return 3;
        case PASSED:
            break;
    }
    return 0;
}

int NicknameCheck::serverRefusalKind(int result) {
    switch (result) {
        case 1:
        case 100:
            return 77;
        case 2:
            return 78;
        case 3:
            return 75;
        case 4:
            return 82;
        case 5:
            return 3;
        default:
            return 0;
    }
}
