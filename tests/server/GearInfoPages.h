#pragma once

namespace gameserver {

class PageTable;

// What the gear information popups send: the equip and the auxiliary equip, the grade-up of a
// six-star gear, and the refine and separation of one crystal.
class GearInfoPages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
