#pragma once

#include <json/json.h>

#include <sstream>
#include <string>

// A reply with every number replaced by one value (a number, or a text for numbers sent as text).
// With the verdict kept, the reply's verdicts (its "return" and "returnvalue" members) keep their
// values: the replies a reader takes as agreed, hostile in everything else. A body that is no
// JSON (or nested past the reader's limit) comes back as it is.
class SpoiledNumbers final {
public:
    static std::string of(const std::string& body, const Json::Value& with, bool keepVerdict) {
        Json::Value root;
        Json::CharReaderBuilder reader;
        std::string errors;
        std::istringstream in(body);
        try {
            if (!Json::parseFromStream(reader, in, &root, &errors)) return body;
        } catch (const Json::Exception&) {
            return body;  // nested past the reader's limit
        }
        replace(root, with, keepVerdict);
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        return Json::writeString(writer, root);
    }

    static bool isVerdict(const std::string& key) { return key == "return" || key == "returnvalue"; }

    SpoiledNumbers() = delete;

private:
    static bool isNumber(const Json::Value& value) { return value.isNumeric() && !value.isBool(); }

    static void replace(Json::Value& value, const Json::Value& with, bool keepVerdict) {
        if (value.isObject()) {
            for (const std::string& key : value.getMemberNames()) {
                Json::Value& member = value[key];
                if (keepVerdict && isVerdict(key) && isNumber(member)) continue;
                replace(member, with, keepVerdict);
            }
        } else if (value.isArray()) {
            for (Json::Value& element : value) replace(element, with, keepVerdict);
        } else if (isNumber(value)) {
            value = with;
        }
    }
};
