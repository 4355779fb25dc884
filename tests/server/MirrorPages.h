#pragma once

#include <json/value.h>

#include <cstdint>

namespace gameserver {

class PageTable;
struct Player;

// The mirror battle: one of the day's entries granted ("contentsuse7" code 4), an entry bought
// for diamonds within the VIP level's limit when none is left ("diause" code 7), the battle's
// ticket use ("ticketuse3" kind 4, which counts the day's mirror quest) and the won battle's end
// ("mirrorend": the 300 experience points of the result's card). Entries and buys are reset each
// server day.
class MirrorPages final {
public:
    static constexpr int kWinExperience = 300;

    // After ArenaPages and PlayPages: the shared pages keep their other codes.
    static void add(PageTable& table);
    // The mirror battle's values of the full user load.
    static void fillUserValues(Player& player, std::int64_t now, Json::Value& element);
    // The day's entries and buys, reset on a new server day.
    static void newDay(Player& player, std::int64_t now);

    MirrorPages() = delete;
};

}  // namespace gameserver
