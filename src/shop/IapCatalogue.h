#pragma once

#include <string_view>

#include "shop/IAP_INDEX.h"

// The product catalogue: for each IAP_INDEX its store product ids, the price reported to the
// publisher platform, the diamonds of a diamond tier, and the goods, message and lobby refresh
// that the client adds once the game server has granted a purchase. The purchase popup, its
// verification step and the lobby's promotion path read it. The client never charges or shows
// these prices: the price on screen is the store's text.
class IapCatalogue final {
public:
    // What a product needs beyond its plain goods once it is granted.
    enum class Extra {
        None,
        MonthlyDiamonds,  // bought-before mark 30 and the daily-quest menu's red dot
        TicketPack,       // the package popup's "bought" flag and the day of the purchase
        MonthTicket,      // thirty days of the month ticket and the red dot
        MonthlyGold,      // granted by the server alone; the gold mine closes with the popup
        GearPack,         // the gear-pack result scene follows
        SuperPack,        // the super pack's sold mark
        SuperPass,        // the paid daily-reward line and ten steps of daily quest 20
        ServerOnly,       // the server keeps the entitlement (the level pass)
        LobbyGrant,       // promotions 13 to 15: the lobby grants them itself
    };

    // The goods of one product; amounts are added to the player's balances.
    struct Goods {
        int message = 0;       // message kind left for the screen beneath (0 none)
        int refresh = 0;       // lobby refresh code (SaveData mainvaluenew; 0 none)
        int tickets = 0;       // stamina tickets; each also moves the ticket clock back 600 s
        int diamonds = 0;      // diamonds beyond a diamond tier's grant
        int sweepTickets = 0;
        Extra extra = Extra::None;
    };

    static constexpr int kSecondsPerTicket = 600;

    // The index of a store product id, compared exactly, plain or in square brackets; 0 for none.
    static int indexOfProduct(std::string_view productId);
    // The promotion-only product of a promotion id ("pack1", "pack3", "500dia", plain or in
    // brackets): 13, 14 or 15; 0 for any other text.
    static int promotionIndexOf(std::string_view productId);
    // The price of an index; 0 for index 1 and any index outside 2 to 34.
    static int priceOf(int index);
    // The diamonds a granted purchase adds: 50 for the video diamonds, a tier's figure for 2 to 7
    // by the bought-before value (0 first purchase, 1 bought before), 0 for everything else.
    static int grantDiamondsOf(int index, int boughtBefore);
    // The goods of an index; empty goods outside 1 to 34.
    static const Goods& goodsOf(int index);
    static bool isGearPack(int index) { return index >= IAP_GEAR_PACK_FIRST && index <= IAP_GEAR_PACK_LAST; }
    // A gear pack's star (6, 5 or 4) and its place 1 to 5 in the letter order h, a, w, b, p.
    static int gearPackStar(int index);
    static int gearPackPlace(int index);
    // The pack-sold flags after a granted super pack: the thousands digit is added to the eight
    // values whose other three digits are each 0 or 1; any other value stays as it is.
    static int withSuperPackSold(int packFlags);

    IapCatalogue() = delete;
};
