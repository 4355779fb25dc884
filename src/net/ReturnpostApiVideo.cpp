// The two video rewards: the daily video's diamonds or tickets by a ten-step cycle, and the
// gear video's drawn gear. Both set the time before which the next video of their kind is not
// offered. The runner raised GameManager::videoRequestBusy before sending; both completions
// lower it, whatever the outcome.
#include <cstdint>
#include <string>

#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "net/FormParams.h"
#include "net/GearResultHandoff.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/VideoRewardTarget.h"

namespace {

constexpr int kWatchVideosQuest = 20;
constexpr int kGearGranted = 0;
constexpr int kDailyVideoGranted = 1;

struct DailyVideoRow {
    int diamonds;
    int tickets;
    int waitSeconds;
};

// The daily video's reward and the wait after it, by the rewards taken so far modulo 10.
constexpr DailyVideoRow kDailyVideoCycle[10] = {
    {4, 0, 30}, {5, 0, 60}, {5, 0, 60}, {7, 0, 90}, {0, 5, 120},
    {8, 0, 150}, {8, 0, 180}, {10, 0, 210}, {10, 0, 300}, {0, 8, 600},
};

// The wait after a gear video, by the gear videos taken so far.
int gearVideoWait(int taken) {
    if (taken <= 0) return 30;
    if (taken <= 2) return 60;
    return 0;
}

// Counts and balances from the server may sit at the top of the range: they stay there.
int plus(int value, int amount) { return Saturate::add(value, amount); }

VideoRewardTarget* lobbyOf(engine::Node* scene) { return dynamic_cast<VideoRewardTarget*>(scene); }

// Daily quest 20 counts watched videos; at 10 the quest button's red dot lights up, unless
// today's reward was taken.
void countWatchedVideo(SaveData& data) {
    data.setquestvalue(kWatchVideosQuest, plus(data.getquestvalue(kWatchVideosQuest), 1));
    if (data.getquestvalue(kWatchVideosQuest) >= 10 && data.getquesttodayonoff(kWatchVideosQuest) == 0) {
        data.setnewredonoff(3, 1);
        if (VideoRewardTarget* lobby = lobbyOf(GameManager::getInstance()->liveMainScene)) lobby->newredFunction();
    }
}

int deviceSecondsSinceSync() {
    return Saturate::subtract(engine::Clock::wallSeconds(), GameManager::getInstance()->initnowtime);
}

// The server time from which the next video is offered: the server clock now plus the wait.
int nextOffer(const SaveData& data, int waitSeconds) {
    return Saturate::into(Saturate::wideAdd(Saturate::wideAdd(data.getservernowtime(), data.getclientmovetime()),
                                            waitSeconds));
}

}  // namespace

// ----- adsgift ------------------------------------------------------------------------------

void ReturnpostApi::dailyVideoRequest(int code) {
    // One flag guards both the runner's branch and this request: the branch has raised it.
    GameManager::getInstance()->videoRequestBusy = 1;
    engine::log("dailyVideoRequest sent");
    newRequestData("adsgift", FormParams().add("code", code).text(), &ReturnpostApi::dailyVideoCompleted);
}

void ReturnpostApi::dailyVideoCompleted(engine::HttpResponse* response) {
    engine::log("dailyVideoCompleted");
    GameManager* manager = GameManager::getInstance();
    manager->purchaseInProgress = 0;
    manager->videoRequestBusy = 0;
    logText(response);
    if (!replySucceeded(response) || !diashopParseJson(response->body())) {
        engine::log("dailyVideoCompleted failed");
        ServerWait::failReply();
        return;
    }
    engine::log("dailyVideoCompleted success");
    data.setclientmovetime(deviceSecondsSinceSync());
    data.setserverreturnvalue(0);
    engine::log("dailyVideoCompleted return value %d", purchase.returnValue);
    data.setserverreturnvalue(purchase.returnValue);
    ServerWait::countReply();
    data.setreloadonoff(0);
    // The server keeps the wait and the day's limit: a video it refused pays and counts nothing,
    // here as there (the screen tells the refusal).
    if (purchase.returnValue != kDailyVideoGranted) return;
    countWatchedVideo(data);
    applyPurchaseGrant();

    int taken = manager->dailyVideoCount % 10;
    if (taken < 0) taken += 10;
    const DailyVideoRow& row = kDailyVideoCycle[taken];
    manager->nextVideoTime = nextOffer(data, row.waitSeconds);
    engine::SettingsStore::getInstance().setInt("nextVideoTime", manager->nextVideoTime);
    VideoRewardTarget* town = lobbyOf(manager->liveMainScene);
    VideoRewardTarget* guild = lobbyOf(manager->liveGuildScene);
    if (row.tickets > 0) {
        data.setmyticketvalue(plus(data.getmyticketvalue(), row.tickets), true);
        if (town) town->videoRewardTickets = row.tickets;
        if (guild) guild->videoRewardTickets = row.tickets;
    } else {
        data.setmydiavalue(plus(data.getmydiavalue(), row.diamonds));
        if (town) town->videoRewardDia = row.diamonds;
        if (guild) guild->videoRewardDia = row.diamonds;
    }
    if (town) town->videoRewardPending = 1;
    if (guild) guild->videoRewardPending = 1;
    manager->dailyVideoCount = plus(manager->dailyVideoCount, 1);
}

// ----- equip_ad2 ----------------------------------------------------------------------------

void ReturnpostApi::dailyEquipVideoRequest(int code) {
    // The server draws the gear: the code is not sent.
    engine::log("!!!!! dailyEquipVideoRequest sent  code : %d", code);
    newRequestData("equip_ad2", "", &ReturnpostApi::dailyEquipVideoCompleted);
}

bool ReturnpostApi::dailyEquipVideoParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    equipVideo = EquipVideoReply();
    // The gear is granted on the verdict: a reply without one, or whose verdict is no number, is
    // refused (and sent again) rather than read as a video that gave nothing.
    equipVideo.returnValue = -1;
    if (!ServerReply::requireVerdict(reply.objectAt(1), "returnvalue", equipVideo.returnValue)) return false;
    equipVideo.code = ServerReply::intOf(reply.objectAt(0), "realcode0");
    equipVideo.category = ServerReply::intOf(reply.objectAt(0), "category");
    return true;
}

void ReturnpostApi::dailyEquipVideoCompleted(engine::HttpResponse* response) {
    engine::log("dailyVideoCompleted");
    GameManager* manager = GameManager::getInstance();
    manager->purchaseInProgress = 0;
    manager->videoRequestBusy = 0;
    logText(response);
    if (!replySucceeded(response) || !dailyEquipVideoParseJson(response->body())) {
        engine::log("dailyVideoCompleted failed");
        ServerWait::failReply();
        return;
    }
    countWatchedVideo(data);
    data.setclientmovetime(deviceSecondsSinceSync());
    if (equipVideo.returnValue == kGearGranted) {
        const int wait = gearVideoWait(manager->dailyEquipVideoCount);
        GearResultHandoff::setVideoGear(equipVideo.code, equipVideo.category);
        manager->nextEquipVideoTime = nextOffer(data, wait);
        engine::SettingsStore::getInstance().setInt("nextEquipVideoTime", manager->nextEquipVideoTime);
        manager->dailyEquipVideoCount = plus(manager->dailyEquipVideoCount, 1);
    }
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(equipVideo.returnValue);
    ServerWait::countReply();
    data.setreloadonoff(0);
}
