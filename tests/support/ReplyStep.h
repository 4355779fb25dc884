#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/network/HttpResponse.h"

// One endpoint of a reply drill: its reader (a body read into the client's fields, true when
// the body was taken for a reply) and its completion (the status-200 response handled as the
// runner would), either of which may be missing.
struct ReplyStep {
    const char* name;
    std::function<bool(const std::string& body)> read;
    std::function<void(engine::HttpResponse* response)> complete;
};

// The step of a client's own reader and completion, either of which may be null.
template <class Client>
ReplyStep clientStep(const std::shared_ptr<Client>& client, const char* name,
                     bool (Client::*read)(const std::string&), void (Client::*complete)(engine::HttpResponse*)) {
    ReplyStep step{name, nullptr, nullptr};
    if (read) step.read = [client, read](const std::string& body) { return ((*client).*read)(body); };
    if (complete) step.complete = [client, complete](engine::HttpResponse* r) { ((*client).*complete)(r); };
    return step;
}
