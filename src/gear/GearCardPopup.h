#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "ui/CoverButtons.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The read-only card of one gear of category 1, 2, 3 or 5 that the book viewer
// (BookGearInformationPopup) and the worn-gear viewer (BookGearInformationPopup3) share: the
// picture in its star frame, the name, the main stat at a +level, the passive line, the four
// steps of the set effect, a passive button that opens SpecialInformationPopup, a set button
// that opens SetPopup and a close button. It sends nothing and changes nothing but the back-key
// guard (and, in the book viewer, the first-look reward).
//
// Input, set by the opener in SaveData before it builds the card: geartouchcnt (the code 1 to
// 35), gardeptouchcnt (the category), tempganghwacnt (the +level). The passive and set popups
// read what the opener left there too (SetPopup also tempvalue and setitemgearing1, 2, 3, 5).
//
// The two viewers differ only in where their layout stands: the book viewer lies at world
// (0, 0) and carries the wide-screen x-offset in its own layout; the worn-gear viewer lies at
// world (x-offset, 0) and tests touches with the x less the offset. Its panel, title, touch
// rectangles and the places of the popups it opens follow from that one number.
class GearCardPopup : public engine::Layer {
public:
    enum Button { NONE = 0, CLOSE = 1, PASSIVE = 2, SET = 3 };

    // Node names, for the screens' tests and tools.
    static constexpr const char* kLineName = "line";  // + 0 to 4

    ~GearCardPopup() override;
    GearCardPopup(const GearCardPopup&) = delete;
    GearCardPopup& operator=(const GearCardPopup&) = delete;

    // Builds the whole card at once.
    bool init() override;
    // The passive's name ("gearpassive<code>").
    void specialFunction(int code);
    // The item's name, through GearItem.
    void whatnameFunction(int category, int star, int item);
    void positionFunction();
    // The passive line and the four set-effect lines.
    void setinformationFunction();
    void scheduleFunction(float dt);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    int getPanelX() const { return panelX; }
    int getPanelY() const { return panelY; }
    int getPressedButton() const { return buttons.pressed(); }
    int getStar() const { return star; }
    const std::string& getPassiveText() const { return passiveText; }
    const std::string& getItemNameText() const { return itemNameText; }

protected:
    GearCardPopup() = default;

    // The card made over frames (engine::buildNodeOverFrames): the first part in the opener's
    // frame, then the frame with the listeners, the captions, the heading and the stat, the passive
    // line with two set steps, and the last two steps with the pictures, the viewer's own last step
    // and the schedule (false: the card is whole).
    bool makeFirstPart();
    bool makeNextPart();

    // The wide-screen x-offset that the viewer's own layout carries: the window's in the book
    // viewer, 0 in the worn-gear viewer.
    virtual int layoutOffset() const = 0;
    // The viewer's own last step of init (after the card is filled).
    virtual void finishInit() = 0;
    // The viewer's own colours of set-effect lines 1 to 4 (the label default unless it has them).
    virtual void colourSetLines() {}
    // The viewer's own work at the start of each frame.
    virtual void tickStart() {}

    engine::Label* setLine(int step) const { return lines[step]; }
    engine::Sprite* getFrame() const { return frame; }

    SaveData savedata;
    Sound sound;
    ValueData valuedata;

private:
    void buildFrame();
    void buildCaptions();
    void fillHeading();
    void fillPassiveLine();
    void fillSetLines(int first, int last);
    void finishCard();
    void fillStat(int category, int code, int ganghwa);
    engine::Vec2 designPoint(const engine::Touch* touch) const;
    void openPassive();
    void openSet();

    CoverButtons buttons;
    int partsMade = 0;
    int panelX = 0;
    int panelY = 136;
    int star = 0;
    std::string passiveText;
    std::string itemNameText;

    engine::Sprite* panel = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Sprite* starSprite = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* statNameLabel = nullptr;
    engine::Label* statValueLabel = nullptr;
    engine::Label* lines[5] = {};
};
