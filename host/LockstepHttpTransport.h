#pragma once

#include <chrono>
#include <deque>
#include <utility>

#include "engine/network/HttpTransport.h"

// Real HTTP (libcurl) done on the main thread between frames: a request sent in a frame is
// exchanged once that frame has ended, and its completion runs at the start of the very next
// frame, however long the server took. A headless run that does not wait for the wall clock thus
// meets every reply in the same frame on every machine, and no request runner's frame-counted
// retry clock runs out before its reply. The exchange stays out of the frame because a device
// never waits for the network on its frame thread, and a wait in the middle of a frame leaves the
// rest of it running on cold caches.
class LockstepHttpTransport final : public engine::HttpTransport {
public:
    bool blocking() const override { return false; }
    void exchange(const engine::HttpExchange& request, const Reply& reply) override;

    // Exchanges the requests sent since the last call, in the order they were sent. The host
    // calls it between frames, before the loads asked for ahead are finished (a reply's body is
    // prepared among them), and once more when the run ends.
    void exchangeWaiting();

    // The time spent waiting for replies so far, whenever it was spent: the server's and the
    // network's, not the game's.
    std::chrono::nanoseconds waited() const { return m_waited; }

private:
    std::deque<std::pair<engine::HttpExchange, Reply>> m_waiting;
    std::chrono::nanoseconds m_waited{0};
};
