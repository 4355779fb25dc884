#pragma once

#include <functional>
#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// What one claimed post gave: the icon of the reward kind in realtempvalue17 (1 diamonds,
// 2 stamina tickets, 3 to 7 crystals, 10 to 14 gear, 15 guild points) and its amount, step or
// gear code in bosangvalue. Tickets are added here (the claim's reply does not carry them),
// each moving the refill 600 s back; diamonds and tickets ask the town to redraw. OK and the
// back key close it. The mailbox makes it over frames and adds it at (0, 0), z 99999.
class BosangPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(BosangPopup)

    BosangPopup() { setName("BosangPopup"); }
    ~BosangPopup() override;
    BosangPopup(const BosangPopup&) = delete;
    BosangPopup& operator=(const BosangPopup&) = delete;

    const char* getTypeName() const override { return "BosangPopup"; }

    // Grants and builds at once.
    bool init() override;
    // Reads and grants what the post gave in the opener's frame, then builds over the two frames
    // after (the panel, then the reward); `show` gets it on the frame after that.
    static void openOverFrames(std::function<void(BosangPopup*)> show);
    // Reads what the post gave, grants it and shows it.
    void whatbosangFunction();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::Sprite* getIcon() const { return icon; }
    engine::Label* getAmountLabel() const { return amountLabel; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Sprite* getOkCover() const { return okCover; }

private:
    bool makeFirstPart();
    bool makeNextPart();
    // The tickets and the town's redraw of the reward read.
    void grant();
    // The icon, the amount or name line and the title of the reward read.
    void dress();
    bool inOk(const engine::Vec2& point) const;
    // The amount label re-made with a text, shrunk point by point to 200 wide.
    void nameLine(const std::string& text);

    SaveData savedata;
    Sound sound;
    engine::Sprite* panel = nullptr;
    engine::Sprite* okCover = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* amountLabel = nullptr;
    int baseY = 140;
    int okPressed = 0;
    int kind = 0;
    int amount = 0;
    int partsMade = 0;
};
