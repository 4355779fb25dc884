#include "SettingsPages.h"

#include <algorithm>
#include <string>
#include <utility>

#include "GameRules.h"
#include "GameWorld.h"
#include "MailPages.h"
#include "PageTable.h"
#include "PlatformGifts.h"
#include "Player.h"
#include "core/Saturate.h"
#include "core/ValueData.h"

namespace gameserver {

namespace {

constexpr int kAccepted = 1;
constexpr int kRefused = 0;
constexpr const char* kPurchaseReport = "/diashoporvel3.php";

// The page records the day. The device pays the day's bonus itself (gold and sweep tickets by
// VIP level) and reports nothing more, so the server books the same amounts: the next full load
// would otherwise take them back.
PageReply attendance(PageCall& call) {
    Player& me = call.player();
    const std::int64_t today = GameRules::dayOf(call.now());
    if (me.attendanceDay == today) return PageCall::refusedWith(kRefused, "attendance already taken today");
    me.attendanceDay = today;
    const ValueData values;
    const int vip = values.vipcntFunction(me.vipPoints, 1);
    me.gold = std::min(me.gold + values.getGoldChulsucValue(vip), 2.0e9);
    me.sweepTickets = Saturate::add(me.sweepTickets, values.getSotangChulsucValue(vip));
    return PageCall::returning(kAccepted);
}

// The account stays on record as deleted, so that a re-send is answered as the first; the device
// that made it makes a new one at its next start.
PageReply deleteUser(PageCall& call) {
    Player& me = call.player();
    me.deleted = true;
    me.deviceKey.clear();
    return PageCall::returning(kAccepted);
}

// The diamonds of a coupon the platform confirmed for this user and the device reports once.
PageReply couponReport(PageCall& call, int code) {
    call.textParam("purchaseToken");
    call.intParam("platformcnt", -1000000, 1000000);
    Player& me = call.player();
    const int diamonds = code - SettingsPages::kCouponCodeBase;
    const std::string user = PlatformGifts::userOf(call.world().options().serverNumber, me.userIndex);
    if (!PlatformGifts::takeCoupon(call.world().platform(), user, diamonds)) {
        // A code of the ticket gifts' range that named no ticket gift either.
        const std::string tickets = code > MailPages::kTicketCodeBase
                                        ? ", nor a gift of " + std::to_string(code - MailPages::kTicketCodeBase) + " tickets"
                                        : "";
        return PageCall::refusedWith(kRefused, PageCall::mismatch("the platform confirmed user " + user + " no coupon of " +
                                                                  std::to_string(diamonds) + " diamonds" + tickets));
    }
    me.diamonds = Saturate::add(me.diamonds, diamonds);
    return PageCall::returning(kAccepted);
}

PageRoute page(const char* path, Framing framing, PageReply (*handler)(PageCall&)) {
    PageRoute route;
    route.method = "POST";
    route.path = path;
    route.framing = framing;
    route.checksStamp = framing == Framing::Common;
    route.refusal = Refusal::ReturnCode;
    route.handler = handler;
    return route;
}

}  // namespace

void SettingsPages::add(PageTable& table) {
    table.add(page("/chulsuc.php", Framing::Plain, &attendance));
    table.add(page("/deluser.php", Framing::Common, &deleteUser));

    // Codes above 10000 are coupons; the purchase report answers the rest as before.
    PageRoute report = page(kPurchaseReport, Framing::Common, nullptr);
    std::function<PageReply(PageCall&)> before;
    if (const PageRoute* existing = table.find("POST", kPurchaseReport)) {
        report = *existing;
        before = existing->handler;
    }
    report.handler = [before](PageCall& call) {
        const int code = call.intParam("code", -1000000, 2147483647);
        if (code > kCouponCodeBase) return couponReport(call, code);
        if (before) return before(call);
        return PageCall::refusedWith(kRefused, "no purchase of product " + std::to_string(code) + " to report");
    };
    table.add(std::move(report));
}

}  // namespace gameserver
