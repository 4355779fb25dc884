/*
 * Serves one read-only page: the handler copies the player's chatBlock into a one-element array
 * and reads no request parameter, so the answer depends on the stored value alone.
 */
#include "ChatPages.h"

#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

PageReply chatBlock(PageCall& call) {
    Json::Value element(Json::objectValue);
    element["chatting_block"] = call.player().chatBlock;
    PageReply reply;
    reply.body = Json::Value(Json::arrayValue);
    reply.body.append(std::move(element));
    return reply;
}

}  // namespace

void ChatPages::add(PageTable& table) {
    PageRoute route;
    route.method = "POST";
    route.path = "/chatting_block.php";
    route.handler = &chatBlock;
    table.add(std::move(route));
}

}  // namespace gameserver
