#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The server choice after the settings' new game: it names the chosen server and whether the
// account can be brought there. OK signs in with Google and looks the account up there
// (request 51): found, the account is adopted and the game restarts at the boot scene about two
// seconds later; none, a new game on that server is offered; refused, a message.
class ServerMoveChoosePopup final : public engine::Layer {
public:
    static constexpr int kOkTag = 3;
    static constexpr int kCloseTag = 2;
    static constexpr int kRestartFrame = 120;

    static ServerMoveChoosePopup* create();

    ServerMoveChoosePopup();
    ~ServerMoveChoosePopup() override;

    bool init() override;
    void scheduleFunction(float dt);
    void onClickbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void googleloginFunction();
    void googleloginhandle(int value);
    void okNewGame(bool ok);
    void okCancel(bool ok);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::ui::Button* getOkButton() const { return okButton; }
    engine::Sprite* getDimCover() const { return dimCover; }
    engine::Label* getInfoLabel(int index) const { return infoLabels[index]; }
    int getRestartCountdown() const { return restartCountdown; }

private:
    void handleSignInResult();
    void restartGame();

    SaveData data;
    Sound sound;
    engine::Sprite* panel = nullptr;
    engine::ui::Button* okButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    engine::Label* infoLabels[3] = {};
    engine::Sprite* dimCover = nullptr;
    int restartCountdown = 0;
};
