#include "chat/Logger.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace ExitGames::Common {

namespace {
const char* levelName(int level) {
    switch (level) {
        case DebugLevel::ERRORS: return "ERROR";
        case DebugLevel::WARNINGS: return "WARNING";
        case DebugLevel::INFO: return "INFO";
        default: return "DEBUG";
    }
}
}  // namespace

void Logger::log(int level, const char* function, const char* format, ...) const {
    if (!isEnabled(level) || !format) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, copy);
        text.assign(buf.data(), static_cast<std::size_t>(n));
    }
    va_end(copy);
    engine::log("chat %s %s: %s", levelName(level), function ? function : "?", text.c_str());
}

}  // namespace ExitGames::Common
