#pragma once

#include "chat/Types.h"

namespace ExitGames::Common {

// A leveled log for chat code: a line passes when its level is at or below the logger's debug
// output level (warnings by default) and goes to the engine log with its level and the name of
// the function that wrote it.
class Logger final {
public:
    explicit Logger(int debugLevel = DebugLevel::WARNINGS) : m_level(debugLevel) {}

    void setDebugOutputLevel(int level) { m_level = level; }
    int getDebugOutputLevel() const { return m_level; }
    bool isEnabled(int level) const { return level > DebugLevel::OFF && level <= m_level; }

    void log(int level, const char* function, const char* format, ...) const __attribute__((format(printf, 4, 5)));

private:
    int m_level;
};

}  // namespace ExitGames::Common
