#pragma once

#include <json/json.h>

#include <cstdint>

namespace gameserver {

class PageTable;
struct Player;

// The illusion trial: its entry ("illusion_enter4": diamonds and a daily entry by VIP level,
// six slots of three offers drawn for the run), the reward table of a difficulty
// ("illusion_reward_info") and the end of the run ("illusion_end2": the rows of the step
// reached, applied to the player as the result scene applies them). The entry and the end
// answer a re-send as their first sending.
class IllusionPages final {
public:
    static void add(PageTable& table);
    // The full load's "illusionbuy" (entries used today) and "illusionbest".
    static void fillUserValues(Player& player, std::int64_t now, Json::Value& head);
};

}  // namespace gameserver
