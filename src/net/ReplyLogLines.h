#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A reply body as the reply logger writes it: at most its first kLoggedCharacters characters,
// credentials masked, in lines of kLineCharacters characters. Made where the body is prepared
// (off the main thread) or by the logger itself; writing it is then only the log calls.
class ReplyLogLines final {
public:
    // Longest piece of a reply body in one log line, in characters.
    static constexpr std::size_t kLineCharacters = 1000;
    // A reply body is logged up to this many characters, then only its length.
    static constexpr std::size_t kLoggedCharacters = 16 * kLineCharacters;

    explicit ReplyLogLines(std::string_view body);

    // The lines, then "!!!!! response Str cut : <logged> of <length> bytes logged" when the body
    // was longer than what is logged.
    void write() const;

    // Bytes taken by the first `characters` UTF-8 characters of the text.
    static std::size_t utf8Prefix(std::string_view text, std::size_t characters);

private:
    std::string m_masked;
    std::vector<std::size_t> m_lineEnds;  // where each line ends in m_masked
    std::size_t m_logged = 0;             // bytes of the body logged
    std::size_t m_bodyBytes = 0;
};
