#include "ServerRecord.h"

#include <json/json.h>

#include <memory>

#include "engine/network/CurlHttpTransport.h"
#include "engine/network/HttpExchange.h"
#include "net/ServerAddresses.h"

std::optional<ServerRecord> ServerRecord::read(int userIndex, std::string& error) {
    engine::HttpExchange request;
    request.method = engine::HttpMethod::GET;
    request.url = ServerAddresses::gameServerBase() + "/explore/record.php?user_index=" + std::to_string(userIndex);
    request.connectTimeoutMs = 5000;
    request.readTimeoutMs = 5000;
    const engine::HttpOutcome outcome = engine::CurlHttpTransport::perform(request);
    if (!outcome.replied || outcome.statusCode != 200) {
        error = outcome.replied ? "the record page answered " + std::to_string(outcome.statusCode) : outcome.error;
        return std::nullopt;
    }
    Json::Value root;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string parseError;
    if (!reader->parse(outcome.body.data(), outcome.body.data() + outcome.body.size(), &root, &parseError) ||
        !root.isObject()) {
        error = "the record page's answer is no JSON object";
        return std::nullopt;
    }
    ServerRecord record;
    record.gold = root["gold"].asDouble();
    record.diamonds = root["diamonds"].asInt();
    record.tickets = root["tickets"].asInt();
    record.gear = root["gear"].asInt();
    for (const Json::Value& line : root["mismatches"]) record.mismatches.push_back(line.asString());
    return record;
}
