#pragma once

#include <cstdint>

// The part of the settings popup (SettingPopup) that the purchase report's reply raises when
// the server has accepted a coupon grant; GameManager::liveSettingPopup is found through it.
class CouponGrantTarget {
public:
    virtual ~CouponGrantTarget() = default;

    uint8_t isDiaForCouponReceived = 0;
};
