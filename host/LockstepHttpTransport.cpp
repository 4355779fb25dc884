#include "LockstepHttpTransport.h"

#include "engine/network/CurlHttpTransport.h"

void LockstepHttpTransport::exchange(const engine::HttpExchange& request, const Reply& reply) {
    m_waiting.emplace_back(request, reply);
}

void LockstepHttpTransport::exchangeWaiting() {
    if (m_waiting.empty()) return;
    // A completion never sends from here (it is queued for the next frame), but a front taken
    // before the exchange keeps the order whatever a reply does.
    while (!m_waiting.empty()) {
        auto [request, reply] = std::move(m_waiting.front());
        m_waiting.pop_front();
        const auto start = std::chrono::steady_clock::now();
        engine::HttpOutcome outcome = engine::CurlHttpTransport::perform(request);
        m_waited += std::chrono::steady_clock::now() - start;
        // The client queues the completion for the next drain of the main-thread queue.
        reply(std::move(outcome));
    }
}
