#pragma once

#include <functional>

#include "net/ReplyTree.h"

namespace engine {
class HttpRequest;
class HttpResponse;
}  // namespace engine

// Puts one game-server request on the wire through the engine's HTTP client, for ReturnpostApi
// and the small request objects alike. Inside a dispatch of the request runner a request whose
// answer the runner already has is not sent again (see ReplyLedger); the completion runs on the
// main thread with the request's ledger ticket current, so ServerWait::countReply knows which
// request it counts. The completion must hold whatever it needs alive (its client object).
class ServerCall final {
public:
    using Completion = std::function<void(engine::HttpResponse* response)>;

    // Sends the request (the caller keeps its own reference and releases it afterwards).
    // Returns false when the request was not sent because the runner already has its answer.
    // With a reader, the reply is read off the frame too (ReplyTree::readingFor).
    static bool send(engine::HttpRequest* request, Completion completion, ReplyTree::Reader reader = nullptr);
};
