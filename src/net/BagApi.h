#pragma once

#include <memory>
#include <string>

#include "core/SaveData.h"

namespace engine {
class HttpResponse;
}  // namespace engine

// The request runner's reader of the two material bags ("bag.php"): the counts of the 35
// materials of each bag. It builds its own request: the stored server number as it is and the
// user index, no login stamp. Made by the runner's RequestClients (held shared, so a reply
// arriving after the runner has gone still finds it).
class BagApi final : public std::enable_shared_from_this<BagApi> {
public:
    static constexpr int kMaterials = 35;

    // The argument is not used: the body carries the stored user index.
    void GetRequest(int userIndex);
    bool ParseJson(const std::string& body);
    void GetRequestCompleted(engine::HttpResponse* response);

    int userIndex = 0;
    int bag1[kMaterials] = {};
    int bag2[kMaterials] = {};
    SaveData data;
};
