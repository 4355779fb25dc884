#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

// The screens of other guild pieces that the member sheet and the tower entry open, one
// function each.
class GuildSheetLinks final {
public:
    // The guild confirmation of the pass-master (type 8) or expel (type 9) on the sheet, at `at`,
    // z-order 200.
    static void openGuildCheck(engine::Node* sheet, int type, const engine::Vec2& at);

    // The guild ranking popup in the mode GameManager::guildRankingMode holds, on the owner at
    // (0, 0), z-order 99999.
    static void openGuildRanking(engine::Node* owner);

    GuildSheetLinks() = delete;
};
