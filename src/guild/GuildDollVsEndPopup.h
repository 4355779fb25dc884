#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "guild/GuildHiddenBuild.h"

namespace engine {
class Ref;
class Sprite;
}  // namespace engine

// The summary after a guardian doll battle, once reply 163 answered 1: the points won on a gear
// frame, the battle's damage, time and total, and the player's and the guild's damage, from the
// world-guild block as the battle and reply 163 left it. It plays the win or the lose sound by
// the outcome the battle reported with 163. Its button closes it, the back key too while
// backbuttoncnt is 0; every other touch is taken and does nothing.
class GuildDollVsEndPopup final : public engine::Layer {
public:
    static constexpr int kLost = 2;

    static GuildDollVsEndPopup* create();
    // How the hub opens it: anchor and position (0, 0), z-order 99999 on the hub.
    static GuildDollVsEndPopup* openOn(engine::Node* hub);
    // The same, its sound played as it opens and the rest made hidden on the second and third
    // frames after (the frame with the title and the points, then the damage blocks and the
    // button), shown whole on the third; a touch meanwhile makes it whole, the back key makes it
    // whole first.
    static GuildDollVsEndPopup* openInStepsOn(engine::Node* hub);
    // The points as shown: a positive value with "+", zero and negatives as they are.
    static std::string pointsText(int points);

    GuildDollVsEndPopup() = default;
    ~GuildDollVsEndPopup() override;
    GuildDollVsEndPopup(const GuildDollVsEndPopup&) = delete;
    GuildDollVsEndPopup& operator=(const GuildDollVsEndPopup&) = delete;

    const char* getTypeName() const override { return "GuildDollVsEndPopup"; }

    bool init() override;
    void createUI();
    bool isBuilt() const { return hiddenBuild.isBuilt(); }
    void onClickButton(engine::Ref* sender);
    void scheduleFunction(float dt);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

private:
    void playOutcome();
    void createFrame();
    void createBlocks();
    void close();

    SaveData savedata;
    Sound sound;
    friend class GuildHiddenBuild;
    bool inSteps = false;
    engine::Sprite* background = nullptr;
    engine::Sprite* pointCover = nullptr;
    GuildHiddenBuild hiddenBuild;
};
