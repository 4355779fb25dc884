#pragma once

#include "core/SaveData.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
class Label;
class Sprite;
}  // namespace engine

// The row of five skill buttons over the tutorial's dragon battle: no auto, pause or timer. It
// is the one way the tutorial's script goes on: while the battle waits at a prompt
// (tutorialdragoncnt 1, 3, 5, 7 or 9) only the button pointed at starts its skill, sets the next
// step and lets the fight run; every other tap does nothing. It also fades the scene in and shows
// each used button's cool-down, counted in frames of its own tick (60 to a second) and held while
// a prompt waits.
class TutorialSkillButton final : public engine::Layer {
public:
    static TutorialSkillButton* create();

    TutorialSkillButton();
    ~TutorialSkillButton() override;

    bool init() override;
    void firstFunction();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void serverFunction();

    // The shared rectangle test of the screens: a corner of b inside a, edges included.
    struct ScrollRect {
        int x, y, width, height;
    };
    static bool collision(const ScrollRect& a, const ScrollRect& b);

    // The step at which a button (0..4) is accepted, the step it sets and its cool-down.
    static int waitingStep(int button);
    static int cooldownOf(int button);

    SaveData savedata;
    engine::Sprite* buttonIcon[5] = {};
    engine::Sprite* cooldownCover[5] = {};
    engine::Node* cooldownSweep[5] = {};
    engine::Sprite* cooldownCoverTop[5] = {};
    engine::Label* cooldownLabel[5] = {};
    engine::Action* cooldownAction[5] = {};
    int buttonGrade[5] = {};
    int cooldown[5] = {-1, -1, -1, -1, -1};
    int cooldownTick[5] = {};
    engine::Sprite* entryCover = nullptr;
    int entryCoverOpacity = 255;

private:
    void showCooldown(int button);
};
