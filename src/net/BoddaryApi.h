#pragma once

#include <memory>
#include <string>

#include "core/SaveData.h"

namespace engine {
class HttpResponse;
}  // namespace engine

// The request runner's draw of the shop's daily reward bundle, the lucky bag ("boddary3.php"):
// ten cards, each a gear category and an item code, for the card scene (SaveData reccard). It
// builds its own request: the stored server number as it is, the user index and the login stamp.
// Made by the runner's RequestClients (held shared until its reply has run).
class BoddaryApi final : public std::enable_shared_from_this<BoddaryApi> {
public:
    static constexpr int kCards = 10;
    // The server's refusal of the draw.
    static constexpr int kRefused = 10000;

    // The argument is not used: the body carries the stored user index.
    void postRequest(int accountIndex);
    bool ParseJson(const std::string& body);
    void postCompleted(engine::HttpResponse* response);

    int returnValue = 0;
    int category[kCards] = {};
    int realcode[kCards] = {};
    SaveData data;
};
