// The gear list of a category with its preset uids and spare copies, the enhancement values,
// the equip, auxiliary equip and preset requests, and the book's "seen" mark.
#include <limits>
#include <string>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/NumberedKey.h"
#include "net/ReplyFamily.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

NumberedKey numbered(std::string_view stem, int n) { return NumberedKey(stem, n, false); }

// The presets are numbered 1 to 3 (0: none active).
constexpr int kLastPreset = 3;

// The gear list's reader proper; it touches nothing shared, so it also runs off the frame.
bool readGearList(const ServerReply& reply, ReturnpostApi::GearListReply& list) {
    if (!reply.valid()) return false;
    list = ReturnpostApi::GearListReply();
    // Every list, even an empty one, says how many entries the player owns: a reply without the
    // count (empty, cut short, nulls) is no list, and would empty the inventory the screens show.
    if (!ServerReply::requireInt(reply.objectAt(2), "count", 0, std::numeric_limits<int>::max(), list.count) ||
        !ServerReply::optionalInt(reply.objectAt(5), "num", 0, kLastPreset, list.preset)) {
        return false;
    }

    // The preset uids first: a copy held by a preset is no spare.
    ReplyFamily presets(reply.objectAt(6));
    for (int n = 0; n < 6; ++n) {
        const int uid = presets.intOfNumbered("presetindex", n, false);
        if (uid > 0) list.presetUids[list.presetUidCount++] = uid;
    }
    // A list names its few entries of the two hundred: what comes after them is not looked up.
    ReplyFamily entries(reply.objectAt(0));
    ReplyFamily marks(reply.objectAt(1));
    ReplyFamily levels(reply.objectAt(3));
    for (int j = 0; j < ReturnpostApi::GearListReply::kEntries; ++j) {
        list.levels[j] = levels.intOfNumbered("ganghwalist", j, false);
        list.uids[j] = entries.intOfNumbered("gearindex", j, false);
        list.codes[j] = entries.intOfNumbered("gearlist", j, false);
        list.newFlags[j] = marks.intOfNumbered("new", j, false);
        bool inPreset = false;
        for (int n = 0; n < list.presetUidCount; ++n) inPreset = inPreset || list.presetUids[n] == list.uids[j];
        const int code = list.codes[j];
        if (!inPreset && code >= 1 && code <= 30 && list.levels[j] == 0) ++list.spares[code - 1];
    }
    return true;
}

using GearListReading = ValueReading<ReturnpostApi::GearListReply, &readGearList>;

// The seen mark's verdict: the last element's. Touches nothing shared.
bool readBookTouch(const ServerReply& reply, int& verdict) {
    if (!reply.valid()) return false;
    // A first look pays its diamonds on the verdict: a reply without one, or with a flag for it,
    // is no answer and is refused.
    verdict = 0;
    return reply.lastVerdict(verdict, true);
}

using BookTouchReading = ValueReading<int, &readBookTouch>;

}  // namespace

// ----- gear2 --------------------------------------------------------------------------------

void ReturnpostApi::gearpostRequest(int category) {
    // Until the reply is in, no gear counts as held by a preset.
    GameManager::getInstance()->presetGearUids.clear();
    newRequestData("gear2", FormParams().add("category", category).text(), &ReturnpostApi::gearpostRequestCompleted,
                   &GearListReading::reader);
}

bool ReturnpostApi::gearpostParseJson(const std::string& body) {
    return readGearList(ServerReply::parse(body), gearList);
}

void ReturnpostApi::gearpostRequestCompleted(engine::HttpResponse* response) {
    if (!GearListReading::readReply(*this, response, gearList)) return;
    GameManager* manager = GameManager::getInstance();
    manager->presetGearUids.assign(gearList.presetUids, gearList.presetUids + gearList.presetUidCount);
    for (int s = 0; s < 6; ++s) {
        for (int i = 0; i < 5; ++i) data.setenhancevalue(s, i, gearList.spares[5 * s + i]);
    }
    manager->activePreset = gearList.preset;
    // Every entry is written, so entries past the reply's last one read empty.
    static_assert(GearListReply::kEntries == 200, "the stored list holds 200 entries");
    data.setrecgearlist(gearList.codes, gearList.newFlags, gearList.levels, gearList.uids);
    data.setrecgearcount(gearList.count);
    ServerWait::countReply();
}

// ----- enhancevalue -------------------------------------------------------------------------

void ReturnpostApi::enhancevaluepostRequest(int category, int star) {
    newRequestData("enhancevalue", FormParams().add("category", category).add("star", star).text(),
                   &ReturnpostApi::enhancevaluepostRequestCompleted);
}

bool ReturnpostApi::enhancevalueParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    for (int e = 0; e < reply.size(); ++e) {
        for (int k = 0; k < 5; ++k) enhanceValues[k] = ServerReply::intOf(reply.objectAt(e), numbered("gearvalue", k));
    }
    return true;
}

void ReturnpostApi::enhancevaluepostRequestCompleted(engine::HttpResponse* response) {
    // This reply is not logged.
    if (acceptReply(response, &ReturnpostApi::enhancevalueParseJson)) ServerWait::countReply();
}

// ----- ganghwagearing2 (equip) ----------------------------------------------------------------

void ReturnpostApi::gearingpostRequest(int weaponcode, int category, int ganghwacnt) {
    newRequestData("ganghwagearing2",
                   FormParams().add("weaponcode", weaponcode).add("category", category).add("ganghwacnt", ganghwacnt).text(),
                   &ReturnpostApi::gearingpostCompleted);
}

bool ReturnpostApi::gearingParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    // The server wears the gear on the verdict: a reply without one (or with anything but a
    // number there) is refused and sent again, not shown as an equip that failed.
    gearingReturn = 0;
    return reply.valid() && ServerReply::requireVerdict(reply.objectAt(0), "return", gearingReturn);
}

void ReturnpostApi::gearingpostCompleted(engine::HttpResponse* response) {
    // This reply is not logged.
    if (!acceptReply(response, &ReturnpostApi::gearingParseJson)) return;
    data.setserverreturnvalue(gearingReturn);
    ServerWait::countReply();
}

// ----- ganghwagearingbojo2 (auxiliary equip) --------------------------------------------------

void ReturnpostApi::gearingbojopostRequest(int weaponcode, int bojocode, int ganghwacnt) {
    newRequestData("ganghwagearingbojo2",
                   FormParams().add("weaponcode", weaponcode).add("bojocode", bojocode).add("ganghwacnt", ganghwacnt).text(),
                   &ReturnpostApi::gearingbojopostCompleted);
}

bool ReturnpostApi::gearingbojoParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    gearingBojoReturn = 0;
    return reply.valid() && ServerReply::requireVerdict(reply.objectAt(0), "return", gearingBojoReturn);
}

void ReturnpostApi::gearingbojopostCompleted(engine::HttpResponse* response) {
    // This reply is not logged. Its verdict tells the waiting screen a refusal (anything but 1)
    // from an equip; an answer without one may follow an equip the server made, so it is sent
    // again rather than shown as a refusal.
    if (!acceptReply(response, &ReturnpostApi::gearingbojoParseJson)) return;
    data.setserverreturnvalue(gearingBojoReturn);
    ServerWait::countReply();
}

// ----- presetsetting ------------------------------------------------------------------------

void ReturnpostApi::GearRresetSettingRequest() {
    const std::string parameters = FormParams().add("code", GameManager::getInstance()->worldGuildState).text();
    engine::log("%s", parameters.c_str());
    newRequestData("presetsetting", parameters, &ReturnpostApi::GearRresetSettingRequestCompleted);
}

bool ReturnpostApi::GearRresetSettingParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    // The preset is switched on the verdict: a reply without one is refused.
    presetReturn = 0;
    return reply.valid() && ServerReply::requireVerdict(reply.objectAt(0), "return", presetReturn);
}

void ReturnpostApi::GearRresetSettingRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::GearRresetSettingParseJson)) return;
    data.setserverreturnvalue(presetReturn);
    ServerWait::countReply();
}

// ----- booknewtouch (an entry seen) ------------------------------------------------------------

void ReturnpostApi::booknewpostRequest(int code, int value) {
    newRequestData("booknewtouch", FormParams().add("code", code).add("value", value).text(),
                   &ReturnpostApi::booknewpostRequestCompleted, &BookTouchReading::reader);
}

bool ReturnpostApi::booknewParseJson(const std::string& body) {
    return readBookTouch(ServerReply::parse(body), bookTouchReturn);
}

void ReturnpostApi::booknewpostRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    if (!BookTouchReading::readReply(*this, response, bookTouchReturn)) return;
    data.setserverreturnvalue(bookTouchReturn);
    ServerWait::countReply();
}
