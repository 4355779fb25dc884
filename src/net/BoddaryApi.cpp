#include "net/BoddaryApi.h"

#include <cstring>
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
#include "net/NumberedKey.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

// The bundle as the reply gives it.
struct BundleCards {
    int verdict = 0;
    int category[BoddaryApi::kCards] = {};
    int realcode[BoddaryApi::kCards] = {};
};

// The reply's reader proper; it touches nothing shared, so it also runs off the frame.
bool readBundleCards(const ServerReply& reply, BundleCards& cards) {
    if (!reply.valid()) return false;
    // The bag is drawn on the verdict, a number the reply must name: one left out would show a
    // bundle of no cards while the server put ten into the gear list.
    if (!ServerReply::requireVerdict(reply.objectAt(0), "return", cards.verdict)) return false;
    if (cards.verdict == BoddaryApi::kRefused) return true;
    const Json::Value& categories = reply.objectAt(0);
    const Json::Value& codes = reply.objectAt(1);
    for (int i = 0; i < BoddaryApi::kCards; ++i) {
        cards.category[i] = ServerReply::intOf(categories, NumberedKey("category", i, false));
        cards.realcode[i] = ServerReply::intOf(codes, NumberedKey("realcode", i, false));
    }
    return true;
}

using BundleCardsReading = ValueReading<BundleCards, &readBundleCards>;

// A refused draw keeps the last bundle's cards.
void take(BoddaryApi& api, const BundleCards& cards) {
    api.returnValue = cards.verdict;
    if (cards.verdict == BoddaryApi::kRefused) return;
    std::memcpy(api.category, cards.category, sizeof api.category);
    std::memcpy(api.realcode, cards.realcode, sizeof api.realcode);
}

}  // namespace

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
    ServerCall::send(
        request, [self](engine::HttpResponse* response) { self->postCompleted(response); },
        &BundleCardsReading::reader);
    request->release();
}

bool BoddaryApi::ParseJson(const std::string& body) {
    BundleCards cards;
    if (!readBundleCards(ServerReply::parse(body), cards)) return false;
    take(*this, cards);
    return true;
}

void BoddaryApi::postCompleted(engine::HttpResponse* response) {
    // This reply is not logged. It is read where it was prepared, or here when it was not.
    BundleCards cards;
    if (!ReturnpostApi::replySucceeded(response) || !BundleCardsReading::readBody(*response, cards)) {
        ServerWait::failReply();
        if (response && response->replied() && response->statusCode() != 200) {
            engine::log("에러 코드 %d", static_cast<int>(response->statusCode()));
        }
        return;
    }
    take(*this, cards);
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
