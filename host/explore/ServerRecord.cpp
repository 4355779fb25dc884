/*
 * Fetches the player's record over HTTP and flattens its JSON into named numbers and two lists of
 * refusal lines. read() does the request and hands the body to parse(), which needs no network and
 * can be used on any text.
 */
#include "ServerRecord.h"

#include <json/json.h>

#include <memory>

#include "engine/network/CurlHttpTransport.h"
#include "engine/network/HttpExchange.h"
#include "net/ServerAddresses.h"

// Nothing means the page gave no such number, which differs from a figure of 0.
std::optional<double> ServerRecord::figure(const std::string& name) const {
    const auto found = figures.find(name);
    if (found == figures.end()) return std::nullopt;
    return found->second;
}

std::optional<ServerRecord> ServerRecord::read(int userIndex, std::string& error) {
    engine::HttpExchange request;
    request.method = engine::HttpMethod::GET;
    request.url = ServerAddresses::gameServerBase() + "/explore/record.php?user_index=" + std::to_string(userIndex);
    request.connectTimeoutMs = 5000;
    request.readTimeoutMs = 5000;
    const engine::HttpOutcome outcome = engine::CurlHttpTransport::perform(request);
    // Without a reply the transport's own error is passed on; with one, the status is named.
    if (!outcome.replied || outcome.statusCode != 200) {
        error = outcome.replied ? "the record page answered " + std::to_string(outcome.statusCode) : outcome.error;
        return std::nullopt;
    }
    return parse(outcome.body, error);
}

std::optional<ServerRecord> ServerRecord::parse(const std::string& body, std::string& error) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string parseError;
    if (!reader->parse(body.data(), body.data() + body.size(), &root, &parseError) || !root.isObject()) {
        error = "the record page's answer is no JSON object";
        return std::nullopt;
    }
    ServerRecord record;
    // Flattening goes one level deep: {"gold":50,"days":{"quests":3}} gives "gold" = 50 and
    // "days.quests" = 3, while an object inside "days" is skipped. Booleans are left out, so a
    // true never turns up as a figure.
    for (const std::string& name : root.getMemberNames()) {
        const Json::Value& value = root[name];
        if (value.isNumeric() && !value.isBool()) record.figures[name] = value.asDouble();
        // An object's or an array's numbers by "name.key" and "name.N" ("days.quests", "stages.0").
        if (value.isObject()) {
            for (const std::string& key : value.getMemberNames()) {
                if (value[key].isNumeric() && !value[key].isBool()) record.figures[name + "." + key] = value[key].asDouble();
            }
        } else if (value.isArray()) {
            // The index is the place in the array, not a running count of numbers: [4,"x",6] under
            // "stages" gives "stages.0" and "stages.2".
            for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
                if (value[i].isNumeric() && !value[i].isBool()) record.figures[name + "." + std::to_string(i)] = value[i].asDouble();
            }
        }
    }
    // A missing list reads as null, which iterates as empty, so the record is still returned.
    // Entries that are not strings are passed over.
    for (const Json::Value& line : root["mismatches"]) {
        if (line.isString()) record.mismatches.push_back(line.asString());
    }
    for (const Json::Value& line : root["dayRefusals"]) {
        if (line.isString()) record.dayRefusals.push_back(line.asString());
    }
    return record;
}
