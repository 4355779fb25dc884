#include "LockstepHttpTransport.h"

#include "engine/network/CurlHttpTransport.h"

void LockstepHttpTransport::exchange(const engine::HttpExchange& request, const Reply& reply) {
    // The client queues the completion for the next drain of the main-thread queue.
    const auto start = std::chrono::steady_clock::now();
    engine::HttpOutcome outcome = engine::CurlHttpTransport::perform(request);
    m_waited += std::chrono::steady_clock::now() - start;
    reply(std::move(outcome));
}
