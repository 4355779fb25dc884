#pragma once

namespace gameserver {

class PageTable;

// What the +level screen and the de-enhance confirmation send: a gear's and a crystal's +level
// step, the lowering of a +level for diamonds, and the split of a 6- or 7-star gear in two.
class GanghwaPages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
