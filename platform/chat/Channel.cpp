/*
 * Adds messages to a channel's two parallel vectors and trims both to the limit, with a limit of 0
 * raised to 1.
 */
#include "chat/Channel.h"

namespace ExitGames::Chat {

Channel::Channel(const Common::JString& name, std::size_t messageLimit)
    : m_name(name), m_limit(messageLimit ? messageLimit : 1) {}

void Channel::add(const Common::JString& sender, const Common::Object& message) {
    m_senders.addElement(sender);
    m_messages.addElement(message);
    // Both vectors drop index 0 together, so a sender keeps the index of its message.
    while (m_messages.getSize() > m_limit) {
        m_senders.removeElementAt(0);
        m_messages.removeElementAt(0);
    }
}

void Channel::clearAll() {
    m_senders.removeAllElements();
    m_messages.removeAllElements();
}

}  // namespace ExitGames::Chat
