#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "ui/PressCover.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The nickname confirmation: the pending name ("savlastidchange") once more, and on confirm
// the request that makes it final: the doll's new name in the world-guild town (155), a
// nickname change for 300 diamonds (24), or a new player's first nickname (45). Success stores
// the nickname and tells the screens underneath; a refusal shows its message and the popup
// stays for another try.
class LastIdChangePopup final : public engine::Layer {
public:
    static constexpr int kDollRename = 155;
    static constexpr int kNicknameChange = 24;
    static constexpr int kFirstNickname = 45;
    static const engine::Rect kConfirmRect;
    static const engine::Rect kCancelRect;

    static LastIdChangePopup* create();

    LastIdChangePopup();
    ~LastIdChangePopup() override;

    bool init() override;
    void positionFunction();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The message kind of a server result: for the nickname requests (24, 45) and for the doll.
    static int nicknameResultKind(int result);
    static int dollResultKind(int result);

    // The new nickname for the chat overlays of the live lobby scenes (child tag 55555).
    static void tellChatOverlays(const std::string& nickname);
    // The guardian doll's panel on the live my-guild panel, redrawn after a rename.
    static void refreshDollPanel();

    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Label* getMessageLabel() const { return messageLabel; }

private:
    void confirm();
    void finishNickname(int code);

    SaveData data;
    Sound sound;
    engine::Sprite* panel = nullptr;
    PressCover pressCover;
    engine::Label* titleLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* messageLabel = nullptr;
};
