#pragma once

namespace gameserver {

class PageTable;

// What the compose screen sends: the gear compose ("enhance3"), the material merge
// ("merge_stuff2"), the crystal step counts ("crisatalgetstep"), the batch crystal separation
// ("cristalmultiseperate2") and the gold mine's stones ("goldmake_levelup").
class EnhancePages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
