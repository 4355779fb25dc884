// Compose and material-bag merge, de-enhance, +level raise and lowering, and the grade-up: the
// replies hand what was obtained to the reveal screens and announce rare results.
#include <string>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GearAnnouncement.h"
#include "net/GearResultHandoff.h"
#include "net/NumberedKey.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

namespace {

constexpr int kComposeSucceeded = 0;
constexpr int kDeEnhanced = 1;
constexpr int kRaised = 1;
constexpr int kRaiseNoGear = 100;
constexpr int kUpgraded = 0;
constexpr int kMaterials = 50;

NumberedKey numbered(std::string_view stem, int n) { return NumberedKey(stem, n, false); }

// Material n (1..50) of a bag: "value01".."value09", "value10".. in bag 100; "value2_01".. in
// the other bag.
NumberedKey materialKey(bool firstBag, int n) { return NumberedKey(firstBag ? "value" : "value2_", n); }

}  // namespace

// ----- enhance3 and merge_stuff2 --------------------------------------------------------------

void ReturnpostApi::enhancepostRequest(int weaponvalue1, int weaponvalue2, int weaponvalue3, int weaponvalue4,
                                       int weaponvalue5, int category, int star) {
    if (category > 5) {
        const int bag = category == 100 ? 6 : 7;
        newRequestData("merge_stuff2",
                       FormParams().add("item_cnt", weaponvalue1).add("area", star).add("category", bag).text(),
                       &ReturnpostApi::enhancepostCompleted);
        return;
    }
    newRequestData("enhance3",
                   FormParams()
                       .add("weaponvalue1", weaponvalue1)
                       .add("weaponvalue2", weaponvalue2)
                       .add("weaponvalue3", weaponvalue3)
                       .add("weaponvalue4", weaponvalue4)
                       .add("weaponvalue5", weaponvalue5)
                       .add("category", category)
                       .add("star", star)
                       .text(),
                   &ReturnpostApi::enhancepostCompleted);
}

bool ReturnpostApi::enhanceParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    compose = ComposeReply();
    const Json::Value& verdict = reply.objectAt(2);
    compose.category = ServerReply::intOf(verdict, "category");
    // The compose spends its gear and diamonds on the verdict: a reply too short to hold it, one
    // without it or whose verdict is no number, or a compose without the diamonds it left (written
    // over the device's), refuses the reply (it is sent again) rather than reading as a refusal.
    compose.returnValue = GearResultHandoff::kNoVerdict;
    if (!ServerReply::requireVerdict(verdict, "returnvalue", compose.returnValue)) return false;
    if (compose.returnValue == kComposeSucceeded && !ServerReply::requireCount(verdict, "result_dia", compose.resultDia)) {
        return false;
    }
    const Json::Value& results = reply.objectAt(0);
    for (int j = 0; j < GearResultHandoff::kComposeSlots; ++j) {
        compose.codes[j] = ServerReply::intOf(results, numbered("realcode", j));
    }
    const Json::Value& worn = reply.objectAt(1);
    for (int i = 0; i < 6; ++i) compose.equipped[i] = ServerReply::intOf(worn, numbered("mygearing", i));
    return true;
}

bool ReturnpostApi::enhanceMergyParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    compose = ComposeReply();
    compose.returnValue = GearResultHandoff::kNoVerdict;
    // The materials are spent on the verdict: a reply without it is refused.
    if (!ServerReply::requireVerdict(reply.objectAt(2), "returnvalue", compose.returnValue)) return false;
    if (compose.returnValue != kComposeSucceeded) return true;
    const bool firstBag = data.getgardeptouchcnt() == 100;
    for (int e = 0; e < reply.size(); ++e) {
        const Json::Value& element = reply.objectAt(e);
        for (int d = 0; d < kMaterials; ++d) {
            const int count = ServerReply::intOf(element, materialKey(firstBag, d + 1));
            if (count <= 0) continue;
            // The reveal has ten rows; a further row would land on the counts.
            if (compose.mergeRows >= GearResultHandoff::kMergeRows) {
                ++compose.mergeDropped;
                continue;
            }
            compose.mergeIndex[compose.mergeRows] = d;
            compose.mergeCount[compose.mergeRows] = count;
            ++compose.mergeRows;
        }
    }
    return true;
}

void ReturnpostApi::enhancepostCompleted(engine::HttpResponse* response) {
    logText(response);
    const bool gear = data.getgardeptouchcnt() < 100;
    if (!replySucceeded(response) ||
        !(gear ? enhanceParseJson(response->body()) : enhanceMergyParseJson(response->body()))) {
        ServerWait::failReply();
        return;
    }
    data.setserverreturnvalue(compose.returnValue);
    // Only a success hands results on; a refusal leaves the equipped codes and the balance alone.
    if (compose.returnValue == kComposeSucceeded) {
        if (gear) {
            for (int j = 0; j < GearResultHandoff::kComposeSlots; ++j) {
                GearAnnouncement::composed(compose.category, compose.codes[j]);
            }
            data.setmydiavalue(compose.resultDia);
            GameManager::getInstance()->balanceChanged = 1;
            GearResultHandoff::setComposeResults(compose.codes);
            data.setwhatitemgearing1(compose.equipped[0]);
            data.setwhatitemgearing2(compose.equipped[1]);
            data.setwhatitemgearing3(compose.equipped[2]);
            data.setwhatitemgearing4(compose.equipped[3]);
            data.setwhatitemgearing5(compose.equipped[4]);
            data.setwhatitemgearing6(compose.equipped[5]);
        } else {
            if (compose.mergeDropped > 0) {
                engine::log("!!!! merge reply: %d rows beyond the ten shown were dropped", compose.mergeDropped);
            }
            GearResultHandoff::setMergeRows(compose.mergeIndex, compose.mergeCount, compose.mergeRows);
        }
    }
    ServerWait::countReply();
}

// ----- deenhance2 ---------------------------------------------------------------------------

void ReturnpostApi::deenhancepostRequest(int weaponcode, int category) {
    newRequestData("deenhance2", FormParams().add("weaponcode", weaponcode).add("category", category).text(),
                   &ReturnpostApi::deenhancepostCompleted);
}

bool ReturnpostApi::deenhanceParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    // The gear is split on the verdict: one left out or that is no number refuses the reply.
    deenhanceReturn = 0;
    if (!ServerReply::requireVerdict(head, "return", deenhanceReturn)) return false;
    deenhanceCodes[0] = ServerReply::intOf(head, "realcode0");
    deenhanceCodes[1] = ServerReply::intOf(head, "realcode1");
    const Json::Value& worn = reply.objectAt(1);
    for (int i = 0; i < 6; ++i) deenhanceEquipped[i] = ServerReply::intOf(worn, numbered("mygearing", i));
    return true;
}

void ReturnpostApi::deenhancepostCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::deenhanceParseJson)) return;
    data.setserverreturnvalue(deenhanceReturn);
    // A refusal carries no equipped codes: copying them would empty the six slots.
    if (deenhanceReturn == kDeEnhanced) {
        GearResultHandoff::setDeEnhanceResults(deenhanceCodes[0], deenhanceCodes[1]);
        data.setwhatitemgearing1(deenhanceEquipped[0]);
        data.setwhatitemgearing2(deenhanceEquipped[1]);
        data.setwhatitemgearing3(deenhanceEquipped[2]);
        data.setwhatitemgearing4(deenhanceEquipped[3]);
        data.setwhatitemgearing5(deenhanceEquipped[4]);
        data.setwhatitemgearing6(deenhanceEquipped[5]);
    }
    ServerWait::countReply();
}

// ----- ganghwaplus3 (+level raise) ------------------------------------------------------------

void ReturnpostApi::ganghwapluspostRequest(int srccode, int ganghwacnt, int whatitem1, int whatitem2, int whatitem3) {
    newRequestData("ganghwaplus3",
                   FormParams()
                       .add("descindex", GameManager::getInstance()->selectedGearUid)
                       .add("srccode", srccode)
                       .add("ganghwacnt", ganghwacnt)
                       .add("whatitem1", whatitem1)
                       .add("whatitem2", whatitem2)
                       .add("whatitem3", whatitem3)
                       .text(),
                   &ReturnpostApi::ganghwapluspostRequestCompleted);
}

bool ReturnpostApi::ganghwaplusParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    ganghwaPlus = PlusReply();
    const Json::Value& head = reply.objectAt(0);
    // Raised or not, the try spends its material, stones and gold: a reply without its verdict
    // is refused (it is sent again) rather than shown as a failed try that spent nothing.
    if (!ServerReply::requireVerdict(head, "returnvalue", ganghwaPlus.returnValue)) return false;
    if (ganghwaPlus.returnValue != kRaiseNoGear) {
        ganghwaPlus.category = ServerReply::intOf(head, "gear_category");
        ganghwaPlus.code = ServerReply::intOf(head, "gear_code");
        ganghwaPlus.level = ServerReply::intOf(head, "gear_ganghwa");
    }
    return true;
}

void ReturnpostApi::ganghwapluspostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::ganghwaplusParseJson)) return;
    if (ganghwaPlus.returnValue == kRaised) {
        GearAnnouncement::raised(ganghwaPlus.category, ganghwaPlus.code, ganghwaPlus.level);
    }
    data.setserverreturnvalue(ganghwaPlus.returnValue);
    ServerWait::countReply();
}

// ----- ganghwaminus2 (+level lowering) -------------------------------------------------------

void ReturnpostApi::ganghwaminuspostRequest(int weaponcode, int category, int ganghwacnt, int ganghwaonoff) {
    newRequestData("ganghwaminus2",
                   FormParams()
                       .add("gear_index", GameManager::getInstance()->selectedGearUid)
                       .add("weaponcode", weaponcode)
                       .add("category", category)
                       .add("ganghwacnt", ganghwacnt)
                       .add("ganghwaonoff", ganghwaonoff)
                       .text(),
                   &ReturnpostApi::ganghwaminuspostRequestCompleted);
}

bool ReturnpostApi::ganghwaminusParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    ganghwaMinusReturn = 0;
    // The +levels go and their diamonds come on the verdict: a reply without it is refused.
    return ServerReply::requireVerdict(reply.objectAt(0), "returnvalue", ganghwaMinusReturn);
}

void ReturnpostApi::ganghwaminuspostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::ganghwaminusParseJson)) return;
    data.setserverreturnvalue(ganghwaMinusReturn);
    ServerWait::countReply();
}

// ----- gear_upgrade2 (grade-up) ----------------------------------------------------------------

void ReturnpostApi::gearUpgradeRequest(int weaponindex) {
    newRequestData("gear_upgrade2", FormParams().add("weaponindex", weaponindex).text(),
                   &ReturnpostApi::gearUpgradeRequestCompleted);
}

bool ReturnpostApi::gearUpgradeParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    upgrade = UpgradeReply();
    const Json::Value& head = reply.objectAt(0);
    // The grade-up spends its diamonds on the verdict: a reply without one, one whose verdict is
    // no number, or a grade-up without the diamonds it left (written over the device's), is refused.
    if (!ServerReply::requireVerdict(head, "returnvalue", upgrade.returnValue)) return false;
    if (upgrade.returnValue != kUpgraded) return true;
    if (!ServerReply::requireCount(head, "result_dia", upgrade.resultDia)) return false;
    upgrade.newGearIndex = ServerReply::intOf(head, "new_gear_index");
    upgrade.useDia = ServerReply::intOf(head, "use_dia");
    upgrade.category = ServerReply::intOf(head, "new_gear_category");
    upgrade.code = ServerReply::intOf(head, "new_gear_code");
    return true;
}

void ReturnpostApi::gearUpgradeRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::gearUpgradeParseJson)) return;
    data.setserverreturnvalue(upgrade.returnValue);
    if (upgrade.returnValue == kUpgraded) {
        data.setmydiavalue(upgrade.resultDia);
        GearAnnouncement::upgraded(upgrade.category, upgrade.code);
    }
    ServerWait::countReply();
}
