// The five skills: their state, level-up, upgrade and rune upgrade.
#include <cstring>
#include <string>

#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/NumberedKey.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

// At this level value and above a skill's rune slots read as empty, whatever the server says.
constexpr int kRunesUpToLevel = 6;
// The ranges the skill tables know: a grade 1 to 6, a rune slot off or on, a tier 1 to 3 (0 for
// each where the reply leaves a skill out).
constexpr int kLastSkillLevel = 6;
constexpr int kLastRune = 1;
constexpr int kLastGrade = 3;
constexpr int kSkills = 5;
constexpr int kRuneSlots = 6;

// The five skills as the reply gives them.
struct SkillStates {
    int level[kSkills] = {};
    int rune[kSkills][kRuneSlots] = {};
    int tier[kSkills] = {};
};

// The "skill" reply's reader proper; it touches nothing shared, so it also runs off the frame.
bool readSkillStates(const ServerReply& reply, SkillStates& skills) {
    if (!reply.valid()) return false;
    // One element per skill, read whether the reply has it or not: a value left out reads 0, one
    // that is there must be a number of the tables' range, else the reply is refused.
    for (int k = 0; k < kSkills; ++k) {
        const Json::Value& element = reply.objectAt(k);
        if (!ServerReply::optionalInt(element, "skilllv", 0, kLastSkillLevel, skills.level[k])) return false;
        for (int slot = 0; slot < kRuneSlots; ++slot) {
            if (!ServerReply::optionalInt(element, NumberedKey("lun", slot + 1, false), 0, kLastRune,
                                          skills.rune[k][slot])) {
                return false;
            }
        }
        if (!ServerReply::optionalInt(element, "skilllv_2", 0, kLastGrade, skills.tier[k])) return false;
    }
    return true;
}

using SkillStatesReading = ValueReading<SkillStates, &readSkillStates>;

void take(ReturnpostApi& api, const SkillStates& skills) {
    std::memcpy(api.skillLevel, skills.level, sizeof skills.level);
    std::memcpy(api.skillRune, skills.rune, sizeof skills.rune);
    std::memcpy(api.skillTier, skills.tier, sizeof skills.tier);
}

}  // namespace

// ----- skill (GET) --------------------------------------------------------------------------

void ReturnpostApi::skillgetRequest(int /*userIndex*/) {
    newRequestGETData("skill", &ReturnpostApi::skillgetRequestCompleted, &SkillStatesReading::reader);
}

bool ReturnpostApi::skillgetParseJson(const std::string& body) {
    SkillStates skills;
    if (!readSkillStates(ServerReply::parse(body), skills)) return false;
    take(*this, skills);
    return true;
}

void ReturnpostApi::skillgetRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    SkillStates skills;
    if (!SkillStatesReading::readReply(*this, response, skills)) return;
    take(*this, skills);
    for (int s = 1; s <= 5; ++s) {
        data.setskilllv(s, skillLevel[s - 1]);
        data.setserverskillupcnt(s - 1, skillTier[s - 1]);
        const bool runes = data.getskilllv(s) < kRunesUpToLevel;
        for (int slot = 0; slot < 6; ++slot) data.setskilllunonoff(s, slot, runes ? skillRune[s - 1][slot] : 0);
    }
    ServerWait::countReply();
}

// ----- skillup ------------------------------------------------------------------------------

void ReturnpostApi::skilluppostRequest(int code) {
    newRequestData("skillup", FormParams().add("code", code).text(), &ReturnpostApi::skilluppostRequestCompleted);
}

bool ReturnpostApi::skillupParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    // The last element's verdict, which the reply must name as a number: the server spends on it.
    return reply.valid() && reply.lastVerdict(returnValue, true);
}

void ReturnpostApi::skilluppostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::skillupParseJson)) return;
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}

// ----- skillupgrade -------------------------------------------------------------------------

void ReturnpostApi::skillupgradepostRequest(int code) {
    newRequestData("skillupgrade", FormParams().add("code", code).text(),
                   &ReturnpostApi::skillupgradepostRequestCompleted);
}

bool ReturnpostApi::skillupgradeParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    // The last element's verdict, which the reply must name as a number: the server spends on it.
    return reply.valid() && reply.lastVerdict(returnValue, true);
}

void ReturnpostApi::skillupgradepostRequestCompleted(engine::HttpResponse* response) {
    // This reply is not logged.
    if (!acceptReply(response, &ReturnpostApi::skillupgradeParseJson)) return;
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}

// ----- skilllunupgrade ----------------------------------------------------------------------

void ReturnpostApi::skilllunpostRequest(int code, int luncode, int whatitem1, int whatitem2, int whatitem3,
                                        int whatitem4, int whatitem5, int whatitem6, int whatitemvalue1,
                                        int whatitemvalue2, int whatitemvalue3, int whatitemvalue4, int whatitemvalue5,
                                        int whatitemvalue6) {
    const int items[6] = {whatitem1, whatitem2, whatitem3, whatitem4, whatitem5, whatitem6};
    const int counts[6] = {whatitemvalue1, whatitemvalue2, whatitemvalue3, whatitemvalue4, whatitemvalue5,
                           whatitemvalue6};
    FormParams params;
    params.add("code", code).add("luncode", luncode);
    for (int i = 0; i < 6; ++i) params.add("whatitem" + std::to_string(i + 1), items[i]);
    for (int i = 0; i < 6; ++i) params.add("whatitemvalue" + std::to_string(i + 1), counts[i]);
    newRequestData("skilllunupgrade", params.text(), &ReturnpostApi::skilllunpostRequestCompleted);
}

bool ReturnpostApi::skilllunpostParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    // The last element's verdict, which the reply must name as a number: the server spends on it.
    return reply.valid() && reply.lastVerdict(returnValue, true);
}

void ReturnpostApi::skilllunpostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::skilllunpostParseJson)) return;
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}
