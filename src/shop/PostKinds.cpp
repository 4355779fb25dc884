/*
 * Answers questions about a post from its kind number and value alone, by testing the kind against
 * fixed ranges and reading small constant tables. Nothing is stored between calls; the only
 * outside source is the text table. The same ranges are tested separately for the amount, the
 * reward code, the texts and the icon, so a new kind has to be entered in each of them. What the
 * value means depends on the kind: a rank, an amount or a gear code. expiryText and giftOf stand
 * apart and only turn a time or an item code into another form.
 */
#include "shop/PostKinds.h"

#include <cctype>
#include <cstdint>

#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "shop/ShopLabel.h"

namespace {

constexpr int kKorean = 8;
constexpr int kDay = 86400;

// A rank table: the amount of the first step whose last rank is at least the rank; ranks past
// every step (and below 1) get `other`.
struct RankStep {
    // Steps must be listed with lastRank rising, because byRank stops at the first one that fits.
    int lastRank;
    int amount;
};
template <std::size_t N>
int byRank(const RankStep (&steps)[N], int rank, int other) {
    // Without this test a rank of 0 or less would fit the first step and be paid as rank 1. Season
    // rank 7 passes the steps for 1 and 5, stops at 10 and gives 650; rank 10001 passes every step
    // and gives `other`, 100.
    if (rank < 1) return other;
    for (const RankStep& step : steps) {
        if (rank <= step.lastRank) return step.amount;
    }
    return other;
}

constexpr RankStep kSeasonRanks[] = {{1, 1000},   {5, 700},    {10, 650},   {30, 600},   {100, 550},  {300, 500},
                                     {1000, 450}, {2000, 400}, {4000, 350}, {7000, 300}, {10000, 200}};
constexpr RankStep kWorldRanks[] = {{1, 300}, {5, 280}, {10, 250}, {30, 200}, {100, 150}, {300, 100}, {1000, 50}};
constexpr RankStep kTowerRanks[] = {{1, 500}, {5, 400}, {10, 300}, {20, 200}, {30, 150},
                                    {40, 100}, {50, 50}, {100, 30}};
constexpr RankStep kRaidRanks[] = {{1, 1000}, {5, 900}, {10, 800}, {20, 700}, {30, 600},
                                   {40, 500}, {50, 400}, {100, 300}};
constexpr RankStep kGuildRanks[] = {{1, 1500}, {2, 1000}, {3, 800}, {10, 600}, {30, 400},
                                    {50, 300}, {80, 200}, {100, 100}};
// Indexed by kind - 200: kind 200 gives 50, the lowest amount, while 201 gives 300 and the amounts
// fall from there to 70 at 210. The next table works the same way from 300.
constexpr int kArenaByKind[11] = {50, 300, 250, 220, 200, 170, 150, 130, 110, 90, 70};
constexpr int kMasterByKind[11] = {70, 500, 400, 350, 300, 250, 200, 170, 150, 120, 100};
// Indexed by kind - 3000, as are the titles below; both must keep the same order.
constexpr int kGearFolders[5] = {1, 2, 3, 4, 8};
constexpr int kGearTitles[5] = {549, 550, 1298, 1216, 1127};
const char* const kBoxes[5] = {"MainScene/box_dia.png", "MainScene/box_pla.png", "MainScene/box_gold.png",
                               "MainScene/box_silver.png", "MainScene/box_brons.png"};
const char* const kDiamond = "Popup/postdia.png";
const char* const kTicket = "Popup/postticket.png";
const char* const kGuildPoint = "GuildScene/world/guildPointIconIcon.png";

std::string key(int number) { return ShopLabel::text("globalstr" + std::to_string(number)); }
std::string with(int number, const std::string& value) { return TextFormat::fill(key(number), {value}); }

// Gear codes 1 to 35 run through five items for each of seven stars. Code 12 is star 11 / 5 + 1 =
// 3, item 2; code 10 is star 2, and its remainder of 0 is read as item 5. Codes outside the range
// give star 0.
int gearStar(int code) { return code >= 1 && code <= 35 ? (code - 1) / 5 + 1 : 0; }
int gearItem(int code) {
    const int item = code % 5;
    return item == 0 ? 5 : item;
}

}  // namespace

bool PostKinds::carriesValue(int kind) {
    // The span 200 to 310 also takes in 211 to 299, kinds for which amountOf gives 0.
    return kind == 1 || (kind >= 200 && kind <= 310) || (kind >= 1000 && kind <= 1008) || isCrystal(kind) ||
           (kind >= 3000 && kind <= 3004) || kind == 4000 || kind == 100000 || kind == 100001;
}

int PostKinds::amountOf(int kind, int value) {
    if (kind == 1) return byRank(kSeasonRanks, value, 100);
    if (kind >= 2 && kind <= 5) return 15;
    // Grows by 100 a kind: 6 gives 100, 7 gives 200.
    if (kind >= 6 && kind <= 199) return 100 * kind - 500;
    if (kind >= 200 && kind <= 210) return kArenaByKind[kind - 200];
    if (kind >= 300 && kind <= 310) return kMasterByKind[kind - 300];
    if (kind == 1000 || kind == 1001) return byRank(kWorldRanks, value, 0);
    if (kind == 1002) return byRank(kTowerRanks, value, 20);
    if (kind == 1003) return byRank(kRaidRanks, value, 200);
    if (isEventBox(kind)) return 1;
    // For gear the value returned is the gear code, not a quantity.
    if (isCrystal(kind) || isGear(kind) || kind == 100000 || kind == 100001) return value;
    if (kind == 4000) return byRank(kGuildRanks, value, 50);
    return 0;
}

int PostKinds::rewardCodeOf(int kind) {
    if (isCrystal(kind)) return kind - 1997;
    if (isGear(kind)) return kind - 2990;
    if (kind == 4000) return 15;
    if (kind >= 2 && kind <= 5) return 2;
    return 1;
}

PostKinds::Texts PostKinds::textsOf(int kind, int value, bool bonus, const std::string& number, int language) {
    // Kinds that match no branch keep both lines empty. `bonus` matters to crystals only and
    // `language` to kind 100000 only.
    Texts texts;
    // The rank lines are filled only for the kinds that show one.
    const auto rankLine = [&] { return value <= 10000 ? with(821, number) : key(822); };
    const auto shortRankLine = [&] { return value <= 100 ? with(823, number) : key(824); };
    if (kind == 1) {
        texts = {key(169), rankLine()};
    } else if (kind >= 2 && kind <= 5) {
        texts = {key(811 + kind), key(812)};
    } else if (kind >= 6 && kind <= 199) {
        texts = {key(817), key(547)};
    } else if (kind >= 200 && kind <= 210) {
        texts = {key(818), shortRankLine()};
    } else if (kind >= 300 && kind <= 310) {
        texts = {"길드장 랭킹 보상", shortRankLine()};
    } else if (kind == 1000 || kind == 1001) {
        texts = {key(1665 + kind - 1000), rankLine()};
    } else if (kind == 1002 || kind == 1003) {
        texts = {key(1922 + kind - 1002), shortRankLine()};
    } else if (isEventBox(kind)) {
        if (value < 0) {
            // A negative value marks a box without a rank: its second line uses keys 2005 to 2009,
            // the ones PostBoxInfoPopup::cellKey gives the legend's rows 1 to 5.
            texts = {key(1336), key(2005 + kind - 1004)};
        } else {
            texts = {key(1986), value <= 5000 ? with(1987, number) : key(1988)};
        }
    } else if (isCrystal(kind)) {
        texts = {key(bonus ? 1336 : 2011), TextFormat::fill(key(2012 + kind - 2000), {value})};
    } else if (isGear(kind)) {
        // Item names are numbered in blocks of 35 per category, matching the range of gearStar:
        // kind 3002 with code 12 reads itemname 35 * 2 + 12 = 82.
        const int category = kind - 2999;
        texts = {key(kGearTitles[category - 1]),
                 ShopLabel::text("itemname" + std::to_string(Saturate::add(35 * (category - 1), value)))};
    } else if (kind == 4000) {
        texts = {key(2131), value > 100 ? key(2132) : with(821, number)};
    } else if (kind == 100000) {
        texts = {language == kKorean ? std::string("결제보상") : key(1336), key(777)};
    } else if (kind == 100001) {
        texts = {key(1336), key(1336)};
    }
    return texts;
}

PostKinds::Icon PostKinds::iconOf(int kind, int value) {
    Icon icon;
    // A default that the branches below replace. Kinds from 6 up without a branch keep the
    // diamond; kinds below 1 keep no picture.
    if (kind == 1 || kind >= 6) icon.picture = kDiamond;
    if (kind >= 2 && kind <= 5) icon.picture = kTicket;
    if (kind == 4000) {
        icon.picture = kGuildPoint;
        icon.at = engine::Vec2(20.f, 20.f);
    } else if (isEventBox(kind)) {
        icon.picture = kBoxes[kind - 1004];
        icon.at = engine::Vec2(5.f, 9.f);
    } else if (isCrystal(kind)) {
        icon.picture = "Item/9/" + std::to_string(kind - 1999) + "-" + std::to_string(value) + ".png";
        icon.at = engine::Vec2(0.f, 10.f);
        icon.scale = 0.7f;
    } else if (isGear(kind)) {
        // Kind 3001 with code 12 gives folder 2, item 2, star 3: "Item/2/2-3.png".
        icon.picture = "Item/" + std::to_string(kGearFolders[kind - 3000]) + "/" + std::to_string(gearItem(value)) +
                       "-" + std::to_string(gearStar(value)) + ".png";
        icon.at = engine::Vec2(0.f, 10.f);
        icon.scale = 0.7f;
    }
    return icon;
}

std::string PostKinds::expiryText(int seconds) {
    const int t = seconds;
    // 90000 seconds give 1 day and 1 hour. Exactly one day needs its own line, since its remainder
    // is 0 and the last line would show 0 hours 0 minutes.
    if (t > kDay) return TextFormat::fill(key(825), {t / kDay, (t % kDay) / 3600});
    if (t == kDay) return TextFormat::fill(key(826), {24, 0});
    return TextFormat::fill(key(826), {(t % kDay) / 3600, (t % 3600) / 60});
}

PostKinds::Gift PostKinds::giftOf(const std::string& item) {
    Gift gift;
    gift.diamonds = !item.empty() && item[0] == 'd';
    int64_t count = 0;
    // Index 0 is the marker and is not read as a digit. Reading stops at the first other
    // character: "d30x5" gives 30 diamonds, and an empty code gives count 0. The cast is needed
    // because isdigit is undefined for negative char values.
    for (std::size_t i = 1; i < item.size() && std::isdigit(static_cast<unsigned char>(item[i])); ++i) {
        count = Saturate::wideAdd(Saturate::wideMultiply(count, 10), item[i] - '0');
    }
    gift.count = Saturate::into(count, 0);
    return gift;
}
