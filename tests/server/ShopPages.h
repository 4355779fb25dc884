#pragma once

#include <cstdint>

#include <json/value.h>

#include "PageCall.h"

namespace gameserver {

class PageTable;
struct Player;

// The purchase pages: the video diamonds ("diashop"), the grant of a store purchase the
// publisher platform verified ("diashoporvel3"), and the gear-pack reservation check
// ("packagecheck"), and the daily diamond buys of gold and tickets ("diause" 3 and 2, reached
// through the arenas' "diause" route).
class ShopPages final {
public:
    static void add(PageTable& table);
    // The full load's values of what the player bought (and of the day's buys at `now`).
    static void addToFullLoad(const Player& player, std::int64_t now, Json::Value& element);
    // "diause" codes 3 (20,000 gold) and 2 (20 tickets) for diamonds: 2 x (VIP level + 1) buys
    // a day at 20 x (buys today) + 30 diamonds; 0 refused.
    static PageReply dailyBuy(PageCall& call, int code);
    // The VIP level of these VIP points (the game's table: level 1 from 2,000 points).
    static int vipLevel(int points);
};

}  // namespace gameserver
