#include "LockstepHttpTransport.h"

#include "engine/network/CurlHttpTransport.h"

void LockstepHttpTransport::exchange(const engine::HttpExchange& request, const Reply& reply) {
    // The client queues the completion for the next drain of the main-thread queue.
    reply(engine::CurlHttpTransport::perform(request));
}
