/*
 * Binds guild request codes to calls on the ReturnpostApi client. Registering a branch sends
 * nothing: arguments are read from GameManager or SaveData when the branch runs, so whoever raises
 * a code must have filled those fields by then. Several codes share the same argument fields, and
 * a value left there by one request is what the next one sends.
 */
#include "net/GuildRequestCodes.h"

#include <cstdint>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "net/RequestClients.h"
#include "net/RequestDispatch.h"
#include "net/SERVER_STATE.h"

namespace {

GameManager* manager() { return GameManager::getInstance(); }

// A branch that calls one request of the client without arguments.
RequestDispatch::Branch plain(void (ReturnpostApi::*request)()) {
    // Only the member pointer is captured; the client comes in with each call, so the branch does
    // not depend on one that existed at registration.
    return [request](RequestClients& clients) { (clients.api().*request)(); };
}

}  // namespace

void GuildRequestCodes::addTo(RequestDispatch& dispatch) {
    // Rankings: the player's own guild names the ranking (no guild, nothing is sent).
    dispatch.add(68, [](RequestClients& c) { c.api().guildAllRankingRequest(SaveData().getserverGuildIndex()); });
    // The guild index is fetched anew on each run, so joining or leaving a guild needs no new
    // registration.
    dispatch.add(69,
                 [](RequestClients& c) { c.api().guildAllDefendTopRankingRequest(SaveData().getserverGuildIndex()); });
    dispatch.add(75, plain(&ReturnpostApi::guildFirstClassRankInfoRequest));
    dispatch.add(125, [](RequestClients& c) { c.api().guildVsPointRankingRequest(SaveData().getserverGuildIndex()); });
    dispatch.add(126,
                 [](RequestClients& c) { c.api().guildWeekVsPointRankingRequest(SaveData().getserverGuildIndex()); });
    dispatch.add(165, plain(&ReturnpostApi::guildWorldRankingRequest));

    // Lists, cards and the member sheet.
    dispatch.add(70, [](RequestClients& c) { c.api().guildSelectUserInfoRequest(manager()->guildSelectIndex); });
    dispatch.add(72, plain(&ReturnpostApi::guildRecommendListRequest));
    dispatch.add(73, plain(&ReturnpostApi::guildMyGuildInfoRequest));
    // Same request as 73 under a second code; a change to guildMyGuildInfoRequest affects both.
    dispatch.add(158, plain(&ReturnpostApi::guildMyGuildInfoRequest));
    dispatch.add(74, [](RequestClients& c) { c.api().guildSelectGuildInfoRequest(manager()->guildSelectIndex); });
    dispatch.add(76, plain(&ReturnpostApi::guildAdmissionStanByRequest));
    // The search text lives in selectedName, which code 77 also sends as the name of the guild to
    // create.
    dispatch.add(78, [](RequestClients& c) { c.api().guildSearchRequest(manager()->selectedName); });
    dispatch.add(81, plain(&ReturnpostApi::guildAdmissionListRequest));

    // Membership.
    dispatch.add(77, [](RequestClients& c) { c.api().guildCreateRequest(manager()->selectedName); });
    // Joining takes its argument from guildContext, not from guildSelectIndex as the card requests
    // do.
    dispatch.add(79, [](RequestClients& c) { c.api().guildJoinRequest(manager()->guildContext); });
    dispatch.add(80, plain(&ReturnpostApi::guildDropRequest));
    dispatch.add(82, plain(&ReturnpostApi::guildAdmissionAutoRequest));
    // Both arguments must be set before the code is raised. Code 96 reads the same pair for a
    // donation, so values left over from one would be sent by the other.
    dispatch.add(83, [](RequestClients& c) {
        c.api().guildJoinAndRejectionRequest(manager()->guildSelectIndex, manager()->guildSecondArg);
    });
    // Succession and ban (85) both act on guildTargetUser, so the member has to be set anew before
    // either is raised.
    dispatch.add(84, [](RequestClients& c) { c.api().guildSuccessionRequest(manager()->guildTargetUser); });
    dispatch.add(85, [](RequestClients& c) { c.api().guildBanRequest(manager()->guildTargetUser); });
    dispatch.add(86, plain(&ReturnpostApi::guildPopupOkRequest));
    dispatch.add(87, plain(&ReturnpostApi::guildAdmissionCancelRequest));
    // The new mark is taken from guildPendingAction, which must hold it by the time the branch
    // runs.
    dispatch.add(89, [](RequestClients& c) { c.api().guildMarkChangeRequest(manager()->guildPendingAction); });
    dispatch.add(90, plain(&ReturnpostApi::guildCodeUpdateRequest));
    dispatch.add(91, plain(&ReturnpostApi::guildMasterDropRequest));

    // Guild tower defence: the battle's damage as the stored getter bounds it.
    dispatch.add(71, plain(&ReturnpostApi::guildDefendTopInfoRequest));
    dispatch.add(88, [](RequestClients& c) {
        c.api().guildDefendTopMissionCompleteRequest(static_cast<int64_t>(SaveData().getserverTowerDamage()));
    });

    // Notices.
    dispatch.add(92, [](RequestClients& c) {
        const GameManager* gm = manager();
        c.api().guildNoticeWriteRequest(gm->myGuildIndex, gm->selectedTexts[0], gm->selectedTexts[1]);
    });
    // With the guild given by myGuildIndex, guildSelectIndex is free to serve as the second
    // argument here and in 95.
    dispatch.add(93, [](RequestClients& c) {
        c.api().guildNoticeDeleteRequest(manager()->myGuildIndex, manager()->guildSelectIndex);
    });
    dispatch.add(94, [](RequestClients& c) { c.api().guildNoticeListRequest(manager()->myGuildIndex); });
    // Reads the same two text slots as 92, so both must hold the edited texts, even if only one of
    // them changed.
    dispatch.add(95, [](RequestClients& c) {
        const GameManager* gm = manager();
        c.api().guildNoticeModifyRequest(gm->myGuildIndex, gm->guildSelectIndex, gm->selectedTexts[0],
                                         gm->selectedTexts[1]);
    });

    // Donation and shop.
    dispatch.add(96, [](RequestClients& c) {
        c.api().guildDonationRequest(manager()->guildSelectIndex, manager()->guildSecondArg);
    });
    // Here guildSelectIndex is the argument of a purchase, not a guild to look up, so it has to be
    // set for the shop first.
    dispatch.add(97, [](RequestClients& c) { c.api().guildShopBuyRequest(manager()->guildSelectIndex); });

    // Guild versus.
    dispatch.add(120, plain(&ReturnpostApi::SetGuildVsListRequest));
    dispatch.add(121, plain(&ReturnpostApi::guildVsRecommendListRequest));
    // Follows the same rule as 70 and 74: guildSelectIndex must be set after the versus list is
    // stored.
    dispatch.add(122, [](RequestClients& c) { c.api().guildSelectGuildVsInfoRequest(manager()->guildSelectIndex); });

    // The world guild war and its doll.
    dispatch.add(150, plain(&ReturnpostApi::guildVsWorldRecommendListRequest));
    // This code, 153 and SERVER_GUILD_DOLL_READ send one and the same request; they differ only in
    // the code that was raised.
    dispatch.add(152, plain(&ReturnpostApi::guildWorldDollInfoListRequest));
    dispatch.add(153, plain(&ReturnpostApi::guildWorldDollInfoListRequest));
    dispatch.add(SERVER_GUILD_DOLL_READ, plain(&ReturnpostApi::guildWorldDollInfoListRequest));
    dispatch.add(154, plain(&ReturnpostApi::guildWorldDollChangeListRequest));
    dispatch.add(155, plain(&ReturnpostApi::guildWorldDollNameListRequest));
    dispatch.add(156, plain(&ReturnpostApi::guildWorldDollUpgradeListRequest));
    dispatch.add(157, plain(&ReturnpostApi::guildWorldDollDonationListRequest));
    dispatch.add(159, plain(&ReturnpostApi::guildWorldStateCheckListRequest));
    dispatch.add(160, plain(&ReturnpostApi::guildWorldGuildVsListRequest));
    dispatch.add(161, plain(&ReturnpostApi::guildWorldGuildMatchingListRequest));
    dispatch.add(162, plain(&ReturnpostApi::guildWorldGuildStartListRequest));
    dispatch.add(163, plain(&ReturnpostApi::guildWorldGuildEndListRequest));
    dispatch.add(164, plain(&ReturnpostApi::guildWorldGuildShopListRequest));
}
