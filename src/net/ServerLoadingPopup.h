#pragma once

#include <optional>
#include <utility>

#include "core/SaveData.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/scene/Layer.h"
#include "net/RequestClients.h"
#include "net/WaitSpinner.h"

// The request runner: a full-window overlay that a screen adds (anchor and position (0, 0),
// z-order 100000) after it has written a request code into whatserverloading, the replies it
// expects into fullloadingcnt and 0 into nowloadingcnt and reloadonoff (ServerWait::start). It
// fires the code's requests (RequestDispatch), takes every touch and holds the back key, shows a
// spinner from its 30th frame, re-sends 2 s after a failure, gives up at the fourth re-send
// (reloadonoff 998) and removes itself once the expected replies have arrived. The screen learns
// the outcome from the ServerWait values in its own tick.
//
// A re-send sends only the requests of the code that have no answer yet; the ones answered are
// counted at once. A code without a branch, or whose branch refused to send, ends as a failure
// at once (998), unless nothing is expected of it; so does a failure of a code sent only once
// (RequestDispatch::addSentOnce).
//
// The runner holds the wait it was made for (ServerWait::own): replies of the requests of another
// runner count into nothing. Taken off with its screen before it closed itself, it ends the wait
// (ServerWait::abandon), so that the screens left are not held by a wait no screen will take. A
// runner whose wait went to another runner (a wait of another code began) leaves at its next tick
// without acting on that wait.
class ServerLoadingPopup final : public engine::Layer {
public:
    static ServerLoadingPopup* create();

    ServerLoadingPopup();
    ~ServerLoadingPopup() override;

    bool init() override;
    // The first runner of a wait marks the screen it is put on as the wait's owner (WaitOwnerMark).
    void onEnter() override;
    // The runner's leaving: the wait counts it held are given back here, so that what is left
    // of it only frees memory and can be freed on later frames.
    void cleanup() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Fires the requests of the code in whatserverloading (at start and at each re-send).
    void loadingonoffFunction();
    void scheduleFunction(float dt);

    // The runner's own clients: its ReturnpostApi and the endpoint families' request objects.
    RequestClients& clients() { return m_clients; }
    const WaitSpinner& look() const { return m_look; }
    float retryTimer() const { return m_retryTimer; }

private:
    void close();
    // Gives back the overlay count and the retry count, once; from then on it only frees memory.
    void leave();

    SaveData data;
    RequestClients m_clients;
    WaitSpinner m_look;
    float m_retryTimer = 0.f;
    // The code fired has no branch (nothing was sent).
    bool m_unanswerable = false;
    // It closed itself (its wait is the screen's to end) or has left.
    bool m_closed = false;
    // Until it has left (and given back the counts), its destructor does that: it runs in the
    // frame the scene goes, never later.
    std::optional<engine::FreedAtOnce> m_freedAtOnce{std::in_place, this};
};
