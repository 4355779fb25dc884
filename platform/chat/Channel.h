/*
 * Pairs a channel name with two vectors in which entry i of the senders belongs to entry i of the
 * messages; add() and clearAll() change both together.
 */
#pragma once

#include <cstddef>

#include "chat/JString.h"
#include "chat/JVector.h"
#include "chat/Object.h"

namespace ExitGames::Chat {

// A subscribed public channel and the newest messages it delivered (at most the limit).
class Channel final {
public:
    explicit Channel(const Common::JString& name, std::size_t messageLimit = 100);

    const Common::JString& getName() const { return m_name; }
    std::size_t getMessageCount() const { return m_messages.getSize(); }
    const Common::JVector<Common::JString>& getSenders() const { return m_senders; }
    const Common::JVector<Common::Object>& getMessages() const { return m_messages; }
    void add(const Common::JString& sender, const Common::Object& message);
    void clearAll();

    // Only names are compared, so two channels with the same name but different messages are
    // equal.
    bool operator==(const Channel& o) const { return m_name == o.m_name; }

private:
    Common::JString m_name;
    std::size_t m_limit;
    Common::JVector<Common::JString> m_senders;
    Common::JVector<Common::Object> m_messages;
};

}  // namespace ExitGames::Chat
