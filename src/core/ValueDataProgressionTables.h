#pragma once

// Balance tables of levels, VIP and the daily contents.
namespace valuedata {

// Experience that completes main levels 0 to 25; later levels follow 30 x level - 150.
inline constexpr int kXpFull[26] = {100, 100, 100, 100, 100, 150, 170, 200, 200, 200, 210, 230, 250,
                                    270, 300, 300, 350, 370, 400, 430, 450, 500, 530, 550, 570, 600};

// VIP points at which VIP levels 0 to 12 begin.
inline constexpr int kVipPoints[13] = {0,     2000,  5000,  10000, 17000,  25000, 35000,
                                       45000, 55000, 70000, 85000, 105000, 130000};
// What the progress bar aims at once the last VIP level is reached.
inline constexpr int kVipTopTarget = 99999999;

// Diamond price of an extra entry, base + perBuy x entries already bought, by content type 1 to 9.
struct ContentsPrice {
    int base;
    int perBuy;
};
inline constexpr ContentsPrice kContentsPrice[9] = {
    {30, 0},    // shop buys
    {30, 5},    // arena
    {30, 20},   // dragon raid
    {30, 20},   // mirror battle
    {30, 20},   // hell training
    {30, 5},    // pure arena
    {30, 20},   // ticket buys
    {30, 20},   // gold buys
    {100, 50},  // illusion trial
};
inline constexpr int kContentsPriceOther = 30;

// Extra entries a player may buy per day, by content type 1 to 9 and VIP level 0 to 12.
inline constexpr int kVipAddBuy[9][13] = {
    {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5},             // shop buys
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},          // arena
    {0, 0, 0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8},             // dragon raid
    {0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8},             // mirror battle
    {0, 1, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8},             // hell training
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},          // pure arena
    {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26},    // ticket buys
    {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26},    // gold buys
    {0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8},             // illusion trial
};

// Main level from which contents 1 to 11 are open.
inline constexpr int kContentsOpenLevel[11] = {2, 4, 0, 0, 17, 27, 21, 35, 8, 13, 50};

}  // namespace valuedata
