#pragma once

#include "core/SaveData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Sprite;
}  // namespace engine

// The network-failure message. A screen opens it (z-order 99999, reloadonoff set to 997 just
// before) when the request runner has given up, or when a lobby screen's own retry loop has.
// Its right button closes it and asks the opener to send again: reloadonoff 1 for type 0,
// 1000 for type 1 (the periodic-event popup). Its left button opens the game's community page
// and leaves it open. The back key does nothing; every touch outside the buttons is taken. The
// key reaches the screens beneath too: while the popup stands it holds backbuttoncnt up, as the
// runner does while a request is out, so that none of them closes under it (and leaves the
// retry's answer to no one); it lets it down as it goes.
// A popup of type 0 goes by itself when the request it stands for is answered after all (the
// last sending of the runner that gave up): the screen has taken the answer; and when the screen
// that started that request went, ending its wait: nothing is left to retry.
class ReloadPopup final : public engine::Layer {
public:
    // The phases of a button press, as the widget set reports them.
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

    static ReloadPopup* create();

    ReloadPopup();
    ~ReloadPopup() override;

    bool init() override;
    void onExit() override;
    // Taken off without its retry and with no other reload popup standing, a popup of type 0
    // ends the wait it stood for (logged), as a runner taken off with its screen does.
    void cleanup() override;
    void setPopupType(int type) { m_popupType = type; }
    int popupType() const { return m_popupType; }
    void positionFunction();

    void onClickClosebtn(engine::Ref* sender, TouchEventType event);
    void onClickOKbtn(engine::Ref* sender, TouchEventType event);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    engine::Node* frame() const { return m_frame; }
    engine::Label* title() const { return m_title; }
    engine::Sprite* rightButton() const { return m_rightButton; }
    engine::Sprite* leftButton() const { return m_leftButton; }

private:
    // A text in the current language's font.
    static engine::Label* makeText(const std::string& text, int size);
    // A button caption: shadowed, size 25, made smaller until it fits the button's 190 points.
    static engine::Label* makeCaption(const std::string& text);
    // Until the engine has its widget set: a picture whose presses this popup's own listener
    // turns into button events.
    static engine::Sprite* makeButton(const char* image);
    static void playEffect(const char* file);
    static void openCommunityPage();

    bool hits(engine::Node* button, engine::Touch* touch) const;
    // Routes a touch phase to the pressed button's handler.
    void pressButton(engine::Node* button, TouchEventType event);

    SaveData data;
    int m_popupType = 0;
    // ServerWait::answeredAfterGivingUp() as the popup opened.
    int m_answeredAtOpening = 0;
    // ServerWait::endedWithTheirScreen() as the popup opened.
    int m_endedAtOpening = 0;
    engine::Node* m_frame = nullptr;
    engine::Sprite* m_rightButton = nullptr;
    engine::Sprite* m_leftButton = nullptr;
    engine::Label* m_title = nullptr;
    engine::Label* m_bodyFirst = nullptr;
    engine::Label* m_bodySecond = nullptr;
    engine::Node* m_pressed = nullptr;
};
