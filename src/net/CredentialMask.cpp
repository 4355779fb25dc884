#include "net/CredentialMask.h"

#include <array>

namespace {

// "uniid" and "unitime" are the login stamp, sent and received: it opens the session's pages.
// "googlekey" is the linked account's key that the admin endpoint hands back.
constexpr std::array<std::string_view, 9> kKeys = {"phone_key",    "googleloginuid", "inapp1",  "inapp2",   "purchaseToken",
                                                   "access_token", "uniid",          "unitime", "googlekey"};

// Every request's body line is masked in the frame that sends it, so the scan over the text
// asks one table per byte.
constexpr std::array<bool, 256> kWordChars = [] {
    std::array<bool, 256> word{};
    for (int c = 'a'; c <= 'z'; ++c) word[static_cast<std::size_t>(c)] = true;
    for (int c = 'A'; c <= 'Z'; ++c) word[static_cast<std::size_t>(c)] = true;
    for (int c = '0'; c <= '9'; ++c) word[static_cast<std::size_t>(c)] = true;
    word[static_cast<unsigned char>('_')] = true;
    return word;
}();

// The first letters of the keys: most positions are passed at once.
constexpr std::array<bool, 256> kKeyStarts = [] {
    std::array<bool, 256> starts{};
    for (std::string_view key : kKeys) starts[static_cast<unsigned char>(key.front())] = true;
    return starts;
}();

bool isWordChar(char c) { return kWordChars[static_cast<unsigned char>(c)]; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the value that follows a key at [keyEnd..) begins and ends, or false when the key is
// not followed by "=" or ":" (it is then just a word in the text).
bool findValue(std::string_view text, std::size_t keyEnd, std::size_t& begin, std::size_t& end) {
    std::size_t i = keyEnd;
    bool quotedKey = false;
    if (i < text.size() && text[i] == '"') {
        quotedKey = true;
        ++i;
    }
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i >= text.size()) return false;
    const char separator = text[i];
    if (separator == '=') {
        if (quotedKey) return false;
        begin = ++i;
        while (i < text.size() && text[i] != '&') ++i;
        end = i;
        return true;
    }
    if (separator != ':') return false;
    ++i;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i < text.size() && text[i] == '"') {
        begin = ++i;
        while (i < text.size() && text[i] != '"') {
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            ++i;
        }
        end = i;  // the closing quote stays (or the text ended inside the value)
        return true;
    }
    begin = i;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && text[i] != '&' &&
           !isBlank(text[i])) {
        ++i;
    }
    end = i;
    return true;
}

}  // namespace

bool CredentialMask::isCredentialKey(std::string_view key) {
    for (std::string_view k : kKeys) {
        if (k == key) return true;
    }
    return false;
}

std::string CredentialMask::apply(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t matched = 0;
        const char c = text[i];
        if (kKeyStarts[static_cast<unsigned char>(c)] && (i == 0 || !isWordChar(text[i - 1]))) {
            for (std::string_view key : kKeys) {
                if (key.front() == c && text.compare(i, key.size(), key) == 0 &&
                    (i + key.size() >= text.size() || !isWordChar(text[i + key.size()]))) {
                    matched = key.size();
                    break;
                }
            }
        }
        if (matched == 0) {
            ++i;
            continue;
        }
        std::size_t begin = 0;
        std::size_t end = 0;
        if (!findValue(text, i + matched, begin, end)) {
            i += matched;
            continue;
        }
        out.append(text.substr(copied, begin - copied));
        if (end > begin) out.append(kMask);
        copied = end;
        i = end;
    }
    out.append(text.substr(copied));
    return out;
}
