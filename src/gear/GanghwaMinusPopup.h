#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "ui/CoverButtons.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The confirmation that takes the selected gear's +level back to +0 for diamonds: the refund is
// ValueData::ganghwaminusdiavalue(star, +level). Opened by GanghwaScene on itself (z 99999) for a
// gear at +1 or more whose lock switch is open. Confirm sends request 58; only the server's 1
// credits the refund, sets the worn slot's +level to 0 (recgearingcnt 1: the category's slot, 2:
// the second auxiliary slot) and reads the gear list (29), after which a new equipment screen
// replaces the running scene with message 113. 10000 shows 191, any other answer 70; the dialog
// stays open for another try.
class GanghwaMinusPopup final : public engine::Layer {
public:
    enum Button : int { NONE = 0, CANCEL = 1, CONFIRM = 2 };
    static constexpr int kLowerCode = 58;
    static constexpr int kListCode = 29;

    ENGINE_CREATE_FUNC(GanghwaMinusPopup)

    GanghwaMinusPopup() = default;
    ~GanghwaMinusPopup() override;
    GanghwaMinusPopup(const GanghwaMinusPopup&) = delete;
    GanghwaMinusPopup& operator=(const GanghwaMinusPopup&) = delete;

    const char* getTypeName() const override { return "GanghwaMinusPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void whatnameFunction(int category, int star, int item);
    void numbercommaFunction(int n);
    void scheduleFunction(float dt);

    // The diamonds the lowering pays for the selected gear.
    int refund() const;

    int dialogx = 322;
    int dialogy = 110;
    int buttontouchcnt = NONE;
    int starcnt = 0;
    std::string nametext;
    int namefontsize = 18;
    std::string numbertext;
    engine::Sprite* dialog = nullptr;
    engine::Label* titlelabel = nullptr;
    engine::Label* explanationlabel = nullptr;
    engine::Label* refundlabel = nullptr;
    CoverButtons buttons;

private:
    void finishLowering();
    void finishList();

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
};
