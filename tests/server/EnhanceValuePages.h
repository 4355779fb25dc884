#pragma once

namespace gameserver {

class PageTable;

// The compose screen's count of what it may spend ("enhancevalue", "category" and "star"):
// "gearvalue0".."gearvalue4", the spare copies at +0 of the star's five items in the category.
class EnhanceValuePages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
