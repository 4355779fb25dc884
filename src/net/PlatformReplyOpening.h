#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/LogCapture.h"
#include "engine/network/BodyPreparation.h"
#include "engine/network/PreparedBody.h"
#include "net/PlatformOutcome.h"

namespace Orvel {

class ZelOrvelCrypto;

// A platform reply deciphered on the HTTP client's thread, off the frame: the text the client
// reads of it (empty when it does not open) and the lines the deciphering logged, which the
// completion writes where it would have deciphered; with a reader, also what the reader made of
// the text (when it opened), with the reading's own lines, which the completion writes where the
// reply's callback would have read it.
class PlatformReplyOpening final : public engine::PreparedBody {
public:
    // The platform client's reply cipher and the lock that lets one reply at a time use it (each
    // immediate request has a thread of its own, and the frame deciphers what was not prepared).
    struct Cipher {
        std::shared_ptr<const ZelOrvelCrypto> cipher;
        std::shared_ptr<std::mutex> lock;
    };

    // What a caller reads of an opened reply's text, on whatever thread it is opened.
    using Reader = PlatformOutcome (*)(std::string_view text);

    // The preparer of platform replies, reading the opened text with `reader` when there is one.
    static engine::BodyPreparation::Preparer preparer(Cipher cipher, Reader reader = nullptr);

    // What the platform client reads of a reply body.
    static std::string open(const Cipher& cipher, const std::string& body);

    const std::string& text() const { return m_text; }
    const engine::LogCapture& lines() const { return m_lines; }
    // The reader's outcome; none without a reader or when the reply did not open.
    const std::optional<PlatformOutcome>& outcome() const { return m_outcome; }
    const engine::LogCapture& outcomeLines() const { return m_outcomeLines; }

private:
    std::string m_text;
    engine::LogCapture m_lines;
    std::optional<PlatformOutcome> m_outcome;
    engine::LogCapture m_outcomeLines;
};

}  // namespace Orvel
