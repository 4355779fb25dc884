#pragma once

#include <chrono>

#include "engine/network/HttpTransport.h"

// Real HTTP (libcurl) done on the main thread while the request is sent: the reply's completion
// runs at the start of the very next frame, however long the server took. A headless run that
// does not wait for the wall clock thus meets every reply in the same frame on every machine,
// and no request runner's frame-counted retry clock runs out before its reply.
class LockstepHttpTransport final : public engine::HttpTransport {
public:
    bool blocking() const override { return false; }
    void exchange(const engine::HttpExchange& request, const Reply& reply) override;

    // The time spent waiting for replies so far: it lies inside the frames that sent, and is the
    // server's and the network's, not the game's.
    std::chrono::nanoseconds waited() const { return m_waited; }

private:
    std::chrono::nanoseconds m_waited{0};
};
