#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}  // namespace engine

// A town's request that answers through a callback rather than the request runner (the event
// check, the channel reward): up to three re-sends 2 s apart, counted in
// GameManager::eventRetryCount; the fourth failure gives up with the network-error popup (type 0)
// and takes the scene's network-wait overlay away, so that the popup can be used.
class EventRetry final {
public:
    static void retryOrGiveUp(engine::Node& scene, std::function<void()> resend, const std::string& key);
    static void dropNetworkWait(engine::Node& scene);

    EventRetry() = delete;
};
