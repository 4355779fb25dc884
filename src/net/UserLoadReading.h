#pragma once

#include <memory>

#include "engine/base/LogCapture.h"
#include "net/ReplyReading.h"
#include "net/UserLoadReply.h"

class ServerReply;

// The full user load read into plain values, with the lines its reading logged, wherever it
// was read: on the HTTP client's thread where the reply was prepared, or at once.
class UserLoadReading final : public ReplyReading {
public:
    // Reads the reply; touches no shared state (the reader of a prepared reply).
    static std::unique_ptr<ReplyReading> read(const ServerReply& reply);

    // Whether the reply is a user load whose values may be stored.
    bool accepted() const { return m_accepted; }
    const UserLoadReply& values() const { return m_values; }
    // The lines its reading logged, in order, not yet written.
    const engine::LogCapture& lines() const { return m_lines; }

private:
    bool readFrom(const ServerReply& reply);

    bool m_accepted = false;
    UserLoadReply m_values;
    engine::LogCapture m_lines;
};
