// The gacha draw: the drawn codes go to the result scenes only when the draw was granted.
#include <string>

#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GearResultHandoff.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

namespace {

constexpr int kDrawGranted = 1;

}  // namespace

void ReturnpostApi::gachapostRequest(int code) {
    newRequestData("gacha2", FormParams().add("code", code).text(), &ReturnpostApi::gachapostCompleted);
}

bool ReturnpostApi::gachaParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // The verdict decides whether the draw took its diamonds: one left out (an empty answer too)
    // or no number refuses the reply (it is sent again) rather than reading as a refusal.
    int verdict = 0;
    if (!ServerReply::requireVerdict(reply.objectAt(0), "return", verdict)) return false;
    gachaReturn = verdict;
    for (int e = 1; e < reply.size(); ++e) {
        const Json::Value& element = reply.objectAt(e);
        // Each later element replaces all eleven codes; the last one wins.
        for (int i = 0; i < GearResultHandoff::kDrawSlots; ++i) {
            gachaCodes[i] = ServerReply::intOf(element, "realcode" + std::to_string(i));
        }
    }
    return true;
}

void ReturnpostApi::gachapostCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::gachaParseJson)) return;
    // A refused draw leaves the codes of the last granted one for nobody to show.
    if (gachaReturn == kDrawGranted) GearResultHandoff::setDrawResults(gachaCodes);
    data.setserverreturnvalue(gachaReturn);
    ServerWait::countReply();
}
