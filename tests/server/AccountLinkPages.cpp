#include "AccountLinkPages.h"

#include <string>

#include "GameWorld.h"
#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

constexpr int kSignInKinds = 3;
constexpr std::size_t kLinkQuest = 18;

PageReply linkAnswer(int verdict, const std::string& nickname, std::string why = {}) {
    Json::Value element(Json::objectValue);
    element["uservalue0"] = verdict;
    element["uservalue1"] = nickname;
    return PageCall::withElement(element, std::move(why));
}

// A link (odd codes) ties a free identity to the running account; an identity that already
// belongs to another account finds it, and the device adopts that account. A load (even codes)
// finds the identity's account on this server, or, when none has it, links it to the running one.
// An account holds one identity of each kind: a second one is refused.
PageReply signInLink(PageCall& call) {
    const std::string identity = call.textParam("googleloginuid");
    const int code = call.intParam("code", -2147483647, 2147483647);
    Player& me = call.player();
    if (code < 1 || code > 2 * kSignInKinds) return linkAnswer(AccountLinkPages::kError, "", "no such sign-in kind");
    if (identity.empty()) return linkAnswer(AccountLinkPages::kError, "", "no identity");
    const int kind = (code - 1) / 2;
    const bool load = code % 2 == 0;
    Player* owner = AccountLinkPages::linkedTo(call.world(), kind, identity);
    if (owner != nullptr && (load || owner != &me)) {
        // The device adopts the account found, its tutorial taken for done.
        owner->tutorialOver = true;
        return linkAnswer(AccountLinkPages::kAccountFound, owner->nickname);
    }
    if (owner == &me) return linkAnswer(AccountLinkPages::kLinked, me.nickname);
    std::string& held = me.signIns[static_cast<size_t>(kind)];
    if (!held.empty()) return linkAnswer(AccountLinkPages::kRefused, me.nickname, "the account holds another identity");
    held = identity;
    // The linked account's quest is done, as the device marks it.
    me.questValue[kLinkQuest] = 1;
    return linkAnswer(AccountLinkPages::kLinked, me.nickname);
}

// "selectserver": 1 when the slot chosen is this server and its code is the list's, else 0.
PageReply selectServer(PageCall& call) {
    const int slot = call.intParam("server_no", -2147483647, 2147483647);
    const int code = call.intParam("code", -2147483647, 2147483647);
    const GameServerOptions& options = call.world().options();
    const bool listed = slot >= 1 && static_cast<size_t>(slot) <= options.serverCodes.size() &&
                        options.serverCodes[static_cast<size_t>(slot - 1)] != 0;
    if (!listed || slot != options.serverNumber || options.serverCodes[static_cast<size_t>(slot - 1)] != code) {
        return PageCall::refusedWith(0, "server " + std::to_string(slot) + " with code " + std::to_string(code) +
                                            " is not this one");
    }
    return PageCall::returning(1);
}

}  // namespace

Player* AccountLinkPages::linkedTo(GameWorld& world, int kind, const std::string& identity) {
    if (kind < 0 || kind >= kSignInKinds || identity.empty()) return nullptr;
    for (Player* p : world.everyPlayer()) {
        if (!p->deleted && p->signIns[static_cast<size_t>(kind)] == identity) return p;
    }
    return nullptr;
}

void AccountLinkPages::add(PageTable& table) {
    table.add(postPage("/googleloginserver.php", &signInLink));
    table.add(postPage("/selectserver.php", &selectServer, Refusal::ReturnCode));
}

}  // namespace gameserver
