#pragma once

namespace ExitGames::Common {

class JString;

// Receives the debug output of the chat layer's common objects and of the client.
class BaseListener {
public:
    virtual ~BaseListener() = default;
    virtual void debugReturn(int debugLevel, const JString& string) = 0;
};

}  // namespace ExitGames::Common
