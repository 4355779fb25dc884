/*
 * Builds a ranking reply by sorting all accounts of the world afresh on each call, so no order is
 * kept between calls. otherContent refuses unknown codes, sorts by the record of the chosen list
 * and writes the first rows through addPlayerRow, while the caller's own rank comes from the full
 * order. The reply is an array of eight objects, with the row fields spread over the first five
 * and numbered from 0.
 */
#include "RankingPages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "PageTable.h"

namespace gameserver {

namespace {

constexpr int kRows = 50;
constexpr int kRefused = 10000;

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// The tower's two local lists (8 and 9) rank the best floor reached; the others level and stage.
bool towerList(int code) { return code == 8 || code == 9; }
int recordOfPlayer(const Player& p, int code) {
    return towerList(code) ? p.tower.best : RankingPages::recordOf(p.level, p.progress[0]);
}

}  // namespace

void RankingPages::addPlayerRow(std::vector<Json::Value>& elements, int n, const Player& player, double record) {
    elements[0][numbered("id", n)] = player.nickname;
    elements[1][numbered("index", n)] = player.userIndex;
    elements[2][numbered("head", n)] = player.equipped[0];
    elements[3][numbered("lv", n)] = player.level;
    elements[4][numbered("record", n)] = record;
}

int RankingPages::recordOf(int level, int nextStage) {
    // Worked out in 64 bits, since a high enough level times 1000 overflows an int. Level 12 with
    // next stage 34 gives 12034.
    const long long wide = static_cast<long long>(level) * 1000 + nextStage;
    return static_cast<int>(std::clamp<long long>(wide, 0, 2147483647));
}

PageReply RankingPages::otherContent(PageCall& call, int code, bool crossServer) {
    const bool known = crossServer ? code >= 3 && code <= 9 : code == 1 || code == 2 || code == 3 || (code >= 6 && code <= 9);
    if (!known) return PageCall::refusedWith(kRefused, "ranking " + std::to_string(code) + " not modelled");
    std::vector<Player*> players = call.world().everyPlayer();
    // List 0 is not a tower list, so a cross-server call with code 8 or 9 still ranks by level and
    // stage.
    const int list = crossServer ? 0 : code;
    std::stable_sort(players.begin(), players.end(), [list](const Player* a, const Player* b) {
        const int ra = recordOfPlayer(*a, list);
        const int rb = recordOfPlayer(*b, list);
        return ra != rb ? ra > rb : a->userIndex < b->userIndex;
    });
    std::vector<Json::Value> e(8, Json::Value(Json::objectValue));
    e[0]["return"] = 1;
    const Player& me = call.player();
    int myRank = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        const Player& p = *players[i];
        if (p.userIndex == me.userIndex) myRank = static_cast<int>(i) + 1;
        // Skips the row but goes on with the loop, because the caller may stand below the last row
        // shown and still needs a rank.
        if (i >= kRows) continue;
        const int n = static_cast<int>(i);
        addPlayerRow(e, n, p, static_cast<double>(recordOfPlayer(p, list)));
        e[4][numbered(crossServer ? "serverid" : "vsdaytoprank", n)] =
            crossServer ? call.world().options().serverNumber : 0;
    }
    e[5]["myrank"] = myRank;
    e[6]["myrecord"] = static_cast<double>(recordOfPlayer(me, list));
    if (!crossServer) e[6]["mydaytoprank"] = 0;
    // Counts all accounts, so it can exceed the rows written.
    e[7]["count"] = static_cast<int>(players.size());
    PageReply reply;
    Json::Value body(Json::arrayValue);
    for (Json::Value& element : e) body.append(std::move(element));
    reply.body = std::move(body);
    return reply;
}

}  // namespace gameserver
