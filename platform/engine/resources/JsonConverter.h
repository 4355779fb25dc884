#pragma once

#include <memory>
#include <string_view>

struct cJSON;

namespace engine {

class Dictionary;
class Ref;

// Turns JSON text into the engine's containers: objects become Dictionary (keys in document
// order; a repeated key keeps its first place and its last value), arrays Array, strings
// StringObject, whole numbers within the int range IntegerObject, every other number
// DoubleObject, true and false BoolObject. JSON null has no container and is left out, so a key
// holding null reads as absent.
//
// Malformed text (bad syntax, anything but white space after the value, nesting deeper than the
// parser allows) gives null and one log line; nothing is thrown. Results are autoreleased.
class JsonConverter final {
public:
    // The document when it is a JSON object, else null (logged).
    static Dictionary* dictionaryFromText(std::string_view text);
    // Any JSON value; null for JSON null or malformed text (logged when malformed).
    static Ref* objectFromText(std::string_view text);

    struct TreeDeleter {
        void operator()(cJSON* tree) const;
    };
    using Tree = std::unique_ptr<cJSON, TreeDeleter>;
    // The parser's own tree of a JSON object text, for readers that walk it without building
    // containers: the text is taken or refused as dictionaryFromText takes or refuses it, with the
    // same log line unless `quiet`. It touches no pool, so any thread may call it.
    static Tree objectTreeFromText(std::string_view text, bool quiet = false);
};

}  // namespace engine
