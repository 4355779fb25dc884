#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gameserver {

// One request as the server saw it, for the tests to read back. Credentials among the parameters
// ("phone_key", "googleloginuid", ...) are masked: the record never holds them in the clear.
struct RequestRecord {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> params;
    int status = 0;
    std::string refusal;  // why a check failed, empty when none did
    bool repeat = false;  // a re-send answered as its first sending, not applied again

    // The first value of a parameter, or an empty text.
    std::string param(const std::string& key) const {
        for (const auto& [k, v] : params) {
            if (k == key) return v;
        }
        return {};
    }
};

}  // namespace gameserver
