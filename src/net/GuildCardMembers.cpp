/*
 * Turns the reply for another guild's card into plain values and then copies them onto the shared
 * GameManager::guildCard. The reader sent along with the request and the completion use the same
 * ValueReading instantiation, so both go through read. A reply that is not accepted leaves the
 * card untouched and is not counted here.
 */
#include "net/GuildCardMembers.h"

#include <utility>

#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

using GuildCardMembersReading = ValueReading<GuildCardMembers::Values, &GuildCardMembers::read>;

bool GuildCardMembers::read(const ServerReply& reply, Values& values) {
    if (!reply.valid()) return false;
    // The count comes from element 0 and is not capped, while the rows come from element 1 and
    // stop at twenty: with 25 keys in each, memberCount is 25 and members holds 20.
    values.memberCount = GuildReply::rowCount(reply.objectAt(0));
    const int rows = GuildReply::memberRows(reply, 1);
    values.members.reserve(static_cast<std::size_t>(rows));
    for (int k = 0; k < rows; ++k) {
        GameManager::sGuildUserInfo member;
        // Each field has its own element, and the shared number k ties them together: "index3",
        // "guildid3" and "guildlv3" describe one member.
        member.userIndex = ServerReply::intOf(reply.objectAt(0), GuildReply::rowKey("index", k));
        member.userName = ServerReply::textOf(reply.objectAt(1), GuildReply::rowKey("guildid", k), "");
        member.face = ServerReply::intOf(reply.objectAt(2), GuildReply::rowKey("guildface", k));
        member.level = ServerReply::intOf(reply.objectAt(3), GuildReply::rowKey("guildlv", k));
        member.vsPoint = ServerReply::intOf(reply.objectAt(6), GuildReply::rowKey("vspoint", k));
        member.weekVsPoint = ServerReply::intOf(reply.objectAt(7), GuildReply::rowKey("week_vs_point", k));
        values.members.push_back(member);
    }
    values.masterName = ServerReply::textOf(reply.objectAt(4), "guildmastername", "");
    values.level = ServerReply::intOf(reply.objectAt(5), "guildlevel");
    return true;
}

void GuildCardMembers::store(Values values) {
    GameManager::sGuildSelectInfo& card = GameManager::getInstance()->guildCard;
    card.memberCount = values.memberCount;
    // The whole list is replaced, so no member of a card shown earlier remains.
    card.members = std::move(values.members);
    card.masterName = std::move(values.masterName);
    card.level = values.level;
}

ReplyTree::Reader GuildCardMembers::reader() { return &GuildCardMembersReading::reader; }

void GuildCardMembers::complete(ReturnpostApi& api, engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    Values values;
    if (!GuildCardMembersReading::readReply(api, response, values)) return;
    store(std::move(values));
    ServerWait::countReply();
}
