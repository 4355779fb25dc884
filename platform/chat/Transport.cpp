/*
 * Makes the transport for clients created without one, from a replaceable factory guarded by a
 * mutex.
 */
#include "chat/Transport.h"

#include <mutex>

#include "chat/ChatHub.h"
#include "chat/HubTransport.h"

namespace chat {

namespace {
std::mutex g_mutex;
Transport::Factory g_factory;
}  // namespace

void Transport::setDefaultFactory(Factory factory) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_factory = std::move(factory);
}

std::unique_ptr<Transport> Transport::createDefault() {
    Factory factory;
    {
        // The factory is copied under the lock and run outside it, so it may call
        // setDefaultFactory() itself without deadlock.
        std::lock_guard<std::mutex> lock(g_mutex);
        factory = g_factory;
    }
    if (factory) {
        // A factory that returns null falls through to the hub.
        if (auto t = factory()) return t;
    }
    return std::make_unique<HubTransport>(ChatHub::shared());
}

}  // namespace chat
