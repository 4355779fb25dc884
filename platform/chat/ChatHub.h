#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "chat/ConnectRequest.h"
#include "chat/JString.h"
#include "chat/Object.h"
#include "chat/Transport.h"

namespace chat {

// An in-process chat service. Every client of the process that uses the default transport meets
// here; tests and tools speak for players outside the process (publishAs) and end connections
// the way a server or a network would (dropConnections).
//
// Channels keep their newest messages (100 by default) for subscribers that ask for history.
// Publishing needs a connection but no subscription; a message reaches every subscriber of its
// channel, the sender included. Results go out as events to the endpoints' sinks at once; the
// clients hold them until their next service().
class ChatHub final {
public:
    struct Message {
        ExitGames::Common::JString sender;
        ExitGames::Common::Object message;
    };

    static ChatHub& shared();

    ChatHub() = default;
    ChatHub(const ChatHub&) = delete;
    ChatHub& operator=(const ChatHub&) = delete;

    // The endpoint side, used by HubTransport.
    int attach(Transport::EventSink sink);
    void detach(int endpoint);
    bool connect(int endpoint, const ConnectRequest& request);
    void disconnect(int endpoint);
    bool subscribe(int endpoint, const std::vector<ExitGames::Common::JString>& channels, int messagesFromHistory);
    bool unsubscribe(int endpoint, const std::vector<ExitGames::Common::JString>& channels);
    bool publish(int endpoint, const ExitGames::Common::JString& channel, const ExitGames::Common::Object& message);
    bool sendPrivate(int endpoint, const ExitGames::Common::JString& user, const ExitGames::Common::Object& message);
    bool setOnlineStatus(int endpoint, int status);

    // The world outside the process.
    void publishAs(const ExitGames::Common::JString& sender, const ExitGames::Common::JString& channel,
                   const ExitGames::Common::Object& message);
    void sendPrivateAs(const ExitGames::Common::JString& sender, const ExitGames::Common::JString& user,
                       const ExitGames::Common::Object& message);
    // Ends the connections of a user (or all) with the cause given; returns how many ended.
    std::size_t dropConnections(const ExitGames::Common::JString& userId, int cause);
    std::size_t dropAll(int cause);
    // While refused, a connect fails as an unreachable server would.
    void setAcceptingConnections(bool accepting);
    // When set, a connect with another application id is refused as invalid authentication.
    void setApplicationId(const ExitGames::Common::JString& applicationId);
    void setHistoryLimit(std::size_t limit);
    void clearHistory();

    // What the service knows.
    std::vector<Message> getHistory(const ExitGames::Common::JString& channel) const;
    std::vector<ExitGames::Common::JString> getSubscribers(const ExitGames::Common::JString& channel) const;
    bool isConnected(const ExitGames::Common::JString& userId) const;
    // The status a user last set, or -1 when the hub never heard of the user.
    int getOnlineStatus(const ExitGames::Common::JString& userId) const;
    std::size_t getConnectionCount() const;
    // The most recent connect requests, oldest first.
    std::vector<ConnectRequest> getConnectRequests() const;

private:
    struct Endpoint {
        Transport::EventSink sink;
        bool connected = false;
        ExitGames::Common::JString userId;
        std::set<ExitGames::Common::JString> channels;
    };

    void emit(Endpoint& e, TransportEvent&& event);
    void emitState(Endpoint& e, int state, int cause = 0);
    void endConnection(Endpoint& e, int cause, bool askedByClient);
    void deliver(const ExitGames::Common::JString& channel, const ExitGames::Common::JString& sender,
                 const ExitGames::Common::Object& message);
    void deliverPrivate(const ExitGames::Common::JString& sender, const ExitGames::Common::JString& user,
                        const ExitGames::Common::Object& message, Endpoint* senderEndpoint);

    mutable std::mutex m_mutex;
    int m_nextEndpoint = 1;
    int m_nextGuest = 1;
    bool m_accepting = true;
    ExitGames::Common::JString m_applicationId;
    std::size_t m_historyLimit = 100;
    std::map<int, Endpoint> m_endpoints;
    std::map<ExitGames::Common::JString, std::deque<Message>> m_history;
    std::map<ExitGames::Common::JString, int> m_statuses;
    std::deque<ConnectRequest> m_connectRequests;
};

}  // namespace chat
