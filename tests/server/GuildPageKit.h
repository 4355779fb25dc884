#pragma once

#include <string>
#include <utility>

#include <json/value.h>

#include "GameWorld.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

// What the guild model's pages build alike: their route, replies of n empty elements or of one
// key, the numbered keys of a list and the members' names and levels.
namespace GuildPageKit {
inline PageRoute page(const char* path, PageReply (*handler)(PageCall&), Refusal refusal = Refusal::ReturnCode) {
    return postPage(path, handler, refusal);
}
inline PageReply withBody(Json::Value body) { return PageCall::withBody(std::move(body)); }
inline Json::Value elements(int count) {
    Json::Value body(Json::arrayValue);
    for (int i = 0; i < count; ++i) body.append(Json::Value(Json::objectValue));
    return body;
}
inline std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }
// A reply element of one key.
inline Json::Value single(const char* key, const Json::Value& value) {
    Json::Value e(Json::objectValue);
    e[key] = value;
    return e;
}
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
