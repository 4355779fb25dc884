#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads a whole file by its path, without logging, so that a worker thread can use it too.
class FileBytes final {
public:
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

    FileBytes() = delete;
};

}  // namespace engine
