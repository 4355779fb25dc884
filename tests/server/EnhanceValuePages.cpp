/*
 * Reports how many spare copies at +0 a player has of each of the five items of one category and
 * star, without changing the player.
 */
#include "EnhanceValuePages.h"

#include <string>

#include "EnhancePages.h"
#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

constexpr int kItemsPerStar = 5;
constexpr int kStars = 7;

PageReply spareCounts(PageCall& call) {
    const int category = call.intParam("category", 1, Player::kCategories);
    const int star = call.intParam("star", 1, kStars);
    Json::Value element(Json::objectValue);
    for (int k = 0; k < kItemsPerStar; ++k) {
        // Star 3 covers codes 11 to 15, sent as gearvalue0 to gearvalue4. Compose uses the same
        // numbering.
        const int code = kItemsPerStar * (star - 1) + k + 1;
        element["gearvalue" + std::to_string(k)] =
            static_cast<int>(EnhancePages::spareUids(call.player(), category, code).size());
    }
    return PageCall::withElement(element);
}

}  // namespace

void EnhanceValuePages::add(PageTable& table) { table.add(postPage("/enhancevalue.php", &spareCounts)); }

}  // namespace gameserver
