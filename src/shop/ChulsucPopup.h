#pragma once

#include <functional>
#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"
#include "ui/CoverButtons.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The attendance gift: gold and sweep tickets that grow with the VIP level. The settings popup
// makes it over frames (anchor and position (0, 0), z 99999) once the attendance reply is in;
// its first part is what grants, and only an attendance the server accepted (serverreturnvalue 1) grants and
// shows the amounts. The OK button and the back key close it.
class ChulsucPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(ChulsucPopup)

    ChulsucPopup() { setName("ChulsucPopup"); }
    ~ChulsucPopup() override;
    ChulsucPopup(const ChulsucPopup&) = delete;
    ChulsucPopup& operator=(const ChulsucPopup&) = delete;

    const char* getTypeName() const override { return "ChulsucPopup"; }

    // Grants and builds at once.
    bool init() override;
    // Grants in the opener's frame, then builds over the two frames after (the panel and its
    // captions, then the amounts and the button); `show` gets it on the frame after that.
    static void openOverFrames(std::function<void(ChulsucPopup*)> show);
    // Adds the gift to the balances; nothing for a refused attendance. Answers whether it granted.
    bool serverFunction();
    void positionFunction();
    void scheduleFunction(float dt);
    // n with "," every three digits.
    static std::string numbercommaFunction(int n);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    int getGoldAmount() const { return gold; }
    int getTicketAmount() const { return tickets; }
    engine::Label* getGoldLabel() const { return goldlabel; }
    engine::Label* getTicketLabel() const { return ticketlabel; }
    engine::Sprite* getPressCover() const { return buttons.cover(); }

private:
    bool makeFirstPart();
    bool makeNextPart();
    engine::Vec2 designPoint(const engine::Touch* touch) const;

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
    CoverButtons buttons;
    engine::Sprite* panel = nullptr;
    engine::Label* titlelabel = nullptr;
    engine::Label* goldlabel = nullptr;
    engine::Label* ticketlabel = nullptr;
    int panely = 120;
    int gold = 0;
    int tickets = 0;
    bool granted = false;
    int partsMade = 0;
};
