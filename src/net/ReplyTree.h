#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <json/value.h>

#include "engine/network/PreparedBody.h"

namespace engine {
class HttpResponse;
}

// A game-server reply's body parsed before its completion runs, off the main thread. ServerCall
// asks the HTTP client to prepare every reply this way, and offers the tree to the completion:
// the first ServerReply parse of exactly that body takes the tree instead of parsing again. A
// body read another way (a copy, a part, a decrypted text) is parsed as before.
class ReplyTree final : public engine::PreparedBody {
public:
    // The HTTP client's preparer: the body parsed as ServerReply::parseText parses it.
    static std::unique_ptr<engine::PreparedBody> prepare(const std::string& body);

    // While it lives (on the main thread, around a completion), the response's prepared tree is
    // on offer for a parse of its body.
    class Offer final {
    public:
        explicit Offer(engine::HttpResponse* response);
        ~Offer();
        Offer(const Offer&) = delete;
        Offer& operator=(const Offer&) = delete;

    private:
        std::string_view m_body;
        ReplyTree* m_tree = nullptr;
        Offer* m_previous = nullptr;
        friend class ReplyTree;
    };

    // When `body` is the offered body (the same bytes in the same place) and its tree has not been
    // taken yet: moves the tree to `out`, sets `parsed` to what parseText answered, and is true.
    // Otherwise false, and nothing changes.
    static bool take(std::string_view body, Json::Value& out, bool& parsed);

private:
    bool m_parsed = false;
    bool m_taken = false;
    Json::Value m_root;
};
