#include "chat/HubTransport.h"

namespace chat {

HubTransport::HubTransport(ChatHub& hub) : m_hub(hub) {
    // The hub holds a forwarding sink so that setEventSink may be called at any time.
    m_endpoint = m_hub.attach([this](TransportEvent&& event) {
        if (m_sink) m_sink(std::move(event));
    });
}

HubTransport::~HubTransport() { m_hub.detach(m_endpoint); }

void HubTransport::setEventSink(EventSink sink) { m_sink = std::move(sink); }
bool HubTransport::connect(const ConnectRequest& request) { return m_hub.connect(m_endpoint, request); }
void HubTransport::disconnect() { m_hub.disconnect(m_endpoint); }

bool HubTransport::subscribe(const std::vector<ExitGames::Common::JString>& channels, int messagesFromHistory) {
    return m_hub.subscribe(m_endpoint, channels, messagesFromHistory);
}

bool HubTransport::unsubscribe(const std::vector<ExitGames::Common::JString>& channels) {
    return m_hub.unsubscribe(m_endpoint, channels);
}

bool HubTransport::publish(const ExitGames::Common::JString& channel, const ExitGames::Common::Object& message) {
    return m_hub.publish(m_endpoint, channel, message);
}

bool HubTransport::sendPrivate(const ExitGames::Common::JString& user, const ExitGames::Common::Object& message) {
    return m_hub.sendPrivate(m_endpoint, user, message);
}

bool HubTransport::setOnlineStatus(int status, const ExitGames::Common::Object&, bool) {
    return m_hub.setOnlineStatus(m_endpoint, status);
}

}  // namespace chat
