/*
 * Helpers that the guild replies and requests share: counting and capping numbered rows, building
 * their keys, taking verdicts and walking donation pairs. They hold no state of their own;
 * copyVerdict writes to the save data and refusesGuildIndex books a failed wait.
 */
#include "net/GuildReply.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

int GuildReply::rowCount(const Json::Value& element) {
    if (!element.isObject()) return 0;
    int count = static_cast<int>(element.size());
    // An element with "return", "guildid0" and "guildid1" has three members and gives two rows.
    // Key names are not checked, so any other extra key would count as a row.
    if (element.isMember("return")) --count;
    return count;
}

int GuildReply::within(int rows, int capacity, std::string_view table) {
    if (rows <= capacity) return rows < 0 ? 0 : rows;
    // A string_view need not end in a null byte, hence the explicit length.
    engine::log("!!!! %.*s: %d rows in the reply, %d kept; the rest are not read", static_cast<int>(table.size()),
                table.data(), rows, capacity);
    return capacity;
}

bool GuildReply::refusesGuildIndex(int guildIndex) {
    if (guildIndex >= 1) return false;
    engine::log("!!!!! 길드 인덱스 오류 guildIndex : %d", guildIndex);
    ServerWait::failReply();
    return true;
}

void GuildReply::forEachDonation(const Json::Value& pairs, const std::function<void(int kind, double amount)>& apply) {
    if (!pairs.isArray()) return;
    for (const Json::Value& pair : pairs) {
        if (!pair.isArray() || pair.size() < 2) continue;
        const int buff = ServerReply::asInt(pair[0]);
        if (buff < 1 || buff > 3) {
            engine::log("!!!! guild donation of an unknown buff %d skipped", buff);
            continue;
        }
        // Buff id 3 arrives as kind 2, so apply can use the kind as a zero-based index.
        apply(buff - 1, ServerReply::asReal(pair[1]));
    }
}

bool GuildReply::statedVerdict(const ServerReply& reply, int fallback, int& out) {
    // Set first, so the fallback stands when the reply states no verdict.
    out = fallback;
    return ServerReply::optionalVerdict(reply.objectAt(0), "return", out);
}

std::string GuildReply::rowKey(std::string_view prefix, int k) {
    std::string key(prefix);
    key += std::to_string(k);
    return key;
}

int GuildReply::memberRows(const ServerReply& reply, int element) {
    return within(rowCount(reply.objectAt(element)), kMemberRows, "guild members");
}

bool GuildReply::copyVerdict(const ServerReply& reply, int& verdict) {
    if (!ServerReply::requireVerdict(reply.objectAt(0), "return", verdict)) return false;
    SaveData().setserverreturnvalue(verdict);
    return true;
}

std::string GuildReply::logged(std::string parameters) {
    engine::log("%s", parameters.c_str());
    return parameters;
}
