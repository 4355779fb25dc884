#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Node;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// What the two rewarded-video help popups share: the dark cover, the frame with its OK button,
// title, count, next-step and note lines, the step arrays, the OK button's touches (grey while
// pressed, closing on release inside) and the back key. The counts are read once, while the
// popup is built; nothing is sent and nothing changes.
class VideoHelpPopupBase : public engine::Layer {
public:
    ~VideoHelpPopupBase() override;
    VideoHelpPopupBase(const VideoHelpPopupBase&) = delete;
    VideoHelpPopupBase& operator=(const VideoHelpPopupBase&) = delete;

    void onClickOKBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void scheduleFunction(float dt);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::Node* getFrame() const { return frame; }
    engine::ui::Button* getOkButton() const { return okbutton; }
    engine::Label* getCountLabel() const { return countlabel; }
    engine::Label* getNextLabel() const { return nextlabel; }
    engine::Label* getStepNumber(int k) const { return (k >= 0 && k < 10) ? stepnumbers[k] : nullptr; }
    engine::Label* getStepReward(int k) const { return (k >= 0 && k < 10) ? steprewards[k] : nullptr; }

protected:
    VideoHelpPopupBase() = default;

    // Listeners, cover and `shown` as the frame centred on the window, then the OK button,
    // the title, the count (`watched` of `limit`), the next step of a cycle of `steps` and the
    // note.
    bool buildFrame(engine::Node* shown, int watched, int limit, int steps);
    // A line in the language font, colour (235, 235, 235), black shadow (2, -2).
    static engine::Label* line(const std::string& text, float size);
    static void place(engine::Node* parent, engine::Node* child, float x, float y, int z, float ax, float ay);

    Sound sound;
    SaveData savedata;
    engine::Node* frame = nullptr;
    engine::ui::Button* okbutton = nullptr;
    engine::Label* titlelabel = nullptr;
    engine::Label* stepnumbers[10] = {};
    engine::Label* steprewards[10] = {};
    engine::Label* countlabel = nullptr;
    engine::Label* nextlabel = nullptr;
    engine::Label* notelabel = nullptr;
    engine::Label* oklabel = nullptr;
};
