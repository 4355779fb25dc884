#pragma once

#include "chat/JString.h"
#include "chat/Object.h"

namespace chat {

// What a client sends when it connects.
struct ConnectRequest {
    ExitGames::Common::JString applicationId;
    ExitGames::Common::JString applicationVersion;
    ExitGames::Common::JString userId;
    ExitGames::Common::JString serverAddress;
    int connectionProtocol = 0;
    int onlineStatus = 0;
    ExitGames::Common::Object statusMessage;
    bool skipStatusMessage = true;
    int disconnectTimeoutMs = 10000;
};

}  // namespace chat
