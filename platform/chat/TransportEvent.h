#pragma once

#include <vector>

#include "chat/JString.h"
#include "chat/Object.h"

namespace chat {

// One thing a transport reports to its client. The client queues these as they come (from any
// thread) and turns each into a listener callback inside service().
struct TransportEvent {
    enum class Kind {
        State,            // state; cause when the state is Disconnected
        Connected,        // code (0 = accepted), text, user: the id the service knows the user by
        DisconnectDone,   // the connection is gone
        Subscribed,       // channels, results
        Unsubscribed,     // channels
        Messages,         // channel, senders, messages
        PrivateMessage,   // user (sender), channel, message
        StatusUpdate,     // user, code (status), gotMessage, message
        ConnectionError,  // code
        ServerError,      // code
        ClientError,      // code
        Warning,          // code
        Debug,            // code (level), text
    };

    Kind kind = Kind::State;
    int state = 0;
    int cause = 0;
    int code = 0;
    bool gotMessage = false;
    ExitGames::Common::JString text;
    ExitGames::Common::JString user;
    ExitGames::Common::JString channel;
    ExitGames::Common::Object message;
    std::vector<ExitGames::Common::JString> channels;
    std::vector<bool> results;
    std::vector<ExitGames::Common::JString> senders;
    std::vector<ExitGames::Common::Object> messages;
};

}  // namespace chat
