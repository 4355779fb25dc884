#pragma once

#include <string_view>

#include <json/value.h>

// A value the game keeps in the settings store as one line of JSON text.
class StoredJson final {
public:
    // The text under the key, parsed: false when the key holds none; a text that is no JSON reads
    // as the null value.
    static bool read(std::string_view key, Json::Value& out);
    static void write(std::string_view key, const Json::Value& value);

    StoredJson() = delete;
};
