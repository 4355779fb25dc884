/*
 * Sends small form posts to two places and turns the answers into values or an error text. The
 * control calls go through post() to the loopback port given at construction, while told() is
 * static and asks the game server's own page, so it works without a control port. Each request
 * blocks its caller until it is answered or fails.
 */
#include "ServerControl.h"

#include <json/json.h>

#include <memory>

#include "engine/network/CurlHttpTransport.h"
#include "engine/network/HttpExchange.h"
#include "net/ServerAddresses.h"

namespace {

engine::HttpOutcome postForm(const std::string& url, const std::string& form) {
    engine::HttpExchange request;
    request.method = engine::HttpMethod::POST;
    request.url = url;
    request.body = form;
    request.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    request.connectTimeoutMs = 5000;
    request.readTimeoutMs = 5000;
    return engine::CurlHttpTransport::perform(request);
}

}  // namespace

// Succeeds on status 200 alone; `error` is written only on failure, and `body`, which may be null,
// only on success. Without a port it fails before any request goes out.
bool ServerControl::post(const std::string& control, const std::string& form, std::string& error, std::string* body) const {
    if (m_port <= 0) {
        error = "no server control port (--server-control)";
        return false;
    }
    const engine::HttpOutcome outcome = postForm("http://127.0.0.1:" + std::to_string(m_port) + control, form);
    if (!outcome.replied || outcome.statusCode != 200) {
        error = outcome.replied ? "the control " + control + " answered " + std::to_string(outcome.statusCode) : outcome.error;
        return false;
    }
    if (body != nullptr) *body = outcome.body;
    return true;
}

bool ServerControl::advanceClock(std::int64_t seconds, std::string& error) const {
    return post("/clock", "advance=" + std::to_string(seconds), error);
}

bool ServerControl::spoil(const std::string& path, const std::string& how, int times, std::string& error,
                          std::optional<long> number) const {
    // The path and the way are the explorer's own words (a page name of the game's, a name of
    // the hostile mode's), never a player's text.
    std::string form = "path=" + path + "&how=" + how + "&times=" + std::to_string(times);
    // Left out of the form when absent, so a given 0 still reaches the server as a number.
    if (number) form += "&number=" + std::to_string(*number);
    return post("/spoil", form, error);
}

std::optional<bool> ServerControl::spoiledApplied(const std::string& path, std::string& error) const {
    std::string body;
    if (!post("/spoiled", "path=" + path, error, &body)) return std::nullopt;
    // The answer is compared whole, its newline included. Any other text counts as no spoiled
    // reply, which the caller gets as nullopt with a reason, apart from a plain false for a
    // refusal.
    if (body == "applied\n") return true;
    if (body == "refused\n") return false;
    error = "no reply of " + path + " was spoiled";
    return std::nullopt;
}

std::optional<ServerControl::Told> ServerControl::told(int userIndex, int serverNumber, long long loginStamp,
                                                       std::string& error) {
    const engine::HttpOutcome outcome =
        postForm(ServerAddresses::gameServerBase() + "/current_servertime.php",
                 "server_dist=" + std::to_string(serverNumber <= 1 ? 1 : serverNumber) +
                     "&user_index=" + std::to_string(userIndex) + "&uniid=" + std::to_string(loginStamp));
    if (!outcome.replied || outcome.statusCode != 200) {
        error = outcome.replied ? "the server-time page answered " + std::to_string(outcome.statusCode) : outcome.error;
        return std::nullopt;
    }
    Json::Value root;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The order matters: the root must be known to be a non-empty array before its first element
    // is looked at. Only that element is read.
    if (!reader->parse(outcome.body.data(), outcome.body.data() + outcome.body.size(), &root, nullptr) || !root.isArray() ||
        root.empty() || !root[0].isObject()) {
        error = "the server-time page's answer is no array of objects";
        return std::nullopt;
    }
    const Json::Value& first = root[0];
    // A key that is missing or not a number gives 0, so a Told can hold zeros although the call
    // succeeded. Fractions are cut off. The lookup goes through a const reference, which adds no
    // missing key to the object.
    const auto number = [&first](const char* key) {
        return first[key].isNumeric() ? static_cast<std::int64_t>(first[key].asDouble()) : std::int64_t{0};
    };
    return Told{number("current_servertime"), number("remain_inittime04"), number("remain_inittime12")};
}
