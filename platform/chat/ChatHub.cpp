/*
 * Plays the chat server inside the process: endpoints register a sink, connect, and receive
 * results as TransportEvents through emit(). The public methods that touch hub state take m_mutex,
 * and the private helpers count on the caller holding it. Sinks therefore run under the lock and
 * must not call back into the same hub, since a std::mutex cannot be locked twice by one thread.
 * An endpoint goes from attach() to connect(), and its subscribe, publish, private message and
 * status calls return false unless it is connected.
 */
#include "chat/ChatHub.h"

#include <string>

#include "chat/ClientState.h"

namespace chat {

using ExitGames::Common::JString;
using ExitGames::Common::Object;
namespace State = ExitGames::Chat::ClientState;
namespace Cause = ExitGames::Chat::DisconnectCause;

namespace {
// Bounds the log behind getConnectRequests(); the 65th request pushes out the first.
constexpr std::size_t kKeptConnectRequests = 64;
}

ChatHub& ChatHub::shared() {
    static ChatHub hub;
    return hub;
}

void ChatHub::emit(Endpoint& e, TransportEvent&& event) {
    if (e.sink) e.sink(std::move(event));
}

void ChatHub::emitState(Endpoint& e, int state, int cause) {
    TransportEvent ev;
    ev.kind = TransportEvent::Kind::State;
    ev.state = state;
    ev.cause = cause;
    emit(e, std::move(ev));
}

// Ids count up from 1 and are not reused after detach(). The new endpoint starts unconnected.
int ChatHub::attach(Transport::EventSink sink) {
    std::lock_guard<std::mutex> lock(m_mutex);
    int id = m_nextEndpoint++;
    m_endpoints[id].sink = std::move(sink);
    return id;
}

// Sends no disconnect events. Since sinks are called under the same lock, none is running or will
// be called for this endpoint once this returns.
void ChatHub::detach(int endpoint) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_endpoints.erase(endpoint);
}

// False means that nothing was started, because the endpoint is unknown or already connected. True
// only means that the attempt ran: a refused one also returns true and reports its failure through
// events. The events follow the steps of a real connection, so their order matters to a client
// that tracks its state.
bool ChatHub::connect(int endpoint, const ConnectRequest& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_endpoints.find(endpoint);
    if (it == m_endpoints.end() || it->second.connected) return false;
    Endpoint& e = it->second;
    m_connectRequests.push_back(request);
    while (m_connectRequests.size() > kKeptConnectRequests) m_connectRequests.pop_front();

    emitState(e, State::ConnectingToNameServer);
    if (!m_accepting) {
        TransportEvent err;
        err.kind = TransportEvent::Kind::ConnectionError;
        err.code = Cause::ExceptionOnConnect;
        emit(e, std::move(err));
        // The endpoint never became connected, but endConnection() still gives the client its
        // Disconnected state and DisconnectDone event.
        endConnection(e, Cause::ExceptionOnConnect, false);
        return true;
    }
    emitState(e, State::ConnectedToNameServer);
    emitState(e, State::Authenticating);
    // An empty m_applicationId accepts every application. A refusal is a Connected event with an
    // error code and a text, followed by the end of the connection.
    if (!m_applicationId.isEmpty() && request.applicationId != m_applicationId) {
        TransportEvent refused;
        refused.kind = TransportEvent::Kind::Connected;
        refused.code = Cause::InvalidAuthentication;
        refused.text = JString("invalid application id");
        emit(e, std::move(refused));
        endConnection(e, Cause::InvalidAuthentication, false);
        return true;
    }
    emitState(e, State::Authenticated);
    emitState(e, State::DisconnectingFromNameServer);
    emitState(e, State::ConnectingToFrontEnd);

    // Connection flag, user id and status are set before the last two events, which announce an
    // established connection.
    e.connected = true;
    // Connections without a user id are named guest1, guest2 and so on; the client learns the name
    // from done.user.
    e.userId = request.userId.isEmpty() ? JString("guest" + std::to_string(m_nextGuest++)) : request.userId;
    m_statuses[e.userId] = request.onlineStatus;
    emitState(e, State::ConnectedToFrontEnd);
    TransportEvent done;
    done.kind = TransportEvent::Kind::Connected;
    done.user = e.userId;
    emit(e, std::move(done));
    return true;
}

// Clears the subscriptions, so a client must subscribe again after reconnecting. The endpoint
// itself stays attached, and m_statuses keeps the user's last status. The Disconnecting state is
// reported only when the client asked to leave.
void ChatHub::endConnection(Endpoint& e, int cause, bool askedByClient) {
    if (askedByClient) emitState(e, State::Disconnecting);
    e.connected = false;
    e.channels.clear();
    emitState(e, State::Disconnected, cause);
    TransportEvent gone;
    gone.kind = TransportEvent::Kind::DisconnectDone;
    emit(e, std::move(gone));
}

void ChatHub::disconnect(int endpoint) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_endpoints.find(endpoint);
    if (it == m_endpoints.end() || !it->second.connected) return;
    endConnection(it->second, Cause::None, true);
}

bool ChatHub::subscribe(int endpoint, const std::vector<JString>& channels, int messagesFromHistory) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_endpoints.find(endpoint);
    if (it == m_endpoints.end() || !it->second.connected) return false;
    Endpoint& e = it->second;
    // One event answers the whole request, with results[i] belonging to channels[i]. An empty name
    // gets false without failing the others, and a name already subscribed gets true again.
    TransportEvent result;
    result.kind = TransportEvent::Kind::Subscribed;
    result.channels.reserve(channels.size());
    result.results.reserve(channels.size());
    for (const auto& name : channels) {
        bool ok = !name.isEmpty();
        if (ok) e.channels.insert(name);
        result.channels.push_back(name);
        result.results.push_back(ok);
    }
    emit(e, std::move(result));
    // A count of 0 asks for no history, a negative one for all that is kept, and a positive one
    // for at most that many.
    if (messagesFromHistory == 0) return true;
    for (const auto& name : channels) {
        auto h = m_history.find(name);
        // A history entry can exist and be empty, for instance after the limit was set to 0;
        // skipping it avoids an event without messages.
        if (name.isEmpty() || h == m_history.end() || h->second.empty()) continue;
        std::size_t n = h->second.size();
        if (messagesFromHistory > 0) n = std::min(n, static_cast<std::size_t>(messagesFromHistory));
        TransportEvent batch;
        batch.kind = TransportEvent::Kind::Messages;
        batch.channel = name;
        batch.senders.reserve(n);
        batch.messages.reserve(n);
        // Takes the newest n, oldest first: with 5 kept and 2 asked for, i runs over 3 and 4.
        for (std::size_t i = h->second.size() - n; i < h->second.size(); ++i) {
            batch.senders.push_back(h->second[i].sender);
            batch.messages.push_back(h->second[i].message);
        }
        emit(e, std::move(batch));
    }
    return true;
}

bool ChatHub::unsubscribe(int endpoint, const std::vector<JString>& channels) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_endpoints.find(endpoint);
    if (it == m_endpoints.end() || !it->second.connected) return false;
    TransportEvent result;
    result.kind = TransportEvent::Kind::Unsubscribed;
    for (const auto& name : channels) {
        // Erasing a name that was not subscribed has no effect, and the event lists it all the
        // same.
        it->second.channels.erase(name);
        result.channels.push_back(name);
    }
    emit(it->second, std::move(result));
    return true;
}

// The message is stored even when nobody subscribes, so later subscribers can ask for it. Live
// delivery uses the parameter and not the stored copy, so it also works with a history limit of 0.
void ChatHub::deliver(const JString& channel, const JString& sender, const Object& message) {
    auto& kept = m_history[channel];
    kept.push_back(Message{sender, message});
    while (kept.size() > m_historyLimit) kept.pop_front();
    for (auto& [id, e] : m_endpoints) {
        if (!e.connected || !e.channels.count(channel)) continue;
        TransportEvent ev;
        ev.kind = TransportEvent::Kind::Messages;
        ev.channel = channel;
        ev.senders.push_back(sender);
        ev.messages.push_back(message);
        emit(e, std::move(ev));
    }
}

bool ChatHub::publish(int endpoint, const JString& channel, const Object& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_endpoints.find(endpoint);
    if (it == m_endpoints.end() || !it->second.connected || channel.isEmpty()) return false;
    deliver(channel, it->second.userId, message);
    return true;
}

// Needs no endpoint or connection, and the sender name is taken as given.
void ChatHub::publishAs(const JString& sender, const JString& channel, const Object& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (channel.isEmpty()) return;
    deliver(channel, sender, message);
}

void ChatHub::deliverPrivate(const JString& sender, const JString& user, const Object& message,
                             Endpoint* senderEndpoint) {
    // Every recipient sees the same channel name, sender first: a message from ann to bob arrives
    // under "ann:bob".
    JString channel = sender + JString(":") + user;
    for (auto& [id, e] : m_endpoints) {
        // Reaches all connections of the user plus the sending endpoint, which gets an echo. Being
        // one test per endpoint, it delivers a message to oneself only once.
        if (!e.connected || (e.userId != user && &e != senderEndpoint)) continue;
        TransportEvent ev;
        ev.kind = TransportEvent::Kind::PrivateMessage;
        ev.user = sender;
        ev.channel = channel;
        ev.message = message;
        emit(e, std::move(ev));
    }
}

// True does not mean that the user received it: private messages are not stored, so one to an
// absent user reaches only the sender.
bool ChatHub::sendPrivate(int endpoint, const JString& user, const Object& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_endpoints.find(endpoint);
    if (it == m_endpoints.end() || !it->second.connected || user.isEmpty()) return false;
    deliverPrivate(it->second.userId, user, message, &it->second);
    return true;
}

void ChatHub::sendPrivateAs(const JString& sender, const JString& user, const Object& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A null sender endpoint matches no entry, so there is no echo.
    deliverPrivate(sender, user, message, nullptr);
}

bool ChatHub::setOnlineStatus(int endpoint, int status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_endpoints.find(endpoint);
    if (it == m_endpoints.end() || !it->second.connected) return false;
    m_statuses[it->second.userId] = status;
    return true;
}

std::size_t ChatHub::dropConnections(const JString& userId, int cause) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t n = 0;
    for (auto& [id, e] : m_endpoints) {
        if (!e.connected || e.userId != userId) continue;
        // endConnection() leaves the entry in m_endpoints, so the loop's iterator stays valid.
        endConnection(e, cause, false);
        ++n;
    }
    return n;
}

std::size_t ChatHub::dropAll(int cause) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t n = 0;
    for (auto& [id, e] : m_endpoints) {
        if (!e.connected) continue;
        endConnection(e, cause, false);
        ++n;
    }
    return n;
}

// Affects later connects only; established connections stay up.
void ChatHub::setAcceptingConnections(bool accepting) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_accepting = accepting;
}

void ChatHub::setApplicationId(const JString& applicationId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_applicationId = applicationId;
}

void ChatHub::setHistoryLimit(std::size_t limit) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_historyLimit = limit;
    // Trims existing channels at once, because otherwise each would shrink only at its next
    // message.
    for (auto& [name, kept] : m_history)
        while (kept.size() > m_historyLimit) kept.pop_front();
}

void ChatHub::clearHistory() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_history.clear();
}

std::vector<ChatHub::Message> ChatHub::getHistory(const JString& channel) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_history.find(channel);
    if (it == m_history.end()) return {};
    return {it->second.begin(), it->second.end()};
}

// A user connected through two subscribed endpoints is listed twice.
std::vector<JString> ChatHub::getSubscribers(const JString& channel) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<JString> users;
    for (const auto& [id, e] : m_endpoints)
        if (e.connected && e.channels.count(channel)) users.push_back(e.userId);
    return users;
}

bool ChatHub::isConnected(const JString& userId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [id, e] : m_endpoints)
        if (e.connected && e.userId == userId) return true;
    return false;
}

// The status outlives the connection, so a value other than -1 does not show that the user is
// online; isConnected() tells that.
int ChatHub::getOnlineStatus(const JString& userId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_statuses.find(userId);
    return it == m_statuses.end() ? -1 : it->second;
}

std::size_t ChatHub::getConnectionCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t n = 0;
    // A bool adds 0 or 1, so attached but unconnected endpoints do not count.
    for (const auto& [id, e] : m_endpoints) n += e.connected;
    return n;
}

// Returns a copy made under the lock; it includes requests that were refused.
std::vector<ConnectRequest> ChatHub::getConnectRequests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_connectRequests.begin(), m_connectRequests.end()};
}

}  // namespace chat
