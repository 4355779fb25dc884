#pragma once

#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "gear/BuildParts.h"
#include "gear/RevealCard.h"
#include "gear/RevealEffects.h"
#include "net/GearResultHandoff.h"
#include "ui/ScrollRect.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The reveal of a granted gear pack, which replaces the running scene once the purchase popup
// has the grant: the results of the hand-off (two for a pack, room for fifty) as face-down
// cards, two rows of five a page on up to five pages that slide sideways. A card turns when
// touched, open all turns the shown page; new gear is marked in the book when the scene is built.
// The close button leaves for the town; the back key first reads the category's gear list
// (request 32) and leaves the same way once it is answered or given up.
// Node names: "closeButton", "openAll", "leftArrow", "rightArrow", "dot1".."dot5", "flash".
class PackGearResultPopup final : public engine::Scene {
public:
    static constexpr int kPages = 5;
    static constexpr int kSlots = 10;
    static constexpr int kListCode = 32;
    enum Button { kNoButton = 0, kClose = 1, kOpenAll = 2, kLeftArrow = 3, kRightArrow = 4 };

    // Null when it cannot be built.
    static PackGearResultPopup* createScene();
    // The running scene replaced by the reveal made over the frames after: the cards are taken and
    // marked found now, the stage on the next frame, and the scene changes on the one after (false
    // when it cannot be built).
    static bool replaceOverFrames();

    PackGearResultPopup() = default;
    ~PackGearResultPopup() override;
    PackGearResultPopup(const PackGearResultPopup&) = delete;
    PackGearResultPopup& operator=(const PackGearResultPopup&) = delete;
    const char* getTypeName() const override { return "PackGearResultPopup"; }

    bool init() override;
    // The scene is made over its first frames, under the entry flash: true once it is whole.
    bool isBuilt() const { return build.done(); }
    // Makes what is left at once, for a touch or a key.
    void finishBuild();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void serverFunction();
    void initFunction();
    void jumFunction();
    void checkbuttonFunction();
    void moveaniFunction();
    void effectFunction();
    void scheduleFunction(float dt);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

    // The centre of card slot (page, slot) with page 1 on the screen.
    static engine::Vec2 slotCentre(int page, int slot);
    const RevealCard& card(int page, int slot) const { return cards[page][slot]; }
    int results() const { return static_cast<int>(items.size()); }

    int pagecnt = 0;
    int nowpagecnt = 1;
    int touchbuttoncnt = kNoButton;
    int leftmoveonoff = 0;
    int rightmoveonoff = 0;
    int movevalue = 0;
    int allcheckonoff = 0;

private:
    bool makeFirstPart();
    // The listeners and the stage with its flash; false, it is the last.
    bool makeStagePart();
    // Made on the entry frame and the three after it.
    static constexpr int kBuildParts = 4;
    void buildPart(int part);
    void buildNextPart(float);

    void turnCard(RevealCard& card, bool checkFirst);
    int buttonAt(const engine::Vec2& design) const;
    bool pressable(int button) const;
    void tintButton(int button, bool pressed);
    void whiteButtons();
    void leave();
    void slide(int direction);

    SaveData savedata;
    Sound sound;
    int category = 0;
    int star = 0;
    std::vector<GearResultHandoff::Card> items;
    RevealCard cards[kPages][kSlots];
    RevealEffects effects;
    ScrollRect touchrect{-1, -1, 1, 1};
    bool leaving = false;
    bool listAsked = false;
    BuildParts build{kBuildParts};

    engine::Sprite* closeButton = nullptr;
    engine::Sprite* openAllButton = nullptr;
    engine::Label* closeLabel = nullptr;
    engine::Label* openAllLabel = nullptr;
    engine::Sprite* leftArrow = nullptr;
    engine::Sprite* rightArrow = nullptr;
    engine::Sprite* dots[kPages] = {};
    engine::Sprite* whitesprite = nullptr;
};
