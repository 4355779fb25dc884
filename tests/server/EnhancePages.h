#pragma once

#include <vector>

namespace gameserver {

class PageTable;
struct Player;

// What the compose screen sends: the gear compose ("enhance3"), the material merge
// ("merge_stuff2"), the crystal step counts ("crisatalgetstep"), the batch crystal separation
// ("cristalmultiseperate2") and the gold mine's stones ("goldmake_levelup").
class EnhancePages final {
public:
    static void add(PageTable& table);

    // The uids of the copies of a code at +0 that a compose may spend: in no preset, and one copy
    // per slot wearing the code at +0 kept back.
    static std::vector<int> spareUids(const Player& player, int category, int code);
};

}  // namespace gameserver
