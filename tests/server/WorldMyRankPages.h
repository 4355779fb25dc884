#pragma once

namespace gameserver {

class PageTable;

// The player's own line of a World ranking ("worldmyrank", "code" as the World rankings take
// it): "myrank" and "myscroe" as that ranking ("worldrank") answers them, and the dragon raid's
// stage reached ("raidstage"). A code no ranking answers is refused with 403: the reply has no
// verdict. Added after every page that answers a code of "worldrank".
class WorldMyRankPages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
