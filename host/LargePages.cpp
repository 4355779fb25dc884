/*
 * Walks /proc/self/smaps, remembering whether the latest mapping header covers the address, and
 * returns that mapping's AnonHugePages figure, turned from kB into bytes.
 */
#include "LargePages.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

std::size_t LargePages::ofMappingHolding(std::uintptr_t address) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        const std::size_t dash = line.find('-');
        // A hex digit alone proves nothing, since "AnonHugePages:" starts with one; a header also
        // has a dash before its first space, as in "7f00-7f20 r-xp".
        if (dash != std::string::npos && dash > 0 && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find(' ') > dash) {
            const std::uintptr_t begin = std::strtoull(line.c_str(), nullptr, 16);
            const std::uintptr_t end = std::strtoull(line.c_str() + dash + 1, nullptr, 16);
            inside = begin <= address && address < end;
            continue;
        }
        if (inside && line.rfind("AnonHugePages:", 0) == 0) {
            return std::strtoull(line.c_str() + std::strlen("AnonHugePages:"), nullptr, 10) * 1024;
        }
    }
    return 0;
}
