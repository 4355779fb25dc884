#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PageWays.h"
#include "ReadableTexts.h"

// What an explored or replayed run that ends its process for a restart leaves in its data folder
// ("restart.state"), and the next process goes on from (--resume): where the steps stood, the
// device's clock, the explorer's random state and what it had reached, and what device and
// server held at the end, which the checks after the next full load hold the game to.
struct RestartState {
    static constexpr const char* kFile = "restart.state";

    long step = 0;           // the steps taken so far
    int line = 0;            // a replay: the restart's line of the steps
    std::int64_t wall = 0;   // the device's wall clock at the end, in seconds
    double startedAt = 0;    // the run's start on the machine's clock (seconds since the epoch)
    int restarts = 0;
    bool reinstall = false;  // the settings store goes before the next start
    std::string random;      // the explorer's random engine, as the engine writes itself
    std::string upsetsRandom;  // and that of its steps that upset the session
    std::vector<long> upsetCounts;  // what those steps did and checked so far (SessionUpsets)
    bool plantDone = false;
    // At the end: the server's gold and diamonds, the device's tutorial step and kept results,
    // and whether every request of the process reached the server as sent (none failed or
    // refused in the server's place, no clock step), so that a kept result re-sent at the start
    // was applied before and must change nothing.
    double serverGold = -1;
    double serverDiamonds = -1;
    int tutorial = 0;
    int kept = 0;
    bool clean = false;
    std::vector<std::pair<long, std::string>> taps;     // by control: how often tapped
    std::vector<std::pair<long, std::string>> reached;  // each name and the step it came at
    std::map<std::string, PageWays::Counts> pages;       // the ways each page was met in so far
    std::vector<ReadableTexts::Met> textsMet;            // the known unreadable texts passed over

    bool write(const std::string& path) const;
    static std::optional<RestartState> read(const std::string& path, std::string& error);
};
