#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Ref;
class Scale9Sprite;
}  // namespace engine

// The cave selector: the seven caves as tiles in two rows. Cave n opens once the campaign
// progress has passed 10 n stages; a locked tile carries its lock cover and takes no touch. A
// pressed open tile makes its cave the chosen one (realtempvalue7) and opens the entry
// confirmation over the selector. Only the cave hub opens it (z 99999 on the hub); its close
// button and the back key remove it.
//
// The close button and the tiles are button widgets. Away from the town (the cave result scene,
// the guild lobby) the widgets lie an x-offset further right, drawn at opacity 1, and each
// carries its visible face at (-x-offset, 0): the faces stand where they stand in the town.
class CaveChoosePopup final : public engine::Layer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    ENGINE_CREATE_FUNC(CaveChoosePopup)

    CaveChoosePopup() = default;
    ~CaveChoosePopup() override;
    CaveChoosePopup(const CaveChoosePopup&) = delete;
    CaveChoosePopup& operator=(const CaveChoosePopup&) = delete;

    const char* getTypeName() const override { return "CaveChoosePopup"; }

    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void caveSelecterCreate(int n);
    void onClickClosebtn(engine::Ref* sender, TouchEventType type);
    void onClickSelectCaveBtn(engine::Ref* sender, TouchEventType type);
    void scheduleFunction(float dt);

private:
    // The face a widget shows: itself in the town, else its face sprite at (-x-offset, 0).
    engine::Node* faceOf(engine::ui::Widget* widget, const char* picture);
    // The press tint of both callbacks; answers whether the touch ended on the widget.
    bool followPress(engine::Ref* sender, TouchEventType type);
    void openConfirmation(int cave);

    SaveData savedata;
    Sound sound;

    engine::Scale9Sprite* panel = nullptr;
    int progress = 0;
    // The widgets stand an x-offset right of their faces (away from the town).
    int widgetShift = 0;
};
