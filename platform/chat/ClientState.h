#pragma once

namespace ExitGames::Chat {

// The states a chat client passes through, as reported to Listener::onStateChange.
namespace ClientState {
enum ClientState {
    Uninitialized = 0,
    ConnectingToNameServer = 1,
    ConnectedToNameServer = 2,
    Authenticating = 3,
    Authenticated = 4,
    DisconnectingFromNameServer = 5,
    ConnectingToFrontEnd = 6,
    ConnectedToFrontEnd = 7,
    Disconnecting = 8,
    Disconnected = 9,
};
}

// Why the connection ended, as Client::getDisconnectedCause reports it.
namespace DisconnectCause {
enum DisconnectCause {
    None = 0,                   // the client asked to disconnect, or nothing happened yet
    ExceptionOnConnect = 1,     // the server could not be reached
    Exception = 2,              // the connection broke on the client's side
    ServerClosed = 3,           // the server closed the connection
    ServerLogic = 4,            // the server ended the session on purpose
    TimeOut = 5,                // nothing was heard within the disconnect time-out
    InvalidAuthentication = 6,  // application id or user refused
    MaxUsersReached = 7,
    OperationNotAllowed = 8,
};
}

// Online statuses of Client::opSetOnlineStatus.
namespace UserStatus {
enum UserStatus { Offline = 0, Invisible = 1, Online = 2, Away = 3, DoNotDisturb = 4, LookingForGroup = 5, Playing = 6 };
}

namespace ConnectionProtocol {
enum ConnectionProtocol { UDP = 0, TCP = 1, WS = 4, WSS = 5, DEFAULT = UDP };
}

}  // namespace ExitGames::Chat
