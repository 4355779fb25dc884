#include "net/ReplyLogLines.h"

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

ReplyLogLines::ReplyLogLines(std::string_view body)
    : m_logged(utf8Prefix(body, kLoggedCharacters)), m_bodyBytes(body.size()) {
    m_masked = CredentialMask::apply(body.substr(0, m_logged));
    std::string_view rest = m_masked;
    std::size_t end = 0;
    while (!rest.empty()) {
        const std::size_t bytes = utf8Prefix(rest, kLineCharacters);
        end += bytes;
        m_lineEnds.push_back(end);
        rest.remove_prefix(bytes);
    }
}

void ReplyLogLines::write() const {
    std::size_t begin = 0;
    for (const std::size_t end : m_lineEnds) {
        engine::log("%.*s", static_cast<int>(end - begin), m_masked.data() + begin);
        begin = end;
    }
    if (m_logged < m_bodyBytes) engine::log("!!!!! response Str cut : %zu of %zu bytes logged", m_logged, m_bodyBytes);
}
