#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// Reads XML property lists (the format of sprite sheets and animation lists): <dict> becomes a
// ValueMap, <array> a ValueVector, <string>, <date> and <data> text, <integer> a 64-bit int,
// <real> a double, <true/> and <false/> bools.
//
// Anything malformed (bad XML, no <plist> root, a <dict> key without a value, an element of no
// known kind, a number that does not read as one) gives nothing and one log line naming `what`.
class PropertyList final {
public:
    static std::optional<Value> parse(std::string_view xml, std::string_view what = "property list");
    // A file found through the file utilities; nothing (logged) when it is missing, unreadable or
    // malformed.
    static std::optional<Value> readFile(const std::string& filename);
    // The root when it is a dictionary, else nothing (logged).
    static std::optional<ValueMap> readDictionary(const std::string& filename);

    PropertyList() = delete;
};

}  // namespace engine
