#pragma once

#include <string>

namespace engine {
class HttpRequest;
}  // namespace engine

// The idempotency key a request carries (the "Idempotency-Key" header): a fresh one for each new
// request and the same one on every re-send of it, so that a server can answer a re-send after a
// lost reply with its first answer instead of applying it again. A server that does not know the
// header ignores it. Not a secret; kept out of the body, whose form the server reads as before.
class IdempotencyKey final {
public:
    static constexpr const char* kHeader = "Idempotency-Key";

    // 128 random bits as 32 lower-case hex digits, from the system's cryptographic source (never
    // the game's seeded random numbers, which a seeded run repeats on every device).
    static std::string make();
    // Puts the key on the request as its one key header, whatever a sending before left there.
    static void setHeader(engine::HttpRequest& request, const std::string& key);

    IdempotencyKey() = delete;
};
