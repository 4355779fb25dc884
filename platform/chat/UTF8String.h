#pragma once

#include <cstddef>
#include <string>

namespace ExitGames::Common {

// A text as UTF-8 bytes, what JString::UTF8Representation() gives.
class UTF8String final {
public:
    UTF8String() = default;
    explicit UTF8String(std::string bytes) : m_bytes(std::move(bytes)) {}

    const char* cstr() const { return m_bytes.c_str(); }
    const std::string& str() const { return m_bytes; }
    // Length in bytes.
    std::size_t size() const { return m_bytes.size(); }
    operator const std::string&() const { return m_bytes; }
    bool operator==(const UTF8String& o) const { return m_bytes == o.m_bytes; }

private:
    std::string m_bytes;
};

}  // namespace ExitGames::Common
