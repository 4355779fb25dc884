#pragma once

#include <cstddef>
#include <string_view>

#include "engine/base/LogCapture.h"

// A reply body as the reply logger writes it: between its start and end lines, at most its
// first kLoggedCharacters characters, credentials masked, in lines of kLineCharacters
// characters. Made where the body is prepared (off the main thread) or by the logger itself, as
// the lines logged then and kept; writing it is one batch into the log.
class ReplyLogLines final {
public:
    // Longest piece of a reply body in one log line, in characters.
    static constexpr std::size_t kLineCharacters = 1000;
    // A reply body is logged up to this many characters, then only its length.
    static constexpr std::size_t kLoggedCharacters = 16 * kLineCharacters;

    explicit ReplyLogLines(std::string_view body);

    // "!!!!! response Str Start : \n", the lines, "!!!!! response Str cut : <logged> of <length>
    // bytes logged" when the body was longer than what is logged, then "\n!!!!! response Str End! ".
    void write() const;

    // Bytes taken by the first `characters` UTF-8 characters of the text.
    static std::size_t utf8Prefix(std::string_view text, std::size_t characters);

private:
    engine::LogCapture m_lines;
};
