#pragma once

#include <json/json.h>

#include <vector>

namespace gameserver {

class PageTable;
struct GearEntry;
struct Player;

// The gear presets: the preset page, and the gear list's order and preset block.
class GearPages final {
public:
    static void add(PageTable& table);
    // A category's owned gear as the gear list gives it: what the slots wear first (slot 4's
    // before slot 5's), then the rest in the order it was got.
    static std::vector<GearEntry> inListOrder(const Player& player, int category);
    // Elements 5 ("num", the active preset) and 6 ("presetindex0".."presetindex5", the uids it
    // holds for gear slots 1..6: what they wear) of a gear list.
    static void appendPresets(const Player& player, Json::Value& body);
};

}  // namespace gameserver
