#pragma once

// The request code a screen leaves in SaveData whatserverloading for the request runner: 0 when
// idle, 1 to 165 (without 65, 66, 107, 108 and 133), 166, 167 and 997 to 1002. Only these codes have
// names; the others are used by number.
enum SERVER_STATE : int {
    SERVER_NONE = 0,
    SERVER_USER_MAKE = 35,
    SERVER_SESSION = 40,
    SERVER_USER_LOAD = 51,
    SERVER_VERSION_CHECK = 52,
    SERVER_IAP_ORVEL = 61,
    SERVER_VIDEO_REWARD_FOR_MAIN_SCENE = 62,
    SERVER_REQUEST_DIA = 63,
    SERVER_REQUEST_TICKET = 64,
    SERVER_COUPON = 67,
    SERVER_VIDEO_REWARD_FOR_EQUIP_AD = 102,
    SERVER_PACKAGE_TOKEN_CHECK2 = 141,
    // The guardian doll panel's own read of the doll (the request of 152 and 153), which no other
    // screen answers by opening something.
    SERVER_GUILD_DOLL_READ = 166,
    // The platform's check of a typed coupon, run as the game server's requests are: a lost reply
    // is sent again with its first key (the platform answers it as the first), and the reload
    // popup tells the player when it cannot be, instead of the coupon being used up unseen.
    SERVER_COUPON_CHECK = 167,
};
