/*
 * Puts a numbered request's progress on screen and moves its reload state along. The state lives
 * in the saved values, not here: each call reads them afresh, so any screen may ask at any tick.
 * When a runner gives up, reloadWhenGivenUp opens the reload popup, and once the state reads
 * retry, retryWhenAsked adds a new runner for the same request. Both change the state before they
 * add a node, so one event is acted on once.
 */
#include "ui/ScreenRequests.h"

#include "core/SaveData.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "net/WaitOwnerMark.h"
#include "ui/AlarmPopup.h"
#include "ui/ScreenWidgets.h"

void ScreenRequests::start(engine::Node* owner, int code, int replies, int tag) {
    ServerWait::start(code, replies);
    addRunner(owner, tag);
}

void ScreenRequests::addRunner(engine::Node* owner, int tag) {
    if (!owner) return;
    ServerLoadingPopup* runner = ServerLoadingPopup::create();
    if (!runner) return;
    if (tag != -1) runner->setTag(tag);
    ScreenWidgets::addPopup(owner, runner, kRunnerZ);
}

namespace {

// The screen that started the request in place when it lies within `owner`, else `owner`.
engine::Node* frontOf(engine::Node* owner) {
    // Walks up from the starter to see whether the owner is the starter itself or one of its
    // ancestors. With no starter the loop does not run and the owner is used.
    engine::Node* starter = WaitOwnerMark::ownerOfTheWait();
    for (const engine::Node* node = starter; node; node = node->getParent()) {
        if (node == owner) return starter;
    }
    return owner;
}

}  // namespace

bool ScreenRequests::retryWhenAsked(engine::Node* owner) {
    SaveData data;
    // Code and expected reply count stay untouched here; only the arrived count restarts, so the
    // new runner waits for the same request.
    if (data.getreloadonoff() != RELOAD_RETRY) return false;
    data.setreloadonoff(RELOAD_NORMAL);
    data.setnowloadingcnt(0);
    addRunner(frontOf(owner));
    return true;
}

bool ScreenRequests::reloadWhenGivenUp(engine::Node* owner) {
    SaveData data;
    if (data.getreloadonoff() != RELOAD_GAVE_UP) return false;
    data.setreloadonoff(RELOAD_POPUP_SHOWN);
    ReloadPopup* popup = ReloadPopup::create();
    // The state has already moved on, so the call reports that it acted even without a popup.
    if (!popup) return true;
    popup->setPopupType(0);
    ScreenWidgets::addPopup(frontOf(owner), popup, kReloadZ);
    return true;
}

// Looks at direct children only: a reload popup that frontOf placed on a nested popup is found by
// asking about that popup.
bool ScreenRequests::reloadStandsOn(const engine::Node* owner) {
    if (!owner) return false;
    for (const engine::Node* child : owner->getChildren()) {
        if (dynamic_cast<const ReloadPopup*>(child) != nullptr) return true;
    }
    return false;
}

bool ScreenRequests::isDone(int code) {
    const SaveData data;
    // With 3 replies expected, a count of 3 or more is done, but only while this code is still the
    // one in place.
    return data.getwhatserverloading() == code && data.getnowloadingcnt() >= data.getfullloadingcnt();
}

bool ScreenRequests::stands(int code) { return SaveData().getwhatserverloading() == code; }

bool ScreenRequests::standsFor(const engine::Node* popup) { return WaitOwnerMark::standsFor(popup); }

void ScreenRequests::showAlarm(engine::Node* parent, int kind, int z) {
    // Stored first, because showPendingAlarm is not given the kind and relies on alarmcnt.
    SaveData().setalarmcnt(kind);
    showPendingAlarm(parent, z);
}

void ScreenRequests::showPendingAlarm(engine::Node* parent, int z) {
    if (!parent) return;
    AlarmPopup* banner = AlarmPopup::create();
    if (banner) ScreenWidgets::addPopup(parent, banner, z);
}
