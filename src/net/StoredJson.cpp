/*
 * Moves JSON values to and from text in the settings store, with parser and writer set up afresh
 * in each call.
 */
#include "net/StoredJson.h"

#include <json/json.h>

#include <sstream>
#include <string>

#include "engine/storage/SettingsStore.h"

bool StoredJson::read(std::string_view key, Json::Value& out) {
    const std::string text = engine::SettingsStore::getInstance().getString(key);
    out = Json::Value();
    if (text.empty()) return false;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(text);
    // A failed parse can leave part of a tree in out, hence the reset; true still tells that text
    // was stored.
    if (!Json::parseFromStream(reader, in, &out, &errors)) out = Json::Value();
    return true;
}

void StoredJson::write(std::string_view key, const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    engine::SettingsStore::getInstance().setString(key, Json::writeString(writer, value));
}
