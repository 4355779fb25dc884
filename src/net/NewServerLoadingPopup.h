#pragma once

#include "core/SaveData.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/scene/Layer.h"
#include "net/ReturnpostApi.h"
#include "net/WaitSpinner.h"

// The wait overlay of the callback requests (the periodic-event check and draw, the
// video-channel reward) that the lobby scenes and the periodic-event popup send themselves. It
// looks like the request runner and holds touches and the back key the same way, but fires
// nothing and never re-sends: it closes when the request reports success
// (GameManager::networkWaitDone) or when the caller's own retry loop has given up
// (GameManager::eventRetryCount at 4 with reloadonoff 999).
class NewServerLoadingPopup final : public engine::Layer {
public:
    static NewServerLoadingPopup* create();
    // What GameManager::showNetworkLoading does: creates the overlay, adds it to the parent at
    // z-order 100000 and clears reloadonoff, whatserverloading, fullloadingcnt and nowloadingcnt.
    static NewServerLoadingPopup* show(engine::Node* parent);

    NewServerLoadingPopup();
    ~NewServerLoadingPopup() override;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void loadingonoffFunction();
    void scheduleFunction(float dt);

    ReturnpostApi& api() { return *m_api; }
    const WaitSpinner& look() const { return m_look; }

private:
    void close();

    SaveData data;
    ReturnpostApi::Holder m_api;
    WaitSpinner m_look;
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce m_freedAtOnce{this};
};
