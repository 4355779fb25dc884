#pragma once

#include "chat/ChatHub.h"
#include "chat/Transport.h"

namespace chat {

// A client's connection to an in-process hub.
class HubTransport final : public Transport {
public:
    explicit HubTransport(ChatHub& hub);
    ~HubTransport() override;
    HubTransport(const HubTransport&) = delete;
    HubTransport& operator=(const HubTransport&) = delete;

    void setEventSink(EventSink sink) override;
    bool connect(const ConnectRequest& request) override;
    void disconnect() override;
    bool subscribe(const std::vector<ExitGames::Common::JString>& channels, int messagesFromHistory) override;
    bool unsubscribe(const std::vector<ExitGames::Common::JString>& channels) override;
    bool publish(const ExitGames::Common::JString& channel, const ExitGames::Common::Object& message) override;
    bool sendPrivate(const ExitGames::Common::JString& user, const ExitGames::Common::Object& message) override;
    bool setOnlineStatus(int status, const ExitGames::Common::Object& message, bool skipMessage) override;

private:
    ChatHub& m_hub;
    int m_endpoint = 0;
    EventSink m_sink;
};

}  // namespace chat
