/*
 * Pays a reward once per account, with a flag on the player as the only guard.
 */
#include "ChannelPages.h"

#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

constexpr int kGranted = 0;
constexpr int kAlreadyTaken = 1;

PageReply claim(PageCall& call) {
    Player& me = call.player();
    if (me.channelRewardTaken) return PageCall::refusedWith(kAlreadyTaken, "the channel reward was already taken");
    // The flag is set in the same call that books the diamonds, so a repeated request stops at the
    // check above and leaves the balance as it was.
    me.channelRewardTaken = true;
    me.diamonds += ChannelPages::kReward;
    return PageCall::returning(kGranted);
}

}  // namespace

void ChannelPages::add(PageTable& table) {
    PageRoute route;
    route.method = "POST";
    route.path = "/reserve_reward.php";
    route.refusal = Refusal::ReturnCode;
    route.handler = &claim;
    table.add(route);
}

}  // namespace gameserver
