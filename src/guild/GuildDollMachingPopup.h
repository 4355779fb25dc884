#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "guild/GuildHiddenBuild.h"

namespace engine {
class Ref;
class Sprite;
}  // namespace engine

// The announcement of a fresh match in the world guild war: both guilds' world rank, mark,
// server and name under a title, "VS" between them and a close button. The hub opens it after
// a 160 that answered state 0 right after the matching (161); closing it opens the versus
// screen on the live hub. A mark outside 1 to 30 and an empty name are written back into their
// members as 1 and "GUEST".
class GuildDollMachingPopup final : public engine::Layer {
public:
    static constexpr int kBackgroundTag = 12002;

    static GuildDollMachingPopup* create();
    // How the hub opens it: anchor and position (0, 0), z-order 99999 on the hub.
    static GuildDollMachingPopup* openOn(engine::Node* hub);
    // The same, made hidden over the two frames after it opens and shown whole on the second (a
    // touch or the back key makes it whole at once).
    static GuildDollMachingPopup* openInStepsOn(engine::Node* hub);
    bool isBuilt() const { return hiddenBuild.isBuilt(); }

    GuildDollMachingPopup() = default;
    ~GuildDollMachingPopup() override;
    GuildDollMachingPopup(const GuildDollMachingPopup&) = delete;
    GuildDollMachingPopup& operator=(const GuildDollMachingPopup&) = delete;

    const char* getTypeName() const override { return "GuildDollMachingPopup"; }

    bool init() override;
    void createUI();
    void scheduleFunction(float dt);
    void onClickButton(engine::Ref* sender);
    void ClickClosed();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

private:
    // The background, the title, both ranks and both marks.
    void createUpper();
    // The servers, the names, "VS" and the close button.
    void createLower();

    SaveData savedata;
    Sound sound;
    friend class GuildHiddenBuild;
    bool inSteps = false;
    engine::Sprite* matchBackground = nullptr;
    float myBelow = 0.f;
    float theirBelow = 0.f;
    GuildHiddenBuild hiddenBuild;
};
