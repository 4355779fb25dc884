#include "chat/Client.h"

namespace ExitGames::Chat {

using Common::JString;
using Common::JVector;
using Common::Object;
using chat::TransportEvent;

namespace {
// The events of one connect, the most that arrive together outside a history batch.
constexpr std::size_t kFirstBatch = 8;
}  // namespace

const JString Client::M_NAMESERVER(L"ns.chat.local");

Client::Client(Listener& listener, const JString& applicationID, const JString& appVersion,
               Common::nByte connectionProtocol)
    : Client(listener, applicationID, appVersion, chat::Transport::createDefault(), connectionProtocol) {}

Client::Client(Listener& listener, const JString& applicationID, const JString& appVersion,
               std::unique_ptr<chat::Transport> transport, Common::nByte connectionProtocol)
    : m_listener(listener),
      m_applicationId(applicationID),
      m_appVersion(appVersion),
      m_connectionProtocol(connectionProtocol),
      m_transport(transport ? std::move(transport) : chat::Transport::createDefault()) {
    m_transport->setEventSink([this](TransportEvent&& event) { enqueue(std::move(event)); });
}

Client::~Client() {
    // Nothing may reach the queue while it goes away: a connection still open is ended without
    // queueing the states it reports, which no one would read.
    m_transport->setEventSink({});
    m_transport->disconnect();
    m_transport.reset();
}

void Client::enqueue(TransportEvent&& event) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    // A connect or a disconnect reports several events at once: room for them is made in one go
    // rather than by growing (and moving every event) at the second, third, fifth ...
    if (m_queue.empty()) m_queue.reserve(kFirstBatch);
    m_queue.push_back(std::move(event));
}

void Client::debug(int level, const char* text) {
    TransportEvent ev;
    ev.kind = TransportEvent::Kind::Debug;
    ev.code = level;
    ev.text = JString(text);
    enqueue(std::move(ev));
}

bool Client::connect(const AuthenticationValues& authenticationValues, const JString& nameServerAddress) {
    bool idle = m_state == ClientState::Uninitialized || m_state == ClientState::Disconnected;
    if (!idle || m_connectPending) {
        debug(Common::DebugLevel::WARNINGS, "connect ignored: already connected or connecting");
        return false;
    }
    if (nameServerAddress.isEmpty()) {
        debug(Common::DebugLevel::ERRORS, "connect refused: no server address");
        return false;
    }
    chat::ConnectRequest request;
    request.applicationId = m_applicationId;
    request.applicationVersion = m_appVersion;
    request.userId = authenticationValues.getUserID();
    request.serverAddress = nameServerAddress;
    request.connectionProtocol = m_connectionProtocol;
    request.onlineStatus = m_onlineStatus;
    request.statusMessage = m_statusMessage;
    request.skipStatusMessage = m_skipStatusMessage;
    request.disconnectTimeoutMs = m_disconnectTimeout;
    if (!m_transport->connect(request)) return false;
    m_connectPending = true;
    m_userId = authenticationValues.getUserID();
    return true;
}

void Client::disconnect() { m_transport->disconnect(); }

void Client::service(bool dispatchIncomingCommands) {
    m_transport->service();
    if (!dispatchIncomingCommands) return;
    std::vector<TransportEvent> batch;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        batch.swap(m_queue);
    }
    for (const auto& event : batch) dispatch(event);
}

void Client::dispatch(const TransportEvent& ev) {
    switch (ev.kind) {
        case TransportEvent::Kind::State:
            m_state = ev.state;
            if (ev.state == ClientState::Disconnected) {
                m_disconnectedCause = ev.cause;
                m_connectPending = false;
                m_publicChannels.removeAllElements();
            } else if (ev.state == ClientState::ConnectedToFrontEnd) {
                m_disconnectedCause = DisconnectCause::None;
                m_connectPending = false;
            }
            m_listener.onStateChange(ev.state);
            break;
        case TransportEvent::Kind::Connected:
            if (ev.code == 0 && !ev.user.isEmpty()) m_userId = ev.user;
            m_listener.connectReturn(ev.code, ev.text);
            break;
        case TransportEvent::Kind::DisconnectDone:
            m_listener.disconnectReturn();
            break;
        case TransportEvent::Kind::Subscribed: {
            JVector<JString> names(ev.channels);
            JVector<bool> results(ev.results);
            for (std::size_t i = 0; i < ev.channels.size() && i < ev.results.size(); ++i)
                if (ev.results[i] && !getPublicChannel(ev.channels[i]))
                    m_publicChannels.addElement(Channel(ev.channels[i], m_messageLimit));
            m_listener.subscribeReturn(names, results);
            break;
        }
        case TransportEvent::Kind::Unsubscribed: {
            for (const auto& name : ev.channels) m_publicChannels.removeElement(Channel(name));
            m_listener.unsubscribeReturn(JVector<JString>(ev.channels));
            break;
        }
        case TransportEvent::Kind::Messages: {
            if (ev.senders.size() != ev.messages.size()) {
                m_listener.debugReturn(Common::DebugLevel::ERRORS, JString("message batch dropped: senders and messages differ"));
                break;
            }
            int index = m_publicChannels.getIndexOf(Channel(ev.channel));
            if (index >= 0)
                for (std::size_t i = 0; i < ev.senders.size(); ++i)
                    m_publicChannels[static_cast<std::size_t>(index)].add(ev.senders[i], ev.messages[i]);
            m_listener.onGetMessages(ev.channel, JVector<JString>(ev.senders), JVector<Object>(ev.messages));
            break;
        }
        case TransportEvent::Kind::PrivateMessage:
            m_listener.onPrivateMessage(ev.user, ev.message, ev.channel);
            break;
        case TransportEvent::Kind::StatusUpdate:
            m_listener.onStatusUpdate(ev.user, ev.code, ev.gotMessage, ev.message);
            break;
        case TransportEvent::Kind::ConnectionError:
            m_listener.connectionErrorReturn(ev.code);
            break;
        case TransportEvent::Kind::ServerError:
            m_listener.serverErrorReturn(ev.code);
            break;
        case TransportEvent::Kind::ClientError:
            m_listener.clientErrorReturn(ev.code);
            break;
        case TransportEvent::Kind::Warning:
            m_listener.warningReturn(ev.code);
            break;
        case TransportEvent::Kind::Debug:
            if (ev.code > Common::DebugLevel::OFF && ev.code <= m_debugLevel) m_listener.debugReturn(ev.code, ev.text);
            break;
    }
}

bool Client::opSubscribe(const JVector<JString>& channels, int messagesFromHistory) {
    if (!connected() || channels.isEmpty()) return false;
    return m_transport->subscribe(channels.items(), messagesFromHistory);
}

bool Client::opUnsubscribe(const JVector<JString>& channels) {
    if (!connected() || channels.isEmpty()) return false;
    return m_transport->unsubscribe(channels.items());
}

bool Client::opPublishMessage(const JString& channelName, const Object& message) {
    if (!connected() || channelName.isEmpty()) return false;
    return m_transport->publish(channelName, message);
}

bool Client::opSendPrivateMessage(const JString& userName, const Object& message) {
    if (!connected() || userName.isEmpty()) return false;
    return m_transport->sendPrivate(userName, message);
}

bool Client::opSetOnlineStatus(int status, const Object& message, bool skipMessage) {
    m_onlineStatus = status;
    m_statusMessage = message;
    m_skipStatusMessage = skipMessage;
    if (!connected()) return true;
    return m_transport->setOnlineStatus(status, message, skipMessage);
}

const Channel* Client::getPublicChannel(const JString& name) const {
    for (const auto& c : m_publicChannels)
        if (c.getName() == name) return &c;
    return nullptr;
}

}  // namespace ExitGames::Chat
