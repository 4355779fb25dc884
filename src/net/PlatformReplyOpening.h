#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/base/LogCapture.h"
#include "engine/network/BodyPreparation.h"
#include "engine/network/PreparedBody.h"

namespace Orvel {

class ZelOrvelCrypto;

// A platform reply deciphered on the HTTP client's thread, off the frame: the text the client
// reads of it (empty when it does not open) and the lines the deciphering logged, which the
// completion writes where it would have deciphered.
class PlatformReplyOpening final : public engine::PreparedBody {
public:
    // The platform client's reply cipher and the lock that lets one reply at a time use it (each
    // immediate request has a thread of its own, and the frame deciphers what was not prepared).
    struct Cipher {
        std::shared_ptr<const ZelOrvelCrypto> cipher;
        std::shared_ptr<std::mutex> lock;
    };

    // The preparer of platform replies.
    static engine::BodyPreparation::Preparer preparer(Cipher cipher);

    // What the platform client reads of a reply body.
    static std::string open(const Cipher& cipher, const std::string& body);

    const std::string& text() const { return m_text; }
    const engine::LogCapture& lines() const { return m_lines; }

private:
    std::string m_text;
    engine::LogCapture m_lines;
};

}  // namespace Orvel
