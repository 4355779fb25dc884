// The crystal requests: enhancement, refine and separation of one crystal, the step counts of
// the compose screen, the separation of many, and the batch enhancement and refine. Prices are
// the crystal table's at the moment of sending (server-trusted: the server charges what it is
// told).
#include <cstdint>
#include <string>
#include <vector>

#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

namespace {

// The one verdict that brings further values with it. The reader and the completion both test it,
// so values are applied only in the case in which they were read.
constexpr int kCristalDone = 1;

// The crystal kind of a gear category: 6..9 are kinds 1..4, anything else kind 5.
CRISTAL_KIND kindOf(int category) {
    switch (category) {
        case 6: return CRISTAL_KIND1;
        case 7: return CRISTAL_KIND2;
        case 8: return CRISTAL_KIND3;
        case 9: return CRISTAL_KIND4;
        // Category 10 lands here, and so does any number outside 6..9, such as 0 or 42, without an
        // error. The batch separation goes the other way and writes kind k as category 5 + k.
        default: return CRISTAL_KIND5;
    }
}

// Puts the separator only between values: 11, 12 and 13 with '_' give "11_12_13". One value stands
// alone, and an empty list gives an empty text.
std::string joined(const std::vector<int>& values, char separator) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += separator;
        text += std::to_string(values[i]);
    }
    return text;
}

// What a successful reply changes besides the verdict.
enum class Effect { Gold, GoldThenRefresh, RefreshThenGold, StepCounts };

}  // namespace

// ----- Requests -------------------------------------------------------------------------------

void ReturnpostApi::CristalGanWhaRequest() {
    const CRISTAL_KIND kind = kindOf(data.getgardeptouchcnt());
    const int price = CristalManager::getInstance()->getGangWhaPrice(kind, data.getgeartouchcnt(), data.gettempganghwacnt());
    // The three parts are told apart only by position: gear uid, material, price. Uid 501,
    // material 2 and price 3000 give "501_2_3000".
    const std::string value = std::to_string(GameManager::getInstance()->selectedGearUid) + "_" +
                              std::to_string(data.getrecweaponjeryu()) + "_" + std::to_string(price);
    newRequestData("cristalgangwha2", FormParams().add("ganwha", value).text(),
                   &ReturnpostApi::CristalGanWhaRequestCompleted);
}

void ReturnpostApi::CristalSegongRequest() {
    const CRISTAL_KIND kind = kindOf(data.getgardeptouchcnt());
    const int price = CristalManager::getInstance()->getSegonPrice(kind, data.getgeartouchcnt());
    // Two parts here, uid and price, so uid 501 at price 800 gives "501_800".
    const std::string value = std::to_string(GameManager::getInstance()->selectedGearUid) + "_" + std::to_string(price);
    newRequestData("cristalsegong2", FormParams().add("segong", value).text(),
                   &ReturnpostApi::CristalSegongRequestCompleted);
}

// Sends uid and price as two separate fields, not as one joined text like the enhancement and
// refine requests.
void ReturnpostApi::CristalSeperateListRequest() {
    const CRISTAL_KIND kind = kindOf(data.getgardeptouchcnt());
    const int price = CristalManager::getInstance()->getSeperatePrice(kind, data.getgeartouchcnt());
    newRequestData("cristalseperate2",
                   FormParams().add("selid", GameManager::getInstance()->selectedGearUid).add("price", price).text(),
                   &ReturnpostApi::CristalSeperateRequestCompleted);
}

void ReturnpostApi::GetCristralStepListRequest() {
    const std::string parameters = FormParams().add("step", data.getgeartouchcnt()).text();
    engine::log("%s", parameters.c_str());
    newRequestData("crisatalgetstep", parameters, &ReturnpostApi::GetCristralStepRequestCompleted);
}

void ReturnpostApi::SetMultiCristralSepListRequest() {
    // One step applies to all five kinds, both for the price lookup and for the step field.
    const int step = data.getgeartouchcnt();
    const int* counts = GameManager::getInstance()->composeBoxCounts;
    int64_t total = 0;
    std::string list;
    // Builds the total and the list in one pass. With counts 2, 0, 1, 0, 0 and prices of 100 for
    // kind 1 and 300 for kind 3, the total is 500 and the list is "6_2,7_0,8_1,9_0,10_0". Kinds
    // with a count of 0 stay in the list, so it has five entries every time.
    for (int k = 1; k <= 5; ++k) {
        const int count = counts[k - 1];
        if (count >= 1) {
            // The price is widened before the multiplication. 1000000 times 3000 is 3000000000,
            // which is past the int range and would overflow if the product were formed in int.
            total += static_cast<int64_t>(CristalManager::getInstance()->getSeperatePrice(static_cast<CRISTAL_KIND>(k), step)) *
                     count;
        }
        if (k > 1) list += ',';
        list += std::to_string(5 + k) + "_" + std::to_string(count);
    }
    newRequestData("cristalmultiseperate2",
                   FormParams().add("step", step).add("reward", total).add("seperate", list).text(),
                   &ReturnpostApi::SetMultiCristralSepRequestCompleted);
}

// One price, worked out from the current selection, is applied to every crystal in the list.
void ReturnpostApi::CristalAllGanWhaRequest() {
    const GameManager* manager = GameManager::getInstance();
    const CRISTAL_KIND kind = kindOf(data.getgardeptouchcnt());
    const int price = CristalManager::getInstance()->getGangWhaPrice(kind, data.getgeartouchcnt(), data.gettempganghwacnt());
    // A price of 1200 for three crystals gives 3600, and an empty list gives 0. Converting the
    // list size as well keeps the multiplication signed and 64 bits wide.
    const int64_t total = static_cast<int64_t>(price) * static_cast<int64_t>(manager->cristalAllGanwhaList.size());
    const std::string parameters = FormParams()
                                       .add("ganwha", joined(manager->cristalAllGanwhaList, '_'))
                                       .add("geruy", joined(manager->cristalAllGeruyList, '_'))
                                       .add("price", total)
                                       .text();
    engine::log("%s", parameters.c_str());
    newRequestData("cristalallgangwha", parameters, &ReturnpostApi::CristalAllGanWhaRequestCompleted);
}

// Uses the same crystal list as the batch enhancement, but sends it as "segong" and has no second
// list beside it.
void ReturnpostApi::CristalAllSegongRequest() {
    const GameManager* manager = GameManager::getInstance();
    const CRISTAL_KIND kind = kindOf(data.getgardeptouchcnt());
    const int price = CristalManager::getInstance()->getSegonPrice(kind, data.getgeartouchcnt());
    // Two crystals at 800 send 1600. An empty list sends 800, where the batch enhancement would
    // send 0.
    const std::size_t count = manager->cristalAllGanwhaList.size();
    // With an empty list the single refine's price is sent.
    const int64_t total = count == 0 ? price : static_cast<int64_t>(price) * static_cast<int64_t>(count);
    const std::string parameters =
        FormParams().add("segong", joined(manager->cristalAllGanwhaList, '_')).add("price", total).text();
    engine::log("%s", parameters.c_str());
    newRequestData("cristalallsegong", parameters, &ReturnpostApi::CristalAllSegongRequestCompleted);
}

// ----- Replies ----------------------------------------------------------------------------------

namespace {

// The verdict is a number; a success comes with the gold balance after it (the step counts'
// with the counts instead), which the device writes over its own: a success without it, or with
// it mistyped, would leave the device apart from the server, so the reply is refused instead.
bool readCristalReply(const std::string& body, Effect effect, ReturnpostApi::CristalReply& out) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // Starts from a fresh reply, so gold or counts from an earlier crystal request cannot be taken
    // for this one's. An unreadable body returns before this point and leaves the old reply
    // untouched.
    out = ReturnpostApi::CristalReply();
    const Json::Value& head = reply.objectAt(0);
    if (!ServerReply::requireVerdict(head, "return", out.returnValue)) return false;
    // Any other verdict is still a proper answer from the server. It is accepted without gold or
    // counts, and finishCristal passes it on.
    if (out.returnValue != kCristalDone) return true;
    if (effect != Effect::StepCounts) return ServerReply::requireGold(head, "returngold", out.gold);
    // gearlist1 to gearlist5 go to indexes 0 to 4. Unlike the gold, these are not required, so a
    // missing count does not refuse the reply.
    for (int k = 1; k <= 5; ++k) out.stepCounts[k - 1] = ServerReply::intOf(head, "gearlist" + std::to_string(k));
    return true;
}

// The common completion: the verdict into serverreturnvalue, the family's effect only on
// success, the count last.
void finishCristal(ReturnpostApi& api, engine::HttpResponse* response, ReturnpostApi::Reader parse, Effect effect) {
    // The parser fills api.cristal during this call, and the code below reads it from there. The
    // effect given here must be the one the parser uses: a gold effect paired with the step count
    // parser would store a balance that was not read from the reply.
    if (!api.readReply(response, parse)) return;
    const ReturnpostApi::CristalReply& reply = api.cristal;
    SaveData& data = api.data;
    if (reply.returnValue == kCristalDone) {
        // The three gold effects write the same balance. They differ in whether the main value is
        // set to 2 and whether that happens before or after the gold.
        switch (effect) {
            case Effect::Gold:
                data.setmygoldvalue(reply.gold);
                break;
            case Effect::GoldThenRefresh:
                data.setmygoldvalue(reply.gold);
                data.setmainvaluenew(2);
                break;
            case Effect::RefreshThenGold:
                data.setmainvaluenew(2);
                data.setmygoldvalue(reply.gold);
                break;
            case Effect::StepCounts:
                for (int k = 0; k < 5; ++k) GameManager::getInstance()->cristalStepCount[k] = reply.stepCounts[k];
                break;
        }
    }
    // Set for every accepted reply, so a refusal by the server reaches the screen too, with gold
    // and step counts left unchanged.
    data.setserverreturnvalue(reply.returnValue);
    ServerWait::countReply();
}

}  // namespace

bool ReturnpostApi::CristalGanWhaParseJson(const std::string& body) {
    return readCristalReply(body, Effect::Gold, cristal);
}
bool ReturnpostApi::CristalSegongParseJson(const std::string& body) {
    return readCristalReply(body, Effect::Gold, cristal);
}
// Separation and batch refine set the main value after the gold, while the plain enhancement and
// refine do not set it at all.
bool ReturnpostApi::CristalSeperateParseJson(const std::string& body) {
    return readCristalReply(body, Effect::GoldThenRefresh, cristal);
}
bool ReturnpostApi::GetCristralStepParseJson(const std::string& body) {
    return readCristalReply(body, Effect::StepCounts, cristal);
}
// The one reader with the main value ahead of the gold. The reader treats all gold effects alike;
// the order takes effect in finishCristal.
bool ReturnpostApi::SetMultiCristralSepParseJson(const std::string& body) {
    return readCristalReply(body, Effect::RefreshThenGold, cristal);
}
bool ReturnpostApi::CristalAllGanWhaParseJson(const std::string& body) {
    return readCristalReply(body, Effect::Gold, cristal);
}
bool ReturnpostApi::CristalAllSegongParseJson(const std::string& body) {
    return readCristalReply(body, Effect::GoldThenRefresh, cristal);
}

void ReturnpostApi::CristalGanWhaRequestCompleted(engine::HttpResponse* response) {
    finishCristal(*this, response, &ReturnpostApi::CristalGanWhaParseJson, Effect::Gold);
}

void ReturnpostApi::CristalSegongRequestCompleted(engine::HttpResponse* response) {
    finishCristal(*this, response, &ReturnpostApi::CristalSegongParseJson, Effect::Gold);
}

void ReturnpostApi::CristalSeperateRequestCompleted(engine::HttpResponse* response) {
    finishCristal(*this, response, &ReturnpostApi::CristalSeperateParseJson, Effect::GoldThenRefresh);
}

// The only crystal completion that leaves the gold alone: a success fills the five
// cristalStepCount entries in GameManager.
void ReturnpostApi::GetCristralStepRequestCompleted(engine::HttpResponse* response) {
    finishCristal(*this, response, &ReturnpostApi::GetCristralStepParseJson, Effect::StepCounts);
}

void ReturnpostApi::SetMultiCristralSepRequestCompleted(engine::HttpResponse* response) {
    finishCristal(*this, response, &ReturnpostApi::SetMultiCristralSepParseJson, Effect::RefreshThenGold);
}

void ReturnpostApi::CristalAllGanWhaRequestCompleted(engine::HttpResponse* response) {
    finishCristal(*this, response, &ReturnpostApi::CristalAllGanWhaParseJson, Effect::Gold);
}

// Names the same effect as its parser. Changing one of the two means changing the other as well.
void ReturnpostApi::CristalAllSegongRequestCompleted(engine::HttpResponse* response) {
    finishCristal(*this, response, &ReturnpostApi::CristalAllSegongParseJson, Effect::GoldThenRefresh);
}
