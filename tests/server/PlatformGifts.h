#pragma once

#include <string>

namespace gameserver {

struct PlatformState;

// What the publisher platform handed a user and the game server has not yet been told of: a
// confirmed coupon's diamonds, a mail's diamonds or tickets, a verified store purchase, a store
// promotion. The device takes them on the platform and reports each to the game server, which
// grants only what the platform handed: a report is taken once, the mail's before or after its
// delete.
class PlatformGifts final {
public:
    // The platform's user id of an account: the letter of its server and its user index ("m7").
    static std::string userOf(int serverNumber, int userIndex);
    // Takes a coupon of that many diamonds the platform confirmed for the user (its item
    // "pack_300": 300), or a mail gift of that kind and count, not reported before; false when
    // none is.
    static bool takeCoupon(PlatformState& platform, const std::string& user, int diamonds);
    static bool takeMail(PlatformState& platform, const std::string& user, bool diamonds, int count);
    // Why a store purchase of that token cannot be the user's purchase of that product, empty when
    // it can: the platform verified no purchase of the token, or one of another user or product.
    static std::string purchaseProblem(const PlatformState& platform, const std::string& user, int item,
                                       const std::string& token);
    // Takes a store promotion of that product the platform gave the user; false when none is left.
    static bool takePromotion(PlatformState& platform, const std::string& user, int item);

    PlatformGifts() = delete;
};

}  // namespace gameserver
