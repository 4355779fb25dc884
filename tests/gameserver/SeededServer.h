#pragma once

#include <cstdint>
#include <string>

#include "GameServerOptions.h"

namespace gameserver_test {

// The moment the page tests' server stands at.
constexpr std::int64_t kSeededNow = 1700000000;

// A quiet server whose draws follow `seed` and whose clock stands still at kSeededNow.
inline gameserver::GameServerOptions seeded(std::uint64_t seed) {
    gameserver::GameServerOptions options;
    options.seed = seed;
    options.clock = [] { return kSeededNow; };
    options.logSink = [](const std::string&) {};
    return options;
}

}  // namespace gameserver_test
