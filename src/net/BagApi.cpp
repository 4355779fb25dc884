#include "net/BagApi.h"

#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/NumberedKey.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerCall.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

// The counts of the last element read.
struct BagCounts {
    int elements = 0;
    int userIndex = 0;
    int bag1[BagApi::kMaterials] = {};
    int bag2[BagApi::kMaterials] = {};
};

// The reply's reader proper; it touches nothing shared, so it also runs off the frame.
bool readBagCounts(const ServerReply& reply, BagCounts& counts) {
    if (!reply.valid()) return false;
    // Every element is read in turn: the last one's counts remain.
    for (int e = 0; e < reply.size(); ++e) {
        const Json::Value& element = reply.objectAt(e);
        counts.userIndex = ServerReply::intOf(element, "user_index");
        // Material n (1..35): "value01".."value09", "value10".."value35", after the bag's stem.
        for (int n = 1; n <= BagApi::kMaterials; ++n) {
            counts.bag1[n - 1] = ServerReply::intOf(element, NumberedKey("value", n));
            counts.bag2[n - 1] = ServerReply::intOf(element, NumberedKey("value2_", n));
        }
        ++counts.elements;
    }
    return true;
}

using BagCountsReading = ValueReading<BagCounts, &readBagCounts>;

// A reply without elements leaves the counts as they were.
void take(BagApi& api, const BagCounts& counts) {
    if (counts.elements == 0) return;
    api.userIndex = counts.userIndex;
    std::memcpy(api.bag1, counts.bag1, sizeof api.bag1);
    std::memcpy(api.bag2, counts.bag2, sizeof api.bag2);
}

}  // namespace

void BagApi::GetRequest(int /*userIndex*/) {
    std::shared_ptr<BagApi> self = weak_from_this().lock();
    if (!self) {
        engine::log("!!!! bag request from an object nobody holds: not sent");
        return;
    }
    const std::string url = ServerAddresses::gameServerBase() + "/bag.php";
    const std::string body = "server_dist=" + std::to_string(data.getrealphoneservercnt()) + "&" +
                             "user_index=" + std::to_string(data.getrecaccessindex());
    engine::log("!!!!! 접속주소 : %s ", url.c_str());
    engine::log("!!!!! 접속파라메터 : %s ", body.c_str());
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::POST);
    request->setUrl(url);
    request->setBody(body);
    ServerCall::send(
        request, [self](engine::HttpResponse* response) { self->GetRequestCompleted(response); },
        &BagCountsReading::reader);
    request->release();
}

bool BagApi::ParseJson(const std::string& body) {
    BagCounts counts;
    if (!readBagCounts(ServerReply::parse(body), counts)) return false;
    take(*this, counts);
    return true;
}

void BagApi::GetRequestCompleted(engine::HttpResponse* response) {
    // This reply is not logged. It is read where it was prepared, or here when it was not.
    BagCounts counts;
    if (!ReturnpostApi::replySucceeded(response) || !BagCountsReading::readBody(*response, counts)) {
        ServerWait::failReply();
        return;
    }
    take(*this, counts);
    for (int i = 0; i < kMaterials; ++i) {
        data.setbagvalue(i, bag1[i]);
        data.setbagvalue_2(i, bag2[i]);
    }
    ServerWait::countReply();
}
