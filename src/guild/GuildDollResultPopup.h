#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "guild/GuildHiddenBuild.h"

namespace engine {
class Sprite;
}  // namespace engine

// The outcome of the last world guild war, shown once on entering the world-guild town: the
// won or lost pictures with their sound, the guild points of the result and a blinking hint.
// "win" 2 (in GameManager::worldGuildState after reply 159) is the lost form, any other value
// the won one. Any touch that ends closes it; the back key does while backbuttoncnt is 0.
class GuildDollResultPopup final : public engine::Layer {
public:
    static constexpr int kBackgroundTag = 12002;
    static constexpr int kLost = 2;

    static GuildDollResultPopup* create();
    // How the hub opens it: anchor and position (0, 0), z-order 99999 on the hub.
    static GuildDollResultPopup* openOn(engine::Node* hub);
    // The same, its sound played as it opens and its pictures and texts made hidden on the second
    // and third frames after, shown whole on the third; a touch meanwhile makes it whole and
    // closes it as on a whole popup, the back key makes it whole first.
    static GuildDollResultPopup* openInStepsOn(engine::Node* hub);

    GuildDollResultPopup() = default;
    ~GuildDollResultPopup() override;
    GuildDollResultPopup(const GuildDollResultPopup&) = delete;
    GuildDollResultPopup& operator=(const GuildDollResultPopup&) = delete;

    const char* getTypeName() const override { return "GuildDollResultPopup"; }

    bool init() override;
    void createUI();
    void scheduleFunction(float dt);
    bool isBuilt() const { return hiddenBuild.isBuilt(); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

private:
    void playOutcome();
    void createPictures();
    void createTexts();
    void close(int sounds);

    SaveData savedata;
    Sound sound;
    friend class GuildHiddenBuild;
    bool inSteps = false;
    engine::Sprite* background = nullptr;
    engine::Sprite* pointIcon = nullptr;
    GuildHiddenBuild hiddenBuild;
};
