/*
 * Answers the caller's own line of a World ranking by running the /worldrank.php handler on the
 * same call and picking two elements of its reply, so the rank and the record agree with that
 * page.
 */
#include "WorldMyRankPages.h"

#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

constexpr unsigned kMyRankElement = 5;
constexpr unsigned kMyRecordElement = 6;

}  // namespace

void WorldMyRankPages::add(PageTable& table) {
    const PageTable* pages = &table;
    table.add(postPage("/worldmyrank.php", [pages](PageCall& call) {
        // Looked up at each request, so the handler in force is the one the table holds then.
        const PageRoute* ranking = pages->find("POST", "/worldrank.php");
        if (ranking == nullptr) return PageCall::forbidden("no World ranking");
        PageReply list = ranking->handler(call);
        const Json::Value& body = list.body;
        // At least seven elements are needed, since index 6 is read below.
        if (list.status != 200 || !list.refusal.empty() || !body.isArray() || body.size() <= kMyRecordElement) {
            return PageCall::forbidden(list.refusal.empty() ? "no such World ranking" : list.refusal);
        }
        Json::Value element(Json::objectValue);
        element["myrank"] = body[kMyRankElement].get("myrank", 0);
        element["myscroe"] = body[kMyRecordElement].get("myrecord", 0.0);
        element["raidstage"] = call.player().dungeon.raidStage;
        return PageCall::withElement(element);
    }));
}

}  // namespace gameserver
