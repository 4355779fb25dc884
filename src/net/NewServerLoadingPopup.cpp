/*
 * Covers the screen while a request is waited for, and polls shared state each tick to learn when
 * to go. It closes once networkWaitDone is set or the reload code reaches the give-up floor,
 * except that a failed reload first waits for the caller's retries. init() and the destructor keep
 * waitOverlayCount in step.
 */
#include "net/NewServerLoadingPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "net/ReloadCode.h"

namespace {
constexpr int kRetriesOfTheCaller = 4;
constexpr int kBackKeyHold = 5;
}  // namespace

NewServerLoadingPopup* NewServerLoadingPopup::create() { return engine::createNode<NewServerLoadingPopup>(); }

NewServerLoadingPopup* NewServerLoadingPopup::show(engine::Node* parent) {
    NewServerLoadingPopup* overlay = create();
    if (overlay && parent) {
        overlay->setAnchorPoint(engine::Vec2(0.f, 0.f));
        overlay->setPosition(0.f, 0.f);
        parent->addChild(overlay, 100000);
    }
    SaveData data;
    data.setreloadonoff(RELOAD_NORMAL);
    data.setwhatserverloading(0);
    data.setfullloadingcnt(0);
    data.setnowloadingcnt(0);
    return overlay;
}

NewServerLoadingPopup::NewServerLoadingPopup() = default;

NewServerLoadingPopup::~NewServerLoadingPopup() {
    GameManager* manager = GameManager::getInstance();
    manager->eventRetryCount = 0;
    manager->waitOverlayCount -= 1;
}

bool NewServerLoadingPopup::init() {
    if (!Layer::init()) return false;
    data.setloadingcnt(0);
    data.setserverreturnvalue(0);

    LayerListeners::touches(this, true);

    GameManager* manager = GameManager::getInstance();
    // Built before the count goes up, so the first overlay passes true and one opened over it
    // passes false. A count below zero also reads as no overlay.
    m_look.build(this, manager->waitOverlayCount <= 0);
    manager->waitOverlayCount += 1;

    loadingonoffFunction();
    schedule(&NewServerLoadingPopup::scheduleFunction);
    return true;
}

bool NewServerLoadingPopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void NewServerLoadingPopup::onTouchMoved(engine::Touch*, engine::Event*) {}

void NewServerLoadingPopup::onTouchEnded(engine::Touch*, engine::Event*) {}

void NewServerLoadingPopup::loadingonoffFunction() {
    GameManager::getInstance()->currentUserIndex = data.getrecaccessindex();
}

void NewServerLoadingPopup::scheduleFunction(float /*dt*/) {
    m_look.tick();
    // Renewed on every tick, ahead of the early returns, so the hold lasts as long as the wait.
    data.setbackbuttoncnt(kBackKeyHold);

    GameManager* manager = GameManager::getInstance();
    const int reload = data.getreloadonoff();
    if (manager->networkWaitDone == 0 && reload < kReloadGiveUpFloor) return;

    // Retry counts 0 to 3 keep the overlay up and 4 closes it; networkWaitDone is left as it
    // stands on this path.
    if (reload == RELOAD_FAILED) {
        // The caller re-sends on its own; the overlay goes once the caller has given up.
        if (manager->eventRetryCount < kRetriesOfTheCaller) return;
        manager->eventRetryCount = 0;
        if (manager->waitOverlayCount < 0) manager->waitOverlayCount = 0;
        data.setreloadonoff(RELOAD_NORMAL);
        close();
        return;
    }
    data.setbackbuttoncnt(0);
    if (manager->waitOverlayCount < 0) manager->waitOverlayCount = 0;
    // Left set, it would close the next overlay on its first tick.
    manager->networkWaitDone = 0;
    close();
}

// Removal can destroy the overlay, so it comes last here and scheduleFunction() touches no member
// after calling this.
void NewServerLoadingPopup::close() {
    unschedule(&NewServerLoadingPopup::scheduleFunction);
    removeFromParent();
}
