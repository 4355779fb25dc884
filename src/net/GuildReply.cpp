#include "net/GuildReply.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

int GuildReply::rowCount(const Json::Value& element) {
    if (!element.isObject()) return 0;
    int count = static_cast<int>(element.size());
    if (element.isMember("return")) --count;
    return count;
}

int GuildReply::within(int rows, int capacity, std::string_view table) {
    if (rows <= capacity) return rows < 0 ? 0 : rows;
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
        apply(buff - 1, ServerReply::asReal(pair[1]));
    }
}

int GuildReply::statedVerdict(std::string_view body, int fallback) {
    const ServerReply reply = ServerReply::parse(body);
    const Json::Value& value = ServerReply::member(reply.objectAt(0), "return");
    return ServerReply::asInt(value, fallback);
}

std::string GuildReply::rowKey(std::string_view prefix, int k) {
    std::string key(prefix);
    key += std::to_string(k);
    return key;
}

void GuildReply::readGuildList(const ServerReply& reply, bool withPoints) {
    GameManager* manager = GameManager::getInstance();
    const int rows = within(rowCount(reply.objectAt(0)), kListRows, "guild list");
    manager->guildSelectIndex = rows;
    for (int k = 0; k < rows; ++k) {
        GameManager::sGuildListRow& row = manager->guildSearchResults[k];
        row.guildIndex = ServerReply::intOf(reply.objectAt(0), rowKey("guildindex", k));
        row.mark = ServerReply::intOf(reply.objectAt(1), rowKey("guildface", k));
        row.name = ServerReply::textOf(reply.objectAt(2), rowKey("guildid", k), "");
        row.memberCount = ServerReply::intOf(reply.objectAt(3), rowKey("guildcount", k));
        row.rank = ServerReply::intOf(reply.objectAt(4), rowKey("guildranking", k));
        row.autoJoin = ServerReply::intOf(reply.objectAt(5), rowKey("guildautoonoff", k));
        row.level = ServerReply::intOf(reply.objectAt(6), rowKey("guildlevel", k));
        if (withPoints) row.points = ServerReply::intOf(reply.objectAt(7), rowKey("guildpoint", k));
    }
}

bool GuildReply::copyVerdict(const ServerReply& reply, int success) {
    SaveData data;
    data.setserverreturnvalue(ServerReply::intOf(reply.objectAt(0), "return"));
    return data.getserverreturnvalue() == success;
}

std::string GuildReply::logged(std::string parameters) {
    engine::log("%s", parameters.c_str());
    return parameters;
}
