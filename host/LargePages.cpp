#include "LargePages.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

std::size_t LargePages::ofMappingAt(std::uintptr_t begin) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        const std::size_t dash = line.find('-');
        if (dash != std::string::npos && dash > 0 && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find(' ') > dash) {
            inside = std::strtoull(line.c_str(), nullptr, 16) == begin;
            continue;
        }
        if (inside && line.rfind("AnonHugePages:", 0) == 0) {
            return std::strtoull(line.c_str() + std::strlen("AnonHugePages:"), nullptr, 10) * 1024;
        }
    }
    return 0;
}
