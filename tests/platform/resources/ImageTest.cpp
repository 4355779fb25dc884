/*
 * Builds small PNG and JPEG headers byte by byte and checks what Image reads from them: format and
 * size for a good header, or no value and a log line for a bad one. The builders write just enough
 * structure for the size to be found, and the tests cut them short at chosen or at successive
 * lengths. The last test takes the same bytes through files and the search paths.
 */
#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"

using engine::Image;
using resources_test::LogCapture;
using resources_test::TempFolder;

namespace {

using Bytes = std::vector<uint8_t>;

// Both formats store numbers with the high byte first: 0x0130 becomes 0x01, 0x30.
void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v >> 16);
    put16(b, v & 0xFFFF);
}

// The signature takes 8 bytes, the chunk's length and type 4 each, width and height 4 each, so the
// size is complete after 24 bytes.
Bytes png(uint32_t width, uint32_t height) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The chunk's data length: 4 + 4 for the size and 5 for the bytes after it.
    put32(b, 13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    put32(b, width);
    put32(b, height);
    b.insert(b.end(), {8, 6, 0, 0, 0});
    put32(b, 0x12345678);  // the reader does not look at the checksum
    return b;
}

// The stored length counts its own two bytes but not the marker: a payload of 65 bytes is written
// as 67.
void segment(Bytes& b, uint8_t marker, const Bytes& payload) {
    b.push_back(0xFF);
    b.push_back(marker);
    put16(b, static_cast<unsigned>(payload.size() + 2));
    b.insert(b.end(), payload.begin(), payload.end());
}

// SOI, a JFIF segment, an EXIF-like segment, a quantisation table, fill bytes, then the frame.
Bytes jpeg(unsigned width, unsigned height, uint8_t frameMarker = 0xC0) {
    Bytes b = {0xFF, 0xD8};
    segment(b, 0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    segment(b, 0xE1, Bytes(300, 0xC0));  // bytes that look like frame markers must be skipped
    segment(b, 0xDB, Bytes(65, 1));
    // Extra 0xFF bytes may stand before a marker; a reader has to pass over them to reach the
    // marker byte.
    b.insert(b.end(), {0xFF, 0xFF});
    Bytes frame = {8};
    // A JPEG frame stores height before width, the reverse of PNG, so swapped fields would show up
    // in the 640 by 480 case.
    put16(frame, height);
    put16(frame, width);
    frame.insert(frame.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    segment(b, frameMarker, frame);
    segment(b, 0xDA, Bytes(10, 0));
    return b;
}

struct HeaderCase {
    const char* label;
    Bytes bytes;
    Image::Format format;  // UNKNOWN: expected to fail
    int width;
    int height;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.label; }

class ImageHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeader, ReadsSizeOrFailsWithALogLine) {
    const HeaderCase& c = GetParam();
    LogCapture capture;
    auto header = Image::readHeader(c.bytes, c.label);
    if (c.format == Image::Format::UNKNOWN) {
        EXPECT_FALSE(header.has_value());
        // Exactly one line, so a failure is neither silent nor reported twice.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains(c.label));
        return;
    }
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->format, c.format);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
    EXPECT_TRUE(capture.lines().empty());
}

Bytes cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

// The default jpeg() has its frame marker at offset 395 and its height at 400. A cut at 330
// therefore ends inside the quantisation table, and one at 399 just after the frame's length
// field. A segment length of 0 is invalid because the length includes its own two bytes. The
// height 0x80000000 does not fit a signed 32-bit number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageHeader,
    ::testing::Values(
        HeaderCase{"png", png(300, 200), Image::Format::PNG, 300, 200},
        HeaderCase{"pngHeaderOnly", cut(png(7, 9), 24), Image::Format::PNG, 7, 9},
        HeaderCase{"jpegBaseline", jpeg(640, 480), Image::Format::JPEG, 640, 480},
        HeaderCase{"jpegProgressive", jpeg(1, 65535, 0xC2), Image::Format::JPEG, 1, 65535},
        HeaderCase{"pngTruncatedInSize", cut(png(300, 200), 23), Image::Format::UNKNOWN, 0, 0},
        HeaderCase{"pngTruncatedInSignature", cut(png(300, 200), 5), Image::Format::UNKNOWN, 0, 0},
        HeaderCase{"pngZeroWidth", png(0, 200), Image::Format::UNKNOWN, 0, 0},
        HeaderCase{"pngNegativeHeight", png(10, 0x80000000u), Image::Format::UNKNOWN, 0, 0},
        HeaderCase{"jpegTruncatedBeforeFrame", cut(jpeg(640, 480), 330), Image::Format::UNKNOWN, 0, 0},
        HeaderCase{"jpegTruncatedInFrame", cut(jpeg(640, 480), 399), Image::Format::UNKNOWN, 0, 0},
        HeaderCase{"jpegOnlySoi", Bytes{0xFF, 0xD8}, Image::Format::UNKNOWN, 0, 0},
        HeaderCase{"jpegNoFrameBeforeScan", Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2}, Image::Format::UNKNOWN, 0, 0},
        HeaderCase{"jpegZeroLength", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0}, Image::Format::UNKNOWN, 0, 0},
        HeaderCase{"gif", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, Image::Format::UNKNOWN, 0, 0},
        HeaderCase{"empty", Bytes{}, Image::Format::UNKNOWN, 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Image, EveryPrefixShorterThanTheHeaderFailsSafely) {
    // Run under the address sanitizer this also shows that no prefix is read past its end.
    for (const Bytes& full : {png(300, 200), jpeg(640, 480)}) {
        auto good = Image::readHeader(full);
        ASSERT_TRUE(good.has_value());
        // A PNG's size ends at byte 24; in this JPEG the height starts at offset 400, so no
        // shorter prefix holds any of its size.
        std::size_t needed = good->format == Image::Format::PNG ? 24 : 400;
        for (std::size_t n = 0; n < needed && n < full.size(); ++n) {
            Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            LogCapture capture;
            auto header = Image::readHeader(prefix.data(), prefix.size(), "prefix");
            if (header) {
                ADD_FAILURE() << "prefix of " << n << " bytes read as a picture";
                // A prefix that was read has already failed the test, and the log check below
                // applies to rejected ones only.
                continue;
            }
            EXPECT_EQ(capture.lines().size(), 1u);
        }
    }
}

TEST(Image, SizeOfFileThroughTheSearchPaths) {
    TempFolder root;
    Bytes p = png(48, 64);
    root.write("pics/ok.png", std::string(p.begin(), p.end()));
    // Twelve bytes hold the signature and the chunk length, but no size.
    root.write("pics/short.png", std::string(p.begin(), p.begin() + 12));
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(root.path());
    files.setSearchPaths({"pics"});

    auto size = Image::sizeOfFile("ok.png");
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, engine::Size(48, 64));

    LogCapture capture;
    EXPECT_FALSE(Image::sizeOfFile("short.png").has_value());
    EXPECT_FALSE(Image::sizeOfFile("absent.png").has_value());
    // This path exists, so it must be logged as unreadable and not as missing.
    EXPECT_FALSE(Image::sizeOfFile("/proc/self/mem").has_value());
    EXPECT_TRUE(capture.contains("short.png: truncated PNG header"));
    EXPECT_TRUE(capture.contains("absent.png: file not found"));
    EXPECT_TRUE(capture.contains("cannot read /proc/self/mem"));
}

}  // namespace
