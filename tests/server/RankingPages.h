#pragma once

#include <vector>

#include <json/value.h>

namespace gameserver {

class PageCall;
struct PageReply;
struct Player;

// The rankings of the contents other than the two arenas ("rank" codes 1 to 3 and 6 to 9,
// "worldrank" kinds 3 to 9): every account ranked by its level and campaign progress (the record,
// level x 1000 + the next normal stage), the better first, the lower user index first on a tie;
// the tower's two local lists ("rank" 8 and 9) by the best floor reached instead.
// The arenas' own ladders stay with ArenaPages.
class RankingPages final {
public:
    static PageReply otherContent(PageCall& call, int code, bool crossServer);
    // The record an account shows in these rankings.
    static int recordOf(int level, int nextStage);
    // Row n of a player in a ranking reply: "id", "index", "head", "lv" and "record" in elements 0
    // to 4.
    static void addPlayerRow(std::vector<Json::Value>& elements, int n, const Player& player, double record);

    RankingPages() = delete;
};

}  // namespace gameserver
