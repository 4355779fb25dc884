/*
 * Finds a picture's pixel size by parsing the first bytes of a PNG or JPEG. The leading bytes
 * choose the parser: the PNG one reads fixed offsets, the JPEG one walks from segment to segment
 * until it meets a frame header. Each refusal goes through one helper that logs the reason and
 * gives the empty result. Looking up a file by name adds path resolution and loading in front of
 * the same parsing.
 */
#include "engine/resources/Image.h"

#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kMaxDimension = 0x7FFFFFFF;

// Big-endian: 00 00 02 80 gives 640. Each byte is widened to unsigned before the shift, since a
// high byte of 0x80 or more would not fit a signed int.
uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The length is passed with the text because a string_view need not end in a zero byte.
std::optional<Image::Header> fail(std::string_view what, const char* why) {
    log("Image: %.*s: %s", static_cast<int>(what.size()), what.data(), why);
    return std::nullopt;
}

// The minimum of 24 bytes covers every offset read here; the height, the last field, takes bytes
// 20 to 23.
std::optional<Image::Header> readPng(const uint8_t* d, std::size_t n, std::string_view what) {
    // Signature, then the first chunk, which must be IHDR: length 13, type, width, height.
    if (n < 8 + 8 + 8) return fail(what, "truncated PNG header");
    if (be32(d + 8) != 13 || std::memcmp(d + 12, "IHDR", 4) != 0)
        return fail(what, "PNG without an IHDR chunk first");
    uint32_t w = be32(d + 16), h = be32(d + 20);
    // The upper bound keeps the later casts to int from turning negative.
    if (w == 0 || h == 0 || w > kMaxDimension || h > kMaxDimension)
        return fail(what, "PNG with an impossible size");
    return Image::Header{Image::Format::PNG, static_cast<int>(w), static_cast<int>(h)};
}

bool isStartOfFrame(uint8_t marker) {
    // SOF0..SOF15 without DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The caller has already matched the two SOI bytes. At the top of each round `i` stands where a
// marker must begin.
std::optional<Image::Header> readJpeg(const uint8_t* d, std::size_t n, std::string_view what) {
    std::size_t i = 2;  // past SOI
    for (;;) {
        if (i >= n) return fail(what, "truncated JPEG header");
        if (d[i] != 0xFF) return fail(what, "JPEG segment without a marker");
        while (i < n && d[i] == 0xFF) ++i;  // fill bytes
        if (i >= n) return fail(what, "truncated JPEG header");
        uint8_t marker = d[i++];
        // The end of the image or the start of scan data means that no frame header came before
        // the pixels.
        if (marker == 0xD9 || marker == 0xDA) return fail(what, "JPEG without a frame header");
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length field
        if (i + 2 > n) return fail(what, "truncated JPEG header");
        uint16_t length = be16(d + i);
        // The length counts its own two bytes, so a smaller value would leave the next step inside
        // the length field.
        if (length < 2) return fail(what, "JPEG segment with a bad length");
        if (isStartOfFrame(marker)) {
            // length, precision, height, width
            if (length < 7 || i + 7 > n) return fail(what, "truncated JPEG header");
            // For the bytes 00 11 08 01 E0 02 80 the length is 17, the height at offset 3 is 480
            // and the width at offset 5 is 640.
            int h = be16(d + i + 3), w = be16(d + i + 5);
            if (w == 0 || h == 0) return fail(what, "JPEG with an impossible size");
            return Image::Header{Image::Format::JPEG, w, h};
        }
        // A first segment of length 16 has its length field at 4, so the next marker is expected
        // at 20. A jump past the end is caught at the top of the loop.
        i += length;
    }
}

}  // namespace

std::optional<Image::Header> Image::readHeader(const uint8_t* data, std::size_t size,
                                               std::string_view what) {
    if (!data || size == 0) return fail(what, "no data");
    if (size >= 1 && data[0] == 0x89) {
        // Fewer than eight bytes are reported as cut short, not as a foreign format, since the
        // first byte did match.
        if (size < 8 || std::memcmp(data, kPngSignature, 8) != 0)
            return fail(what, size < 8 ? "truncated PNG header" : "not a PNG or JPEG picture");
        return readPng(data, size, what);
    }
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return readJpeg(data, size, what);
    if (size < 2 && data[0] == 0xFF) return fail(what, "truncated JPEG header");
    return fail(what, "not a PNG or JPEG picture");
}

std::optional<Size> Image::sizeOfFile(std::string_view filename) {
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(filename);
    if (path.empty()) {
        log("Image: %.*s: file not found", static_cast<int>(filename.size()), filename.data());
        return std::nullopt;
    }
    // An unreadable file comes back as no bytes, which readHeader then refuses as "no data".
    std::vector<uint8_t> bytes = files.getDataFromFile(path);
    std::optional<Header> header = readHeader(bytes, filename);
    if (!header) return std::nullopt;
    return Size(static_cast<float>(header->width), static_cast<float>(header->height));
}

}  // namespace engine
