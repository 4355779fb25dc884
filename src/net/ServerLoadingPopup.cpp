#include "net/ServerLoadingPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/director/NodeReleaseQueue.h"
#include "net/ReloadCode.h"
#include "net/ReplyLedger.h"
#include "net/RequestDispatch.h"
#include "net/ServerWait.h"
#include "net/WaitOwnerMark.h"

namespace {
constexpr float kRetryDelay = 2.0f;
constexpr int kResendsBeforeGivingUp = 4;
constexpr int kBackKeyHold = 5;
// The runner closes from its own tick, which holds it until it returns. The reply it waited for
// mostly opens a screen or a popup that is built over the next few frames: the runner is let go
// of after those, and the release queue frees its nodes over the frames after that.
constexpr int kFreedFramesLater = 8;
}  // namespace

ServerLoadingPopup* ServerLoadingPopup::create() { return engine::createNode<ServerLoadingPopup>(); }

ServerLoadingPopup::ServerLoadingPopup() = default;

ServerLoadingPopup::~ServerLoadingPopup() { leave(); }

void ServerLoadingPopup::cleanup() {
    Layer::cleanup();
    leave();
    // Taken off before it closed itself: its screen went, and no screen is left to take the reply.
    if (!m_closed) ServerWait::abandon(m_clients.ledger().get());
    m_closed = true;
    // A reply that lands before the runner is freed finds no caller, as it would once freed.
    m_clients.api().dropCallbacks();
}

void ServerLoadingPopup::leave() {
    if (!m_freedAtOnce) return;
    m_freedAtOnce.reset();
    GameManager* manager = GameManager::getInstance();
    manager->eventRetryCount = 0;
    manager->waitOverlayCount -= 1;
}

bool ServerLoadingPopup::init() {
    if (!Layer::init()) return false;
    data.setloadingcnt(0);
    m_retryTimer = 0.f;
    data.setserverreturnvalue(0);
    // The back key is held from the runner's first frame: one pressed with the tap that started
    // the request would close the screen that takes its answer.
    data.setbackbuttoncnt(kBackKeyHold);

    LayerListeners::touches(this, true);

    GameManager* manager = GameManager::getInstance();
    // A second overlay over an open one shows only its cover.
    m_look.build(this, manager->waitOverlayCount <= 0);
    manager->waitOverlayCount += 1;

    // A runner of the same code that gave up before left the bodies its re-sends must carry; the
    // answers to its own sendings are then this runner's to wait for, as the server's repeats.
    const std::shared_ptr<ReplyLedger> gaveUp = m_clients.ledger()->takeBodies(data.getwhatserverloading());
    ServerWait::own(m_clients.ledger());
    ServerWait::takenOver(gaveUp);
    loadingonoffFunction();
    schedule(&ServerLoadingPopup::scheduleFunction);
    return true;
}

void ServerLoadingPopup::onEnter() {
    Layer::onEnter();
    if (!m_closed) WaitOwnerMark::runnerEntered(getParent());
}

bool ServerLoadingPopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void ServerLoadingPopup::onTouchMoved(engine::Touch*, engine::Event*) {}

void ServerLoadingPopup::onTouchEnded(engine::Touch*, engine::Event*) {}

void ServerLoadingPopup::loadingonoffFunction() {
    m_unanswerable = !m_clients.dispatch(data.getwhatserverloading());
}

void ServerLoadingPopup::scheduleFunction(float dt) {
    m_look.tick();
    if (!ServerWait::holds(m_clients.ledger().get())) {
        // Its wait went to the runner of the screen's next request: re-sending that request, or
        // crediting that wait with its own answers, would end a wait that is not its own.
        engine::log("!!!! request code %d belongs to another runner: this one leaves", data.getwhatserverloading());
        close();
        return;
    }
    data.setbackbuttoncnt(kBackKeyHold);

    const int reload = data.getreloadonoff();
    const bool waiting = data.getnowloadingcnt() < data.getfullloadingcnt();
    if (m_unanswerable && waiting && reload < kReloadGiveUpFloor) {
        // No reply can come: end the wait as a failure the screen already shows (the reload
        // popup), set in this tick like every other giving up.
        engine::log("!!!! request code %d cannot be answered: given up", data.getwhatserverloading());
        data.setreloadonoff(RELOAD_GAVE_UP);
        close();
        return;
    }
    if (waiting && m_clients.ledger()->outlived() && reload < kReloadGiveUpFloor) {
        // A request held back for its key's age gets no answer, now or after a retry: the
        // failure road as every giving up takes it, the player's values left as they are. Its
        // body and key stay for the retry, which holds it back again.
        engine::log("!!!! request code %d waits for a request past its re-send bound: given up",
                    data.getwhatserverloading());
        data.setreloadonoff(RELOAD_GAVE_UP);
        m_clients.ledger()->leaveBodies(data.getwhatserverloading());
        close();
        return;
    }
    if (waiting && reload < kReloadGiveUpFloor) return;

    if (reload == RELOAD_FAILED && RequestDispatch::getInstance().sentOnce(data.getwhatserverloading())) {
        engine::log("!!!! request code %d failed: not sent again", data.getwhatserverloading());
        data.setreloadonoff(RELOAD_GAVE_UP);
        close();
        return;
    }
    if (reload == RELOAD_FAILED) {
        m_retryTimer += dt;
        if (m_retryTimer <= kRetryDelay) return;
        data.setreloadonoff(RELOAD_NORMAL);
        // The requests already answered are not sent again: their replies count at once.
        data.setnowloadingcnt(m_clients.ledger()->answeredCredit());
        loadingonoffFunction();
        m_retryTimer = 0.f;
        GameManager* manager = GameManager::getInstance();
        manager->eventRetryCount += 1;
        if (manager->eventRetryCount < kResendsBeforeGivingUp) return;
        manager->eventRetryCount = 0;
        data.setreloadonoff(RELOAD_GAVE_UP);
        m_clients.ledger()->leaveBodies(data.getwhatserverloading());
    } else {
        data.setbackbuttoncnt(0);
        if (reload >= kReloadGiveUpFloor) {
            data.setreloadonoff(RELOAD_GAVE_UP);
            m_clients.ledger()->leaveBodies(data.getwhatserverloading());
        }
    }
    close();
}

void ServerLoadingPopup::close() {
    m_closed = true;
    ServerWait::closed(m_clients.ledger());
    GameManager* manager = GameManager::getInstance();
    if (manager->waitOverlayCount < 0) manager->waitOverlayCount = 0;
    unschedule(&ServerLoadingPopup::scheduleFunction);
    engine::NodeReleaseQueue::takeOffScreen(this, kFreedFramesLater);
}
