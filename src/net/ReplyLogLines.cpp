#include "net/ReplyLogLines.h"

#include <string>

#include "engine/base/Log.h"
#include "net/CredentialMask.h"

std::size_t ReplyLogLines::utf8Prefix(std::string_view text, std::size_t characters) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < characters && i < text.size(); ++n) {
        ++i;
        // A character has at most three continuation bytes; broken text counts each further
        // byte as a character of its own, so that a line stays bounded in bytes.
        for (int k = 0; k < 3 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++k) ++i;
    }
    return i;
}

ReplyLogLines::ReplyLogLines(std::string_view body) {
    const std::size_t logged = utf8Prefix(body, kLoggedCharacters);
    const std::string masked = CredentialMask::apply(body.substr(0, logged));
    m_lines.start();
    engine::Log::write("!!!!! response Str Start : \n");
    std::string_view rest = masked;
    while (!rest.empty()) {
        const std::size_t bytes = utf8Prefix(rest, kLineCharacters);
        engine::log("%.*s", static_cast<int>(bytes), rest.data());
        rest.remove_prefix(bytes);
    }
    if (logged < body.size()) engine::log("!!!!! response Str cut : %zu of %zu bytes logged", logged, body.size());
    engine::Log::write("\n!!!!! response Str End! ");
    m_lines.stop();
}

void ReplyLogLines::write() const { m_lines.writeAll(); }
