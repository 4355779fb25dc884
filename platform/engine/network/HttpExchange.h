#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/network/HttpMethod.h"

namespace engine {

// A request as a transport sees it: a copy made on the sending thread, with the client's
// settings at that moment. Transports may read it from any thread.
struct HttpExchange {
    HttpMethod method = HttpMethod::GET;
    std::string url;
    std::string body;
    std::vector<std::string> headers;
    std::string tag;

    long connectTimeoutMs = 30000;
    // The whole exchange may take the connect and the read timeouts together.
    long readTimeoutMs = 60000;
    // Certificate authorities to trust (PEM file); empty for the system's store.
    std::string caFile;
    // A reply body longer than this fails the exchange (the transport stops reading it).
    std::size_t maxBodyBytes = 4u << 20;
    // Turns true when the client shuts down; a transport gives up on it as soon as it can.
    const std::atomic<bool>* cancelled = nullptr;
};

}  // namespace engine
