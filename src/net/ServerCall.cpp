#include "net/ServerCall.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "net/IdempotencyKey.h"
#include "net/ReplyLedger.h"
#include "net/ReplyTree.h"

namespace {

// One key header a request, whatever a request sent before had.
void setKey(engine::HttpRequest& request, const std::string& key) {
    const std::string name = std::string(IdempotencyKey::kHeader) + ":";
    std::vector<std::string> lines;
    for (const std::string& line : request.headers()) {
        if (line.compare(0, name.size(), name) != 0) lines.push_back(line);
    }
    lines.push_back(name + " " + key);
    request.setHeaders(std::move(lines));
}

}  // namespace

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
    setKey(*request, ReplyLedger::keyToSend(ticket));
    // Replies are parsed before their completion runs, off the frame.
    if (reader) {
        request->setPreparer(ReplyTree::preparerReading(reader));
    } else {
        request->setPreparer(&ReplyTree::prepare);
    }
    return true;
}

void ServerCall::hand(engine::HttpRequest* request) { engine::HttpClient::getInstance().send(request); }
