#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The new-game confirmation for the server chosen in the first-run list (tempserverchoose): it
// names the server and says whether it takes players. OK makes it this device's server and
// restarts at the boot scene, which creates the account there (disabled for a closed server);
// close goes back to the list; sign-in looks an existing Google account up on that server and,
// when one is found, adopts it and restarts about two seconds later.
class RealServerChoosePopup final : public engine::Layer {
public:
    static constexpr int kOkTag = 1;
    static constexpr int kCloseTag = 2;
    static constexpr int kSignInTag = 3;
    static constexpr int kRestartFrame = 120;

    static RealServerChoosePopup* create();

    RealServerChoosePopup();
    ~RealServerChoosePopup() override;

    bool init() override;
    void onClickbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void googleloginFunction();
    void googleloginhandle(int value);
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::ui::Button* getOkButton() const { return okButton; }
    engine::Sprite* getWaitCover() const { return waitCover; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Label* getMessageLabel() const { return messageLabel; }
    int getRestartCountdown() const { return restartCountdown; }

private:
    void handleSignInResult();
    void restartGame();

    SaveData data;
    Sound sound;
    int restartCountdown = 0;
    engine::Sprite* panel = nullptr;
    engine::Sprite* waitCover = nullptr;
    engine::ui::Button* okButton = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* messageLabel = nullptr;
};
