/*
 * Derives a device id from a seed and stores it through DesktopActivity, but only when reading the
 * folder gives neither an id nor a fault. The same seed gives the same id.
 */
#include "DeviceIdFile.h"

#include "host/DesktopActivity.h"

namespace {

std::uint64_t splitmix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

void seedDeviceIdFile(const std::string& dataFolder, std::uint32_t seed) {
    const host::DesktopActivity::KeptId kept = host::DesktopActivity::readDeviceId(dataFolder);
    if (!kept.id.empty() || !kept.fault.empty()) return;
    std::uint64_t state = seed;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 2; ++word) {
        const std::uint64_t bits = splitmix(state);
        // The highest digit goes first and zeros are kept, so each word gives 16 digits and the id
        // has 32.
        for (int digit = 15; digit >= 0; --digit) id += hex[(bits >> (digit * 4)) & 0xF];
    }
    host::DesktopActivity::keepDeviceId(dataFolder, id);
}
