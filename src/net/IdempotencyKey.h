#pragma once

#include <cstdint>
#include <string>

namespace engine {
class HttpRequest;
}  // namespace engine

// The idempotency key a request carries (the "Idempotency-Key" header): a fresh one for each new
// request and the same one on every re-send of it, so that a server can answer a re-send after a
// lost reply with its first answer instead of applying it again. A server that does not know the
// header ignores it. Not a secret; kept out of the body, whose form the server reads as before.
//
// A server keeps a key's first answer for a while only, so a key goes out again only within the
// bound below, whoever sends it (a runner's re-send, the retry after the reload popup, a report
// kept for the next start): past it, the request is not sent again at all, as a re-send with a
// key the server has let go of would be applied a second time, and one with a new key too. The
// game server keeps every key longer than this and more of them (see its README).
class IdempotencyKey final {
public:
    static constexpr const char* kHeader = "Idempotency-Key";

    // A key goes out again only while it is younger than this by the device's clock...
    static constexpr std::int64_t kSentAgainForSeconds = 7 * 24 * 3600;
    // ...and while fewer keys than this were made after it on the device.
    static constexpr std::int64_t kSentAgainWithinKeys = 4096;
    // A clock put back by up to this much still counts a key's age from its making; one put back
    // further cannot tell it, and the key is not sent again. The server keeps its answers this
    // much longer than the device sends them.
    static constexpr std::int64_t kClockSlackSeconds = 24 * 3600;

    // When and as which of the device's keys one was made.
    struct Made {
        std::int64_t at = 0;
        std::int64_t serial = 0;
    };

    // 128 random bits as 32 lower-case hex digits, from the system's cryptographic source (never
    // the game's seeded random numbers, which a seeded run repeats on every device). Counted;
    // `made`, when given, says when and as which.
    static std::string make(Made* made = nullptr);
    // Whether a request kept for a later start (KeptResults, KeptCoupon) relies on the count: the
    // count is then kept in the settings store ("savkeysmade") with every key made, so that a
    // later start counts on from it; else it is in no store.
    static void countWhileKept(bool kept);
    // Puts the key on the request as its one key header, whatever a sending before left there.
    static void setHeader(engine::HttpRequest& request, const std::string& key);

    // The keys the device has made so far, and now by its clock: a key made now.
    static Made now();
    // Whether a key made then may go out again now; when not, `why` says how far past the bound
    // it is, for the log.
    static bool sendableAgain(const Made& made, std::string& why);

    IdempotencyKey() = delete;
};
