/*
 * Holds the process-wide game state and the helpers around it: dictionary values, texts, picture
 * folders and fonts by language, window geometry, time texts and guild numbers. The constructor
 * fills the state from stored settings, deployment settings, the window and the device language,
 * then loads the text table. The language number is what ties the text helpers together:
 * textCodeOf, pictureFolderOf and fontFileOf each map it, and getLanguageString uses it at every
 * look-up. The window size is read only at construction, so the director's design size has to be
 * set before the first getInstance.
 */
#include "core/GameManager.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include <json/reader.h>

#include "core/GameEnvironment.h"
#include "core/PlayData.h"
#include "engine/resources/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/DoubleObject.h"
#include "engine/base/IntegerObject.h"
#include "engine/base/Log.h"
#include "engine/base/StringObject.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/storage/SettingsStore.h"

namespace {
GameManager* g_instance = nullptr;
// The developer switches' deployment settings ("1" turns one on).
constexpr const char* kTestServerSetting = "developer.test_server";
constexpr const char* kTestServerListSetting = "developer.test_server_list";
constexpr const char* kDeveloperBuildSetting = "developer.build";
}  // namespace

GameManager* GameManager::getInstance() {
    if (!g_instance) {
        // g_instance is still null while the constructor runs, so nothing called from there may
        // use getInstance, or it would start building another manager. init runs after the
        // assignment and can use it.
        g_instance = new GameManager();
        g_instance->init();
    }
    return g_instance;
}

// Lets a caller ask for the manager without creating it, which getInstance would do.
bool GameManager::hasInstance() { return g_instance != nullptr; }

void GameManager::destroyInstance() {
    GameManager* manager = g_instance;
    // Cleared before the release, so hasInstance already answers false while the destructor runs.
    g_instance = nullptr;
    if (manager) manager->release();
}

GameManager::GameManager() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    nextVideoTime = store.getInt("nextVideoTime", 0);
    nextEquipVideoTime = store.getInt("nextEquipVideoTime", 0);

    clientVersion = "7.8.5";
    marketCode = 1;
    // The developer switches: deployment settings, all off in a shipped build.
    engine::DeploymentSettings& deployment = engine::DeploymentSettings::getInstance();
    deployment.registerDefaults({{kTestServerSetting, "0"}, {kTestServerListSetting, "0"}, {kDeveloperBuildSetting, "0"}});
    // Any non-zero setting is stored as 1, so these three fields hold only 0 or 1 here.
    testServer = deployment.getInt(kTestServerSetting) != 0 ? 1 : 0;
    testServerList = deployment.getInt(kTestServerListSetting) != 0 ? 1 : 0;
    developerBuild = deployment.getInt(kDeveloperBuildSetting) != 0 ? 1 : 0;
    clientBuild = 176;
    announcedBuild = 92;
    cipheredTables = 1;

    initnowtime = static_cast<int>(engine::Clock::wallSeconds());

    const engine::Size window = GameEnvironment::windowSize();
    winWidth = static_cast<int>(window.width);
    winHeight = static_cast<int>(window.height);
    // How far half the window exceeds half of the 1280 design width: 1520 gives 760 - 640 = 120,
    // and 1280 gives 0.
    winWidthOffset = winWidth / 2 - 640;

    language = languageFromDeviceCode(GameEnvironment::deviceLanguageCode());
    // The table keeps the texts of all languages and the language is picked at each look-up, so a
    // change of language needs no reload.
    loadTextTable();

    // Done last, so that a callback from the SDK finds the fields and texts already filled.
    GameEnvironment::registerCommunityListener(this);
}

// A listener that goes must not stay registered with the community SDK.
GameManager::~GameManager() { GameEnvironment::unregisterCommunityListener(this); }

// When the file is empty or does not parse, textTable is left as it was. After a failed first load
// it is not an object, and getLanguageString then answers with empty texts.
void GameManager::loadTextTable() {
    const std::string text = engine::FileUtils::getInstance().getStringFromFile("ThornveilGlobal.json");
    if (text.empty()) {
        return;
    }
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        for (int i = 0; i < 3; ++i) {
            engine::log("!!!! ThornveilGlobal.json 파싱 오류!! 문법 확인하기.");
        }
        return;
    }
    // The root is checked first because jsoncpp's operator[] with a name is only valid on an
    // object or a null value; a file holding an array would fail there.
    if (root.isObject() && root["language"].isObject()) {
        textTable = root["language"];
    } else {
        // A resource without the "language" object holds no texts.
        textTable = Json::Value(Json::objectValue);
    }
}

// ----- Helpers ------------------------------------------------------------------------------

void GameManager::okExit(bool) { GameEnvironment::endDirector(); }

// Changes the caller's text in place and also returns a copy of the result.
std::string GameManager::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty search text is found at every position, so the loop below would not end.
    if (from.empty()) {
        return text;
    }
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Goes on behind the inserted text, so a replacement that contains the search text is not
        // replaced again: "a" to "aa" turns "aba" into "aabaa".
        position += to.size();
    }
    return text;
}

// A null dictionary, a missing key and a value of another type all end in the empty text, since
// dynamic_cast of a null pointer gives null.
std::string GameManager::GetStringFromDictionary(const std::string& key, engine::Dictionary* dictionary) {
    engine::Ref* value = dictionary ? dictionary->objectForKey(key) : nullptr;
    if (auto* text = dynamic_cast<engine::StringObject*>(value)) {
        return text->getString();
    }
    if (auto* number = dynamic_cast<engine::DoubleObject*>(value)) {
        char buffer[64];
        // Up to 15 significant digits without trailing zeros: 3.0 gives "3" and 0.1 gives "0.1".
        // From 1e15 on the format changes to an exponent, as in "1e+15"; GetDoubleFromDictionary
        // writes such values out in full.
        std::snprintf(buffer, sizeof buffer, "%.15g", number->getValue());
        return buffer;
    }
    if (auto* integer = dynamic_cast<engine::IntegerObject*>(value)) {
        return std::to_string(integer->getValue());
    }
    return {};
}

// Returns a text, not a number: the value rounded to a whole number with all its digits. A missing
// value gives an empty text, which a caller can tell from "0".
std::string GameManager::GetDoubleFromDictionary(const std::string& key, engine::Dictionary* dictionary) {
    engine::Ref* value = dictionary ? dictionary->objectForKey(key) : nullptr;
    double number = 0.0;
    if (auto* real = dynamic_cast<engine::DoubleObject*>(value)) {
        number = real->getValue();
    } else if (auto* integer = dynamic_cast<engine::IntegerObject*>(value)) {
        number = integer->getValue();
    } else if (auto* text = dynamic_cast<engine::StringObject*>(value)) {
        number = text->doubleValue();
    } else {
        return {};
    }
    // The largest double has 309 digits before the point, so with sign and terminator it fits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", number);
    return buffer;
}

// Missing or unusable values read as -1, which cannot be told from a stored -1. A fraction is
// dropped toward zero, so 3.9 gives 3.
int GameManager::GetIntFromDictionary(const std::string& key, engine::Dictionary* dictionary) {
    engine::Ref* value = dictionary ? dictionary->objectForKey(key) : nullptr;
    if (auto* integer = dynamic_cast<engine::IntegerObject*>(value)) {
        return integer->getValue();
    }
    if (auto* real = dynamic_cast<engine::DoubleObject*>(value)) {
        return static_cast<int>(real->getValue());
    }
    if (auto* text = dynamic_cast<engine::StringObject*>(value)) {
        return text->intValue();
    }
    return -1;
}

void GameManager::achievementShow() {}

void GameManager::achievementCheck(const std::string&) {}

void GameManager::syncTicketCount() {
    // The sender is attached from outside this class; until then a sync is logged and dropped, not
    // kept for later.
    if (!ticketSyncSender) {
        engine::log("!!!! ticket sync skipped: no game-server client");
        return;
    }
    ticketSyncSender(currentUserIndex);
}

// ----- Texts and languages ------------------------------------------------------------------

int GameManager::languageFromDeviceCode(const std::string& code) {
    int type = 0;
    // Chinese is compared with its region because the two scripts have different numbers. A "zh"
    // code with another region matches nothing below and ends as 0.
    if (code.size() >= 5 && code.compare(0, 5, "zh_TW") == 0) {
        type = 20;
    } else if (code.size() >= 5 && code.compare(0, 5, "zh_CN") == 0) {
        type = 1;
    } else if (code.size() >= 2) {
        static const struct {
            const char* code;
            int type;
        } kTypes[] = {{"ja", 9},  {"fr", 2},  {"it", 3},  {"de", 4},  {"es", 5},  {"nl", 6},  {"ru", 7},
                      {"hu", 10}, {"pt", 11}, {"ko", 8},  {"ar", 12}, {"nb", 13}, {"pl", 14}, {"tr", 15},
                      {"uk", 16}, {"ro", 17}, {"bg", 18}, {"be", 19}, {"in", 21}, {"id", 21}, {"vi", 23},
                      {"th", 24}};
        for (const auto& entry : kTypes) {
            // Only the first two letters count, so "pt_BR" and "pt_PT" both give 11. "in" is the
            // older code for Indonesian, hence two entries for 21.
            if (code.compare(0, 2, entry.code) == 0) {
                type = entry.type;
                break;
            }
        }
    }
    // Only the languages the game offers are kept; every other one reads English.
    for (int offered : {8, 9, 20, 1, 5, 24, 7, 11, 2, 4, 21, 23}) {
        // A language can be recognised above and still not be offered: "it" gives 3, which is not
        // in this list, so the result is 0.
        if (type == offered) {
            return type;
        }
    }
    return 0;
}

// These codes are the member names inside each entry of the text table. Some differ from the
// device's codes: Korean is "kr", not "ko", and Portuguese is "br".
const char* GameManager::textCodeOf(int language) {
    switch (language) {
        case 1: return "cn";
        case 2: return "fr";
        case 4: return "de";
        case 5: return "es";
        case 7: return "ru";
        case 8: return "kr";
        case 9: return "jp";
        case 11: return "br";
        case 20: return "tw";
        case 21: return "id";
        case 23: return "vn";
        case 24: return "th";
        default: return "en";
    }
}

// Fewer languages have their own pictures than have texts: language 4 reads "de" texts but takes
// its pictures from "/en/".
const char* GameManager::pictureFolderOf(int language) {
    switch (language) {
        case 1: return "/cn/";
        case 8: return "/kr/";
        case 9: return "/jp/";
        case 20: return "/tw/";
        default: return "/en/";
    }
}

const char* GameManager::fontFileOf(int language) {
    switch (language) {
        case 8: return "fonts/nanum.otf";
        case 9: return "fonts/logotype.ttf";
        case 24: return "fonts/LeelawUI.ttf";
        default: return "fonts/nicknamefont.otf";
    }
}

// A key the table lacks, or one without a text in the current language, reads as an empty text;
// the first miss of each is logged, so that a screen's blank text can be traced to its key.
std::string GameManager::getLanguageString(const std::string& key) const {
    // With no table loaded the method returns before the logging, so a failed load does not report
    // every key as missing.
    if (!textTable.isObject()) {
        return {};
    }
    const Json::Value* entry = textTable.find(key);
    const char* code = textCodeOf(language);
    // Stays null when the key is missing or its entry is not an object, so the test below covers
    // both cases at once.
    const Json::Value* text = entry && entry->isObject() ? entry->find(code, code + std::strlen(code)) : nullptr;
    if (text && text->isString()) {
        return text->asString();
    }
    if (entry && entry->isObject()) {
        // insert reports true only for a new element, which limits the log to one line per key and
        // language. A key that is missing altogether is recorded without the language.
        if (missingTextKeys.insert(key + "/" + code).second) engine::log("!!!! text \"%s\" has no %s text", key.c_str(), code);
    } else if (missingTextKeys.insert(key).second) {
        engine::log("!!!! text \"%s\" is not in ThornveilGlobal.json", key.c_str());
    }
    return {};
}

std::string GameManager::getLanguageString2(const std::string& folder, const std::string& file) const {
    // In language 9, folder "Button" and file "ok.png" give "Button/jp/ok.png".
    return folder + pictureFolderOf(language) + file;
}

// Labels take the font as a string, and most paths are too long for a string's own room: each
// of the four is made once, not once a label.
const std::string& GameManager::getLanguageString3() const {
    static const std::string nanum = fontFileOf(8);
    static const std::string logotype = fontFileOf(9);
    static const std::string leelaw = fontFileOf(24);
    static const std::string nickname = fontFileOf(0);
    // The cases must match those of fontFileOf: a language given its own font there still gets the
    // default here until it has a string and a case.
    switch (language) {
        case 8: return nanum;
        case 9: return logotype;
        case 24: return leelaw;
        default: return nickname;
    }
}

// ----- Window geometry ----------------------------------------------------------------------

engine::Vec2 GameManager::getWindowCenterOffset() {
    // The halving is done in whole numbers, so an odd width of 1281 gives 640.
    return engine::Vec2(static_cast<float>(winWidth / 2), static_cast<float>(winHeight / 2));
}

engine::Vec2 GameManager::getWindowResolution() {
    const float ratio = static_cast<float>(winHeight * 10) / static_cast<float>(winWidth * 10);
    // Height over width: 720 / 1520 is about 0.47 and counts as wide, 720 / 1280 is 0.5625 and
    // does not. The result is one of two fixed design sizes, not the window's own, and the call
    // also sets wideScreenFlag.
    if (ratio <= 0.5f) {
        wideScreenFlag = 2;
        return engine::Vec2(1520.f, 720.f);
    }
    wideScreenFlag = 0;
    return engine::Vec2(1280.f, 720.f);
}

// ----- Time and number texts ----------------------------------------------------------------

namespace {
std::tm localNow() {
    const std::time_t now = static_cast<std::time_t>(engine::Clock::wallSeconds());
    std::tm fields{};
    // Uses the device's time zone. localtime_r writes into the local variable, where localtime
    // would use a buffer shared by the whole process.
    localtime_r(&now, &fields);
    return fields;
}

// Pads to at least two digits and cuts nothing: 7 gives "07" and 120 gives "120".
std::string twoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}
}  // namespace

int GameManager::getCurrentDay() {
    const std::tm fields = localNow();
    // tm_year counts from 1900 and tm_mon from 0. With the year in front, later days give larger
    // numbers, so two results can be compared directly.
    return (fields.tm_year + 1900) * 10000 + (fields.tm_mon + 1) * 100 + fields.tm_mday;
}

int GameManager::getCurrentTime() {
    const std::tm fields = localNow();
    // 14:05:09 gives 140509. The number is good for comparing, but the difference of two such
    // values is not a count of seconds.
    return fields.tm_hour * 10000 + fields.tm_min * 100 + fields.tm_sec;
}

// The hour is printed as given, with no time zone conversion: 9 gives "09:00(GMT+9)", so the
// caller must pass an hour in that zone.
std::string GameManager::getRemainTimeGlobalText(int hour) { return twoDigits(hour) + ":00(GMT+9)"; }

// The two largest units, with the unit words of the text table. Built without a fixed buffer,
// so long unit words of a language cannot cut the text.
std::string GameManager::getRemainTime(int seconds) {
    // A time already past reads as zero seconds.
    const int s = seconds < 0 ? 0 : seconds;
    const int days = s / 86400;
    const int r = s % 86400;
    const int h = r / 3600;
    const int q = r % 3600;
    const int m = q / 60;
    const int sec = q % 60;
    const std::string dayWord = getLanguageString("globalstr1605");
    const std::string hourWord = getLanguageString("globalstr1534");
    const std::string minuteWord = getLanguageString("globalstr1535");
    const std::string secondWord = getLanguageString("globalstr1536");
    // 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, so only "01" and "02" appear with
    // their unit words and the rest is left out.
    if (s >= 86400) {
        return twoDigits(days) + dayWord + " " + twoDigits(h) + hourWord;
    }
    // Here days is 0, so r is the whole time; in the same way q is the whole time once this test
    // has failed.
    if (r >= 3600) {
        return twoDigits(h) + hourWord + " " + twoDigits(m) + minuteWord;
    }
    if (q >= 60) {
        return twoDigits(m) + minuteWord + " " + twoDigits(sec) + secondWord;
    }
    return twoDigits(sec) + secondWord;
}

std::string GameManager::getTimeLeftInStringHMS(int seconds) {
    char buffer[48];
    // Hours are not wrapped into days: 90000 seconds give "25:00:00".
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return buffer;
}

std::string GameManager::insert_separator(const std::string& text, char separator, int group) {
    std::string copy = text;
    // A group of 0 would never move position and the loop would not end. A text no longer than one
    // group needs no separator.
    if (group < 1 || static_cast<std::size_t>(group) >= copy.size()) {
        return copy;
    }
    const std::size_t n = static_cast<std::size_t>(group);
    std::size_t position = copy.size();
    while (position > n) {
        // Works from the right, so an insertion does not shift the places still to come: "1234567"
        // in groups of 3 becomes "1234,567" and then "1,234,567".
        position -= n;
        copy.insert(position, 1, separator);
    }
    return copy;
}

// ----- Guild tables -------------------------------------------------------------------------

// The guild table is read in place: a copy of it cost more than the update.
void GameManager::guildDataUpdate() {
    const PlayData::Guild* table = nullptr;
    // When the table is not loaded the earlier member limit stays in force.
    if (PlayData::read(table) != PlayData::Load::Loaded) return;
    int limit = 0;
    // The result goes through a local variable, so a level for which memberLimit answers false
    // leaves guildMemberLimit unchanged.
    if (PlayData::memberLimit(*table, guildLevel, limit)) guildMemberLimit = limit;
}

void GameManager::guildSelectUserBufStatUpdate(const int* donations) {
    // Up to three values are read from donations, one for each buff listed, so the caller's array
    // must hold three.
    if (!donations) return;
    const PlayData::Guild* table = nullptr;
    if (PlayData::read(table) != PlayData::Load::Loaded) return;
    const PlayData::Guild& guild = *table;
    // An empty buff list keeps the values shown before, while a list of one or two sets the slots
    // it lacks to 0.
    if (guild.buffs.empty()) return;
    // Entry i of the table lands in slot 2 - i; a buff the table lacks is worth nothing.
    for (int i = 0; i < 3; ++i) {
        // With two buffs listed, slots 2 and 1 get their values and slot 0 gets 0. The test also
        // keeps the index inside the list.
        const bool listed = i < static_cast<int>(guild.buffs.size());
        shownGuildBuff[2 - i] = listed ? PlayData::storedBuffValue(guild.buffs[static_cast<std::size_t>(i)],
                                                                   static_cast<double>(donations[i]))
                                       : 0;
    }
}
