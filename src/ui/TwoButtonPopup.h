#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The two-button confirmation dialog that the battle-leave, repeat and exit confirmations share:
// a panel with a title, a body and two buttons drawn on it, decline on the left ("globalstr463")
// and confirm on the right ("globalstr464"), over a black cover.
//
// The buttons are fixed rectangles of the 1280-wide design, tested on the touch x minus the
// wide-screen x-offset, edges included: left x 400..620, right x 660..880, both y 120..233. A
// button acts only when it was pressed and released inside its own rectangle; while it is held
// a press cover shows over it. Every touch is swallowed while the dialog is open. The back key
// (only while backbuttoncnt is 0) closes the dialog like the left button and blocks the back key
// for three frames.
class TwoButtonPopup : public engine::Layer {
public:
    static constexpr int kPanelX = 322;
    static constexpr int kPanelY = 110;
    static const engine::Rect kLeftButton;
    static const engine::Rect kRightButton;

    TwoButtonPopup() = default;
    ~TwoButtonPopup() override;
    TwoButtonPopup(const TwoButtonPopup&) = delete;
    TwoButtonPopup& operator=(const TwoButtonPopup&) = delete;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    // 0 nothing held, 1 the left button, 2 the right button.
    int getPressState() const { return pressstate; }
    engine::Sprite* getPanel() const { return panel; }
    engine::Sprite* getPressCover() const { return presscover; }
    engine::Label* getTitleLabel() const { return titlelabel; }
    engine::Label* getBodyLabel() const { return bodylabel; }
    engine::Vec2 getPanelOrigin() const;

protected:
    // What the dialogs differ in.
    virtual void buildCover();
    virtual const char* titleKey() const { return "globalstr528"; }
    // The title label (titleKey at the panel's origin + (318, 452)) and the body.
    virtual void buildTitle();
    virtual void buildBody();
    // The panel's x beyond the design's 322: the wide-screen offset on scenes that are not
    // shifted by it themselves.
    virtual int panelShift() const { return 0; }
    virtual void confirmAction() = 0;
    // The left button; the back key always only closes.
    virtual void declineAction() { closeWithSound(); }
    // Runs every frame after the back-key countdown.
    virtual void serverWaitStep() {}
    // The whole tick: the back-key countdown, then serverWaitStep. A dialog that counts down
    // after its own steps replaces it.
    virtual void frameStep();
    void countDownBackKey();
    virtual void touchStarted() {}

    // The button sound, then the dialog goes.
    void closeWithSound();
    engine::Label* makeLabel(const std::string& text, float fontSize) const;
    // Touch x less the wide-screen offset, y as it is.
    static engine::Vec2 designPoint(const engine::Touch* touch);

    SaveData savedata;
    Sound sound;
    engine::Sprite* panel = nullptr;       // children of the dialog
    engine::Sprite* presscover = nullptr;
    engine::Label* titlelabel = nullptr;
    engine::Label* bodylabel = nullptr;
    int panelx = kPanelX;
    int panely = kPanelY;
    int pressstate = 0;

private:
    void showCover(int state);
};
