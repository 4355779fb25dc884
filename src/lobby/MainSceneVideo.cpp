// The two rewarded videos of the town (the daily one for diamonds or tickets, the equipment one
// for a gear card): starting them, their refusals, handing a watched video to the server, and
// the buttons' cool-down texts.
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "core/GameSharing.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "lobby/MainScene.h"
#include "shop/DailyRewardPopup.h"
#include "net/ServerLoadingPopup.h"

namespace {

constexpr int kDailyLimit = 20;
constexpr int kEquipLimit = 3;
// In seconds, as clockText splits the value by 60: ten minutes.
constexpr int kLongestCooldown = 600;

// The next daily video's reward by the videos taken so far modulo 10.
constexpr int kDailyAmount[10] = {4, 5, 5, 7, 5, 8, 8, 10, 10, 8};

// 125 gives "02:05" and 600 gives "10:00". The callers pass it only values from 1 to 600, since
// zero has its own phrase and longer waits are dropped by remainingCooldown.
std::string clockText(int remaining) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", remaining / 60, remaining % 60);
    return text;
}

}  // namespace

// The present is the server's last known time plus the time the client has counted since. With a
// next time of 5000, a present of 4400 leaves 600, which is returned; a present of 4399 leaves
// 601, which is over the limit, so the stored key is set to 0 and the wait counts as none. The
// result is negative once the time has passed, so callers must treat anything up to 0 as ready.
int MainScene::remainingCooldown(int nextTime, const char* key) {
    // The server's clock and the video times come from replies: worked out wide.
    const int remaining = Saturate::subtract(
        nextTime, Saturate::wideAdd(savedata.getservernowtime(), savedata.getclientmovetime()));
    if (remaining > kLongestCooldown) {
        engine::SettingsStore::getInstance().setInt(key, 0);
        return 0;
    }
    return remaining;
}

int MainScene::getNextVideoTimeLeft() {
    const int remaining = remainingCooldown(GameManager::getInstance()->nextVideoTime, "nextVideoTime");
    return remaining > 0 ? remaining : 0;
}

int MainScene::getNextEquipVideoTimeLeft() {
    const int remaining = remainingCooldown(GameManager::getInstance()->nextEquipVideoTime, "nextEquipVideoTime");
    return remaining > 0 ? remaining : 0;
}

void MainScene::lockButton(const char* name) {
    auto* button = dynamic_cast<engine::ui::Widget*>(getChildByName(name));
    // A name that finds nothing, or something that is no widget, leaves everything as it is.
    if (!button) return;
    button->setEnabled(false);
    // The button runs the delay itself, and CallFuncN hands that same node to the callback, so no
    // pointer has to be captured.
    button->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::CallFuncN::create([](engine::Node* node) {
        GameManager::enableButtonAgain(node);
    })));
}

void MainScene::onVideoClick(engine::Ref*) {
    GameManager* manager = GameManager::getInstance();
    if (refusedByTutorial()) return;
    engine::log("video click");
    const bool ready = GameSharing::isVideoAvailable();
    // Locked before the checks, so a refused click also blocks the button for a second and a half.
    lockButton("videoButton");
    int kind = 0;
    if (manager->dailyVideoCount >= kDailyLimit) kind = 120;
    engine::log("GM->dailyVideoCount %d", manager->dailyVideoCount);
    const int remaining = remainingCooldown(manager->nextVideoTime, "nextVideoTime");
    // Later checks overwrite earlier ones, so the limit's notice has the lowest rank. With 20
    // videos taken and 90 seconds left, 123 is shown; if no video is available, it is 119 in
    // either case.
    if (!ready) {
        kind = 119;
    } else if (remaining > 0) {
        kind = 123;
    }
    if (kind != 0) return showKind(kind);
    // The special purchase spares the player the video but not the rules: the limit, the wait and
    // even the availability of a video have been checked by now.
    if (DailyRewardManager::getInstance()->getBuySpecial()) return onVideoForMainSceneDone();
    // The flag and the silence hold until the video ends; onVideoFailed takes both back when it
    // brings no reward.
    isVideoStillOnScreen = 1;
    sound.StopBackground();
    GameSharing::showVideoAds(1);
}

// Goes the same way as onVideoClick with its own count, limit and timer, so using up one kind of
// video does not block the other. The 3 passed to showVideoAds, against 1 there, tells the two
// apart.
void MainScene::onVideoEquipStart(engine::Ref*) {
    GameManager* manager = GameManager::getInstance();
    if (refusedByTutorial()) return;
    engine::log("onVideoAdmobStart");
    const bool ready = GameSharing::isVideoAvailable();
    lockButton("videoEquipButton");
    int kind = 0;
    if (manager->dailyEquipVideoCount >= kEquipLimit) kind = 120;
    engine::log("GM->dailyEquipVideoCount %d", manager->dailyEquipVideoCount);
    const int remaining = remainingCooldown(manager->nextEquipVideoTime, "nextEquipVideoTime");
    if (!ready) {
        kind = 119;
    } else if (remaining > 0) {
        kind = 123;
    }
    if (kind != 0) return showKind(kind);
    if (DailyRewardManager::getInstance()->getBuySpecial()) return onVideoForEquipAdDone();
    isVideoStillOnScreen = 1;
    sound.StopBackground();
    GameSharing::showVideoAds(3);
}

void MainScene::handVideoToServer(int code) {
    savedata.setwhatserverloading(code);
    sound.backmainsound();
    // The loading counts start at 1 and 0, before the loading popup is created; hideLoading later
    // brings them level.
    savedata.setfullloadingcnt(1);
    savedata.setnowloadingcnt(0);
    videoLockTimer = 1.0f;
    ownRequestCode = code;
    addAtOrigin(ServerLoadingPopup::create(), 100000);
}

void MainScene::onVideoForMainSceneDone() {
    // With the daily reward popup open, the finished video belongs to the popup, and the town
    // sends no request of its own.
    if (auto* daily = dynamic_cast<DailyRewardPopup*>(getChildByTag(kDailyRewardTag))) {
        daily->goToNormalRewardServer();
        return;
    }
    handVideoToServer(62);
}

void MainScene::onVideoForEquipAdDone() {
    // The same popup comes first here too, so while it is open either video ends in its reward and
    // not in a gear card.
    if (auto* daily = dynamic_cast<DailyRewardPopup*>(getChildByTag(kDailyRewardTag))) {
        daily->goToNormalRewardServer();
        return;
    }
    engine::log("iapTag onVideoForEquipAdDone");
    handVideoToServer(102);
}

// Nothing will be rewarded: the video no longer holds the back key, and the lobby music that
// the start stopped plays again.
void MainScene::onVideoFailed() {
    engine::log("!!!! MainScene: the video failed or was aborted");
    isVideoStillOnScreen = 0;
    videoLockTimer = 0.f;
    GameManager::getInstance()->purchaseInProgress = 0;
    sound.backmainsound();
}

void MainScene::updateNextVideoAvailable() {
    GameManager* manager = GameManager::getInstance();
    engine::ui::Button* button = videoButton;
    const int remaining = remainingCooldown(manager->nextVideoTime, "nextVideoTime");
    // In C++ the remainder keeps the sign of the count, so a negative count would index before the
    // table: -3 gives -3, which the next line turns into 7.
    int row = manager->dailyVideoCount % 10;
    if (row < 0) row += 10;
    // Picture and amount both repeat every ten videos, so they change only with the row. Going
    // from 3 to 13 videos leaves the button as it is.
    if (button && row != videoCountShown) {
        videoCountShown = row;
        // Every fifth video pays tickets: a count of 4 or 9 within the ten shows the ticket
        // picture, with amounts 5 and 8. The count is widened first, so adding 1 cannot overflow
        // at the largest int.
        const char* image = (static_cast<int64_t>(manager->dailyVideoCount) + 1) % 5 == 0
                                ? "videoRewardPopup/ticketbutton.png"
                                : "videoRewardPopup/diabutton.png";
        button->loadTextures(image, image);
        // Both states use the same picture, so this grey is what makes a press visible. It follows
        // loadTextures because it colours the picture just loaded.
        if (engine::Scale9Sprite* pressed = button->getRendererClicked()) pressed->setColor(engine::Color3B(130, 130, 130));
        if (auto* count = dynamic_cast<engine::Label*>(button->getChildByName("lblCount"))) {
            count->setString(TextFormat::fill(manager->getLanguageString("globalstr1299"), {kDailyAmount[row]}));
        }
    }
    if (!videoTimeLabel) return;
    const std::string& text = videoCountdown.of(remaining <= 0 ? 0 : remaining, manager->language, [manager](int left) {
        return left == 0 ? manager->getLanguageString("globalstr672") : clockText(left);
    });
    // The label is written only when its text differs, so refreshes within the same second cost no
    // new layout.
    if (text != videoTimeText) {
        videoTimeText = text;
        videoTimeLabel->setString(text);
    }
}

void MainScene::updateEquipNextVideoAvailable() {
    GameManager* manager = GameManager::getInstance();
    // Worked out before the label is tested, so an overlong wait is cleared from the settings even
    // when there is no label to show it.
    const int remaining = remainingCooldown(manager->nextEquipVideoTime, "nextEquipVideoTime");
    if (!equipVideoTimeLabel) return;
    const std::string& text = equipVideoCountdown.of(remaining <= 0 ? 0 : remaining, manager->language, [manager](int left) {
        return left == 0 ? manager->getLanguageString("globalstr1613") : clockText(left);
    });
    if (text != equipVideoTimeText) {
        equipVideoTimeText = text;
        equipVideoTimeLabel->setString(text);
    }
}

void MainScene::onVideoInfoClick(engine::Ref*) {
    if (refusedByTutorial()) return;
    sound.normalbuttonsound();
    openVideoAdsHelpPopup();
}

void MainScene::onVideoInfoEquipClick(engine::Ref*) {
    if (refusedByTutorial()) return;
    sound.normalbuttonsound();
    openVideoAdsEquipHelpPopup();
}

// Starts its request with the same steps as handVideoToServer, but leaves the music and
// videoLockTimer alone, as no video has played.
void MainScene::onDailyPopupStart(engine::Ref*) {
    if (refusedByTutorial()) return;
    sound.normalbuttonsound();
    savedata.setwhatserverloading(123);
    savedata.setfullloadingcnt(1);
    savedata.setnowloadingcnt(0);
    ownRequestCode = 123;
    addAtOrigin(ServerLoadingPopup::create(), 100000);
}

void MainScene::onDailyMul(engine::Ref*) {
    if (refusedByTutorial()) return;
    sound.normalbuttonsound();
    savedata.setwhatpopupcnt(31);
    openInformationPopup(31);
}

void MainScene::showLoading(int code) {
    sound.normalbuttonsound();
    startRequest(code);
}

// Loading counts as finished when the current count equals the full one: after a start at 1 and 0,
// this makes it 1 and 1.
void MainScene::hideLoading() { savedata.setnowloadingcnt(savedata.getfullloadingcnt()); }
