#include "net/PlatformReplyOpening.h"

#include <cstdlib>

#include "core/TableLoader.h"
#include "core/ZelOrvelCrypto.h"

namespace Orvel {

engine::BodyPreparation::Preparer PlatformReplyOpening::preparer(Cipher cipher, Reader reader) {
    return [cipher = std::move(cipher), reader](const std::string& body) -> std::unique_ptr<engine::PreparedBody> {
        auto opening = std::make_unique<PlatformReplyOpening>();
        opening->m_lines.start();
        opening->m_text = open(cipher, body);
        opening->m_lines.stop();
        // A text that did not open reaches no callback as a reply, so it is not read.
        if (reader != nullptr && !opening->m_text.empty()) {
            opening->m_outcomeLines.start();
            opening->m_outcome = reader(opening->m_text);
            opening->m_outcomeLines.stop();
        }
        return opening;
    };
}

std::string PlatformReplyOpening::open(const Cipher& cipher, const std::string& body) {
    if (!cipher.cipher || !cipher.lock) return {};
    char* plain = nullptr;
    {
        const std::lock_guard<std::mutex> hold(*cipher.lock);
        if (cipher.cipher->aesDecrypt256(body, &plain) <= 0 || plain == nullptr) return {};
    }
    const std::string text(plain);
    std::free(plain);
    // The deciphered buffer ends in the zero fill and the deciphered trailing block, which may
    // hold any byte, "}" included: the reply is the text before the first zero byte.
    return TableLoader::cutAfterLastBrace(text);
}

}  // namespace Orvel
