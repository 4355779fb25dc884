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
        const int code = kItemsPerStar * (star - 1) + k + 1;
        element["gearvalue" + std::to_string(k)] =
            static_cast<int>(EnhancePages::spareUids(call.player(), category, code).size());
    }
    PageReply reply;
    reply.body = Json::Value(Json::arrayValue);
    reply.body.append(element);
    return reply;
}

}  // namespace

void EnhanceValuePages::add(PageTable& table) {
    PageRoute page;
    page.method = "POST";
    page.path = "/enhancevalue.php";
    page.handler = &spareCounts;
    table.add(std::move(page));
}

}  // namespace gameserver
