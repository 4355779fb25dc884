#include "net/ServerCall.h"

#include <string>

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "net/IdempotencyKey.h"
#include "net/ReplyLedger.h"
#include "net/ReplyTree.h"

bool ServerCall::admit(engine::HttpRequest* request, ReplyLedger::Ticket& ticket, ReplyTree::Reader reader) {
    if (!request) return false;
    // The ledger's label of the request, in a buffer kept for the next: every request makes one
    // in the frame that sends it, and a URL is too long for a string's own room.
    thread_local std::string label;
    label.assign(request->method() == engine::HttpMethod::GET ? "GET " : "POST ");
    label += request->url();
    if (!ReplyLedger::admit(label, ticket)) return false;
    if (request->method() == engine::HttpMethod::POST) {
        if (const std::string* first = ReplyLedger::bodyToSend(ticket, request->body())) request->setBody(*first);
    }
    IdempotencyKey::setHeader(*request, ReplyLedger::keyToSend(ticket));
    // Replies are parsed before their completion runs, off the frame.
    if (reader) {
        request->setPreparer(ReplyTree::preparerReading(reader));
    } else {
        request->setPreparer(&ReplyTree::prepare);
    }
    return true;
}

void ServerCall::hand(engine::HttpRequest* request) { engine::HttpClient::getInstance().send(request); }
