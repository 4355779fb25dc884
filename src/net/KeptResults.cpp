#include "net/KeptResults.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "core/GameManager.h"
#include "core/Saturate.h"
#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "net/FormParams.h"
#include "net/KeptCoupon.h"
#include "net/ReplyPacer.h"
#include "net/SERVER_STATE.h"
#include "net/ServerAddresses.h"
#include "net/ServerCall.h"
#include "net/ServerReply.h"
#include "net/StoredJson.h"

namespace {

// The request codes of a battle's end: the stage, the cave, the arenas and hell, the mirror, the
// guild tower, the raid, the illusion trial, the tower and its sweep, the guild duel, the World
// end and the World guild war's; and the coupon's grant.
constexpr std::array<int, 13> kResultCodes = {3, 9, 12, 18, 88, 101, 105, 109, 115, 120, 134, 163, SERVER_COUPON};

constexpr std::string_view kStamp = "uniid";
constexpr std::string_view kPageEnd = ".php";
constexpr std::string_view kCouponGrantPage = "diashoporvel3.php";
constexpr int kCouponCodeBase = 10000;
constexpr int kCouponGranted = 1;

// The verdicts with which a result page refuses a report: a refusal changed nothing, and the
// report is let go of as one. Pages not named here answer no verdict, or none that refuses.
struct Refusals {
    std::string_view page;
    std::array<int, 2> verdicts;
};
constexpr std::array<Refusals, 11> kRefusals = {{
    {"caveend.php", {0, 0}},
    {"dungeonend5.php", {0, 0}},
    {"dungeonsotangend3.php", {0, 0}},
    {"guildvsend5.php", {0, 0}},
    {"worldvsend2.php", {0, 10000}},
    {"mirrorend.php", {10000, 10000}},
    {"illusion_end2.php", {10000, 10000}},
    {"dragonraidend3.php", {10000, 10000}},
    {"drahellvspureend3.php", {10000, 10000}},
    {"wroldguildend.php", {11000, 11000}},
    {kCouponGrantPage, {0, 0}},
}};

struct Kept {
    std::string key;
    std::string page;
    std::string body;
    int user = 0;
    int server = 0;
    IdempotencyKey::Made made;
};

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

const char* nounOf(std::string_view page) { return page == kCouponGrantPage ? "coupon grant" : "battle result"; }

// A page name as the game's pages are named: letters, digits and "_", then ".php". Nothing else
// is ever put after the game server's address.
bool isPage(std::string_view page) {
    if (page.size() <= kPageEnd.size() || page.substr(page.size() - kPageEnd.size()) != kPageEnd) return false;
    const std::string_view name = page.substr(0, page.size() - kPageEnd.size());
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The page of an address: what follows its last "/" (a stored address of before the page was
// kept alone reads the same way).
std::string pageOf(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// One stored entry; false when it cannot be sent again as it stands.
bool readEntry(const Json::Value& e, Kept& out, bool& stamped) {
    if (!e.isObject() || !e["key"].isString() || !e["body"].isString() || !e["user"].isInt() ||
        !e["server"].isInt()) {
        return false;
    }
    out.key = e["key"].asString();
    if (e["page"].isString()) {
        out.page = e["page"].asString();
    } else if (e["url"].isString()) {
        out.page = pageOf(e["url"].asString());
    } else {
        return false;
    }
    if (out.key.empty() || !isPage(out.page)) return false;
    out.body = e["body"].asString();
    out.user = e["user"].asInt();
    out.server = e["server"].asInt();
    if (e["at"].isInt64() && e["serial"].isInt64()) {
        out.made = IdempotencyKey::Made{e["at"].asInt64(), e["serial"].asInt64()};
    } else {
        // Kept before its key's making was: its age counts from now.
        out.made = IdempotencyKey::now();
        stamped = true;
    }
    return true;
}

void save(const std::vector<Kept>& kept) {
    IdempotencyKey::countWhileKept(!kept.empty() || KeptCoupon::held());
    if (kept.empty()) {
        store().removeKey(KeptResults::kStoreKey);
        return;
    }
    Json::Value root(Json::arrayValue);
    for (const Kept& k : kept) {
        Json::Value e(Json::objectValue);
        e["key"] = k.key;
        e["page"] = k.page;
        e["body"] = k.body;
        e["user"] = k.user;
        e["server"] = k.server;
        e["at"] = static_cast<Json::Int64>(k.made.at);
        e["serial"] = static_cast<Json::Int64>(k.made.serial);
        root.append(e);
    }
    StoredJson::write(KeptResults::kStoreKey, root);
}

// Drops the oldest past the cap, each with its line.
bool holdToCap(std::vector<Kept>& kept, std::size_t room) {
    bool dropped = false;
    while (kept.size() > room) {
        engine::log("!!!! too many battle results kept: the oldest (%s) is let go of", kept.front().page.c_str());
        kept.erase(kept.begin());
        dropped = true;
    }
    return dropped;
}

// What the store holds. What cannot be read, and what lies past the cap, is let go of as it is
// read (a line each, once: the store is written without it).
std::vector<Kept> load() {
    std::vector<Kept> kept;
    Json::Value root;
    if (!StoredJson::read(KeptResults::kStoreKey, root)) return kept;
    if (!root.isArray()) {
        engine::log("!!!! the kept battle results cannot be read: let go of");
        save(kept);
        return kept;
    }
    bool changed = false;
    for (const Json::Value& e : root) {
        Kept entry;
        if (!readEntry(e, entry, changed)) {
            engine::log("!!!! a kept battle result cannot be read: let go of");
            changed = true;
            continue;
        }
        kept.push_back(std::move(entry));
    }
    if (holdToCap(kept, KeptResults::kMostKept)) changed = true;
    if (changed) save(kept);
    return kept;
}

// The body with the value of its login stamp replaced by `value`.
std::string stampedWith(const std::string& body, std::string_view value) {
    std::string out;
    out.reserve(body.size() + value.size());
    std::size_t at = 0;
    while (at <= body.size()) {
        std::size_t end = body.find('&', at);
        if (end == std::string::npos) end = body.size();
        const std::string_view pair(body.data() + at, end - at);
        if (!out.empty() || at > 0) out += '&';
        if (pair.size() > kStamp.size() && pair.substr(0, kStamp.size()) == kStamp && pair[kStamp.size()] == '=') {
            out += kStamp;
            out += '=';
            out += value;
        } else {
            out += pair;
        }
        at = end + 1;
    }
    return out;
}

// The number a form body names under a key (0 without one).
int formNumber(const std::string& body, std::string_view key) {
    std::size_t at = 0;
    while (at < body.size()) {
        std::size_t end = body.find('&', at);
        if (end == std::string::npos) end = body.size();
        const std::string_view pair(body.data() + at, end - at);
        if (pair.size() > key.size() && pair.substr(0, key.size()) == key && pair[key.size()] == '=') {
            return Saturate::into(std::strtoll(std::string(pair.substr(key.size() + 1)).c_str(), nullptr, 10));
        }
        at = end + 1;
    }
    return 0;
}

bool refuses(std::string_view page, const ServerReply& reply, int& verdict) {
    if (!ServerReply::optionalVerdict(reply.objectAt(0), "return", verdict) ||
        ServerReply::member(reply.objectAt(0), "return").isNull()) {
        return false;
    }
    const auto listed = std::find_if(kRefusals.begin(), kRefusals.end(), [page](const Refusals& r) { return r.page == page; });
    return listed != kRefusals.end() &&
           std::find(listed->verdicts.begin(), listed->verdicts.end(), verdict) != listed->verdicts.end();
}

// A coupon's grant, accepted: its diamonds on the device too (the load before it, if one was
// read, did not hold them; one after it writes the server's balance over them).
void grantCame(const Kept& report, const ServerReply& reply) {
    int verdict = 0;
    if (report.page != kCouponGrantPage || ServerReply::member(reply.objectAt(0), "return").isNull() ||
        !ServerReply::optionalVerdict(reply.objectAt(0), "return", verdict) || verdict != kCouponGranted) {
        return;
    }
    const int diamonds = formNumber(report.body, "code") - kCouponCodeBase;
    if (diamonds < 1) return;
    SaveData data;
    data.setmydiavalue(Saturate::add(data.getmydiavalue(), diamonds));
    GameManager::getInstance()->balanceChanged = 1;
    engine::log("!!!! a kept coupon grant brings %d diamonds", diamonds);
}

void answerCame(const Kept& report, engine::HttpResponse* response) {
    const char* noun = nounOf(report.page);
    const char* page = report.page.c_str();
    const bool reached = response && response->replied() && response->statusCode() == 200;
    if (reached) {
        const ServerReply reply = ServerReply::parse(response->body());
        if (reply.valid()) {
            KeptResults::answered(report.key);
            int verdict = 0;
            if (refuses(report.page, reply, verdict)) {
                engine::log("!!!! a kept %s was refused (return %d): %s, let go of", noun, verdict, page);
                return;
            }
            engine::log("!!!! a kept %s was answered: %s", noun, page);
            grantCame(report, reply);
            return;
        }
    }
    const long status = response && response->replied() ? response->statusCode() : 0;
    if (status >= 400 && status < 500) {
        // The server read it and will not take it, now or later.
        engine::log("!!!! a kept %s was refused (%ld): %s, let go of", noun, status, page);
        KeptResults::answered(report.key);
        return;
    }
    engine::log("!!!! a kept %s could not be sent (%ld): %s, kept for the next start", noun, status, page);
}

void send(const Kept& report, long long stamp) {
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::POST);
    request->setUrl(ServerAddresses::gameServerBase() + "/" + report.page);
    request->setBody(KeptResults::withStamp(report.body, stamp));
    ServerCall::sendWithKey(request, report.key, [report](engine::HttpResponse* response) { answerCame(report, response); });
    request->release();
}

bool ofThisAccount(const Kept& k) {
    const SaveData data;
    return k.user == data.getrecaccessindex() && k.server == data.getrealphoneservercnt();
}

void put(Kept report) {
    std::vector<Kept> kept = load();
    const auto same = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.key == report.key; });
    if (same != kept.end()) {
        if (same->page == report.page && same->body == report.body) return;
        report.made = same->made;
        *same = std::move(report);
    } else {
        holdToCap(kept, KeptResults::kMostKept - 1);
        kept.push_back(std::move(report));
    }
    save(kept);
}

}  // namespace

bool KeptResults::isResult(int code) {
    return std::find(kResultCodes.begin(), kResultCodes.end(), code) != kResultCodes.end();
}

std::string KeptResults::withoutStamp(const std::string& body) { return stampedWith(body, ""); }

std::string KeptResults::withStamp(const std::string& body, long long stamp) {
    return stampedWith(body, std::to_string(stamp));
}

void KeptResults::keep(int code, const std::string& key, const IdempotencyKey::Made& made, const std::string& url,
                       const std::string& body) {
    if (key.empty()) return;
    const std::string page = pageOf(url);
    if (!isPage(page)) {
        engine::log("!!!! a report to no page of the game server is not kept");
        return;
    }
    const SaveData data;
    put(Kept{key, page, withoutStamp(body), data.getrecaccessindex(), data.getrealphoneservercnt(), made});
    // The coupon the platform confirmed is kept from now on as this report.
    if (code == SERVER_COUPON) KeptCoupon::handedOver();
}

void KeptResults::answered(const std::string& key) {
    if (key.empty()) return;
    std::vector<Kept> kept = load();
    const auto before = kept.size();
    std::erase_if(kept, [&](const Kept& k) { return k.key == key; });
    if (kept.size() != before) save(kept);
}

int KeptResults::count() { return static_cast<int>(load().size()); }

void KeptResults::sendAgain() {
    const long long stamp = GameManager::getInstance()->loginStamp;
    std::vector<Kept> kept = load();
    const std::size_t before = kept.size();
    std::erase_if(kept, [](const Kept& k) {
        std::string why;
        if (IdempotencyKey::sendableAgain(k.made, why)) return false;
        engine::log("!!!! a kept %s is past its key's re-send bound (%s): %s, let go of", nounOf(k.page), why.c_str(),
                    k.page.c_str());
        return true;
    });
    if (kept.size() != before) save(kept);
    for (const Kept& k : kept) {
        if (!ofThisAccount(k)) {
            engine::log("!!!! a kept %s of another account waits for it: %s", nounOf(k.page), k.page.c_str());
            continue;
        }
        engine::log("!!!! a %s the server has not answered goes out again: %s", nounOf(k.page), k.page.c_str());
        send(k, stamp);
    }
    KeptCoupon::sendAgain();
}

void KeptResults::reportCouponGrant(int diamonds) {
    const SaveData data;
    const int server = data.getrealphoneservercnt();
    // The body as the game's requests are made: the server, the account and the stamp first.
    const std::string body = FormParams()
                                 .add("server_dist", server > 1 ? server : 1)
                                 .add("user_index", data.getrecaccessindex())
                                 .add(kStamp, "")
                                 .add("code", Saturate::add(diamonds, kCouponCodeBase))
                                 .add("inapp1", "a")
                                 .add("inapp2", "a")
                                 .add("platformcnt", data.getplatformcnt())
                                 .add("purchaseToken", "")
                                 .text();
    IdempotencyKey::Made made;
    const std::string key = IdempotencyKey::make(&made);
    const Kept report{key, std::string(kCouponGrantPage), body, data.getrecaccessindex(), server, made};
    put(report);
    engine::log("!!!! the coupon the platform confirmed is reported: %s", report.page.c_str());
    // Its answer is read in turn after the paced replies before it (the full load's).
    const ReplyPacer::Scope paced;
    send(report, GameManager::getInstance()->loginStamp);
}
