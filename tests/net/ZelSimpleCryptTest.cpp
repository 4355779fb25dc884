// The CRC scrambler: the checksum's variant, pieces, the round trip and the refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/config/DeploymentSettings.h"
#include "net/ZelSimpleCrypt.h"

namespace {

// The pointer leads into the string's own storage. A temporary made from a literal lasts until the
// end of the full expression, which is long enough for the calls below.
const unsigned char* bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

class Scrambler : public ::testing::Test {
protected:
    // The mask lives in a settings singleton that outlasts the fixture, so a mask set by one test
    // would otherwise scramble the next one's bytes.
    void TearDown() override {
        engine::DeploymentSettings::getInstance().set(std::string(ZelSimpleCrypt::kMaskSetting),
                                                      std::to_string(ZelSimpleCrypt::kDefaultMask));
    }
    ZelSimpleCrypt* crypt = ZelSimpleCrypt::getInstance();
};

TEST_F(Scrambler, TheChecksumIsCrc32WithoutReflectionOrFinalXor) {
    EXPECT_EQ(crypt->update_crc(0, bytes("123456789"), 9), 0x89A1897Fu);
    EXPECT_EQ(crypt->update_crc(0, bytes("a"), 1), 0xA864DB20u);
    // With no bytes to take in, the starting value comes back as it was.
    EXPECT_EQ(crypt->update_crc(0x1234, bytes(""), 0), 0x1234u);
}

TEST_F(Scrambler, ABufferInTwoPiecesHasTheWholesChecksum) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    // The splits at 0 and 43 make one piece empty; 20 leaves pieces of 20 and 23 bytes.
    for (std::size_t split : {std::size_t{0}, std::size_t{1}, std::size_t{20}, text.size()}) {
        const uint64_t first = crypt->update_crc(0, bytes(text), split);
        EXPECT_EQ(crypt->update_crc(first, bytes(text) + split, text.size() - split),
                  crypt->update_crc(0, bytes(text), text.size()))
            << split;
    }
}

TEST_F(Scrambler, ARoundTripRestoresTheInputOnlyWithItsChecksum) {
    const std::string input = "rune 3 of 5";
    std::vector<unsigned char> scrambled(input.size());
    const uint64_t sum = crypt->encription(bytes(input), scrambled.data(), input.size());
    EXPECT_NE(std::memcmp(scrambled.data(), input.data(), input.size()), 0);
    // The checksum covers the scrambled bytes, not the input, so decription can check it before it
    // writes any output.
    EXPECT_EQ(sum, crypt->update_crc(0, scrambled.data(), scrambled.size()));
    // Each byte is XORed with the mask alone: 'r' is 0x72 and becomes 0x28.
    for (std::size_t i = 0; i < input.size(); ++i) EXPECT_EQ(scrambled[i], bytes(input)[i] ^ 0x5A) << i;

    std::vector<unsigned char> out(input.size(), 0xEE);
    EXPECT_FALSE(crypt->decription(scrambled.data(), out.data(), out.size(), sum ^ 1));
    EXPECT_EQ(out, std::vector<unsigned char>(input.size(), 0xEE)) << "a wrong checksum writes nothing";
    EXPECT_TRUE(crypt->decription(scrambled.data(), out.data(), out.size(), sum));
    EXPECT_EQ(std::string(out.begin(), out.end()), input);
}

TEST_F(Scrambler, NothingToScramble) {
    unsigned char out = 0xEE;
    EXPECT_EQ(crypt->encription(bytes("x"), &out, 0), 0u);
    EXPECT_EQ(out, 0xEE);
    EXPECT_TRUE(crypt->decription(bytes("x"), &out, 0, 0));
    // The checksum of no bytes is 0, so any other value is refused even at length zero.
    EXPECT_FALSE(crypt->decription(bytes("x"), &out, 0, 7));
    EXPECT_EQ(out, 0xEE);
}

TEST_F(Scrambler, TheMaskIsADeploymentSetting) {
    engine::DeploymentSettings::getInstance().set(std::string(ZelSimpleCrypt::kMaskSetting), "255");
    unsigned char out = 0;
    crypt->encription(bytes("A"), &out, 1);
    EXPECT_EQ(out, 'A' ^ 0xFF);
    // 300 does not fit in a byte. Falling back gives 0x41 ^ 0x5A = 0x1B, whereas cutting it to its
    // low byte, 0x2C, would give 0x6D.
    engine::DeploymentSettings::getInstance().set(std::string(ZelSimpleCrypt::kMaskSetting), "300");
    crypt->encription(bytes("A"), &out, 1);
    EXPECT_EQ(out, 'A' ^ 0x5A) << "no byte: the built-in mask";
}

}  // namespace
