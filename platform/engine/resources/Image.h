#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// What the headless engine needs of a picture file: its pixel size, read from the PNG or JPEG
// header alone (no pixels are decoded).
class Image final {
public:
    enum class Format { UNKNOWN, PNG, JPEG };

    struct Header {
        Format format = Format::UNKNOWN;
        int width = 0;
        int height = 0;
    };

    // The header of picture bytes; nothing (and one log line naming `what`) for a truncated,
    // unknown or zero-sized picture.
    static std::optional<Header> readHeader(const uint8_t* data, std::size_t size,
                                            std::string_view what = "image data");
    static std::optional<Header> readHeader(const std::vector<uint8_t>& data,
                                            std::string_view what = "image data") {
        return readHeader(data.data(), data.size(), what);
    }

    // The pixel size of a picture found through the file utilities; nothing (logged) when the
    // file is missing, unreadable or not a picture.
    static std::optional<Size> sizeOfFile(std::string_view filename);
};

}  // namespace engine
