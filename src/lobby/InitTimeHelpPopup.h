#pragma once

#include <cstdint>
#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Scale9Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// When the daily contents reset: three groups of contents, each under a live countdown to its
// reset, from the seconds the last server-time reply left in GameManager (remainInitTime04 and
// remainInitTime12, and one hour before the latter). The quest list opens it; the close button,
// the OK button and the back key close it.
class InitTimeHelpPopup final : public engine::Layer {
public:
    static InitTimeHelpPopup* create();

    InitTimeHelpPopup() = default;
    ~InitTimeHelpPopup() override;
    InitTimeHelpPopup(const InitTimeHelpPopup&) = delete;
    InitTimeHelpPopup& operator=(const InitTimeHelpPopup&) = delete;

    const char* getTypeName() const override { return "InitTimeHelpPopup"; }

    bool init() override;
    void onClosebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void scheduleSec(float dt);
    void scheduleFunction(float dt);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::Scale9Sprite* getPanel() const { return panel; }
    engine::Label* getCountdown(int line) const { return countdowns[line]; }
    int getCountdownStart(int line) const { return starts[line]; }
    engine::ui::Button* getOkButton() const { return okButton; }
    engine::ui::Button* getCloseButton() const { return closeButton; }

private:
    std::string countdownText(int seconds) const;

    SaveData savedata;
    Sound sound;
    engine::Scale9Sprite* panel = nullptr;
    engine::Label* countdowns[3] = {};
    engine::ui::Button* okButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    std::string countdownFormat;
    int starts[3] = {};
    int64_t openingTime = 0;
};
