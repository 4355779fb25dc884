#include "net/BagApi.h"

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
    ServerCall::send(request, [self](engine::HttpResponse* response) { self->GetRequestCompleted(response); });
    request->release();
}

bool BagApi::ParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // Every element is read in turn: the last one's counts remain.
    for (int e = 0; e < reply.size(); ++e) {
        const Json::Value& element = reply.objectAt(e);
        userIndex = ServerReply::intOf(element, "user_index");
        // Material n (1..35): "value01".."value09", "value10".."value35", after the bag's stem.
        for (int n = 1; n <= kMaterials; ++n) {
            bag1[n - 1] = ServerReply::intOf(element, NumberedKey("value", n));
            bag2[n - 1] = ServerReply::intOf(element, NumberedKey("value2_", n));
        }
    }
    return true;
}

void BagApi::GetRequestCompleted(engine::HttpResponse* response) {
    // This reply is not logged.
    if (!ReturnpostApi::replySucceeded(response) || !ParseJson(response->body())) {
        ServerWait::failReply();
        return;
    }
    for (int i = 0; i < kMaterials; ++i) {
        data.setbagvalue(i, bag1[i]);
        data.setbagvalue_2(i, bag2[i]);
    }
    ServerWait::countReply();
}
