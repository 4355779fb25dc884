#pragma once

#include <string>

namespace engine {

// What a transport reports of one exchange. A reply that arrived has its status code (any
// status, 500 included); a transport failure (refused, timed out, TLS refused, cancelled) has
// none, only the error text.
struct HttpOutcome {
    bool replied = false;
    long statusCode = 0;
    std::string body;
    std::string error;

    static HttpOutcome reply(long status, std::string body) {
        return HttpOutcome{true, status, std::move(body), {}};
    }
    static HttpOutcome failure(std::string error) { return HttpOutcome{false, 0, {}, std::move(error)}; }
};

}  // namespace engine
