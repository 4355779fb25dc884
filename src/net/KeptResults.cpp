#include "net/KeptResults.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "net/ServerCall.h"
#include "net/ServerReply.h"

namespace {

// The request codes of a battle's end: the stage, the cave, the arenas and hell, the mirror, the
// guild tower, the raid, the illusion trial, the tower and its sweep, the guild duel, the World
// end and the World guild war's.
constexpr std::array<int, 12> kResultCodes = {3, 9, 12, 18, 88, 101, 105, 109, 115, 120, 134, 163};

constexpr std::string_view kStamp = "uniid";

struct Kept {
    std::string key;
    std::string url;
    std::string body;
    int user = 0;
    int server = 0;
};

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

std::vector<Kept> load() {
    std::vector<Kept> kept;
    const std::string text = store().getString(KeptResults::kStoreKey);
    if (text.empty()) return kept;
    Json::Value root;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(text);
    if (!Json::parseFromStream(reader, in, &root, &errors) || !root.isArray()) {
        engine::log("!!!! the kept battle results cannot be read: let go of");
        return kept;
    }
    for (const Json::Value& e : root) {
        if (!e.isObject() || !e["key"].isString() || !e["url"].isString() || !e["body"].isString() ||
            !e["user"].isInt() || !e["server"].isInt()) {
            engine::log("!!!! a kept battle result cannot be read: let go of");
            continue;
        }
        kept.push_back(Kept{e["key"].asString(), e["url"].asString(), e["body"].asString(), e["user"].asInt(),
                            e["server"].asInt()});
    }
    return kept;
}

void save(const std::vector<Kept>& kept) {
    if (kept.empty()) {
        store().removeKey(KeptResults::kStoreKey);
        return;
    }
    Json::Value root(Json::arrayValue);
    for (const Kept& k : kept) {
        Json::Value e(Json::objectValue);
        e["key"] = k.key;
        e["url"] = k.url;
        e["body"] = k.body;
        e["user"] = k.user;
        e["server"] = k.server;
        root.append(e);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    store().setString(KeptResults::kStoreKey, Json::writeString(writer, root));
}

// The page of an address, for the log.
std::string pageOf(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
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

void answerCame(const std::string& key, const std::string& url, engine::HttpResponse* response) {
    const bool reached = response && response->replied() && response->statusCode() == 200;
    if (reached && ServerReply::parse(response->body()).valid()) {
        engine::log("!!!! a kept battle result was answered: %s", pageOf(url).c_str());
        KeptResults::answered(key);
        return;
    }
    const long status = response && response->replied() ? response->statusCode() : 0;
    if (status >= 400 && status < 500) {
        // The server read it and will not take it, now or later.
        engine::log("!!!! a kept battle result was refused (%ld): %s, let go of", status, pageOf(url).c_str());
        KeptResults::answered(key);
        return;
    }
    engine::log("!!!! a kept battle result could not be sent (%ld): %s, kept for the next start", status,
                pageOf(url).c_str());
}

}  // namespace

bool KeptResults::isResult(int code) {
    return std::find(kResultCodes.begin(), kResultCodes.end(), code) != kResultCodes.end();
}

std::string KeptResults::withoutStamp(const std::string& body) { return stampedWith(body, ""); }

std::string KeptResults::withStamp(const std::string& body, long long stamp) {
    return stampedWith(body, std::to_string(stamp));
}

void KeptResults::keep(const std::string& key, const std::string& url, const std::string& body) {
    if (key.empty()) return;
    std::vector<Kept> kept = load();
    const SaveData data;
    Kept report{key, url, withoutStamp(body), data.getrecaccessindex(), data.getrealphoneservercnt()};
    const auto same = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.key == key; });
    if (same != kept.end()) {
        if (same->url == report.url && same->body == report.body) return;
        *same = std::move(report);
    } else {
        if (static_cast<int>(kept.size()) >= kMostKept) {
            engine::log("!!!! too many battle results kept: the oldest (%s) is let go of", pageOf(kept.front().url).c_str());
            kept.erase(kept.begin());
        }
        kept.push_back(std::move(report));
    }
    save(kept);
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
    const SaveData data;
    const long long stamp = GameManager::getInstance()->loginStamp;
    for (const Kept& k : load()) {
        if (k.user != data.getrecaccessindex() || k.server != data.getrealphoneservercnt()) {
            engine::log("!!!! a kept battle result of another account waits for it: %s", pageOf(k.url).c_str());
            continue;
        }
        engine::log("!!!! a battle result the server has not answered goes out again: %s", pageOf(k.url).c_str());
        auto* request = new engine::HttpRequest();
        request->setMethod(engine::HttpMethod::POST);
        request->setUrl(k.url);
        request->setBody(withStamp(k.body, stamp));
        ServerCall::sendWithKey(request, k.key, [key = k.key, url = k.url](engine::HttpResponse* response) {
            answerCame(key, url, response);
        });
        request->release();
    }
}
