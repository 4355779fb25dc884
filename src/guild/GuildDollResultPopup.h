#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"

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

    GuildDollResultPopup() = default;
    ~GuildDollResultPopup() override;
    GuildDollResultPopup(const GuildDollResultPopup&) = delete;
    GuildDollResultPopup& operator=(const GuildDollResultPopup&) = delete;

    const char* getTypeName() const override { return "GuildDollResultPopup"; }

    bool init() override;
    void createUI();
    void scheduleFunction(float dt);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

private:
    void close(int sounds);

    SaveData savedata;
    Sound sound;
};
