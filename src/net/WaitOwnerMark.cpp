#include "net/WaitOwnerMark.h"

#include "core/SaveData.h"
#include "engine/base/CreateNode.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"

namespace {

// The owner's mark of the latest wait a runner entered a screen for, with the wait it marks.
struct Owner {
    WaitOwnerMark* mark = nullptr;
    long serial = -1;
    int code = 0;
};

Owner& owner() {
    static Owner held;
    return held;
}

bool answered(const SaveData& data) {
    return data.getreloadonoff() == RELOAD_NORMAL && data.getnowloadingcnt() >= data.getfullloadingcnt();
}

// A runner still on the screen (one that closed is taken off at once) or the reload popup of its
// request: going with the screen, each ends the wait itself as it goes.
bool coveredWithin(const engine::Node* node) {
    for (const engine::Node* child : node->getChildren()) {
        const auto* reload = dynamic_cast<const ReloadPopup*>(child);
        if (dynamic_cast<const ServerLoadingPopup*>(child) != nullptr || (reload && reload->popupType() == 0) ||
            coveredWithin(child))
            return true;
    }
    return false;
}

}  // namespace

void WaitOwnerMark::runnerEntered(engine::Node* screen) {
    const SaveData data;
    const int code = data.getwhatserverloading();
    if (!screen || code == 0) return;
    Owner& held = owner();
    // A later runner of the same wait (the retry, a second runner added over it) leaves the
    // owner as it is, wherever it was put.
    if (held.serial == ServerWait::serial() && held.code == code) return;
    WaitOwnerMark* mark = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        if ((mark = dynamic_cast<WaitOwnerMark*>(child)) != nullptr) break;
    }
    if (!mark) {
        mark = engine::createNode<WaitOwnerMark>();
        if (!mark) return;
        screen->addChild(mark);
    }
    mark->m_serial = ServerWait::serial();
    mark->m_code = code;
    held = Owner{mark, mark->m_serial, code};
}

engine::Node* WaitOwnerMark::ownerOfTheWait() {
    const Owner& held = owner();
    if (!held.mark || !held.mark->marksTheWaitInPlace()) return nullptr;
    return held.mark->getParent();
}

bool WaitOwnerMark::standsFor(const engine::Node* screen) {
    const Owner& held = owner();
    return screen && held.mark && held.mark->getParent() == screen && held.mark->marksTheWaitInPlace() &&
           !answered(SaveData());
}

bool WaitOwnerMark::marksTheWaitInPlace() const {
    const Owner& held = owner();
    return held.mark == this && m_code != 0 && ServerWait::serial() == m_serial &&
           SaveData().getwhatserverloading() == m_code;
}

WaitOwnerMark::~WaitOwnerMark() {
    if (owner().mark == this) owner() = Owner{};
}

void WaitOwnerMark::cleanup() {
    engine::Node::cleanup();
    if (owner().mark != this) return;
    const bool ends = marksTheWaitInPlace() && !answered(SaveData()) && !(getParent() && coveredWithin(getParent()));
    owner() = Owner{};
    if (ends) ServerWait::endWithItsScreen();
}
