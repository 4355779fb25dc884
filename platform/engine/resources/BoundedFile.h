#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Reads a file a program was told to read (a configuration, a script, a key, a table) as the
// text it must be: a regular file (a symbolic link to one will do) that can be read and is at
// most `limit` bytes long. A folder, a device, a pipe or a file past the limit is refused with a
// reason, before anything of it is held.
class BoundedFile final {
public:
    struct Result {
        bool ok = false;
        std::string text;
        // Why it was refused: "is a folder, not a file", "is not a regular file", "is longer
        // than N bytes", "cannot be read: <the system's reason>".
        std::string error;
    };

    static Result read(const std::string& path, std::size_t limit);

    // Whether the text is well-formed UTF-8 (no broken, overlong or surrogate sequence).
    static bool isUtf8(std::string_view text);

    BoundedFile() = delete;
};

}  // namespace engine
