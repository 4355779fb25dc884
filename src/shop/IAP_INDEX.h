#pragma once

// The product index that names every product bought with real money, and the free video-ad
// diamonds. The store's own purchase list numbers the same products from 0 (index - 1).
enum IAP_INDEX : int {
    IAP_NONE = 0,
    IAP_VIDEO_DIAMONDS = 1,
    IAP_DIAMOND_TIER_FIRST = 2,  // "120dia"
    IAP_DIAMOND_TIER_LAST = 7,   // "4000dia"
    IAP_MONTHLY_DIAMONDS = 8,
    IAP_TICKET_PACK_FIRST = 9,
    IAP_TICKET_PACK_LAST = 11,
    IAP_MONTH_TICKET = 12,
    IAP_PROMOTION_FIRST = 13,  // 13 to 15 are offered by store promotions only; the lobby grants them
    IAP_PROMOTION_LAST = 15,
    IAP_MONTHLY_GOLD = 16,
    IAP_GEAR_PACK_FIRST = 17,  // five packs of 6 stars, then of 5 and of 4 stars
    IAP_GEAR_PACK_LAST = 31,
    IAP_SUPER_PACK = 32,
    IAP_SUPER_PASS = 33,
    IAP_LEVEL_PASS = 34,
    IAP_LAST = 34,
};
