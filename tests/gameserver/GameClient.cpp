#include "GameClient.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "DistributionPages.h"
#include "GameServerOptions.h"
#include "core/ZelOrvelCrypto.h"
#include "net/IdempotencyKey.h"

GameClient::GameClient(int port) : m_http("127.0.0.1", port) {
    m_http.set_keep_alive(false);
}

long long GameClient::Reply::integer(unsigned i, const std::string& key) const {
    if (!root.isArray() || i >= root.size() || !root[i].isObject()) return 0;
    const Json::Value& v = root[i].get(key, 0);
    return v.isNumeric() ? v.asInt64() : 0;
}

double GameClient::Reply::real(unsigned i, const std::string& key) const {
    if (!root.isArray() || i >= root.size() || !root[i].isObject()) return 0;
    const Json::Value& v = root[i].get(key, 0);
    return v.isNumeric() ? v.asDouble() : 0;
}

std::string GameClient::Reply::text(unsigned i, const std::string& key, const std::string& fallback) const {
    if (!root.isArray() || i >= root.size() || !root[i].isObject()) return fallback;
    const Json::Value& v = root[i].get(key, fallback);
    return v.isString() ? v.asString() : fallback;
}

long long GameClient::Reply::lastInteger(const std::string& key) const {
    long long value = 0;
    for (unsigned i = 0; i < size(); ++i) value = integer(i, key);
    return value;
}

std::string GameClient::formEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

GameClient::Reply GameClient::finish(const httplib::Result& result) {
    Reply reply;
    if (!result)
        throw std::runtime_error("no answer from the loopback server: " + httplib::to_string(result.error()));
    reply.status = result->status;
    reply.body = result->body;
    if (reply.status == 200) {
        Json::CharReaderBuilder builder;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(reply.body.data(), reply.body.data() + reply.body.size(), &reply.root, &errors)) {
            reply.root = Json::Value();
        }
    }
    return reply;
}

GameClient::Reply GameClient::send(std::string method, std::string target, std::string body) {
    return resend(Sent{std::move(method), std::move(target), std::move(body), IdempotencyKey::make()});
}

GameClient::Reply GameClient::resend(const Sent& sent) {
    m_last = sent;
    const httplib::Headers headers = {{IdempotencyKey::kHeader, sent.key}};
    const char* type = "application/x-www-form-urlencoded";
    if (sent.method == "GET") return finish(m_http.Get(sent.target.c_str(), headers));
    if (sent.method == "PUT") return finish(m_http.Put(sent.target.c_str(), headers, sent.body, type));
    return finish(m_http.Post(sent.target.c_str(), headers, sent.body, type));
}

GameClient::Reply GameClient::post(const std::string& page, const Params& params) {
    std::string body = "server_dist=" + std::to_string(serverNumber > 1 ? serverNumber : 1) + "&user_index=" +
        std::to_string(userIndex) + "&uniid=" + std::to_string(loginStamp);
    for (const auto& [key, value] : params) body += "&" + key + "=" + formEncode(value);
    return send("POST", "/" + page + ".php", std::move(body));
}

GameClient::Reply GameClient::postPlain(const std::string& page) {
    std::string body = "server_dist=" + std::to_string(serverNumber) + "&user_index=" + std::to_string(userIndex);
    return send("POST", "/" + page + ".php", std::move(body));
}

GameClient::Reply GameClient::get(const std::string& page) {
    std::string target = "/" + page + ".php?server_dist=" + std::to_string(serverNumber) + "&user_index=" +
        std::to_string(userIndex);
    return send("GET", std::move(target), "");
}

GameClient::Reply GameClient::distribution(const std::string& path) {
    return send("POST", path, "");
}

GameClient::Reply GameClient::raw(const std::string& method, const std::string& target, const std::string& body) {
    return send(method, target, method == "GET" ? std::string() : body);
}

void GameClient::openSession(const std::string& deviceKey) {
    Reply session = post("session", {{"phone_key", deviceKey}, {"code", "1"}, {"clientVer", "gpg(7.8.5),176 1.0 p(0,0,0)"}});
    userIndex = static_cast<int>(session.lastInteger("index"));
}

void GameClient::titleRanking() {
    Reply ranking = post("introrank2");
    if (ranking.size() > 6) loginStamp = ranking.integer(6, "unitime");
}

void GameClient::bootNewDevice(const std::string& deviceKey, const std::string& defaultNickname) {
    distribution(gameserver::DistributionPages::kVersionPath);
    post("user5", {{"phone_key", deviceKey}});
    openSession(deviceKey);
    post("uservalue", {{"code", "11"}, {"changeid", defaultNickname}});
    titleRanking();
}

void GameClient::bootKnownDevice(const std::string& deviceKey) {
    distribution(gameserver::DistributionPages::kVersionPath);
    openSession(deviceKey);
    titleRanking();
}

std::vector<GameClient::Reply> GameClient::fullLoad(const std::string& pushToken) {
    std::vector<Reply> replies;
    replies.push_back(get("booknewtouch"));
    replies.push_back(postPlain("bag"));
    replies.push_back(get("quest2"));
    replies.push_back(get("skill"));
    replies.push_back(post("userallvalue9", {{"timezone", "UTC"}}));
    replies.push_back(post("introrank2"));
    replies.push_back(post("pushtoken", {{"pushtoken", pushToken}}));
    return replies;
}

std::string GameClient::platform(const std::string& function, const std::string& json) {
    const Orvel::ZelOrvelCrypto cipher(gameserver::GameServerOptions().platformKey);
    char* out = nullptr;
    cipher.aesEncrypt256(json, &out);
    const std::string sealed = out ? out : "";
    std::free(out);
    const Reply reply = raw("POST", "/platform",
                            "serviceName=" + gameserver::GameServerOptions().platformService + "&function=" + function +
                                "&data=" + formEncode(sealed) + "&length=" + std::to_string(json.size()));
    char* plain = nullptr;
    const int n = cipher.aesDecrypt256(reply.body, &plain);
    const std::string text = n > 0 && plain ? std::string(plain) : std::string();
    std::free(plain);
    return text;
}
