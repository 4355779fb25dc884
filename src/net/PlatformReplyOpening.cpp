#include "net/PlatformReplyOpening.h"

#include <cstdlib>

#include "core/TableLoader.h"
#include "net/ZelOrvelCrypto.h"

namespace Orvel {

engine::BodyPreparation::Preparer PlatformReplyOpening::preparer(Cipher cipher) {
    return [cipher = std::move(cipher)](const std::string& body) -> std::unique_ptr<engine::PreparedBody> {
        auto opening = std::make_unique<PlatformReplyOpening>();
        opening->m_lines.start();
        opening->m_text = open(cipher, body);
        opening->m_lines.stop();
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
