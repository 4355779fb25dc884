#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/network/HttpRequest.h"
#include "net/ReplyLedger.h"
#include "net/ReplyPacer.h"
#include "net/ReplyTree.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// Puts one game-server request on the wire through the engine's HTTP client, for ReturnpostApi
// and the small request objects alike, each with its idempotency key (a re-send with its first
// sending's). Inside a dispatch of the request runner a request whose answer the runner already
// has is not sent again (see ReplyLedger); the completion runs on the main thread with the
// request's ledger ticket current, so ServerWait::countReply knows which request it counts. The completion must hold whatever it needs alive (its client object).
// Requests sent while a ReplyPacer::Scope lives have their replies handled one a frame.
class ServerCall final {
public:
    using Completion = std::function<void(engine::HttpResponse* response)>;

    // Sends the request (the caller keeps its own reference and releases it afterwards).
    // Returns false when the request was not sent because the runner already has its answer, or
    // because its key is past its re-send bound (ReplyLedger::outlived).
    // With a reader, the reply is read off the frame too (ReplyTree::readingFor).
    static bool send(engine::HttpRequest* request, Completion completion, ReplyTree::Reader reader = nullptr) {
        return sendCalling(request, std::move(completion), reader);
    }

    // The same for any callable taking the response: the request keeps it as it is, with no
    // function wrapper of its own inside the request's completion (the client copies that
    // completion once more before it runs it).
    template <class F>
    static bool sendCalling(engine::HttpRequest* request, F completion, ReplyTree::Reader reader = nullptr) {
        ReplyLedger::Ticket ticket;
        if (!admit(request, ticket, reader)) return false;
        request->setCompletion([ticket = std::move(ticket), completion = std::move(completion),
                                paced = ReplyPacer::pacing()](engine::HttpClient*, engine::HttpResponse* response) {
            // A paced reply that must wait is handled by this completion again when its turn comes.
            if (paced && !ReplyPacer::takeTurn(response)) return;
            ReplyLedger::ReplyScope scope(ticket);
            const ReplyTree::Offer offer(response);
            if (isSet(completion)) completion(response);
        });
        hand(request);
        return true;
    }

    // A request that goes out with a key it was given (a report kept from an earlier run, sent
    // again), outside every runner: its answer counts into no wait. Sent while a ReplyPacer::Scope
    // lives, its reply waits its turn behind the paced replies before it.
    static void sendWithKey(engine::HttpRequest* request, const std::string& key, Completion completion);

private:
    // The ledger's admission, the body that goes out and the reply's preparer; false when the
    // request is not to be sent.
    static bool admit(engine::HttpRequest* request, ReplyLedger::Ticket& ticket, ReplyTree::Reader reader);
    // Hands the request to the HTTP client.
    static void hand(engine::HttpRequest* request);

    template <class F>
    static bool isSet(const F& completion) {
        if constexpr (std::is_constructible_v<bool, const F&>) {
            return static_cast<bool>(completion);
        } else {
            return true;
        }
    }
};
