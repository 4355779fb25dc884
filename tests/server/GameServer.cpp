#include "GameServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>

#include "AccountPages.h"
#include "ArenaPages.h"
#include "BookPages.h"
#include "CavePages.h"
#include "ChannelPages.h"
#include "ChatPages.h"
#include "DistributionPages.h"
#include "DungeonPages.h"
#include "EnhancePages.h"
#include "GachaPages.h"
#include "GuildPages.h"
#include "GuildHubPages.h"
#include "GuildManagePages.h"
#include "GuildWarPages.h"
#include "GuildBuffPages.h"
#include "GanghwaPages.h"
#include "GearInfoPages.h"
#include "GearPages.h"
#include "GameTables.h"
#include "HostileMode.h"
#include "IllusionPages.h"
#include "LoadPages.h"
#include "PlatformPages.h"
#include "PlayPages.h"
#include "ListenerThread.h"
#include "PlayerRecordPage.h"
#include "RoadPlayerSeed.h"
#include "ExamplePlayers.h"
#include "MailPages.h"
#include "MirrorPages.h"
#include "RewardPages.h"
#include "SettingsPages.h"
#include "ShopPages.h"
#include "SkillPages.h"
#include "ToolsPages.h"
#include "TowerPages.h"
#include "WorldTowerPages.h"
#include "WorldWarPages.h"
#include "AccountLinkPages.h"
#include "CrystalBatchPages.h"
#include "EnhanceValuePages.h"
#include "GuildUserInfoPages.h"
#include "PageServerPages.h"
#include "VideoGiftPages.h"
#include "WorldMyRankPages.h"

namespace gameserver {

namespace {

// The server's refusal code for pages that carry one: a request from an unknown account, for
// another server, or without the current login stamp.
constexpr int kServerRefusal = 10000;
constexpr const char* kMask = "***";

bool isSecret(const std::string& key) {
    static const std::set<std::string> secrets = {"phone_key", "googleloginuid", "inapp1", "inapp2",
        "purchaseToken", "access_token", "uniid", ToolsPages::kAuthorizationKey};
    return secrets.count(key) != 0;
}

std::string writeJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// Keeps a log entry on one line whatever the client sent.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

PageReply refuse(const PageRoute& page, std::string why) {
    if (page.refusal == Refusal::ReturnCode) return PageCall::refusedWith(kServerRefusal, std::move(why));
    return PageCall::forbidden(std::move(why));
}

// What the request says but the session's login stamp: its pairs in order, each part led by its
// length, so that no two forms give the same text.
std::string withoutLoginStamp(const FormParams& params) {
    std::string text;
    for (const auto& [key, value] : params.pairs()) {
        if (key == "uniid") continue;
        text += std::to_string(key.size()) + ":" + key + std::to_string(value.size()) + ":" + value;
    }
    return text;
}

std::optional<long long> integerParam(const FormParams& params, const char* key) {
    auto text = params.get(key);
    if (!text) return std::nullopt;
    return FormParams::toInteger(*text);
}

GameServerOptions withExampleNeeds(GameServerOptions options) {
    if (!options.examplePlayer.empty()) ExamplePlayers::adjustOptions(options.examplePlayer, options);
    return options;
}

}  // namespace

GameServer::GameServer(GameServerOptions options) : GameServer(GameWorld(withExampleNeeds(std::move(options)))) {
    if (!m_world.options().roadPlayerDevice.empty()) RoadPlayerSeed::plant(m_world, m_world.options().roadPlayerDevice);
    if (!m_world.options().examplePlayer.empty()) {
        m_exampleCast = ExamplePlayers::plant(m_world, m_world.options().examplePlayer, m_world.options().examplePlayerDevice);
    }
}

GameServer::GameServer(GameWorld record) : m_world(std::move(record)), m_log(m_world.options().logSink) {
    if (!m_log) {
        m_log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    }
    addPages();
}

void GameServer::addPages() {
    DistributionPages::add(m_pages);
    AccountPages::add(m_pages);
    LoadPages::add(m_pages);
    PlayPages::add(m_pages);
    CavePages::add(m_pages);
    ShopPages::add(m_pages);
    ChatPages::add(m_pages);
    GearPages::add(m_pages);
    GearInfoPages::add(m_pages);
    EnhancePages::add(m_pages);
    GanghwaPages::add(m_pages);
    PlatformPages::add(m_pages);
    ArenaPages::add(m_pages);
    SkillPages::add(m_pages);
    TowerPages::add(m_pages);
    IllusionPages::add(m_pages);
    BookPages::add(m_pages);
    RewardPages::add(m_pages);
    // After the pages whose routes it wraps.
    SettingsPages::add(m_pages);
    DungeonPages::add(m_pages);
    MirrorPages::add(m_pages);
    GachaPages::add(m_pages);
    ToolsPages::add(m_pages);
    GuildPages::add(m_pages);
    // After the coupon report, whose route it wraps.
    MailPages::add(m_pages);
    WorldWarPages::add(m_pages);
    // Before the hub's World tower page, which yields to it; after the arenas', whose routes it wraps.
    WorldTowerPages::add(m_pages);
    GuildHubPages::add(m_pages);
    WorldTowerPages::addToWorldTownEntry(m_pages);
    GuildManagePages::add(m_pages);
    // After the arenas' and the play pages, whose shared routes it wraps.
    GuildWarPages::add(m_pages);
    GuildBuffPages::add(m_pages);
    ChannelPages::add(m_pages);
    EnhanceValuePages::add(m_pages);
    CrystalBatchPages::add(m_pages);
    AccountLinkPages::add(m_pages);
    VideoGiftPages::add(m_pages);
    WorldMyRankPages::add(m_pages);
    GuildUserInfoPages::add(m_pages);
    PageServerPages::add(m_pages);
}

GameServer::~GameServer() { stop(); }

bool GameServer::start(int port) {
    if (m_http) return false;
    const GameServerOptions& options = m_world.options();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const std::string resources = options.resources.empty() ? GameTables::builtInFolder() : options.resources;
        m_tableFault.clear();
        std::shared_ptr<const GameTables> tables = GameTables::read(resources, options.tableFolders, options.tableKey, m_tableFault);
        if (!tables) return false;
        m_world.setTables(std::move(tables));
    }
    if (options.tlsCertificateFile.empty()) {
        m_http = std::make_unique<httplib::Server>();
    } else {
        m_http = std::make_unique<httplib::SSLServer>(options.tlsCertificateFile.c_str(), options.tlsKeyFile.c_str());
    }
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        std::string form;
        if (request.method == "GET") {
            size_t query = request.target.find('?');
            if (query != std::string::npos) form = request.target.substr(query + 1);
        } else {
            form = request.body;
        }
        if (request.has_header("Authorization")) {
            form += (form.empty() ? "" : "&") + std::string(ToolsPages::kAuthorizationKey) + "=" +
                httplib::detail::encode_query_param(request.get_header_value("Authorization"));
        }
        const std::shared_ptr<HostileMode>& hostile = m_world.options().hostile;
        if (hostile && hostile->resets(request.path, response)) {
            recordReset(request.method, request.path, form);
            return;
        }
        Answer a = answer(request.method, request.path, form, request.get_header_value("Idempotency-Key"));
        if (hostile && hostile->spoil(request.path, a.status, a.body, a.applied, response)) return;
        response.status = a.status;
        response.set_content(a.body, a.status == 200 ? "application/json; charset=utf-8" : "text/plain");
    };
    // The library's default shares a port with any other listener on it, which would split one
    // client's requests between two servers; keep the port ours alone.
    auto listenSocket = std::make_shared<socket_t>(INVALID_SOCKET);
    m_http->set_socket_options([listenSocket](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listenSocket = sock;
    });
    // The library writes a reply's head and body apart; held back for the first write's
    // acknowledgement, which the client delays, each reply would wait 40 ms.
    m_http->set_tcp_nodelay(true);
    m_http->Get(".*", handler);
    m_http->Post(".*", handler);
    m_http->Put(".*", handler);
    m_http->Delete(".*", handler);
    m_http->Patch(".*", handler);
    if (port == 0) {
        m_port = m_http->bind_to_any_port("127.0.0.1");
    } else {
        m_port = m_http->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    // The HTTP library listens with an accept queue of 5; a screen fires several requests at once,
    // and a busy machine accepts them late, so make room for a burst (listen again resizes it).
    if (m_port > 0 && *listenSocket != INVALID_SOCKET) ::listen(*listenSocket, 256);
    return ListenerThread::serve(m_http, m_port, m_thread);
}

void GameServer::stop() { ListenerThread::end(m_http, m_port, m_thread); }

std::vector<RequestRecord> GameServer::requests() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

GameWorld GameServer::record() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_world;
}

std::optional<Player> GameServer::player(int userIndex) const {
    std::lock_guard<std::mutex> guard(m_lock);
    const Player* p = m_world.find(userIndex);
    if (p == nullptr) return std::nullopt;
    return *p;
}

std::optional<Player> GameServer::playerByDeviceKey(const std::string& deviceKey) const {
    std::lock_guard<std::mutex> guard(m_lock);
    const Player* p = m_world.findByDeviceKey(deviceKey);
    if (p == nullptr) return std::nullopt;
    return *p;
}

int GameServer::makePlayer(const std::string& deviceKey, const std::function<void(Player&)>& setUp) {
    std::lock_guard<std::mutex> guard(m_lock);
    Player& p = m_world.makePlayer(deviceKey);
    if (setUp) setUp(p);
    return p.userIndex;
}

bool GameServer::editPlatform(const std::function<void(PlatformState&)>& edit) {
    std::lock_guard<std::mutex> guard(m_lock);
    edit(m_world.platform());
    return true;
}

bool GameServer::editWorldWar(const std::function<void(WorldWarState&)>& edit) {
    std::lock_guard<std::mutex> guard(m_lock);
    edit(m_world.worldWar());
    return true;
}

bool GameServer::editWorld(const std::function<void(GameWorld&)>& edit) {
    std::lock_guard<std::mutex> guard(m_lock);
    edit(m_world);
    return true;
}

WorldWarState GameServer::worldWar() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_world.worldWar();
}

PlatformState GameServer::platform() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_world.platform();
}

bool GameServer::editGuilds(const std::function<void(GuildState&)>& edit) {
    std::lock_guard<std::mutex> guard(m_lock);
    edit(m_world.guilds());
    return true;
}

GuildState GameServer::guilds() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_world.guilds();
}

bool GameServer::editPlayer(int userIndex, const std::function<void(Player&)>& edit) {
    std::lock_guard<std::mutex> guard(m_lock);
    Player* p = m_world.find(userIndex);
    if (p == nullptr) return false;
    edit(*p);
    return true;
}

PageReply GameServer::checkFraming(const PageRoute& page, const FormParams& params, Player*& player) {
    player = nullptr;
    if (page.framing == Framing::Distribution) return {};
    int serverNumber = m_world.options().serverNumber;
    auto serverDist = integerParam(params, "server_dist");
    auto userIndex = integerParam(params, "user_index");
    if (!serverDist) throw BadRequest("missing or malformed \"server_dist\"");
    if (!userIndex) throw BadRequest("missing or malformed \"user_index\"");
    if (!params.agrees("user_index")) throw BadRequest("\"user_index\" sent twice with different values");
    // The common sender writes 1 for any stored number of 1 or less; the plain senders write the
    // stored number as it is.
    bool ourServer = *serverDist == serverNumber ||
        (page.framing == Framing::Plain && serverNumber == 1 && *serverDist <= 1);
    if (!ourServer) return refuse(page, "request for server " + std::to_string(*serverDist));
    std::optional<long long> stamp;
    if (page.framing == Framing::Common) {
        stamp = integerParam(params, "uniid");
        if (!stamp) throw BadRequest("missing or malformed \"uniid\"");
    }
    if (!page.needsAccount) return {};
    player = *userIndex > 0 && *userIndex <= 2147483647 ? m_world.find(static_cast<int>(*userIndex)) : nullptr;
    if (player == nullptr) return refuse(page, "no account " + std::to_string(*userIndex));
    if (page.checksStamp) {
        // Until the title ranking hands the new session's stamp out, the client can only send 0.
        bool current = player->loginStamp != 0 &&
            (*stamp == player->loginStamp || (!player->stampDelivered && *stamp == 0));
        if (!current) {
            player = nullptr;
            return refuse(page, "login stamp is not the account's current one");
        }
    }
    return {};
}

KeyedAnswers& GameServer::keptAnswers(const FormParams& params) {
    const auto userIndex = integerParam(params, "user_index");
    if (userIndex && *userIndex > 0 && *userIndex <= 2147483647) {
        if (Player* player = m_world.find(static_cast<int>(*userIndex))) return player->answered;
    }
    return m_world.answered();
}

GameServer::Answer GameServer::answer(const std::string& method, const std::string& path, const std::string& form,
    const std::string& key) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto params = FormParams::parse(form);
    if (!params) {
        record(method, path, nullptr, 400, "malformed form encoding");
        return {400, "bad request: malformed form encoding\n"};
    }
    if (method == "GET" && path == PlayerRecordPage::kPath) {
        std::string record = PlayerRecordPage::answer(m_world, m_requests, *params);
        if (record.empty()) return {404, "no such account\n"};
        return {200, std::move(record)};
    }
    const PageRoute* page = m_pages.find(method, path);
    if (page == nullptr) {
        record(method, path, &*params, 404, "no such page");
        return {404, "no such page: " + method + " " + path + "\n"};
    }
    const std::int64_t now = m_world.now();
    // The login stamp is the session's, not the request's: a report sent again in a later session
    // carries that session's stamp and is the same request.
    const std::string request = KeyedAnswers::requestOf(method, path, withoutLoginStamp(*params));
    if (!key.empty()) {
        if (auto first = keptAnswers(*params).find(key, now)) {
            // A re-send is the first sending byte for byte; a key sent with anything else is the
            // client's fault, and applying it could spend twice.
            if (first->request != request) {
                record(method, path, &*params, 422, "the idempotency key was sent with another request");
                return {422, "refused: the idempotency key was sent with another request\n"};
            }
            record(method, path, &*params, first->status, "", true);
            // Only applied answers are kept.
            return {first->status, first->body, true};
        }
    }
    PageReply reply;
    try {
        Player* player = nullptr;
        reply = checkFraming(*page, *params, player);
        if (reply.refusal.empty()) {
            PageCall call(m_world, *params, player, m_world.now());
            reply = page->handler(call);
        }
    } catch (const BadRequest& error) {
        record(method, path, &*params, 400, error.what());
        return {400, std::string("bad request: ") + error.what() + "\n"};
    }
    record(method, path, &*params, reply.status, reply.refusal);
    if (reply.status != 200) return {reply.status, "refused: " + reply.refusal + "\n"};
    Answer answered{200, reply.text.empty() ? writeJson(reply.body) : reply.text, reply.refusal.empty()};
    // Only what was applied is kept: a refusal changed nothing, so its re-send is judged afresh
    // (the tickets may have come back meanwhile).
    // Looked up again: the page may have made the account (or let it go).
    if (!key.empty() && reply.refusal.empty()) keptAnswers(*params).keep(key, {200, answered.body, request}, now);
    return answered;
}

void GameServer::recordReset(const std::string& method, const std::string& path, const std::string& form) {
    std::lock_guard<std::mutex> guard(m_lock);
    const auto params = FormParams::parse(form);
    record(method, path, params ? &*params : nullptr, 0, "reset before the page");
}

void GameServer::record(const std::string& method, const std::string& path, const FormParams* params,
    int status, const std::string& refusal, bool repeat) {
    RequestRecord entry;
    entry.method = method;
    entry.path = path;
    entry.status = status;
    entry.refusal = refusal;
    entry.repeat = repeat;
    std::string line = "gameserver: " + printable(method) + " " + printable(path);
    if (params != nullptr) {
        std::string shown;
        for (const auto& [key, value] : params->pairs()) {
            const std::string& kept = isSecret(key) ? std::string(kMask) : value;
            entry.params.emplace_back(key, kept);
            shown += (shown.empty() ? "" : "&") + printable(key) + "=" + printable(kept);
        }
        if (!shown.empty()) line += " " + shown;
    }
    line += " -> " + std::to_string(status);
    if (!refusal.empty()) line += " (" + refusal + ")";
    if (repeat) line += " (a repeat: answered as its first sending)";
    m_requests.push_back(std::move(entry));
    m_log(line);
}

}  // namespace gameserver
