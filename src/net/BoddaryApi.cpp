#include "net/BoddaryApi.h"

#include <string>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/CredentialMask.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerCall.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

void BoddaryApi::postRequest(int /*accountIndex*/) {
    std::shared_ptr<BoddaryApi> self = weak_from_this().lock();
    if (!self) {
        engine::log("!!!! reward bundle request from an object nobody holds: not sent");
        return;
    }
    const std::string url = ServerAddresses::gameServerBase() + "/boddary3.php";
    const std::string body = "server_dist=" + std::to_string(data.getrealphoneservercnt()) + "&" +
                             "user_index=" + std::to_string(data.getrecaccessindex()) +
                             "&uniid=" + std::to_string(GameManager::getInstance()->loginStamp);
    engine::log("!!!!! 접속주소 : %s ", url.c_str());
    engine::log("!!!!! 접속파라메터 : %s ", CredentialMask::apply(body).c_str());
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::POST);
    request->setUrl(url);
    request->setBody(body);
    ServerCall::send(request, [self](engine::HttpResponse* response) { self->postCompleted(response); });
    request->release();
}

bool BoddaryApi::ParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    returnValue = ServerReply::intOf(reply.objectAt(0), "return");
    if (returnValue == kRefused) return true;
    const Json::Value& categories = reply.objectAt(0);
    const Json::Value& codes = reply.objectAt(1);
    for (int i = 0; i < kCards; ++i) {
        category[i] = ServerReply::intOf(categories, "category" + std::to_string(i));
        realcode[i] = ServerReply::intOf(codes, "realcode" + std::to_string(i));
    }
    return true;
}

void BoddaryApi::postCompleted(engine::HttpResponse* response) {
    // This reply is not logged.
    if (!ReturnpostApi::replySucceeded(response) || !ParseJson(response->body())) {
        ServerWait::failReply();
        if (response && response->replied() && response->statusCode() != 200) {
            engine::log("에러 코드 %d", static_cast<int>(response->statusCode()));
        }
        return;
    }
    data.setserverreturnvalue(returnValue);
    // A refused draw drew no cards: the last bundle's cards stay as they were.
    if (returnValue != kRefused) {
        for (int i = 0; i < kCards; ++i) {
            data.setreccard(0, i, category[i]);
            data.setreccard(1, i, realcode[i]);
        }
    }
    ServerWait::countReply();
}
