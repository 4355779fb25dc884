#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

#include "net/IdempotencyKey.h"

namespace gameserver {

// What a real game server does with a request's idempotency key (the "Idempotency-Key" header):
// the client sends a fresh key with each new request and the same key with every re-send of it,
// so the applied answer of a key is kept for a while, and a later sending of that key is a
// re-send after a lost reply: it gets the first answer and is not applied again. Only applied
// answers are kept: a refusal changed nothing, so its re-send is judged afresh. A request
// without a key is always applied. The answers are part of what the server keeps of an account
// (Player::answered) or of the world (GameWorld::answered), so a restart keeps them too; their
// times are the server clock's.
class KeyedAnswers final {
public:
    struct Answer {
        int status = 200;
        std::string body;
        // The method, page and form the key was first sent with.
        std::string request;
    };

    // How long an answer is kept, in seconds of the server's clock, and how many at most (the
    // oldest go first): at least as long as the device may send a key again, with the slack its
    // clock is allowed, and at least as many as it may make in between (IdempotencyKey), so that
    // no re-send of the device finds its key gone and is applied a second time. An account's
    // answers are its own device's; the world's (requests that name no account: the platform,
    // the distribution pages) are every device's, and keep as many for each of sixteen devices.
    static constexpr std::int64_t kKeptForSeconds = 8 * 24 * 3600;
    static constexpr std::size_t kMostKept = 4096;
    static constexpr std::size_t kMostKeptShared = 16 * kMostKept;
    static_assert(kKeptForSeconds >= IdempotencyKey::kSentAgainForSeconds + IdempotencyKey::kClockSlackSeconds,
                  "a key the device may still send again would be let go of");
    static_assert(kMostKept >= static_cast<std::size_t>(IdempotencyKey::kSentAgainWithinKeys),
                  "a key the device may still send again would be pushed out");

    explicit KeyedAnswers(std::size_t most = kMostKept) : m_most(most) {}

    std::optional<Answer> find(const std::string& key, std::int64_t now);
    void keep(const std::string& key, Answer answer, std::int64_t now);

    static std::string requestOf(const std::string& method, const std::string& path, const std::string& form) {
        return method + " " + path + "?" + form;
    }

private:
    void dropOld(std::int64_t now);

    std::size_t m_most;
    struct Kept {
        Answer answer;
        std::int64_t at = 0;
    };
    std::unordered_map<std::string, Kept> m_answers;
    // Keys in the order they were kept, to drop the oldest.
    std::deque<std::string> m_order;
};

}  // namespace gameserver
