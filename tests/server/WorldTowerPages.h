#pragma once

#include <cstdint>

#include <json/value.h>

namespace gameserver {

class PageTable;
struct Player;

// The World town's top tower (Player::worldTower): its standing and entries ("wolrdtopenter",
// for the entry's first look and for the entry itself: the two send the same), an entry bought
// with diamonds ("worldbuytiket2" code 3), a run's end ("worldvsend2" code 3, which spends the
// entry) and the ranking by best damage ("worldrank" code 3). The World town's entry
// ("worldenter3") reports its entries. Registered after the arenas', the dungeons' and the hub's
// pages, whose shared routes it answers for its own code.
class WorldTowerPages final {
public:
    // The prices of a bought entry, by the buys left today (5 down to 1).
    static int entryPrice(int buysLeft);

    // After the arenas' and the dungeons' pages, whose shared routes it answers for its own code,
    // and before the hub's, whose World tower page yields to it.
    static void add(PageTable& table);
    // After the hub's pages: the World town's entry reports the tower's entries.
    static void addToWorldTownEntry(PageTable& table);

    WorldTowerPages() = delete;
};

}  // namespace gameserver
