#include "net/ServerCall.h"

#include <string>

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "net/IdempotencyKey.h"
#include "net/KeptResults.h"
#include "net/ReplyLedger.h"
#include "net/ReplyPacer.h"
#include "net/ReplyTree.h"

bool ServerCall::admit(engine::HttpRequest* request, ReplyLedger::Ticket& ticket, ReplyTree::Reader reader) {
    if (!request) return false;
    // The ledger's label of the request, in a buffer kept for the next: every request makes one
    // in the frame that sends it, and a URL is too long for a string's own room.
    thread_local std::string label;
    label.assign(request->method() == engine::HttpMethod::GET ? "GET " : "POST ");
    label += request->url();
    if (!ReplyLedger::admit(label, ticket) || ReplyLedger::outlived(ticket)) return false;
    if (request->method() == engine::HttpMethod::POST) {
        if (const std::string* first = ReplyLedger::bodyToSend(ticket, request->body())) request->setBody(*first);
    }
    const std::string key = ReplyLedger::keyToSend(ticket);
    IdempotencyKey::setHeader(*request, key);
    // A report (a battle's end, a coupon's grant) is kept until an answer of it is read, whatever
    // becomes of its runner.
    if (ticket.ledger && !ticket.followUp && KeptResults::isResult(ticket.ledger->code())) {
        KeptResults::keep(ticket.ledger->code(), key, ReplyLedger::keyMade(ticket), request->url(), request->body());
    }
    // Replies are parsed before their completion runs, off the frame.
    if (reader) {
        request->setPreparer(ReplyTree::preparerReading(reader));
    } else {
        request->setPreparer(&ReplyTree::prepare);
    }
    return true;
}

void ServerCall::hand(engine::HttpRequest* request) { engine::HttpClient::getInstance().send(request); }

void ServerCall::sendWithKey(engine::HttpRequest* request, const std::string& key, Completion completion) {
    if (!request) return;
    IdempotencyKey::setHeader(*request, key);
    request->setPreparer(&ReplyTree::prepare);
    request->setCompletion([completion = std::move(completion), paced = ReplyPacer::pacing()](
                               engine::HttpClient*, engine::HttpResponse* response) {
        if (paced && !ReplyPacer::takeTurn(response)) return;
        const ReplyTree::Offer offer(response);
        if (completion) completion(response);
    });
    hand(request);
}
