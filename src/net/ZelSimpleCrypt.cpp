/*
 * XORs a buffer with one configured byte and guards the result with a CRC looked up in a 256-entry
 * table. The CRC that encription returns has to be handed to decription, which compares it before
 * writing. The table must exist first: getInstance runs init itself, while a directly constructed
 * object needs the call. The mask is read on each call, so both directions need the same setting.
 */
#include "net/ZelSimpleCrypt.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/config/DeploymentSettings.h"

namespace {
constexpr uint32_t kPolynomial = 0x04C11DB7u;
constexpr int kTableSize = 256;
}  // namespace

ZelSimpleCrypt* ZelSimpleCrypt::getInstance() {
    static ZelSimpleCrypt* instance = [] {
        auto* made = new ZelSimpleCrypt();
        made->init();
        return made;
    }();
    return instance;
}

ZelSimpleCrypt::ZelSimpleCrypt() = default;

ZelSimpleCrypt::~ZelSimpleCrypt() = default;

void ZelSimpleCrypt::init() {
    m_table = std::make_unique<uint32_t[]>(kTableSize);
    gen_crc_table();
}

void ZelSimpleCrypt::gen_crc_table() {
    if (!m_table) return;
    for (uint32_t i = 0; i < kTableSize; ++i) {
        // Byte 1 starts as 0x01000000, reaches 0x80000000 after seven shifts, and the eighth
        // leaves 0x04C11DB7.
        uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ kPolynomial : crc << 1;
        m_table[i] = crc;
    }
}

uint64_t ZelSimpleCrypt::update_crc(uint64_t crc, const unsigned char* data, std::size_t count) const {
    uint32_t value = static_cast<uint32_t>(crc);
    if (!m_table || data == nullptr) return count == 0 ? crc : value;
    for (std::size_t i = 0; i < count; ++i) {
        // From 0, a byte of 0x01 picks entry 1; a zero byte keeps the value at 0.
        const uint32_t index = ((value >> 24) ^ data[i]) & 0xFFu;
        value = m_table[index] ^ (value << 8);
    }
    return count == 0 ? crc : value;
}

uint64_t ZelSimpleCrypt::encription(const unsigned char* in, unsigned char* out, std::size_t count) const {
    if (count == 0 || in == nullptr || out == nullptr) return 0;
    const unsigned char m = mask();
    for (std::size_t i = 0; i < count; ++i) out[i] = in[i] ^ m;
    // Computed after the loop from out, so scrambling in place works.
    return update_crc(0, out, count);
}

bool ZelSimpleCrypt::decription(const unsigned char* in, unsigned char* out, std::size_t count,
                                uint64_t expected) const {
    // Matches the 0 that encription returns for an empty buffer.
    if (count == 0) return expected == 0;
    if (in == nullptr || out == nullptr) return false;
    if (update_crc(0, in, count) != expected) return false;
    const unsigned char m = mask();
    for (std::size_t i = 0; i < count; ++i) out[i] = in[i] ^ m;
    return true;
}

unsigned char ZelSimpleCrypt::mask() {
    engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
    if (!settings.has(kMaskSetting)) settings.registerDefault(std::string(kMaskSetting), std::to_string(kDefaultMask));
    const int value = settings.getInt(kMaskSetting);
    // Without this check the cast would turn 256 into 0, and the XOR would change nothing.
    if (value < 0 || value > 255) {
        engine::log("!!!! %.*s is no byte: the built-in mask is used", static_cast<int>(kMaskSetting.size()),
                    kMaskSetting.data());
        return static_cast<unsigned char>(kDefaultMask);
    }
    return static_cast<unsigned char>(value);
}
