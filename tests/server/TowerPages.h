#pragma once

#include <json/value.h>

namespace gameserver {

class PageTable;
struct Player;

// The infinite tower: the battle's report ("dungeonend5": a won floor moves the player one floor
// up) and the sweep's ("dungeonsotangend3": a floor not above the best one reached, one ticket
// and one sweep ticket). Both book the rewards the device rolled and reports (server-trusted) as
// its tower result applies them, and answer a re-send as its first sending. The tower's two
// rankings list the best floors (RankingPages).
class TowerPages final {
public:
    static void add(PageTable& table);
    // The full load's floors: "dungeronstage" and "dungeronbeststage".
    static void addToFullLoad(const Player& player, Json::Value& element);
};

}  // namespace gameserver
