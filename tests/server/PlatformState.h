#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace gameserver {

// What the local server keeps as the publisher's platform, by platform user id ("a7": the
// server letter and the user index). Not locked: the server holds its lock around every call.
struct PlatformState {
    struct Coupon {
        std::string item;           // "pack_300" grants 300
        int refusal = 0;            // 0 redeemable; 1 to 3 always refused with this "detail"
        std::set<std::string> usedBy;
    };
    struct Mail {
        std::string mailId;
        std::string item;           // "d100" 100 diamonds, "t5" 5 tickets
        std::string message;
    };
    // One call as the platform saw it: the function and the deciphered JSON text.
    struct Call {
        std::string function;
        std::string json;
    };

    std::map<std::string, Coupon> coupons;
    std::set<std::string> banned;
    std::map<std::string, std::vector<Mail>> mails;
    std::map<std::string, std::string> storedData;  // what "userDataRestore" hands back
    // A store purchase the platform verified: the user and the product the verification named.
    struct Purchase {
        std::string user;
        int item = 0;
    };

    // The verifications' verdict, and the "detail" of a refusal.
    bool verificationsSucceed = true;
    int verificationRefusal = 3;
    // A repeated verification (the same text) gets the first verdict again.
    std::map<std::string, bool> verified;
    // The purchases verified, by the store's token (Google Play's "purchaseToken", the ONE
    // store's "order_id"): the only ones the game server grants, each once.
    std::map<std::string, Purchase> purchases;
    // The store promotions (products 13 to 15) the platform gave each user and the game server
    // has not granted yet, one entry a promotion.
    std::map<std::string, std::vector<int>> promotions;
    std::set<std::string> deletedMails;
    // What the game server was told of the platform's gifts (PlatformGifts): the coupons (name,
    // user) reported, the mails deleted before their report, the mails reported while listed.
    std::set<std::pair<std::string, std::string>> reportedCoupons;
    std::map<std::string, std::vector<Mail>> takenMails;
    std::set<std::string> reportedMails;
    int payloadsHandedOut = 0;
    int nextMailId = 1;
    std::vector<Call> calls;
};

}  // namespace gameserver
