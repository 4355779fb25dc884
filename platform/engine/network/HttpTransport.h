#pragma once

#include <functional>

#include "engine/network/HttpExchange.h"
#include "engine/network/HttpOutcome.h"

namespace engine {

// How the HTTP client moves requests. The built-in one speaks HTTP through libcurl; tests and
// the harness put a scripted one in its place (HttpClient::setTransport).
class HttpTransport {
public:
    using Reply = std::function<void(HttpOutcome outcome)>;

    virtual ~HttpTransport() = default;

    // A blocking transport does the whole exchange inside exchange() and calls reply before
    // it returns; the client calls it on its own threads. A transport that is not blocking is
    // called on the sending (main) thread and calls reply later, once, on the main thread.
    virtual bool blocking() const = 0;
    virtual void exchange(const HttpExchange& request, const Reply& reply) = 0;
};

}  // namespace engine
