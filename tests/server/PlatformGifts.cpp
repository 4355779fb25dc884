/*
 * Matches what the game server reports as received against the records the platform calls leave in
 * PlatformState, and marks or removes a match so that one gift answers one report. Coupons and
 * listed mails are marked as reported, while deleted mails and promotions are erased from the
 * user's list. A purchase is only compared with its verified record, which stays in place.
 */
#include "PlatformGifts.h"

#include <algorithm>
#include <cstdlib>

#include "PlatformState.h"
#include "core/Saturate.h"
#include "shop/PostKinds.h"

namespace gameserver {

// Server 1 gives "a", since 96 + 1 is 97, and servers up to 26 give the other lowercase letters.
std::string PlatformGifts::userOf(int serverNumber, int userIndex) {
    const auto letter = static_cast<unsigned char>((96u + static_cast<unsigned>(serverNumber)) & 0xFFu);
    return std::string(1, static_cast<char>(letter)) + std::to_string(userIndex);
}

namespace {

// A coupon's diamonds as the device reads its item: the number behind the "_"; 0 without one.
int diamondsOf(const std::string& item) {
    // strtoll yields 0 when no digits follow the mark, so "pack_" counts as 0 diamonds.
    const std::size_t mark = item.find('_');
    if (mark == std::string::npos) return 0;
    return Saturate::into(std::strtoll(item.c_str() + mark + 1, nullptr, 10));
}

}  // namespace

bool PlatformGifts::takeCoupon(PlatformState& platform, const std::string& user, int diamonds) {
    for (const auto& [name, coupon] : platform.coupons) {
        if (coupon.usedBy.count(user) == 0 || diamondsOf(coupon.item) != diamonds) continue;
        // The insert tests and marks at once: a pair already reported fails it and the search goes
        // on, so two used coupons of 300 answer two reports and a third gets false.
        if (platform.reportedCoupons.insert({name, user}).second) return true;
    }
    return false;
}

bool PlatformGifts::takeMail(PlatformState& platform, const std::string& user, bool diamonds, int count) {
    const auto gives = [&](const PlatformState::Mail& mail) {
        const PostKinds::Gift gift = PostKinds::giftOf(mail.item);
        return gift.diamonds == diamonds && gift.count == count && platform.reportedMails.count(mail.mailId) == 0;
    };
    // A mail still listed (its delete not yet seen) is marked; one deleted before is taken away.
    std::vector<PlatformState::Mail>& listed = platform.mails[user];
    if (const auto it = std::find_if(listed.begin(), listed.end(), gives); it != listed.end()) {
        // deleteMail looks for this id too, and then does not list the mail as taken.
        platform.reportedMails.insert(it->mailId);
        return true;
    }
    std::vector<PlatformState::Mail>& taken = platform.takenMails[user];
    if (const auto it = std::find_if(taken.begin(), taken.end(), gives); it != taken.end()) {
        taken.erase(it);
        return true;
    }
    return false;
}

std::string PlatformGifts::purchaseProblem(const PlatformState& platform, const std::string& user, int item,
                                           const std::string& token) {
    const auto found = platform.purchases.find(token);
    if (found == platform.purchases.end()) return "the platform verified no purchase of this token";
    if (found->second.user != user) return "the purchase of this token is not user " + user + "'s";
    if (found->second.item != item) {
        return "the purchase of this token is of product " + std::to_string(found->second.item) + ", not " +
               std::to_string(item);
    }
    return {};
}

bool PlatformGifts::takePromotion(PlatformState& platform, const std::string& user, int item) {
    std::vector<int>& given = platform.promotions[user];
    const auto it = std::find(given.begin(), given.end(), item);
    if (it == given.end()) return false;
    // Erases a single entry, so a product given twice can be taken twice.
    given.erase(it);
    return true;
}

}  // namespace gameserver
