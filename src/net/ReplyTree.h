#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <json/value.h>

#include "engine/network/BodyPreparation.h"
#include "engine/network/PreparedBody.h"
#include "net/ReplyIndex.h"
#include "net/ReplyLogLines.h"
#include "net/ReplyReading.h"

class ServerReply;

namespace engine {
class HttpResponse;
}

// A game-server reply's body parsed before its completion runs, off the main thread, with the
// index of its objects' members and the lines the reply logger writes of it. ServerCall asks the HTTP client to prepare every reply
// this way, and offers the tree to the completion: the first ServerReply parse of exactly that
// body takes the tree instead of parsing again, and the logger writes the prepared lines. A body
// read another way (a copy, a part, a decrypted text) is parsed and logged as before.
class ReplyTree final : public engine::PreparedBody {
public:
    // The HTTP client's preparer: the body parsed as ServerReply::parseText parses it.
    static std::unique_ptr<engine::PreparedBody> prepare(const std::string& body);

    // A reply's reader that runs on the prepared tree, off the frame: it reads the reply (valid
    // or not) into plain values and touches no shared state. The tree is its alone: it goes
    // with the reading, and a later parse of the body parses again.
    using Reader = std::unique_ptr<ReplyReading> (*)(const ServerReply& reply);
    // The preparer that parses the body and runs the reader on it.
    static engine::BodyPreparation::Preparer preparerReading(Reader reader);

    // While it lives (on the main thread, around a completion), the response's prepared tree is
    // on offer for a parse of its body.
    class Offer final {
    public:
        explicit Offer(engine::HttpResponse* response);
        ~Offer();
        Offer(const Offer&) = delete;
        Offer& operator=(const Offer&) = delete;
        std::string_view body() const { return m_body; }

    private:
        std::string_view m_body;
        ReplyTree* m_tree = nullptr;
        Offer* m_previous = nullptr;
        friend class ReplyTree;
    };

    // When `body` is the offered body (the same bytes in the same place) and its tree has not been
    // taken yet: moves the tree to `out`, sets `parsed` to what parseText answered, and is true.
    // Otherwise false, and nothing changes.
    // With `index`, the index of the tree's objects goes along (ServerReply keeps it with the tree).
    static bool take(std::string_view body, Json::Value& out, bool& parsed,
                     std::unique_ptr<ReplyIndex>* index = nullptr);
    // The log lines of the offered body, when `body` is it; else null.
    static const ReplyLogLines* logLinesFor(std::string_view body);
    // What the request's reader made of the offered body, when `body` is it and it had one;
    // else null.
    static const ReplyReading* readingFor(std::string_view body);

    explicit ReplyTree(std::string_view body, Reader reader = nullptr);

private:
    ReplyLogLines m_log;
    bool m_parsed = false;
    bool m_taken = false;
    Json::Value m_root;
    std::unique_ptr<ReplyIndex> m_index;
    std::unique_ptr<ReplyReading> m_reading;
};
