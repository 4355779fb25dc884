#pragma once

namespace ExitGames::Common {

using nByte = unsigned char;

// How much the chat layer reports: a line is passed when its level is at or below the level set.
namespace DebugLevel {
enum DebugLevel { OFF = 0, ERRORS = 1, WARNINGS = 2, INFO = 3, ALL = 4 };
}

}  // namespace ExitGames::Common
