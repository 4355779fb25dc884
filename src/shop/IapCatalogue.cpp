/*
 * Answers questions about products from constant tables, all keyed by one index that runs from 1
 * to 34. A store or promotion id is first turned into that index, which then selects a price, a
 * diamond figure or a set of goods. kPrices and kGoods are read by position, so their rows must
 * stay in index order. What has no entry gives 0 or empty goods, and no state is kept, so the
 * calls may come in any order.
 */
#include "shop/IapCatalogue.h"

#include <array>

namespace {

using Extra = IapCatalogue::Extra;
using Goods = IapCatalogue::Goods;

// Prices of indexes 2 to 34, by index - 2.
constexpr std::array<int, 33> kPrices = {
    3300,   5500,   11000,  33000,  55000,  110000, 5500,   5500,   11000,  55000,  11000,
    5500,   55000,  0,      11000,  110000, 110000, 110000, 110000, 110000, 55000,  55000,
    55000,  55000,  55000,  33000,  33000,  33000,  33000,  33000,  110000, 11000,  33000,
};

// The view points at a string literal, so an entry owns nothing and the tables can be constexpr.
struct ProductId {
    std::string_view id;
    int index;
};

// Several ids may share an index: "superpass", "superpass.one" and "superpass1" all give 33.
// Indexes 1 and 13 to 15 have no id here, so indexOfProduct does not return them.
constexpr ProductId kProductIds[] = {
    {"120dia", 2},         {"200dia", 3},         {"400dia", 4},         {"1200dia", 5},
    {"2000dia", 6},        {"4000dia", 7},        {"mondia1", 8},        {"mondia", 8},
    {"pack1.rew", 9},      {"pack2", 10},         {"pack3.rew", 11},     {"monthticket1", 12},
    {"monthticket", 12},   {"mongoldaa", 16},     {"monthgold", 16},     {"pack_6star_h", 17},
    {"pack_6star_a", 18},  {"pack_6star_w", 19},  {"pack_6star_b", 20},  {"pack_6star_p", 21},
    {"pack_5star_h", 22},  {"pack_5star_a", 23},  {"pack_5star_w", 24},  {"pack_5star_b", 25},
    {"pack_5star_p", 26},  {"pack_4star_h", 27},  {"pack_4star_a", 28},  {"pack_4star_w", 29},
    {"pack_4star_b", 30},  {"pack_4star_p", 31},  {"pack_super", 32},    {"superpass", 33},
    {"superpass.one", 33}, {"superpass1", 33},    {"level_pass", 34},
};

// Kept apart from kProductIds because similar ids mean different products: "pack1" is 13 here,
// while "pack1.rew" is 9 there.
constexpr ProductId kPromotionIds[] = {{"pack1", 13}, {"pack3", 14}, {"500dia", 15}};

// Diamond tiers 2 to 7: the first purchase's figure and the figure when bought before.
constexpr std::array<std::array<int, 2>, 6> kTierDiamonds = {{
    {300, 264}, {500, 440}, {1000, 880}, {3000, 2640}, {5000, 4400}, {10000, 8800},
}};
constexpr int kVideoDiamonds = 50;

constexpr int kTierMessage = 12;
constexpr int kBalanceRefresh = 3;
constexpr int kMenuRefresh = 7;

constexpr Goods kNoGoods{};

// Goods of indexes 1 to 34, by index - 1.
constexpr std::array<Goods, IAP_LAST> kGoods = {{
    {32, kBalanceRefresh, 0, 0, 0, Extra::None},
    {kTierMessage, kBalanceRefresh, 0, 0, 0, Extra::None},
    {kTierMessage, kBalanceRefresh, 0, 0, 0, Extra::None},
    {kTierMessage, kBalanceRefresh, 0, 0, 0, Extra::None},
    {kTierMessage, kBalanceRefresh, 0, 0, 0, Extra::None},
    {kTierMessage, kBalanceRefresh, 0, 0, 0, Extra::None},
    {kTierMessage, kBalanceRefresh, 0, 0, 0, Extra::None},
    {33, kMenuRefresh, 0, 0, 0, Extra::MonthlyDiamonds},
    {97, 5, 40, 400, 0, Extra::TicketPack},
    {98, 5, 100, 800, 0, Extra::TicketPack},
    {99, 5, 200, 4000, 0, Extra::TicketPack},
    {105, kMenuRefresh, 0, 0, 0, Extra::MonthTicket},
    {0, 0, 0, 0, 0, Extra::LobbyGrant},
    {0, 0, 0, 0, 0, Extra::LobbyGrant},
    {0, 0, 0, 0, 0, Extra::LobbyGrant},
    {0, 0, 0, 0, 0, Extra::MonthlyGold},
    {0, 0, 0, 4000, 0, Extra::GearPack},
    {0, 0, 0, 4000, 0, Extra::GearPack},
    {0, 0, 0, 4000, 0, Extra::GearPack},
    {0, 0, 0, 4000, 0, Extra::GearPack},
    {0, 0, 0, 4000, 0, Extra::GearPack},
    {0, 0, 0, 2800, 0, Extra::GearPack},
    {0, 0, 0, 2800, 0, Extra::GearPack},
    {0, 0, 0, 2800, 0, Extra::GearPack},
    {0, 0, 0, 2800, 0, Extra::GearPack},
    {0, 0, 0, 2800, 0, Extra::GearPack},
    {0, 0, 0, 2000, 0, Extra::GearPack},
    {0, 0, 0, 2000, 0, Extra::GearPack},
    {0, 0, 0, 2000, 0, Extra::GearPack},
    {0, 0, 0, 2000, 0, Extra::GearPack},
    {0, 0, 0, 2000, 0, Extra::GearPack},
    {174, 4, 600, 20000, 600, Extra::SuperPack},
    {0, 0, 0, 0, 0, Extra::SuperPass},
    {0, 0, 0, 0, 0, Extra::ServerOnly},
}};

// The id itself, or the id inside one pair of square brackets.
std::string_view unbracketed(std::string_view text) {
    // The size is tested first, since front and back are undefined on an empty view. One pair is
    // taken off: "[pack2]" becomes "pack2", but "[[pack2]]" becomes "[pack2]", which matches no
    // entry.
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') return text.substr(1, text.size() - 2);
    return text;
}

// The table is taken by reference to its array, so N follows its length and one search serves both
// tables.
template <std::size_t N>
int lookUp(const ProductId (&table)[N], std::string_view productId) {
    const std::string_view id = unbracketed(productId);
    for (const ProductId& entry : table) {
        if (entry.id == id) return entry.index;
    }
    return 0;
}

bool isPackFlagDigit(int digit) { return digit == 0 || digit == 1; }

}  // namespace

int IapCatalogue::indexOfProduct(std::string_view productId) { return lookUp(kProductIds, productId); }

int IapCatalogue::promotionIndexOf(std::string_view productId) { return lookUp(kPromotionIds, productId); }

int IapCatalogue::priceOf(int index) {
    // Index 7 reads position 5, 110000. A 0 does not prove an index unknown, as 15 is in range and
    // its price is 0.
    if (index < IAP_DIAMOND_TIER_FIRST || index > IAP_LAST) return 0;
    return kPrices[static_cast<std::size_t>(index - 2)];
}

int IapCatalogue::grantDiamondsOf(int index, int boughtBefore) {
    if (index == IAP_VIDEO_DIAMONDS) return kVideoDiamonds;
    if (index < IAP_DIAMOND_TIER_FIRST || index > IAP_DIAMOND_TIER_LAST) return 0;
    // The value is used as a column below, so anything but 0 or 1 must stop here. Index 4 gives
    // 1000 with 0 and 880 with 1.
    if (boughtBefore != 0 && boughtBefore != 1) return 0;
    return kTierDiamonds[static_cast<std::size_t>(index - IAP_DIAMOND_TIER_FIRST)][static_cast<std::size_t>(boughtBefore)];
}

const IapCatalogue::Goods& IapCatalogue::goodsOf(int index) {
    // Both possible results have static storage, so the reference stays valid after the call.
    if (index < 1 || index > IAP_LAST) return kNoGoods;
    return kGoods[static_cast<std::size_t>(index - 1)];
}

int IapCatalogue::gearPackStar(int index) {
    if (!isGearPack(index)) return 0;
    // Five packs share a star: 24 is 7 past the first, 7 / 5 is 1, so its star is 5.
    return 6 - (index - IAP_GEAR_PACK_FIRST) / 5;
}

int IapCatalogue::gearPackPlace(int index) {
    if (!isGearPack(index)) return 0;
    // For 24, 7 % 5 + 1 gives place 3, the w pack.
    return (index - IAP_GEAR_PACK_FIRST) % 5 + 1;
}

int IapCatalogue::withSuperPackSold(int packFlags) {
    // A value that already has its thousands digit is above 111 and returns here, so a second call
    // adds nothing.
    if (packFlags < 0 || packFlags > 111) return packFlags;
    if (!isPackFlagDigit(packFlags / 100) || !isPackFlagDigit(packFlags / 10 % 10) || !isPackFlagDigit(packFlags % 10)) {
        return packFlags;
    }
    // 101 becomes 1101, while 21 was returned unchanged above for its tens digit 2.
    return packFlags + 1000;
}
