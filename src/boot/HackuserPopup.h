#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The suspension notice for a sanction count (rechackusercnt) of 1 to 9999. Its only way out
// closes the app: the OK button, or the back key once backbuttoncnt is 0. It takes every touch,
// so nothing beneath it can be reached.
class HackuserPopup final : public engine::Layer {
public:
    struct Texts {
        std::string title;
        std::string body;
    };

    static HackuserPopup* create();

    HackuserPopup();
    ~HackuserPopup() override;

    bool init() override;
    void onClickOkbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    // Whether a sanction count opens the notice.
    static bool isSuspended(int count) { return count >= 1 && count <= 9999; }
    // The title and body the notice shows for a count.
    static Texts textsFor(int count);

    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Label* getBodyLabel() const { return bodyLabel; }

private:
    SaveData data;
    Sound sound;
    engine::Sprite* popupImage = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* bodyLabel = nullptr;
};
