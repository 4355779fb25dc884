#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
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

// The cave's first panel: its title, two fixed texts, the enter button that opens the cave
// selector over it, the help button and the close button. It shows no player data and sends
// nothing. The town's cave building and its quest shortcut open it (after switching the repeat
// entry off) at (0, 0), z-order 99999; the cave result scene opens it over itself at
// (-x-offset, 0). Its buttons are drawn in the panel picture and hit-tested as rectangles; the
// press cover shows the pressed one while the finger stays on it.
class CavePopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(CavePopup)

    CavePopup() = default;
    ~CavePopup() override;
    CavePopup(const CavePopup&) = delete;
    CavePopup& operator=(const CavePopup&) = delete;

    const char* getTypeName() const override { return "CavePopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void scheduleFunction(float dt);
    void numbercommaFunction(int value);
    void serverFunction() {}

    // The help pages on the cave topic (whatpopupcnt 2).
    void openInformationPopup();

    std::string textBuffer;

private:
    enum Button { NONE = 0, CLOSE = 1, ENTER = 3, HELP = 4 };

    // A touch in the panel's space, where the buttons are given.
    engine::Vec2 onPanel(const engine::Touch* touch) const;
    void press(int button);
    void openSelector();
    void close();

    SaveData savedata;
    Sound sound;

    engine::Sprite* panel = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* descriptionLabel = nullptr;
    engine::Label* noteLabel = nullptr;
    engine::Label* enterCaption = nullptr;
    int baseX = 0;
    int baseY = 0;
    CoverButtons buttons;
};
