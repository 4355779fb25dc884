// The settings popup's frame tick: the coupon steps, the back-key guard, the retries and the
// replies of its own requests.
#include "lobby/SettingPopup.h"
#include "net/ServerWait.h"
#include "engine/scene/Sprite.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {
constexpr int kAccepted = 1;
constexpr int kRefused = 10000;
constexpr int kRefusedMessage = 191;
constexpr int kFailedMessage = 70;
}  // namespace

bool SettingPopup::ownWait() const {
    const int code = savedata.getwhatserverloading();
    return code == kAttendanceRequest || code == kCouponCheckRequest || code == kCouponRequest ||
           code == kDeleteRequest;
}

void SettingPopup::scheduleFunction(float) {
    couponSteps();
    BackKeyGuard::countDown();
    // The town beneath follows its own requests; this popup only its own.
    if (ownWait()) {
        ScreenRequests::retryWhenAsked(this);
        ScreenRequests::reloadWhenGivenUp(this);
    }
    if (ScreenRequests::isDone(kDeleteRequest)) {
        deletionReply();
    } else if (ScreenRequests::isDone(kAttendanceRequest)) {
        attendanceReply();
    } else if (ScreenRequests::isDone(kCouponCheckRequest)) {
        couponCheckReply();
    } else if (ScreenRequests::isDone(kCouponRequest)) {
        couponReply();
    }
    if (savedata.getrealtempvalue18() == 1) {
        savedata.setrealtempvalue18(2);
        removeFromParent();
    }
}

// The wait is over: a refusal shows its message (191 for 10000, 70 otherwise).
bool SettingPopup::accepted() {
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kAccepted) return true;
    showAlarm(verdict == kRefused ? kRefusedMessage : kFailedMessage);
    return false;
}

// Only an accepted attendance is stamped and opens the gift; a refusal leaves it to be taken.
void SettingPopup::attendanceReply() {
    if (!accepted()) return;
    savedata.setnewredonoff(6, 0);
    savedata.setmainvaluenew(7);
    attendanceOpen = 0;
    attendanceDot->setVisible(false);
    attendanceStamp->setVisible(true);
    sound.normalbuttonsound();
    openChulsucPopup();
}

// The coupon report's wait ends here; its diamonds came with the accepted answer
// (isDiaForCouponReceived), a refusal shows its message and pays nothing.
void SettingPopup::couponReply() { accepted(); }

// The platform's answer is in the coupon fields (couponGranted, couponRefused), which the next
// frame's coupon steps act on, once this wait's runner has gone.
void SettingPopup::couponCheckReply() { ServerWait::clear(); }
