#pragma once

#include <cstdarg>
#include <cstddef>

namespace engine {

// A log line's format written by hand for the conversions the lines use (%d %i %u %c %s %.*s
// %%, with l, ll or z), byte for byte as vsnprintf writes them: vsnprintf's own set-up costs more
// than most lines. Anything else (floats, widths, flags, a null text) is left to vsnprintf.
class LogFormat final {
public:
    // Writes the line into `out` (no NUL) and gives its length; -1 when the format holds a
    // conversion not written here or the line takes more than `capacity` bytes. `args` is used
    // up either way: a caller that falls back passes vsnprintf a copy made before.
    static int write(char* out, std::size_t capacity, const char* format, va_list args);
};

}  // namespace engine
