#include "net/ServerCall.h"

#include <string>

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "net/ReplyLedger.h"
#include "net/ReplyTree.h"

bool ServerCall::send(engine::HttpRequest* request, Completion completion, ReplyTree::Reader reader) {
    if (!request) return false;
    // The ledger's label of the request, in a buffer kept for the next: every request makes one
    // in the frame that sends it, and a URL is too long for a string's own room.
    thread_local std::string label;
    label.assign(request->method() == engine::HttpMethod::GET ? "GET " : "POST ");
    label += request->url();
    ReplyLedger::Ticket ticket;
    if (!ReplyLedger::admit(label, ticket)) return false;
    if (request->method() == engine::HttpMethod::POST) {
        request->setBody(ReplyLedger::bodyToSend(ticket, request->body()));
    }
    // Replies are parsed before their completion runs, off the frame.
    if (reader) {
        request->setPreparer(ReplyTree::preparerReading(reader));
    } else {
        request->setPreparer(&ReplyTree::prepare);
    }
    request->setCompletion(
        [ticket = std::move(ticket), completion = std::move(completion)](engine::HttpClient*,
                                                                          engine::HttpResponse* response) {
            ReplyLedger::ReplyScope scope(ticket);
            const ReplyTree::Offer offer(response);
            if (completion) completion(response);
        });
    engine::HttpClient::getInstance().send(request);
    return true;
}
