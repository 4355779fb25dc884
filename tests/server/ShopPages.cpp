/*
 * Grants what players buy, whether with money through the platform or with diamonds from the daily
 * buys. A purchase report goes through one gate, purchaseTaken, which uses up the promotion,
 * reservation or token before grantPurchase hands out the goods, so a repeated report finds
 * nothing left to grant. What was bought is kept in the player's shop state, from which the full
 * load later reports it. Daily counts are tied to a stored server day and start again when that
 * day differs.
 */
#include "ShopPages.h"

#include <array>
#include <string>

#include "GameRules.h"
#include "GameWorld.h"
#include "PageTable.h"
#include "PlatformGifts.h"
#include "PlatformState.h"
#include "Player.h"
#include "VideoGiftPages.h"

namespace gameserver {

namespace {

// These codes are the replies' "return" values. 100 tells the device that the grant was made
// before, which is a different answer from a refusal.
constexpr int kGranted = 1;
// The grant answers that credit nothing: already granted, and refused.
constexpr int kAlreadyGranted = 100;
constexpr int kRefused = 10000;
constexpr int kVideoDiamonds = 50;
constexpr std::int64_t kMonthSeconds = 30 * 86400;
constexpr int kWatchVideosQuest = VideoGiftPages::kWatchVideosQuest;
constexpr int kSuperPassVideos = 10;

// The diamonds of tiers 2..7: first purchase, bought before.
constexpr std::array<std::array<int, 2>, 6> kTierDiamonds = {{
    {300, 264}, {500, 440}, {1000, 880}, {3000, 2640}, {5000, 4400}, {10000, 8800},
}};

// soldDigit is a decimal place in packFlags, not a count: with all three ticket packs sold the
// flags read 111.
struct PackGoods {
    int tickets;
    int diamonds;
    int soldDigit;  // the pack's digit of the sold flags
};
// In the order of products 9, 10 and 11, as grantPurchase indexes the table by the product less 9.
constexpr std::array<PackGoods, 3> kTicketPacks = {{{40, 400, 100}, {100, 800, 10}, {200, 4000, 1}}};

PageReply withBody(Json::Value body) {
    PageReply reply;
    reply.body = std::move(body);
    return reply;
}

PageReply grantPurchase(PageCall& call, const std::string& token);

// Code 1 the video diamonds; any other code the store receipt's report of a product, granted as
// the verified purchase is, the receipt text standing for its token.
PageReply videoDiamonds(PageCall& call) {
    const int code = call.intParam("code", -1000000, 1000000);
    call.intParam("platformcnt", -1000000, 1000000);
    if (code != 1) {
        // The receipt text in "inapp1" is used only when "purchaseToken" is empty. grantPurchase
        // reads the code again from the call, so it is not passed on.
        const std::string token = call.textParam("purchaseToken");
        return grantPurchase(call, token.empty() ? call.textParam("inapp1") : token);
    }
    Player& p = call.player();
    // The video before it counted the watch-videos quest on the device, whatever the answer.
    GameRules::countQuest(p, kWatchVideosQuest);
    // The stored day allows one grant per server day; the quest count above stands even when this
    // refuses.
    const std::int64_t today = GameRules::dayOf(call.now());
    if (p.shop.videoDiamondsDay == today) return PageCall::refusedWith(kAlreadyGranted, "video diamonds taken today");
    p.shop.videoDiamondsDay = today;
    p.diamonds += kVideoDiamonds;
    return PageCall::returning(kGranted);
}

// The place of a gear pack's flag in the full load's keys: h, w, a, b, p per star, 6 stars first.
std::size_t packKeySlot(int star, int category) {
    // Star 5 and category 3 give (6 - 5) * 5 + 3 - 1 = 7, which is "gear_a_5" in the full load's
    // key list. The order has to match that list.
    return static_cast<std::size_t>((6 - star) * 5 + category - 1);
}

// Two gear items of the pack's star and category join the gear list and the book.
PageReply grantGearPack(PageCall& call, int index) {
    Player& p = call.player();
    // Products 17 to 31 run through five categories per star, from 6 stars down. Product 24 is 7
    // places on, so its category is 7 % 5 + 1 = 3 and its star 6 - 7 / 5 = 5.
    const int place = (index - 17) % 5 + 1;
    const int star = 6 - (index - 17) / 5;
    const int diamonds = star == 6 ? 4000 : star == 5 ? 2800 : 2000;
    p.diamonds += diamonds;
    p.shop.gearPacks[packKeySlot(star, place)] = 1;
    Json::Value element(Json::objectValue);
    element["return"] = kGranted;
    element["category"] = place;
    element["realstar"] = star;
    for (int card = 0; card < 2; ++card) {
        // Each star has five codes in a row: for 5 stars the first is 5 * 4 + 1 = 21, and a roll
        // of 4 gives 25. The two cards are rolled apart and may be the same.
        const int code = 5 * (star - 1) + 1 + call.world().roll(5);
        std::vector<GearEntry>& list = p.gear[static_cast<std::size_t>(place - 1)];
        // With a full gear list the piece is not added, yet the book still marks it and the reply
        // still names it.
        if (list.size() < static_cast<std::size_t>(Player::kGearListSize)) {
            list.push_back(GearEntry{call.world().newGearUid(), code, 0, 1});
        }
        int& found = p.book[static_cast<std::size_t>(place - 1)][static_cast<std::size_t>(code - 1)];
        // Only an entry still at 0 is marked as found, so a later state of the entry is not set
        // back.
        if (found == 0) found = 1;
        element["realcode" + std::to_string(card)] = code;
    }
    Json::Value body(Json::arrayValue);
    body.append(element);
    return withBody(body);
}

// Whether the report of a product with its token is one purchase the platform gave the player,
// taken now: a store promotion (13, 14 with "playpoint", 15 with "reserve") the platform holds for
// the user, a gear pack the player reserved ("reserve"), or a store purchase the platform verified
// for the user and that product, granted once. `verdict` is the refusal's, with `why`.
bool purchaseTaken(PageCall& call, int index, const std::string& token, int& verdict, std::string& why) {
    Player& p = call.player();
    PlatformState& platform = call.world().platform();
    const std::string user = PlatformGifts::userOf(call.world().options().serverNumber, p.userIndex);
    // Refused is the verdict unless a branch below says otherwise; the already granted token is
    // the one case that does.
    verdict = kRefused;
    if (index >= 13 && index <= 15) {
        // The comma form sets the reason and then returns false, in one statement.
        if (token != (index == 15 ? "reserve" : "playpoint")) return why = "a promotion needs its token", false;
        if (!PlatformGifts::takePromotion(platform, user, index)) {
            return why = PageCall::mismatch("the platform gave user " + user + " no promotion of product " +
                                            std::to_string(index)),
                   false;
        }
        return true;
    }
    // A gear pack reported with any other token is not refused here but goes on to the store check
    // below.
    if (token == "reserve" && index >= 17 && index <= 31) {
        int& reserved = p.shop.reservedPacks[static_cast<std::size_t>(index - 17)];
        if (reserved < 1) return why = "no reservation of this pack", false;
        // The reservation is used up before the pack is granted, so a second report of it is
        // refused until the pack is reserved again.
        reserved = 0;
        return true;
    }
    if (token.empty()) return why = "no purchase token", false;
    // Looked up before the platform is asked, so a re-sent report gets the answer 100 whatever the
    // platform says of the purchase by then.
    if (p.shop.grantedTokens.count(token) != 0) {
        verdict = kAlreadyGranted;
        return why = "purchase already granted", false;
    }
    if (const std::string problem = PlatformGifts::purchaseProblem(platform, user, index, token); !problem.empty()) {
        return why = PageCall::mismatch(problem), false;
    }
    // Recorded only after the platform's check has passed: a purchase refused for now can be
    // reported again with the same token.
    p.shop.grantedTokens.insert(token);
    return true;
}

PageReply grantPurchase(PageCall& call, const std::string& token) {
    const int index = call.intParam("code", -1000000, 1000000);
    call.intParam("platformcnt", -1000000, 1000000);
    Player& p = call.player();
    // This comes before purchaseTaken, so a product that is not sold uses up no token. The array
    // indexes and the last else below, which means product 34, also rely on this range.
    if (index < 2 || index > 34) {
        return PageCall::refusedWith(kRefused, "product " + std::to_string(index) + " is not sold");
    }
    int verdict = kRefused;
    std::string why;
    // From here on the purchase is spent, so the branches below grant without any further refusal.
    if (!purchaseTaken(call, index, token, verdict, why)) return PageCall::refusedWith(verdict, why);

    const std::int64_t now = call.now();
    // The first purchase of a tier pays more than later ones: product 4 gives 1000 diamonds, then
    // 880. The flag is read for the amount before it is set.
    if (index <= 7) {
        int& bought = p.shop.diaBought[static_cast<std::size_t>(index - 1)];
        p.diamonds += kTierDiamonds[static_cast<std::size_t>(index - 2)][bought == 0 ? 0 : 1];
        bought = 1;
    } else if (index == 8) {
        // The count is set to 30, not added to: buying again with 12 left gives 30, not 42. The
        // month ticket of product 12 works the same way.
        p.shop.diaBought[7] = 30;
    } else if (index <= 11) {
        const PackGoods& pack = kTicketPacks[static_cast<std::size_t>(index - 9)];
        GameRules::addTickets(p, pack.tickets, now);
        p.diamonds += pack.diamonds;
        // The digit is added only when it is still 0, or a second sale would spill into the next
        // pack's digit. With flags of 1, product 10 finds 1 / 10 % 10 = 0 and makes 11; sold
        // again, it stays at 11.
        if (p.shop.packFlags / pack.soldDigit % 10 == 0) p.shop.packFlags += pack.soldDigit;
    } else if (index == 12) {
        p.shop.monthTicketDays = 30;
    } else if (index == 13 || index == 14) {
        GameRules::addTickets(p, index == 13 ? 40 : 200, now);
        p.diamonds += index == 13 ? 400 : 4000;
    } else if (index == 15) {
        p.diamonds += 500;
    } else if (index == 16) {
        // The 30 days run from now, so an earlier purchase's remaining time is not carried over.
        // The reply has its own body because the device is told the new end time.
        p.shop.monthlyGoldUntil = now + kMonthSeconds;
        Json::Value element(Json::objectValue);
        element["return"] = kGranted;
        element["gold_make_bonus_time"] = static_cast<Json::Int64>(p.shop.monthlyGoldUntil);
        Json::Value body(Json::arrayValue);
        body.append(element);
        return withBody(body);
    } else if (index <= 31) {
        return grantGearPack(call, index);
    } else if (index == 32) {
        GameRules::addTickets(p, 600, now);
        p.diamonds += 20000;
        p.sweepTickets += 600;
        // The thousands digit marks this pack. The three smaller ones reach 111 at most, so flags
        // below 1000 mean that it is not yet sold.
        if (p.shop.packFlags < 1000) p.shop.packFlags += 1000;
    } else if (index == 33) {
        // The pass stands for the day's ten videos of the watch-videos quest, as its grant counts them.
        p.shop.superPass = true;
        // The quest's count goes up by ten at once, where a single video adds one.
        GameRules::countQuest(p, kWatchVideosQuest, kSuperPassVideos);
    } else {
        p.shop.levelPass = true;
    }
    return PageCall::returning(kGranted);
}

// The gear packs' reservations: a pack named by its index is confirmed (1) or refused (10000);
// any other code lists the reservations.
PageReply packageCheck(PageCall& call) {
    const int code = call.intParam("code", -1000000, 1000000);
    const Player& p = call.player();
    const bool namesPack = code >= 17 && code <= 31;
    // Only codes 17 to 31 may index the reservations, which is why namesPack is tested first.
    if (namesPack && p.shop.reservedPacks[static_cast<std::size_t>(code - 17)] < 1) {
        return PageCall::refusedWith(kRefused, "pack " + std::to_string(code) + " is not reserved");
    }
    Json::Value element(Json::objectValue);
    element["return"] = kGranted;
    // Columns follow the product order: column 7 is "pack_5_3", the reservation of product 24. The
    // whole list is sent even when the call named a single pack.
    for (int column = 0; column < 15; ++column) {
        const std::string key = "pack_" + std::to_string(6 - column / 5) + "_" + std::to_string(column % 5 + 1);
        element[key] = p.shop.reservedPacks[static_cast<std::size_t>(column)];
    }
    Json::Value body(Json::arrayValue);
    body.append(element);
    return withBody(body);
}

int vipLevelOf(int points) { return ShopPages::vipLevel(points); }

// Has to run before the day's counts are read or raised, or yesterday's buys would count against
// today's limit and price.
void newBuyDay(ShopState& shop, std::int64_t now) {
    const std::int64_t today = GameRules::dayOf(now);
    if (shop.buyDay == today) return;
    shop.buyDay = today;
    shop.goldBuys = 0;
    shop.ticketBuys = 0;
}

PageRoute purchaseRoute(const char* path, std::function<PageReply(PageCall&)> handler) {
    PageRoute route;
    route.method = "POST";
    route.path = path;
    route.refusal = Refusal::ReturnCode;
    route.handler = std::move(handler);
    return route;
}

}  // namespace

void ShopPages::add(PageTable& table) {
    table.add(purchaseRoute("/diashop.php", videoDiamonds));
    // The two purchase pages differ in where the token comes from; this one takes "purchaseToken"
    // alone, and an empty one is refused unless another rule applies to the product.
    table.add(purchaseRoute("/diashoporvel3.php", [](PageCall& call) {
        return grantPurchase(call, call.textParam("purchaseToken"));
    }));
    table.add(purchaseRoute("/packagecheck.php", packageCheck));
}

PageReply ShopPages::dailyBuy(PageCall& call, int code) {
    constexpr int kNotBought = 0;
    constexpr int kGold = 20000;
    constexpr int kTickets = 20;
    constexpr int kGoldBuyQuest = 1;
    constexpr int kTicketBuyQuest = 2;
    Player& p = call.player();
    newBuyDay(p.shop, call.now());
    // Code 3 buys gold and every other code tickets, each with its own count, so the limit and the
    // price of one do not depend on the other.
    int& buys = code == 3 ? p.shop.goldBuys : p.shop.ticketBuys;
    // The limit grows by two with each VIP level: 2 buys at level 0, 8 at level 3.
    if (buys >= 2 * (vipLevelOf(p.vipPoints) + 1)) return PageCall::refusedWith(kNotBought, "no buy left today");
    // The price rises with the buys already made today: 30, 50, 70 and so on. It is worked out
    // before the count goes up.
    const int price = 20 * buys + 30;
    if (p.diamonds < price) return PageCall::refusedWith(kNotBought, "not enough diamonds");
    p.diamonds -= price;
    // The diamonds spent count as VIP points, so a buy can raise the level and with it the limit
    // for the next buy of the day.
    p.vipPoints += price;
    buys += 1;
    // The buy popup counts the gold-buy or the ticket-buy quest.
    GameRules::countQuest(p, code == 3 ? kGoldBuyQuest : kTicketBuyQuest);
    Json::Value e(Json::objectValue);
    e["return"] = kGranted;
    e["code"] = code;
    if (code == 3) {
        p.gold += kGold;
        e["result_goods"] = p.gold;
    } else {
        GameRules::addTickets(p, kTickets, call.now());
        // The balance is asked for anew at the call's time rather than read from the stored number
        // of tickets.
        e["result_goods"] = GameRules::ticketsNow(p, call.now());
    }
    e["result_buycount"] = buys;
    e["current_dia"] = p.diamonds;
    Json::Value body(Json::arrayValue);
    body.append(e);
    return withBody(body);
}

// Counts the thresholds reached, a threshold itself included: 1999 points are level 0, 2000 level
// 1 and 17000 level 4. From 130000 on the level stays at 12.
int ShopPages::vipLevel(int points) {
    constexpr int kVipPoints[12] = {2000, 5000, 10000, 17000, 25000, 35000, 45000, 55000, 70000, 85000, 105000, 130000};
    int level = 0;
    while (level < 12 && points >= kVipPoints[level]) ++level;
    return level;
}

void ShopPages::addToFullLoad(const Player& player, std::int64_t now, Json::Value& element) {
    const ShopState& shop = player.shop;
    // The player is const here, so counts from an earlier day are reported as 0 but stay stored
    // until the next daily buy resets them.
    const bool today = shop.buyDay == GameRules::dayOf(now);
    element["uservalue19"] = today ? shop.ticketBuys : 0;
    element["uservalue20"] = today ? shop.goldBuys : 0;
    for (int tier = 1; tier <= 8; ++tier) {
        // Entries 0 to 7 become "uservalue41" to "uservalue48". The last holds product 8's 30,
        // while tiers 2 to 7 hold a bought flag.
        element["uservalue" + std::to_string(40 + tier)] = shop.diaBought[static_cast<std::size_t>(tier - 1)];
    }
    element["uservalue58"] = shop.packFlags;
    element["uservalue65"] = shop.monthTicketDays;
    element["special_buy"] = shop.superPass ? 1 : 0;
    element["gold_make_bonus_time"] = static_cast<Json::Int64>(shop.monthlyGoldUntil);
    // The order is that of packKeySlot, which picks the flag to set; changing one without the
    // other would show a bought pack under another key.
    static const char* const kPackKeys[15] = {"gear_h_6", "gear_w_6", "gear_a_6", "gear_b_6", "gear_p_6",
                                              "gear_h_5", "gear_w_5", "gear_a_5", "gear_b_5", "gear_p_5",
                                              "gear_h_4", "gear_w_4", "gear_a_4", "gear_b_4", "gear_p_4"};
    for (std::size_t slot = 0; slot < 15; ++slot) element[kPackKeys[slot]] = shop.gearPacks[slot];
}

}  // namespace gameserver
