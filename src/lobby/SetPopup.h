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
class Node;
class Sprite;
class Touch;
}  // namespace engine

// The gear set of a selected gear: the four pieces of one code in categories 1, 2, 3 and 5
// (GearSlot 1, 2, 3 and 6) side by side with picture, star and name. Opened on a character's
// equipment it marks the pieces that character wears and counts them in its title; opened from
// the collection book it shows the four pieces alone. It computes nothing and sends nothing.
//
// Input, in SaveData: geartouchcnt (the selected code), tempvalue (1: a character, whose worn
// codes of categories 1, 2, 3, 5 are setitemgearing1, 2, 3, 5; 0: the book). It adds the
// wide-screen x-offset to its own layout and tests touches as they come, so its origin belongs
// on the window's left edge.
class SetPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(SetPopup)

    static constexpr int kPieces = 4;

    // How the gear popups open it, with the hand-off values set: on the parent at `at`
    // (wherever the parent lies, `at` puts the popup's origin at world (0, 0)), z 99999.
    static SetPopup* openOn(engine::Node* parent, const engine::Vec2& at);
    // The hand-off of the player's own equipment: tempvalue 1 and the player's worn codes of
    // slots 1, 2, 3 and 6.
    static void handOffPlayersSet();

    SetPopup() = default;
    ~SetPopup() override;
    SetPopup(const SetPopup&) = delete;
    SetPopup& operator=(const SetPopup&) = delete;

    const char* getTypeName() const override { return "SetPopup"; }

    bool init() override;
    // The name, its font size and the star picture of one piece.
    void whatnameFunction(int category, int star, int item);
    void scheduleFunction(float dt);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    int getPressedButton() const { return buttons.pressed(); }

private:
    void buildPiece(engine::Node* frame, int index, int star, int item);
    void markWorn();

    SaveData savedata;
    Sound sound;
    CoverButtons buttons;
    int originX = 0;
    int originY = 226;
    std::string nameText;
    std::string starPath;
    float nameFontSize = 18.f;

    engine::Label* titleLabel = nullptr;
    engine::Sprite* covers[kPieces] = {};
    engine::Sprite* ribbons[kPieces] = {};
};
