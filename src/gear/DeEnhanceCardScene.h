#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "gear/RevealCard.h"
#include "gear/RevealEffects.h"
#include "ui/ScrollRect.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The reveal of a de-enhance, replacing the running scene when request 6 succeeded: the two gears
// of bobcard 0 and 1 (category gardeptouchcnt) lie face down; a tap or flip all turns them, and
// once both show, the close button or the back key reads the category's gear list (request 32)
// and opens a new equipment screen on it. Both are marked in the book when the scene is built.
// The cards, their effects and the leaving are the compose reveal's.
class DeEnhanceCardScene final : public engine::Scene {
public:
    static constexpr int kCards = 2;
    static constexpr int kListCode = 32;
    static constexpr int kRevealing = 4;
    static constexpr int kRevealed = 5;
    enum Button : int { NONE = 0, FLIP_ALL = 1, CLOSE = 2 };

    // Null when it cannot be built.
    static DeEnhanceCardScene* createScene();

    DeEnhanceCardScene() = default;
    ~DeEnhanceCardScene() override;
    DeEnhanceCardScene(const DeEnhanceCardScene&) = delete;
    DeEnhanceCardScene& operator=(const DeEnhanceCardScene&) = delete;

    const char* getTypeName() const override { return "DeEnhanceCardScene"; }

    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void serverFunction();
    void initFunction();
    void whatnameFunction(int category, int star, int item);
    void effectFunction();
    void scheduleFunction(float dt);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

    const RevealCard& card(int i) const { return cards[i]; }
    static engine::Vec2 cardCentre(int i);

    int resultstar = 0;
    int revealstate = kRevealing;
    int buttontouchcnt = NONE;
    ScrollRect touchrect{-1, -1, 1, 1};
    std::string nametext;
    std::string starpath;
    int namefontsize = 18;
    engine::Label* titlelabel = nullptr;
    engine::Sprite* closebutton = nullptr;
    engine::Label* closelabel = nullptr;
    engine::Sprite* flipallbutton = nullptr;
    engine::Label* flipalllabel = nullptr;
    engine::Sprite* flashlight = nullptr;

private:
    void reveal(RevealCard& c);
    void showClose();
    void leave();
    static bool inButtons(float x, float y);
    void tint(bool pressed);

    SaveData savedata;
    Sound sound;
    RevealCard cards[kCards];
    RevealEffects effects;
    int category = 0;
};
