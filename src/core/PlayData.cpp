#include "core/PlayData.h"

#include <memory>

#include <json/reader.h>

#include "engine/resources/FileUtils.h"
#include "engine/base/Log.h"

namespace {
// Numbers of the table may come as JSON numbers or numeric texts; anything else counts as 0.
double numberOf(const Json::Value& value) {
    if (value.isNumeric() || value.isBool()) {
        return value.asDouble();
    }
    if (value.isString()) {
        return std::atof(value.asCString());
    }
    return 0.0;
}

int intOf(const Json::Value& value) {
    const double number = numberOf(value);
    if (number >= 2147483647.0) {
        return 2147483647;
    }
    if (number <= -2147483648.0) {
        return -2147483647 - 1;
    }
    return static_cast<int>(number);
}

const Json::Value& member(const Json::Value& object, const char* key) {
    static const Json::Value null;
    return object.isObject() ? object[key] : null;
}
}  // namespace

PlayData::Load PlayData::load(Json::Value& root) {
    const std::string text = engine::FileUtils::getInstance().getStringFromFile("playData.json");
    if (text.empty()) {
        return Load::Missing;
    }
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        engine::log("!!!! playData.json 파싱 오류!! 문법 확인하기.");
        root = Json::Value();
        return Load::Broken;
    }
    return Load::Loaded;
}

int PlayData::buffSum(const Json::Value& root, int buff, double amount) {
    const Json::Value& buffs = member(member(root, "guildData"), "guildBuf");
    if (!buffs.isArray() || buff < 0 || buff >= static_cast<int>(buffs.size())) {
        return 0;
    }
    const Json::Value& steps = member(buffs[buff], "info");
    if (!steps.isArray()) {
        return 0;
    }
    int sum = 0;
    for (const Json::Value& step : steps) {
        if (numberOf(member(step, "needGold")) <= amount) {
            sum += intOf(member(step, "stat"));
        }
    }
    return sum;
}

int PlayData::donationBuff(int kind, double amount) {
    Json::Value root;
    if (load(root) != Load::Loaded) {
        return 0;
    }
    return buffSum(root, kind, amount);
}

bool PlayData::memberLimit(const Json::Value& root, int level, int& limit) {
    const Json::Value& levels = member(member(root, "guildData"), "guildLevelData");
    if (!levels.isArray() || level < 1 || level > static_cast<int>(levels.size())) {
        return false;
    }
    limit = intOf(member(levels[level - 1], "maxPerson"));
    return true;
}
