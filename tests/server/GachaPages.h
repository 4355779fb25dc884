#pragma once

#include <cstdint>

#include <json/value.h>

namespace gameserver {

class PageTable;
struct Player;

// The draw pages: the gacha boxes ("gacha2", codes 0 to 11: the box and the single or ten draw
// for 100 or 1,000 diamonds and as many VIP points), the daily lucky bag ("boddary3", ten cards
// a day as often as the VIP level allows), and the periodic event's state and draw
// ("event_check2", "event_gacha2", paid in event goods). Drawn gear joins the gear lists and the
// book.
class GachaPages final {
public:
    static void add(PageTable& table);
    // The full load's count of the day's lucky-bag draws ("uservalue21").
    static void addToFullLoad(const Player& player, std::int64_t now, Json::Value& element);
    // The lucky-bag draws a day at a VIP level: 1 at 0 to 2, 2 at 3 to 5, 3 at 6 to 8, 4 at 9
    // and 10, 5 at 11 and 12.
    static int luckyBagAllowance(int vipLevel);
};

}  // namespace gameserver
