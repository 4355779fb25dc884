#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "chat/ConnectRequest.h"
#include "chat/JString.h"
#include "chat/Object.h"
#include "chat/TransportEvent.h"

namespace chat {

// The wire under a chat client. Requests return whether they were sent; results come back as
// events through the sink, in order, possibly from another thread.
class Transport {
public:
    // Events are handed on, never copied: each layer passes the one it was given.
    using EventSink = std::function<void(TransportEvent&& event)>;
    using Factory = std::function<std::unique_ptr<Transport>()>;

    virtual ~Transport() = default;

    virtual void setEventSink(EventSink sink) = 0;
    virtual bool connect(const ConnectRequest& request) = 0;
    virtual void disconnect() = 0;
    virtual bool subscribe(const std::vector<ExitGames::Common::JString>& channels, int messagesFromHistory) = 0;
    virtual bool unsubscribe(const std::vector<ExitGames::Common::JString>& channels) = 0;
    virtual bool publish(const ExitGames::Common::JString& channel, const ExitGames::Common::Object& message) = 0;
    virtual bool sendPrivate(const ExitGames::Common::JString& user, const ExitGames::Common::Object& message) = 0;
    virtual bool setOnlineStatus(int status, const ExitGames::Common::Object& message, bool skipMessage) = 0;
    // Gives a networked transport the chance to move bytes; called from the client's service().
    virtual void service() {}

    // The transport a client gets when it is made without one: by default a connection to the
    // process-wide hub. An empty factory restores that default.
    static void setDefaultFactory(Factory factory);
    static std::unique_ptr<Transport> createDefault();
};

}  // namespace chat
