#pragma once

#include <string>

#include "engine/network/HttpExchange.h"

// The idempotency key a request went out with; empty when it had none (or more than one).
inline std::string idempotencyKeyOf(const engine::HttpExchange& request) {
    std::string key;
    int found = 0;
    for (const std::string& line : request.headers) {
        if (line.rfind("Idempotency-Key: ", 0) != 0) continue;
        key = line.substr(17);
        ++found;
    }
    return found == 1 ? key : std::string();
}
