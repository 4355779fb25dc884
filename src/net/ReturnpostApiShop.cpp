// The purchase report (store products, the video-ad diamonds, coupons, platform-mail grants)
// and the diamond spend on daily buys. Codes, amounts and product indexes are the server's to
// check: the client reports them as the protocol has it.
#include <algorithm>
#include <optional>
#include <string>

#include "core/ContentsType.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/CouponGrantTarget.h"
#include "net/DailyBuyAnswer.h"
#include "net/FormParams.h"
#include "net/GearResultHandoff.h"
#include "net/ReturnpostApi.h"
#include "net/SERVER_STATE.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

// The purchase token the report carries: the promotion products have fixed ones.
std::string tokenFor(int code, const std::string& purchaseToken) {
    if (code == 13 || code == 14) return "playpoint";
    if (code == 15) return "reserve";
    return purchaseToken;
}

// Gear packs are kept by star group: 0 for star 6, 1 for star 5, 2 for star 4.
int starGroup(int star) {
    if (star == 4) return 2;
    if (star == 5) return 1;
    return 0;
}

// The purchase report's reply reader proper; it touches nothing shared, so it also runs off the
// frame. An element without a verdict leaves the one read before it.
bool readPurchase(const ServerReply& reply, ReturnpostApi::PurchaseReply& purchase) {
    if (!reply.valid()) return false;
    purchase = ReturnpostApi::PurchaseReply();
    for (int e = 0; e < reply.size(); ++e) {
        const Json::Value& element = reply.objectAt(e);
        // A verdict that is no number (a flag, a word) is none: the reply is refused.
        if (!ServerReply::member(element, "return").isNull()) {
            if (!ServerReply::requireVerdict(element, "return", purchase.returnValue)) return false;
            purchase.hasVerdict = true;
        }
        const int monthlyGold = ServerReply::intOf(element, "gold_make_bonus_time");
        if (monthlyGold >= 1) purchase.monthlyGold = monthlyGold;
        const int category = ServerReply::intOf(element, "category");
        if (category >= 1) {
            purchase.packCategory = category;
            // The pack's cards land in the reveal's ranges: a star and codes of the book.
            purchase.packStar = ServerReply::intIn(element, "realstar", 1, GearResultHandoff::kLastStar);
            purchase.packCodes[0] = ServerReply::intIn(element, "realcode0", 0, GearResultHandoff::kLastCode);
            purchase.packCodes[1] = ServerReply::intIn(element, "realcode1", 0, GearResultHandoff::kLastCode);
        }
    }
    // A grant without the server's verdict is no grant: nothing of it is applied, and the report
    // is sent again, as the server may have granted it.
    if (!purchase.hasVerdict) {
        engine::log("!!!! purchase report reply without a verdict: refused");
        return false;
    }
    return true;
}

using PurchaseReading = ValueReading<ReturnpostApi::PurchaseReply, &readPurchase>;

// A platform gift's tickets are reported as this base plus their count.
constexpr int kTicketGiftBase = 20000;

// The mailbox grants a platform gift as it is claimed, before its report: a report the server
// refused granted nothing there, so the device gives the gift back and holds what the server
// holds.
void takeBackRefusedGift(SaveData& data, bool diamonds, int count, int verdict) {
    if (count <= 0) return;
    engine::log("!!!! platform gift report refused (%d): its %d %s taken back", verdict, count,
                diamonds ? "diamonds" : "tickets");
    if (diamonds) {
        data.setmydiavalue(Saturate::subtract(data.getmydiavalue(), count, 0));
    } else {
        data.setmyticketvalue(Saturate::subtract(data.getmyticketvalue(), count, 0), false);
    }
    // The bar of the screen under the mailbox still shows the gift.
    GameManager::getInstance()->balanceChanged = 1;
}

}  // namespace

// ----- diashop, diashoporvel3, csdia -----------------------------------------------------------

void ReturnpostApi::diashoppostRequest(int code, const std::string& inapp1, const std::string& inapp2, int platformcnt,
                                       const std::string& purchaseToken, const std::string& path) {
    reportedCode = code;
    if (data.getwhatserverloading() == SERVER_REQUEST_DIA) {
        newRequestData("csdia", FormParams().add("cs_dia", code).text(), &ReturnpostApi::diaCsCompleted);
        return;
    }
    const std::string token = tokenFor(code, purchaseToken);
    // A refusal of a report without a token cannot tell which purchase it refused.
    GameManager::getInstance()->grantSentWithoutToken = token.empty() ? 1 : 0;
    const std::string parameters = FormParams()
                                       .add("code", code)
                                       .add("inapp1", inapp1)
                                       .add("inapp2", inapp2)
                                       .add("platformcnt", platformcnt)
                                       .add("purchaseToken", token)
                                       .text();
    engine::log("iapTag diashoppostRequest sent");
    newRequestData(path, parameters, &ReturnpostApi::diashoppostCompleted, &PurchaseReading::reader);
}

// The last element stands. The mailbox granted the gift's diamonds before it reported them: a
// report the server took names the balance after it, which is written over the device's. A reply
// without its verdict (an empty one too) may follow a report the server took, so it is refused
// and sent again; so is a verdict or a balance that is no count (a flag, a word).
bool ReturnpostApi::diaCsParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& last = reply.objectAt(reply.size() - 1);
    int verdict = 0;
    int dia = 0;
    const bool named = !ServerReply::member(last, "result_dia").isNull();
    if (!ServerReply::requireVerdict(last, "return", verdict) ||
        (named && !ServerReply::requireCount(last, "result_dia", dia))) {
        return false;
    }
    diaCsReturn = verdict;
    diaCsDia = dia;
    hasDiaCsDia = named;
    return true;
}

void ReturnpostApi::diaCsCompleted(engine::HttpResponse* response) {
    GameManager::getInstance()->purchaseInProgress = 0;
    logText(response);
    engine::log("iapTag diashoppostCompleted");
    if (!replySucceeded(response) || !diaCsParseJson(response->body())) {
        engine::log("diashoppostCompleted failed");
        ServerWait::failReply();
        return;
    }
    engine::log("diashoppostCompleted success");
    // The reply names the new balance; one without it leaves the balance the mailbox granted,
    // unless it refused the gift.
    if (hasDiaCsDia) {
        data.setmydiavalue(diaCsDia);
    } else if (diaCsReturn != 1) {
        takeBackRefusedGift(data, true, reportedCode, diaCsReturn);
    }
    data.setserverreturnvalue(0);
    ServerWait::countReply();
}

bool ReturnpostApi::diashopParseJson(const std::string& body) { return readPurchase(ServerReply::parse(body), purchase); }

void ReturnpostApi::applyPurchaseGrant() {
    if (purchase.monthlyGold >= 1) data.setmongoldbuyonoff(purchase.monthlyGold);
    if (purchase.packCategory < 1) return;
    GearResultHandoff::setPackResults(purchase.packCategory, purchase.packStar, purchase.packCodes[0],
                                      purchase.packCodes[1]);
    if (purchase.packCategory > 5) {
        engine::log("!!!! gear pack of category %d is no pack of ours", purchase.packCategory);
        return;
    }
    GameManager::getInstance()->gearPackBought[starGroup(purchase.packStar) * 5 + purchase.packCategory - 1] = 1;
}

void ReturnpostApi::diashoppostCompleted(engine::HttpResponse* response) {
    GameManager* manager = GameManager::getInstance();
    manager->purchaseInProgress = 0;
    manager->storePurchaseSending = 0;
    logText(response);
    engine::log("diashoppostCompleted");
    // Read where the reply was prepared, or now.
    if (!replySucceeded(response) || !PurchaseReading::readBody(*response, purchase)) {
        engine::log("diashoppostCompleted failed");
        ServerWait::failReply();
        return;
    }
    engine::log("diashoppostCompleted success");
    applyPurchaseGrant();
    data.setserverreturnvalue(0);
    engine::log("diashoppostCompleted return value %d", purchase.returnValue);
    data.setserverreturnvalue(purchase.returnValue);
    if (data.getwhatserverloading() == SERVER_REQUEST_TICKET && purchase.returnValue != 1) {
        takeBackRefusedGift(data, false, reportedCode - kTicketGiftBase, purchase.returnValue);
    }
    // The coupon's diamonds follow only the server's acceptance of the report.
    if (data.getwhatserverloading() == SERVER_COUPON && purchase.returnValue == 1) {
        engine::log("saveClass.getwhatserverloading() == SERVER_STATE::SERVER_COUPON");
        engine::log("saveClass.getwhatserverloading() == setting");
        if (auto* setting = dynamic_cast<CouponGrantTarget*>(manager->liveSettingPopup)) {
            setting->isDiaForCouponReceived = 1;
            engine::log("setting->isDiaForCouponReceived = true");
        }
    }
    ServerWait::countReply();
}

// ----- diause -------------------------------------------------------------------------------

void ReturnpostApi::diausepostRequest(int code) {
    newRequestData("diause", FormParams().add("code", code).text(), &ReturnpostApi::diausepostCompleted);
}

namespace {

constexpr int kSpent = 1;

// The daily content a spend code buys entries of; 0 for the ticket and gold buys.
int contentOfSpend(int code) {
    switch (code) {
        case 4: return CONTENTS_ARENA;
        case 5: return CONTENTS_PURE_ARENA;
        case 6: return CONTENTS_DRAGON_RAID;
        case 7: return CONTENTS_MIRROR;
        case 8: return CONTENTS_HELL;
        case 9: return CONTENTS_ILLUSION;
        default: return 0;
    }
}

// A granted gold or ticket buy's figures, when the reply names them all as balances.
std::optional<DailyBuyAnswer::Figures> dailyBuyFigures(const Json::Value& head, const ReturnpostApi::DiaUseReply& use) {
    constexpr int kTicketBuy = 2;
    constexpr int kGoldBuy = 3;
    if (use.returnValue != kSpent || (use.code != kTicketBuy && use.code != kGoldBuy)) return std::nullopt;
    const auto named = [&head](const char* key) { return head.isObject() && head.isMember(key); };
    if (!named("current_dia") || !named("result_buycount") || (use.code == kGoldBuy && !named("result_goods"))) {
        return std::nullopt;
    }
    DailyBuyAnswer::Figures figures;
    double gold = 0.0;
    if (!ServerReply::requireCount(head, "current_dia", figures.diamonds) ||
        !ServerReply::requireCount(head, "result_buycount", figures.buysToday) ||
        (use.code == kGoldBuy && !ServerReply::requireGold(head, "result_goods", gold))) {
        return std::nullopt;
    }
    if (use.code == kGoldBuy) figures.gold = gold;
    return figures;
}

}  // namespace

bool ReturnpostApi::diauseParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    DiaUseReply use;
    const Json::Value& head = reply.objectAt(0);
    // The verdict and the code echoed are numbers; a spend on a content's entries comes with the
    // entries and the buys it leaves, which the device writes over its own: one left out or
    // mistyped would leave the device apart from the server, so the reply is refused instead.
    if (!ServerReply::requireVerdict(head, "return", use.returnValue) ||
        !ServerReply::optionalVerdict(head, "code", use.code)) {
        return false;
    }
    if (use.returnValue == kSpent && contentOfSpend(use.code) != 0) {
        if (!ServerReply::requireCount(head, "result_goods", use.goods) ||
            !ServerReply::requireCount(head, "result_buycount", use.buyCount)) {
            return false;
        }
    } else {
        use.goods = use.code == 3 ? 0 : ServerReply::intOf(head, "result_goods");
        use.buyCount = ServerReply::intOf(head, "result_buycount");
    }
    diaUse = use;
    if (const auto figures = dailyBuyFigures(head, use)) DailyBuyAnswer::hold(*figures);
    return true;
}

void ReturnpostApi::diausepostCompleted(engine::HttpResponse* response) {
    // Only this reply's figures reach the popup that waits for it.
    DailyBuyAnswer::clear();
    if (!readReply(response, &ReturnpostApi::diauseParseJson)) return;
    // A refused spend bought nothing: the day's counts stay as they were.
    const int content = diaUse.returnValue == kSpent ? contentOfSpend(diaUse.code) : 0;
    if (content != 0) {
        data.settodaycontentsbuyonoff(content, diaUse.buyCount);
        data.settodaycontentsuse(content, diaUse.goods);
    }
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(diaUse.returnValue);
    ServerWait::countReply();
}
