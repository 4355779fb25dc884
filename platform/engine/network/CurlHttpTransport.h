#pragma once

#include "engine/network/HttpTransport.h"

namespace engine {

// HTTP and HTTPS through libcurl. Each thread keeps one handle, so the worker reuses its
// connections. Only http and https URLs are followed; redirects are not; the TLS peer and its
// host name are verified against the exchange's CA file or the system's store. A header line
// with a line break in it fails the request instead of reaching the wire.
class CurlHttpTransport final : public HttpTransport {
public:
    CurlHttpTransport();

    bool blocking() const override { return true; }
    void exchange(const HttpExchange& request, const Reply& reply) override;

    static HttpOutcome perform(const HttpExchange& request);
};

}  // namespace engine
