#pragma once

namespace gameserver {

class PageTable;

// The skill screen's pages: a rune filled with its materials and gold ("skilllunupgrade"), a
// skill's grade step ("skillupgrade") and its tier step ("skillup"), each from the player's
// skills, first bag and gold by the game's own tables, and each answering a re-send as its first
// sending.
class SkillPages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
