#include "FuzzWorld.h"

#include <cstdlib>

#include "FuzzScript.h"
#include "PageForms.h"
#include "ToolsPages.h"
#include "core/ZelOrvelCrypto.h"

namespace requestfuzz {

namespace {

constexpr const char* kClientVersion = "gpg(7.8.5),176 1.0 p(0,0,0)";
constexpr int kNoAccount = 987654;

std::string formOf(const Params& params) {
    std::string form;
    for (const auto& [key, value] : params) form += (form.empty() ? "" : "&") + FuzzScript::encode(key) + "=" + FuzzScript::encode(value);
    return form;
}

FuzzStep boot(int actor, const char* page, Params params = {}) {
    FuzzStep step;
    step.actor = actor;
    step.page = page;
    step.params = std::move(params);
    return step;
}

}  // namespace

long long Sent::integer(const std::string& key, long long fallback) const {
    if (!root.isArray()) return fallback;
    for (const Json::Value& element : root) {
        if (element.isObject() && element.isMember(key) && element[key].isNumeric()) return element[key].asInt64();
    }
    return fallback;
}

FuzzWorld::FuzzWorld(std::uint64_t seed) {
    gameserver::GameServerOptions options;
    options.seed = seed;
    options.clock = [this] { return m_clock.load(); };
    options.logSink = [](const std::string&) {};
    options.roadPlayerDevice = "fuzz-device-0";
    m_server = std::make_unique<gameserver::GameServer>(options);
    m_sessions = {Session{"fuzz-device-0"}, Session{"road-rival-0"}, Session{"road-rival-2"}, Session{"fuzz-device-3"}};
}

bool FuzzWorld::start(std::string& fault) {
    if (!m_server->start()) {
        fault = m_server->tableFault().empty() ? "the server did not start" : m_server->tableFault();
        return false;
    }
    // The rivals have played a while: enough to buy, draw and found.
    for (int rival : {1, 2}) {
        m_server->editWorld([&](gameserver::GameWorld& world) {
            if (gameserver::Player* p = world.findByDeviceKey(m_sessions[static_cast<size_t>(rival)].deviceKey)) {
                p->level = 30;
                p->progress[0] = 21;
                p->gold = 200000;
                p->diamonds = 3000;
                p->sweepTickets = 5;
                p->nicknameMade = true;
                p->tutorialRewardTaken = true;
                p->tutorialOver = true;
                for (std::size_t m = 0; m < 5; ++m) p->bag1[m] = 10;
            }
        });
    }
    for (int actor = 0; actor < kActors; ++actor) {
        const bool fresh = actor == 3;
        send(boot(actor, "/dist/version.php"));
        if (fresh) send(boot(actor, "/user5.php", {{"phone_key", m_sessions[static_cast<size_t>(actor)].deviceKey}}));
        send(boot(actor, "/session.php", {{"phone_key", m_sessions[static_cast<size_t>(actor)].deviceKey}, {"code", "1"}, {"clientVer", kClientVersion}}));
        if (fresh) send(boot(actor, "/uservalue.php", {{"code", "11"}, {"changeid", "Wanderer"}}));
        send(boot(actor, "/introrank2.php"));
        send(boot(actor, "/userallvalue9.php", {{"timezone", "UTC"}}));
        if (m_sessions[static_cast<size_t>(actor)].stamp == 0) {
            fault = "actor " + std::to_string(actor) + " did not get a login stamp";
            return false;
        }
    }
    // Crystals of every kind and step for the seeded player, two of each (the developer page's
    // own grant), and the gear of three ten-draws.
    send(boot(0, "/testcode.php", {{"code", "29"}}));
    send(boot(0, "/testcode.php", {{"code", "29"}}));
    for (const char* box : {"4", "5", "6"}) send(boot(0, "/gacha2.php", {{"code", box}}));
    m_keys.clear();
    m_keyPrefix = "step-key-";
    return true;
}

std::vector<int> FuzzWorld::accounts() const {
    std::vector<int> out;
    for (const Session& s : m_sessions) out.push_back(s.userIndex);
    return out;
}

std::string FuzzWorld::sealed(const std::string& json) const {
    char* out = nullptr;
    gameserver::GameServerOptions defaults;
    Orvel::ZelOrvelCrypto(defaults.platformKey).aesEncrypt256(json, &out);
    std::string text = out ? out : "";
    std::free(out);
    return text;
}

std::string FuzzWorld::frame(const FuzzStep& step, const std::string& form) const {
    const PageForm* page = PageForms::find(step.method, step.page);
    const Wire wire = page ? page->wire : Wire::Common;
    const int actor = std::clamp(step.actor, 0, kActors - 1);
    const Session& me = m_sessions[static_cast<size_t>(actor)];
    int userIndex = me.userIndex;
    long long stamp = me.stamp;
    int server = 1;
    switch (step.frame) {
    case Frame::Own:
        break;
    case Frame::OtherAccount:
        userIndex = m_sessions[static_cast<size_t>((actor + 1) % kActors)].userIndex;
        break;
    case Frame::StaleStamp:
        stamp = stamp + 1;
        break;
    case Frame::NoAccount:
        userIndex = kNoAccount;
        break;
    case Frame::OtherServer:
        server = 2;
        break;
    }
    const std::string framing = "server_dist=" + std::to_string(server) + "&user_index=" + std::to_string(userIndex);
    auto joined = [&form](const std::string& head) { return form.empty() ? head : head + "&" + form; };
    switch (wire) {
    case Wire::Common:
        return joined(framing + "&uniid=" + std::to_string(stamp));
    case Wire::Plain:
    case Wire::Get:
        return joined(framing);
    case Wire::Distribution:
        return form;
    case Wire::Platform: {
        const std::string json = step.param("json");
        return "serviceName=thornveil&function=" + FuzzScript::encode(step.param("function")) + "&data=" +
               FuzzScript::encode(sealed(json)) + "&length=" + std::to_string(json.size());
    }
    case Wire::Admin: {
        std::string token;
        m_server->editWorld([&](gameserver::GameWorld& world) {
            if (const gameserver::Player* p = world.find(userIndex)) token = p->accessToken;
        });
        return joined(std::string(gameserver::ToolsPages::kAuthorizationKey) + "=" +
                      FuzzScript::encode(std::to_string(userIndex) + "/" + token));
    }
    }
    return form;
}

Sent FuzzWorld::answer(const FuzzStep& step, const std::string& key) {
    const std::string form = frame(step, formOf(step.params));
    const gameserver::GameServer::Answer a = m_server->answer(step.method, step.page, form, key);
    Sent sent;
    sent.status = a.status;
    sent.body = a.body;
    const std::vector<gameserver::RequestRecord> records = m_server->requests();
    if (!records.empty()) {
        sent.refusal = records.back().refusal;
        sent.repeat = records.back().repeat;
        const std::string named = records.back().param("user_index");
        sent.userIndex = named.empty() ? 0 : std::atoi(named.c_str());
    }
    if (sent.status == 200) {
        Json::CharReaderBuilder builder;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(a.body.data(), a.body.data() + a.body.size(), &sent.root, &errors)) sent.root = Json::Value();
    }
    return sent;
}

// What the device takes from an answer for the requests after it: the session's user index and
// the title ranking's login stamp.
void FuzzWorld::follow(int actor, const FuzzStep& step, const Sent& sent) {
    if (step.frame != Frame::Own || sent.status != 200 || actor < 0 || actor >= kActors) return;
    Session& me = m_sessions[static_cast<size_t>(actor)];
    if (step.page == "/session.php" && step.param("phone_key") == me.deviceKey) {
        const long long index = sent.integer("index", 0);
        if (index > 0) {
            me.userIndex = static_cast<int>(index);
            me.stamp = 0;
        }
    }
    if (step.page == "/introrank2.php" && sent.root.isArray() && sent.root.size() > 6) {
        const Json::Value& stamp = sent.root[6]["unitime"];
        if (stamp.isNumeric() && stamp.asInt64() != 0) me.stamp = stamp.asInt64();
    }
}

void FuzzWorld::pass(std::int64_t seconds) { m_clock += std::max<std::int64_t>(0, seconds); }

Sent FuzzWorld::send(const FuzzStep& step) {
    const int number = static_cast<int>(m_keys.size());
    std::string key = m_keyPrefix + std::to_string(number);
    if (step.resendOf >= 0 && step.resendOf < number) key = m_keys[static_cast<size_t>(step.resendOf)];
    m_keys.push_back(key);
    const Sent sent = answer(step, key);
    follow(step.actor, step, sent);
    return sent;
}

RecordSnapshot FuzzWorld::snapshot() {
    RecordSnapshot snapshot;
    const std::int64_t at = now();
    m_server->editWorld([&](gameserver::GameWorld& world) { snapshot = RecordSnapshot::of(world, at); });
    return snapshot;
}

void FuzzWorld::inspect(const std::function<void(const gameserver::GameWorld&)>& read) {
    m_server->editWorld([&](gameserver::GameWorld& world) { read(world); });
}

}  // namespace requestfuzz
