#pragma once

#include <string>
#include <utility>

#include <json/value.h>

#include "GameWorld.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

// What the guild model's pages build alike: their route, replies of n empty elements, the
// numbered keys of a list and the members' names and levels.
namespace GuildPageKit {
inline PageRoute page(const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute route;
    route.method = "POST";
    route.path = path;
    route.refusal = Refusal::ReturnCode;
    route.handler = handler;
    return route;
}
inline PageReply withBody(Json::Value body) {
    PageReply reply;
    reply.body = std::move(body);
    return reply;
}
inline Json::Value elements(int count) {
    Json::Value body(Json::arrayValue);
    for (int i = 0; i < count; ++i) body.append(Json::Value(Json::objectValue));
    return body;
}
inline std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }
inline std::string nameOf(const GameWorld& world, int userIndex) {
    const Player* p = world.find(userIndex);
    return p ? p->nickname : std::string();
}
inline int levelOf(const GameWorld& world, int userIndex) {
    const Player* p = world.find(userIndex);
    return p ? p->level : 0;
}

}  // namespace GuildPageKit

}  // namespace gameserver
