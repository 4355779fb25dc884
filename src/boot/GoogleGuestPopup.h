#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "ui/PressCover.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The warning a guest account sees before it loads another game account: only with the
// confirmation box ticked does OK lead to the server list; close or the back key turn back.
// While a sign-in is in progress nothing here reacts.
class GoogleGuestPopup final : public engine::Layer {
public:
    static const engine::Rect kCloseRect;
    static const engine::Rect kOkRect;
    static const engine::Rect kCheckRect;

    static GoogleGuestPopup* create();

    GoogleGuestPopup();
    ~GoogleGuestPopup() override;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    bool isTicked() const { return ticked != 0; }
    engine::Sprite* getCheckMark() const { return checkMark; }
    engine::Sprite* getBusyCover() const { return busyCover; }
    engine::Sprite* getPressCover() const { return pressCover.sprite(); }
    engine::Label* getKindLabel() const { return kindLabel; }

private:

    SaveData data;
    Sound sound;
    int baseY = 118;
    int ticked = 0;
    int busyCoverShown = 0;
    engine::Sprite* popupImage = nullptr;
    PressCover pressCover;
    engine::Sprite* checkMark = nullptr;
    engine::Sprite* busyCover = nullptr;
    engine::Label* kindLabel = nullptr;
};
