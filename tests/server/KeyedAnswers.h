#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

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
    // oldest go first).
    static constexpr std::int64_t kKeptForSeconds = 30 * 60;
    static constexpr std::size_t kMostKept = 4096;

    std::optional<Answer> find(const std::string& key, std::int64_t now);
    void keep(const std::string& key, Answer answer, std::int64_t now);

    static std::string requestOf(const std::string& method, const std::string& path, const std::string& form) {
        return method + " " + path + "?" + form;
    }

private:
    void dropOld(std::int64_t now);

    struct Kept {
        Answer answer;
        std::int64_t at = 0;
    };
    std::unordered_map<std::string, Kept> m_answers;
    // Keys in the order they were kept, to drop the oldest.
    std::deque<std::string> m_order;
};

}  // namespace gameserver
