#pragma once

#include "chat/JString.h"

namespace ExitGames::Chat {

// What a client tells the chat service about its user when connecting. Only the user id is
// used by the built-in hub; an empty id lets the service choose one.
class AuthenticationValues final {
public:
    AuthenticationValues() = default;

    AuthenticationValues& setUserID(const Common::JString& userId) {
        m_userId = userId;
        return *this;
    }
    const Common::JString& getUserID() const { return m_userId; }

    AuthenticationValues& setParameters(const Common::JString& parameters) {
        m_parameters = parameters;
        return *this;
    }
    const Common::JString& getParameters() const { return m_parameters; }

private:
    Common::JString m_userId;
    Common::JString m_parameters;
};

}  // namespace ExitGames::Chat
