// The mailbox: the list of up to 99 posts, and the claim of one post, ordinary or from the
// world contents (kinds 1004 to 1008), whose reply carries the new balances.
#include <cstring>
#include <limits>
#include <string>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/NumberedKey.h"
#include "net/ReplyFamily.h"
#include "net/ReturnpostApi.h"
#include "net/ServerHelper.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

constexpr int kPosts = 99;
constexpr int kClaimed = 1;
const char* const kRowKeys[4] = {"whatpost", "time", "rank", "index"};

bool worldPost(int kind) { return kind >= 1004 && kind <= 1008; }

// The mailbox list: kind, time, rank and index of each post.
struct PostTable {
    int rows[4][kPosts] = {};
};

// The "postbox" reply's reader proper; it touches nothing shared, so it also runs off the frame.
// Every answer holds the box's four rows, an empty box's too: a reply without one of them (an
// empty array, say) would open the box with the server's posts missing, and a post without its
// index could not be claimed, so either refuses the reply (it is sent again). Elements past the
// fourth are not read.
bool readPostTable(const ServerReply& reply, PostTable& table) {
    if (!reply.valid()) return false;
    for (int row = 0; row < 4; ++row) {
        if (!reply.at(row).isObject()) {
            engine::log("!!!! postbox: row %d of the box is missing: the reply is refused", row);
            return false;
        }
        // A box holds a few posts of the ninety-nine: what comes after them is not looked up.
        ReplyFamily element(reply.objectAt(row));
        for (int i = 0; i < kPosts; ++i) table.rows[row][i] = element.intOfNumbered(kRowKeys[row], i, false);
    }
    const Json::Value& indexes = reply.objectAt(3);
    for (int i = 0; i < kPosts; ++i) {
        if (table.rows[0][i] == 0) continue;
        int index = 0;
        if (!ServerReply::requireInt(indexes, NumberedKey(kRowKeys[3], i, false), std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max(), index)) {
            return false;
        }
    }
    return true;
}

using PostTableReading = ValueReading<PostTable, &readPostTable>;

}  // namespace

// ----- postbox ------------------------------------------------------------------------------

void ReturnpostApi::postboxgetRequest() {
    newRequestData("postbox", "", &ReturnpostApi::postboxgetRequestCompleted, &PostTableReading::reader);
    // The mailbox that opens on this reply asks the platform for its gifts at once.
    ServerHelper::getInstance()->sealMailListAhead();
}

bool ReturnpostApi::postboxgetParseJson(const std::string& body) {
    PostTable table;
    if (!readPostTable(ServerReply::parse(body), table)) return false;
    std::memcpy(postTable, table.rows, sizeof postTable);
    return true;
}

void ReturnpostApi::postboxgetRequestCompleted(engine::HttpResponse* response) {
    // The list is read where its reply was prepared, or here when it was not.
    PostTable table;
    if (!PostTableReading::readReply(*this, response, table)) return;
    std::memcpy(postTable, table.rows, sizeof postTable);
    int posts = 0;
    for (int row = 0; row < 4; ++row) data.setrecpostrow(row, postTable[row], kPosts);
    for (int i = 0; i < kPosts; ++i) posts += postTable[0][i] != 0 ? 1 : 0;
    data.setrecpostcound(posts);
    ServerWait::countReply();
}

// ----- postboxget2, worldpostboxget -------------------------------------------------------------

void ReturnpostApi::postgetpostRequest(int postindex) {
    const bool world = worldPost(GameManager::getInstance()->claimedPostKind);
    newRequestData(world ? "worldpostboxget" : "postboxget2", FormParams().add("postindex", postindex).text(),
                   &ReturnpostApi::postgetpostRequestCompleted);
}

// The verdict of element 0 decides: a granted claim comes with the balances it changed, which
// the device writes over its own (an ordinary post's diamonds, a world post's diamonds, gold,
// tickets and their time), so a verdict that is no number, or a grant without one of its
// balances or with one mistyped, refuses the reply (it is sent again) and nothing is stored.
bool ReturnpostApi::postgetParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    PostClaimReply claim;
    claim.world = worldPost(GameManager::getInstance()->claimedPostKind);
    const Json::Value& head = reply.objectAt(0);
    if (!ServerReply::requireVerdict(head, "return", claim.firstReturn)) return false;
    // Each element's verdict in turn, 0 for one without: the last one stands.
    for (int e = 0; e < reply.size(); ++e) {
        claim.returnValue = 0;
        if (!ServerReply::optionalVerdict(reply.objectAt(e), "return", claim.returnValue)) return false;
    }
    const bool granted = claim.firstReturn == kClaimed;
    if (granted && !ServerReply::requireCount(head, "result_dia", claim.dia)) return false;
    if (!claim.world) {
        postClaim = claim;
        return true;
    }
    claim.returnValue = claim.firstReturn;
    if (granted && !(ServerReply::requireGold(head, "result_gold", claim.gold) &&
                     ServerReply::requireCount(head, "result_tiket", claim.ticket) &&
                     ServerReply::requireCount(head, "result_tickettime", claim.ticketTime))) {
        return false;
    }
    // Elements 1 to 3: the rewards' categories, codes and amounts; every category counts one.
    const char* const keys[3] = {"category", "realcode", "reward_cnt"};
    for (int r = 1; r <= 3 && r < reply.size(); ++r) {
        const Json::Value& element = reply.objectAt(r);
        for (int j = 0; j < 10; ++j) {
            claim.rewards[r - 1][j] = ServerReply::intOf(element, keys[r - 1] + std::to_string(j));
            if (r == 1 && claim.rewards[0][j] > 0) ++claim.rewardCount;
        }
    }
    postClaim = claim;
    return true;
}

void ReturnpostApi::postgetpostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::postgetParseJson)) return;
    // The balances come with the claim's first element: only a claim it grants changes them.
    const bool granted = postClaim.firstReturn == kClaimed;
    if (granted) data.setmydiavalue(postClaim.dia);
    if (postClaim.world) {
        if (granted) {
            data.setmygoldvalue(postClaim.gold);
            data.setmyticketvalue(postClaim.ticket, false);
            data.setticketstarttime(postClaim.ticketTime);
            for (int r = 1; r <= 3; ++r) {
                for (int j = 0; j < 10; ++j) data.setsendvspuregear(r, j, postClaim.rewards[r - 1][j]);
            }
            for (int j = 0; j < 10; ++j) data.setsendvspuregear(4, j, 0);
            data.setsendvspuregear(4, 0, postClaim.rewardCount);
        }
    } else {
        GameManager::getInstance()->balanceChanged = 1;
    }
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(postClaim.returnValue);
    ServerWait::countReply();
}
