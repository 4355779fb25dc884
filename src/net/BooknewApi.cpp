#include "net/BooknewApi.h"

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

namespace {

constexpr int kBookRedDot = 1;

}  // namespace

void BooknewApi::GetRequest(int /*userIndex*/) {
    std::shared_ptr<BooknewApi> self = weak_from_this().lock();
    if (!self) {
        engine::log("!!!! book request from an object nobody holds: not sent");
        return;
    }
    const std::string url = ServerAddresses::gameServerBase() + "/booknewtouch.php?" +
                            "server_dist=" + std::to_string(data.getrealphoneservercnt()) + "&" +
                            "user_index=" + std::to_string(data.getrecaccessindex());
    engine::log("!!!!! 접속주소 : %s ", url.c_str());
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::GET);
    request->setUrl(url);
    ServerCall::send(request, [self](engine::HttpResponse* response) { self->GetRequestCompleted(response); });
    request->release();
}

bool BooknewApi::ParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // Always all five categories: one the reply lacks reads as nothing found.
    for (int p = 0; p < kCategories; ++p) {
        const Json::Value& element = reply.objectAt(p);
        code = ServerReply::intOf(element, "code");
        for (int n = 1; n <= kCodes; ++n) book[p][n - 1] = ServerReply::intOf(element, NumberedKey("value", n));
    }
    return true;
}

void BooknewApi::GetRequestCompleted(engine::HttpResponse* response) {
    // This reply is not logged.
    if (!ReturnpostApi::replySucceeded(response) || !ParseJson(response->body())) {
        ServerWait::failReply();
        return;
    }
    data.setnewredonoff(kBookRedDot, 0);
    bool anyNew = false;
    for (int category = 1; category <= kCategories; ++category) {
        for (int n = 1; n <= kCodes; ++n) {
            const int flag = book[category - 1][n - 1];
            data.setbooknewonoff(category, (n - 1) / 5, (n - 1) % 5, flag);
            anyNew = anyNew || flag == 1;
        }
    }
    if (anyNew) data.setnewredonoff(kBookRedDot, 1);
    ServerWait::countReply();
}
