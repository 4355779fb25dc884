#include "net/IdempotencyKey.h"

#include <openssl/rand.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"

std::string IdempotencyKey::make() {
    unsigned char bits[16];
    if (RAND_bytes(bits, sizeof bits) != 1) {
        // The system's own source, as the library would have read it.
        engine::log("!!!! the random source is not ready: the request key comes from the system's device");
        std::random_device device;
        for (std::size_t i = 0; i < sizeof bits; i += 4) {
            const std::uint32_t word = device();
            for (std::size_t j = 0; j < 4; ++j) bits[i + j] = static_cast<unsigned char>(word >> (8 * j));
        }
    }
    static const char* hex = "0123456789abcdef";
    std::string key;
    key.reserve(2 * sizeof bits);
    for (unsigned char byte : bits) {
        key += hex[byte >> 4];
        key += hex[byte & 0xF];
    }
    return key;
}

void IdempotencyKey::setHeader(engine::HttpRequest& request, const std::string& key) {
    const std::string name = std::string(kHeader) + ":";
    std::vector<std::string> lines;
    for (const std::string& line : request.headers()) {
        if (line.compare(0, name.size(), name) != 0) lines.push_back(line);
    }
    lines.push_back(name + " " + key);
    request.setHeaders(std::move(lines));
}
