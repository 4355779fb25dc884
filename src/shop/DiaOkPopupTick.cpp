// The purchase popup's frame: the video grant, its own request's retry and give-up, the
// reservation reply, the grant reply with the product's goods, and the store's failures.
#include <cstdint>

#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "core/Saturate.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "host/JavaBridge.h"
#include "lobby/MainScene.h"
#include "net/SERVER_STATE.h"
#include "net/ServerWait.h"
#include "shop/DiaOkPopup.h"
#include "shop/IapCatalogue.h"
#include "shop/StoreGrant.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kVideoDiamondsRequest = 50;
constexpr int kReserved = 1;
constexpr int kReservationRefused = 10000;
constexpr int kReservationRefusedKind = 191;
constexpr int kRefusedKind = 70;
constexpr int kMonthlyDiamondsMark = 30;
constexpr int kMonthTicketDays = 30;
constexpr int kQuestMenu = 3;
constexpr int kVideoQuest = 20;
constexpr int kVideoQuestGoal = 10;
constexpr int kSuperPassSteps = 10;

GameManager* manager() { return GameManager::getInstance(); }

host::JavaBridge& bridge() { return host::JavaBridge::getInstance(); }

int sum(int a, int b) { return Saturate::add(a, b); }

// The message of a store failure code.
int failureKind(int code) {
    switch (code) {
        case 98: return 195;
        case 97: return 196;
        case 96: return 197;
        default: return 81;
    }
}

}  // namespace

void DiaOkPopup::scheduleFunction(float) {
    if (videoDone) {
        videoDone = false;
        savedata.setbackbuttoninapponoff(1);
        if (dimCover) dimCover->setVisible(true);
        if (savedata.getpopuptouchcnt() == IAP_VIDEO_DIAMONDS) runRequest(kVideoDiamondsRequest);
    }
    BackKeyGuard::countDown();
    followOwnRequest();
    if (ScreenRequests::isDone(SERVER_PACKAGE_TOKEN_CHECK2) && ownRequestCode == SERVER_PACKAGE_TOKEN_CHECK2) {
        onReservationReply();
    }
    if ((ScreenRequests::isDone(kVideoDiamondsRequest) || ScreenRequests::isDone(SERVER_IAP_ORVEL)) &&
        ownRequestCode == savedata.getwhatserverloading()) {
        if (onGrantReply()) return;
    }
    onStoreFailure();
}

// A retry the player asked for, or the reload popup when the runner gave up, for the request
// this popup started; a wait another screen put in place is that screen's.
void DiaOkPopup::followOwnRequest() {
    if (ownRequestCode == 0 || savedata.getwhatserverloading() != ownRequestCode) return;
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
}

void DiaOkPopup::onReservationReply() {
    ServerWait::clear();
    ownRequestCode = 0;
    const int verdict = savedata.getserverreturnvalue();
    engine::log("iapTag reservation check %d", verdict);
    if (verdict == kReserved) {
        manager()->purchaseToken = "reserve";
        requestDiaFromServer();
        return;
    }
    ScreenRequests::showAlarm(this, verdict == kReservationRefused ? kReservationRefusedKind : kRefusedKind, kZOrder);
}

bool DiaOkPopup::onGrantReply() {
    GameManager* gm = manager();
    const int index = savedata.getpopuptouchcnt();
    gm->promoOpenedPurchasePopup = 0;
    const int verdict = savedata.getserverreturnvalue();
    const bool sentWithoutToken = ownRequestCode == SERVER_IAP_ORVEL && gm->grantSentWithoutToken;
    // The store is told first, on every answer that ends the purchase, so that it does not offer
    // an answered purchase again.
    const StoreGrant::Outcome outcome = StoreGrant::answer(verdict, sentWithoutToken);
    ServerWait::clear();
    ownRequestCode = 0;
    gm->hideLoading(this);
    if (outcome == StoreGrant::Outcome::Kept) {
        // An answer that grants nothing the device can name: nothing is credited and the store
        // keeps the purchase, so that the recovery road offers it to the server again.
        if (sentWithoutToken) engine::log("iapTag grant reply %d for %d: sent without a purchase token", verdict, index);
        engine::log("iapTag grant reply %d for %d: not a grant, nothing credited, the purchase kept", verdict, index);
        savedata.setbackbuttoninapponoff(0);
        if (bConsumInapp) {
            // The promotion's popup has no view of its own: the message goes to the screen beneath.
            engine::Node* beneath = getParent();
            removeFromParent();
            ScreenRequests::showAlarm(beneath, kRefusedKind, kZOrder);
        } else {
            ScreenRequests::showAlarm(this, kRefusedKind, kZOrder);
        }
        return true;
    }
    engine::log("iapTag grant reply %d for %d", verdict, index);
    if (outcome == StoreGrant::Outcome::Ended) {
        // Nothing was granted: nothing is credited.
        savedata.setbackbuttoninapponoff(0);
        removeFromParent();
        return true;
    }
    savedata.setdiabuyonoff(index, 1);
    savedata.setmydiavalue(sum(savedata.getmydiavalue(), grantDiamonds));
    if (bConsumInapp) {
        bConsumInapp = false;
        if (auto* town = dynamic_cast<MainScene*>(gm->liveMainScene)) town->promoResultPopup("", index);
    }
    if (!addProductGoods(index)) return true;
    closePopup();
    return true;
}

bool DiaOkPopup::addProductGoods(int index) {
    const IapCatalogue::Goods& goods = IapCatalogue::goodsOf(index);
    addTickets(goods.tickets);
    if (goods.diamonds != 0) savedata.setmydiavalue(sum(savedata.getmydiavalue(), goods.diamonds));
    if (goods.sweepTickets != 0) savedata.setmysotangvalue(sum(savedata.getmysotangvalue(), goods.sweepTickets));
    if (goods.message != 0) savedata.setalarmcnt(goods.message);
    if (goods.refresh != 0) savedata.setmainvaluenew(goods.refresh);

    switch (goods.extra) {
        case IapCatalogue::Extra::MonthlyDiamonds:
            savedata.setdiabuyonoff(index, kMonthlyDiamondsMark);
            savedata.setnewredonoff(kQuestMenu, 1);
            break;
        case IapCatalogue::Extra::TicketPack:
            manager()->packBoughtPending = 1;
            savedata.setCurrentDay(manager()->getCurrentDay());
            break;
        case IapCatalogue::Extra::MonthTicket:
            savedata.setmonthticketcnt(kMonthTicketDays);
            savedata.setnewredonoff(kQuestMenu, 1);
            break;
        case IapCatalogue::Extra::SuperPack:
            savedata.setserverpackonoff(IapCatalogue::withSuperPackSold(savedata.getserverpackonoff()));
            break;
        case IapCatalogue::Extra::SuperPass: {
            DailyRewardManager::getInstance()->setBuySpecial();
            const int steps = sum(savedata.getquestvalue(kVideoQuest), kSuperPassSteps);
            savedata.setquestvalue(kVideoQuest, steps);
            if (steps >= kVideoQuestGoal && savedata.getquesttodayonoff(kVideoQuest) == 0) {
                savedata.setnewredonoff(kQuestMenu, 1);
            }
            break;
        }
        case IapCatalogue::Extra::GearPack:
            savedata.setdiapopuprefrash(1);
            return !showPackGearResult();
        case IapCatalogue::Extra::MonthlyGold:
            savedata.setbackbuttoninapponoff(0);
            savedata.setdiapopuprefrash(1);
            closeWithGoldMine();
            return false;
        case IapCatalogue::Extra::None:
        case IapCatalogue::Extra::ServerOnly:
        case IapCatalogue::Extra::LobbyGrant:
            break;
    }
    return true;
}

void DiaOkPopup::addTickets(int tickets) {
    if (tickets == 0) return;
    savedata.setmyticketvalue(sum(savedata.getmyticketvalue(), tickets), true);
    const int64_t back = Saturate::wideMultiply(tickets, IapCatalogue::kSecondsPerTicket);
    savedata.setticketstarttime(Saturate::subtract(savedata.getticketstarttime(), back));
}

void DiaOkPopup::closePopup() {
    unschedule(&DiaOkPopup::scheduleFunction);
    savedata.setbackbuttoninapponoff(0);
    savedata.setdiapopuprefrash(1);
    removeFromParent();
}

// Answers whether the popup closed.
bool DiaOkPopup::onStoreFailure() {
    const int code = savedata.getinapponoff();
    if (code < kStoreFailureLowest || code > kStoreFailure) return false;
    GameManager* gm = manager();
    const bool canRecheck = !bConsumInapp && gm->marketCode == 1 && gm->purchaseRecoveryPending == 0 &&
                            bridge().hasStatic(HostActivity::kClassName, "promIAPWithGivingDiaAway", "()V");
    if (canRecheck) {
        // The store is asked once more; the lobby's promotion path grants what it finds, or
        // leaves the message of the code still stored.
        engine::log("iapTag store failure %d: asking the store again", code);
        gm->purchaseRecoveryPending = 1;
        bridge().callStaticVoid(HostActivity::kClassName, "promIAPWithGivingDiaAway", "()V");
    } else {
        engine::log("iapTag store failure %d", code);
        savedata.setalarmcnt(failureKind(code));
        savedata.setbackbuttoninapponoff(0);
        savedata.setinapponoff(0);
    }
    // Nothing of this purchase will come back from the server.
    gm->purchaseInProgress = 0;
    unschedule(&DiaOkPopup::scheduleFunction);
    gm->hideLoading(this);
    removeFromParent();
    return true;
}
