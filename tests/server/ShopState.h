#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

namespace gameserver {

// What the shop pages keep of one player: the purchases granted and what they bought.
struct ShopState {
    std::array<int, 8> diaBought{};       // bought-before marks of products 1..8 (8: days of the monthly diamonds)
    int packFlags = 0;                    // "uservalue58": super pack, packs 9, 10, 11 as decimal digits
    int monthTicketDays = 0;
    bool superPass = false;
    bool levelPass = false;
    std::int64_t monthlyGoldUntil = 0;
    std::array<int, 15> gearPacks{};      // bought, in the full load's key order (h, w, a, b, p per star)
    std::array<int, 15> reservedPacks{};  // reserved gear packs 17..31, by index - 17
    std::int64_t videoDiamondsDay = -1;   // server day the video diamonds were last claimed
    std::set<std::string> grantedTokens;  // purchase tokens already granted
    // The day's diamond buys of gold ("diause" 3) and of tickets (2), on server day buyDay.
    std::int64_t buyDay = -1;
    int goldBuys = 0;
    int ticketBuys = 0;
};

}  // namespace gameserver
