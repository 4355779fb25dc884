#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "chat/AuthenticationValues.h"
#include "chat/Channel.h"
#include "chat/ClientState.h"
#include "chat/JString.h"
#include "chat/JVector.h"
#include "chat/Listener.h"
#include "chat/Object.h"
#include "chat/Transport.h"
#include "chat/TransportEvent.h"
#include "chat/Types.h"

namespace ExitGames::Chat {

// A chat client. Requests go out at once; everything the service answers is held until the
// next service(), which hands it to the listener in arrival order, so callbacks never run inside
// a request. Results that arrive while service() runs (a reconnect asked for from a callback)
// wait for the call after. The listener is not owned and must outlive the client's service().
class Client final {
public:
    // The default name server address.
    static const Common::JString M_NAMESERVER;

    Client(Listener& listener, const Common::JString& applicationID, const Common::JString& appVersion,
           Common::nByte connectionProtocol = ConnectionProtocol::DEFAULT);
    Client(Listener& listener, const Common::JString& applicationID, const Common::JString& appVersion,
           std::unique_ptr<chat::Transport> transport, Common::nByte connectionProtocol = ConnectionProtocol::DEFAULT);
    // Ends a connection still open or on its way, as disconnect() does, without reporting it.
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Refused (false) while connected or on the way there; the outcome is reported through
    // onStateChange: ConnectedToFrontEnd, or Disconnected with a cause.
    bool connect(const AuthenticationValues& authenticationValues = AuthenticationValues(),
                 const Common::JString& nameServerAddress = M_NAMESERVER);
    void disconnect();
    // Delivers what came in since the last call; with false only the transport is serviced.
    void service(bool dispatchIncomingCommands = true);

    // The requests need a connection; without one they return false and send nothing.
    bool opSubscribe(const Common::JVector<Common::JString>& channels, int messagesFromHistory = 0);
    bool opUnsubscribe(const Common::JVector<Common::JString>& channels);
    bool opPublishMessage(const Common::JString& channelName, const Common::Object& message);
    bool opSendPrivateMessage(const Common::JString& userName, const Common::Object& message);
    // Before a connection the status is kept and sent with the connect.
    bool opSetOnlineStatus(int status, const Common::Object& message = Common::Object(), bool skipMessage = false);

    int getState() const { return m_state; }
    int getDisconnectedCause() const { return m_disconnectedCause; }
    const Common::JString& getUserID() const { return m_userId; }
    const Common::JString& getApplicationID() const { return m_applicationId; }
    const Common::JString& getAppVersion() const { return m_appVersion; }
    // The public channels whose subscription the listener has been told of.
    const Common::JVector<Channel>& getPublicChannels() const { return m_publicChannels; }
    const Channel* getPublicChannel(const Common::JString& name) const;

    void setDisconnectTimeout(int milliseconds) { m_disconnectTimeout = milliseconds; }
    int getDisconnectTimeout() const { return m_disconnectTimeout; }
    void setDebugOutputLevel(int level) { m_debugLevel = level; }
    int getDebugOutputLevel() const { return m_debugLevel; }
    // How many messages each channel keeps (at least 1).
    void setMessageLimit(std::size_t limit) { m_messageLimit = limit ? limit : 1; }

private:
    void enqueue(chat::TransportEvent&& event);
    void debug(int level, const char* text);
    void dispatch(const chat::TransportEvent& event);
    bool connected() const { return m_state == ClientState::ConnectedToFrontEnd; }

    Listener& m_listener;
    Common::JString m_applicationId;
    Common::JString m_appVersion;
    Common::nByte m_connectionProtocol;
    std::unique_ptr<chat::Transport> m_transport;

    std::mutex m_queueMutex;
    std::vector<chat::TransportEvent> m_queue;

    int m_state = ClientState::Uninitialized;
    int m_disconnectedCause = DisconnectCause::None;
    bool m_connectPending = false;
    Common::JString m_userId;
    int m_onlineStatus = UserStatus::Offline;
    Common::Object m_statusMessage;
    bool m_skipStatusMessage = true;
    int m_disconnectTimeout = 10000;
    int m_debugLevel = Common::DebugLevel::WARNINGS;
    std::size_t m_messageLimit = 100;
    Common::JVector<Channel> m_publicChannels;
};

}  // namespace ExitGames::Chat
