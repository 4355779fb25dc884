#pragma once

namespace gameserver {

class PageTable;

// The pages of the settings popup: the daily attendance ("chulsuc", once a day per account),
// the account deletion ("deluser") and the coupon report, which the client sends to the
// purchase report ("diashoporvel3") as code 10000 + the diamonds the platform named. The push
// switches' "uservalue" codes are the account pages'.
//
// Add it after the pages it wraps: the purchase report keeps its own handler (if any) for every
// code up to 10000.
class SettingsPages final {
public:
    static constexpr int kCouponCodeBase = 10000;

    static void add(PageTable& table);
};

}  // namespace gameserver
