#pragma once

#include <cstdint>

// The part of the settings popup (SettingPopup) that the coupon replies write. The popup derives
// from it and registers itself in GameManager::liveSettingPopup while it is open (it clears the
// pointer when it goes); the replies find it there through dynamic_cast, and a reply that finds
// no popup is logged and dropped.
class CouponGrantTarget {
public:
    virtual ~CouponGrantTarget() = default;

    // The platform accepted a coupon worth couponAmount: the popup's tick reports it to the game
    // server (request 67 with popuptouchcnt couponAmount + 10000).
    bool couponGranted = false;
    int couponAmount = 0;
    // The platform refused the coupon: couponRefusal 1, 2 or 3 picks the message.
    bool couponRefused = false;
    int couponRefusal = 0;

    // Raised by the game server's answer to the coupon report (request 67).
    uint8_t isDiaForCouponReceived = 0;
};
