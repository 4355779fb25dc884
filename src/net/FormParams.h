#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The parameter text of a game-server request: key=value pairs joined by "&" in the order they
// are added. Numbers go in decimal; every text value is form-encoded
// (application/x-www-form-urlencoded), so no value can add a pair or end the body early.
//
//     FormParams().add("phone_key", key).add("code", kind).text()  ->  "phone_key=...&code=2"
class FormParams final {
public:
    FormParams& add(std::string_view key, std::string_view value);
    FormParams& add(std::string_view key, const char* value) { return add(key, std::string_view(value)); }
    FormParams& add(std::string_view key, const std::string& value) { return add(key, std::string_view(value)); }
    FormParams& add(std::string_view key, int value);
    FormParams& add(std::string_view key, int64_t value);
    FormParams& add(std::string_view key, uint32_t value) { return add(key, static_cast<int64_t>(value)); }
    // A text the player typed in the guild's screens: every byte but letters, digits and "-_.~"
    // becomes %XX, a blank %20.
    FormParams& addTyped(std::string_view key, std::string_view value);

    const std::string& text() const { return m_text; }
    bool empty() const { return m_text.empty(); }

    // Form-encoding of one value: letters, digits and "*-._" stay, a blank becomes "+", every
    // other byte (reserved characters and the bytes of non-ASCII text) becomes %XX.
    static std::string encode(std::string_view value);

private:
    // "&" unless first, the encoded key and "=".
    void addKey(std::string_view key);
    std::string m_text;
};
