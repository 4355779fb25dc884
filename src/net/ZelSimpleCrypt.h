#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// A one-byte scramble of a buffer with a CRC-32 checksum over the scrambled bytes (MSB first,
// polynomial 0x04C11DB7, initial value 0, no reflection, no final XOR). It hides nothing: it is
// no encryption, and nothing secret goes through it. Nothing in the game calls it.
class ZelSimpleCrypt {
public:
    // Deployment-setting key of the scramble byte (a decimal 0 to 255).
    static constexpr std::string_view kMaskSetting = "publisher.scramble.mask";
    static constexpr int kDefaultMask = 0x5A;

    // The process-wide instance, made with its table on the first call and never destroyed.
    static ZelSimpleCrypt* getInstance();

    ZelSimpleCrypt();
    virtual ~ZelSimpleCrypt();
    ZelSimpleCrypt(const ZelSimpleCrypt&) = delete;
    ZelSimpleCrypt& operator=(const ZelSimpleCrypt&) = delete;

    // Makes the table and fills it.
    void init();
    // Fills the table again.
    void gen_crc_table();
    // The checksum continued over `count` bytes (kept to 32 bits).
    uint64_t update_crc(uint64_t crc, const unsigned char* data, std::size_t count) const;
    // Writes the scrambled bytes to `out`; answers their checksum (from 0).
    uint64_t encription(const unsigned char* in, unsigned char* out, std::size_t count) const;
    // Unscrambles into `out` only when the checksum of `in` is `expected`; false leaves `out` alone.
    bool decription(const unsigned char* in, unsigned char* out, std::size_t count, uint64_t expected) const;

    // The scramble byte of the deployment.
    static unsigned char mask();

private:
    std::unique_ptr<uint32_t[]> m_table;
};
