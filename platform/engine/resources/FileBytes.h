#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads a whole file by its path, without logging, so that a worker thread can use it too.
class FileBytes final {
public:
    // What tells a file's state without its bytes: where it lies, its length and the times of
    // its last change. Known only when read as below.
    struct Identity {
        bool known = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        struct timespec modified {};
        struct timespec changed {};
    };

    // The bytes of the file into `out` (cleared on failure); false with the system's reason in
    // `error` when it cannot be opened or read.
    static bool read(const std::string& path, std::vector<uint8_t>& out, std::string& error);
    // The first `most` bytes of the file at the most, as `read` does; `whole` tells whether they
    // are all of it.
    static bool readStart(const std::string& path, std::size_t most, std::vector<uint8_t>& out, std::string& error,
                          bool& whole);
    // Whether the file holds exactly `bytes`, read piece by piece against them without keeping a
    // copy; false when it cannot be read.
    static bool holds(const std::string& path, std::string_view bytes);
    // The whole file into `out`, as `read` does (false when it cannot be read), and its identity
    // as it was read: known when it did not change while read and its last change lay at least
    // `settled` before the read began.
    static bool readKnown(const std::string& path, std::vector<uint8_t>& out, Identity& identity,
                          std::chrono::nanoseconds settled = std::chrono::seconds(2));
    // Whether the file at `path` is still the one identified, by one look at its state; false
    // when the identity is not known, the file is gone or any of it differs.
    static bool unchangedSince(const std::string& path, const Identity& identity);

    FileBytes() = delete;
};

}  // namespace engine
