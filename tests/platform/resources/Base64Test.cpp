/*
 * Checks the Base64 encoder and its two decoders against fixed vectors, against OpenSSL on
 * pseudo-random data, and on malformed text. The tolerant decoder skips foreign characters and
 * returns what it could read, while the strict one accepts canonical text alone and reports
 * failure with an emptied output.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <random>

#include "engine/resources/Base64.h"

using engine::Base64;

namespace {

std::string text(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

struct Vector {
    const char* plain;
    const char* encoded;
};

// The test vectors of the Base64 standard.
const Vector kStandard[] = {
    {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64, StandardVectorsBothWays) {
    for (const Vector& v : kStandard) {
        EXPECT_EQ(Base64::encode(std::string_view(v.plain)), v.encoded);
        EXPECT_EQ(text(Base64::decode(v.encoded)), v.plain) << v.encoded;
        std::vector<uint8_t> strict;
        EXPECT_TRUE(Base64::decodeStrict(v.encoded, strict)) << v.encoded;
        EXPECT_EQ(text(strict), v.plain);
        EXPECT_EQ(Base64::encodedLength(std::strlen(v.plain)), std::strlen(v.encoded));
    }
}

TEST(Base64, AgreesWithOpenSslAndRoundTripsEveryLength) {
    std::mt19937 rng(1234);
    // Lengths 0 to 299 cover all three remainders modulo 3, so no padding, one pad and two pads
    // all occur.
    for (std::size_t n = 0; n < 300; ++n) {
        std::vector<uint8_t> data(n);
        for (auto& b : data) b = static_cast<uint8_t>(rng());
        std::string encoded = Base64::encode(data);
        // Four characters for each started group of three bytes, plus one for the NUL that
        // EVP_EncodeBlock writes: n = 4 gives 4 * 2 + 1 = 9.
        std::string reference(4 * ((n + 2) / 3) + 1, '\0');
        int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(reference.data()), data.data(),
                                  static_cast<int>(n));
        // The returned length leaves out the NUL, so this cuts it off before the comparison.
        reference.resize(static_cast<std::size_t>(len));
        ASSERT_EQ(encoded, reference) << "length " << n;
        ASSERT_EQ(Base64::decode(encoded), data) << "length " << n;
        std::vector<uint8_t> strict;
        ASSERT_TRUE(Base64::decodeStrict(encoded, strict));
        ASSERT_EQ(strict, data);
    }
}

struct TolerantCase {
    const char* label;
    std::string input;
    std::string expected;
};

void PrintTo(const TolerantCase& c, std::ostream* os) { *os << c.label; }

class Base64Tolerant : public ::testing::TestWithParam<TolerantCase> {};

TEST_P(Base64Tolerant, SkipsOutsideCharactersAndStopsAtPadding) {
    EXPECT_EQ(text(Base64::decode(GetParam().input)), GetParam().expected);
}

// A lone fifth character carries six bits, less than a byte, so "Zm9vY" gives just "foo". The
// high-bytes input passes its length, 8, because it holds a zero byte that would otherwise end it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Tolerant,
    ::testing::Values(
        TolerantCase{"lineBreaks", "Zm9v\r\nYmFy\n", "foobar"},
        TolerantCase{"blanksAndSymbols", " Zm 9v-Ym*Fy ", "foobar"},
        TolerantCase{"stopsAtFirstPad", "Zg==Zm9v", "f"},
        TolerantCase{"unpadded", "Zm8", "fo"},
        TolerantCase{"lonelyLastCharacterDropped", "Zm9vY", "foo"},
        TolerantCase{"nothingOfTheAlphabet", "!!!!", ""},
        TolerantCase{"onlyPadding", "====", ""},
        TolerantCase{"highBytes", std::string("Zm\xff\x80\x00 9v", 8), "foo"}),
    [](const auto& info) { return std::string(info.param.label); });

class Base64Strict : public ::testing::TestWithParam<const char*> {};

TEST_P(Base64Strict, RejectsWhatIsNotCanonical) {
    // Filled beforehand, so that the check for empty shows that a failed decode clears old
    // content.
    std::vector<uint8_t> out = {1, 2, 3};
    EXPECT_FALSE(Base64::decodeStrict(GetParam(), out));
    EXPECT_TRUE(out.empty());
}

// "Zh==" and "Zm9=" have the right shape but leave non-zero bits in the unused tail of the last
// character; the canonical forms are "Zg==" and "Zm8=".
INSTANTIATE_TEST_SUITE_P(Cases, Base64Strict,
                         ::testing::Values("Zg=", "Zm9", "Zh==", "Zm9=", "Zm9v\n", "Z===", "====",
                                           "=Zm9", "Zm=v", "Zg==Zg==", "Zm9v YmFy", "Zm9v!mFy"));

}  // namespace
