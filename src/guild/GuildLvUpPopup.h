#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// Celebrates a rise of my guild's level after a donation: the new level, "+" and how much the
// member limit grew, a light breathing between 0.9 and 1.0 (0.005 a frame) and a white flash
// fading by 10 a frame. OK (a fixed rectangle) or the back key closes it and leaves the lobby
// refresh code `mainvaluenew` 4.
class GuildLvUpPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(GuildLvUpPopup)

    // The member-limit increase of reaching a level: its "maxPerson" less the level before's
    // (the whole limit for level 1); 0 when the table or the level's entry is missing.
    static int memberIncrease(int level);

    GuildLvUpPopup() = default;
    ~GuildLvUpPopup() override;
    GuildLvUpPopup(const GuildLvUpPopup&) = delete;
    GuildLvUpPopup& operator=(const GuildLvUpPopup&) = delete;

    const char* getTypeName() const override { return "GuildLvUpPopup"; }

    bool init() override;
    void scheduleFunction(float dt);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::Sprite* lightSprite() const { return light; }
    engine::Sprite* flashSprite() const { return flash; }
    engine::Sprite* okCoverSprite() const { return okCover; }
    engine::Label* levelText() const { return levelLabel; }
    engine::Label* increaseText() const { return valueLabels[1]; }

private:
    bool onOk(engine::Touch* touch) const;
    void closePopup();

    SaveData savedata;
    Sound sound;
    engine::Sprite* panel = nullptr;
    engine::Sprite* okCover = nullptr;
    engine::Sprite* light = nullptr;
    engine::Sprite* flash = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* descriptionLabels[2] = {};
    engine::Label* valueLabels[2] = {};
    int centreX = 658;
    int centreY = 364;
    int okPressed = 0;
    int pulsePhase = 0;
    int flashOpacity = 255;
    float lightScale = 1.f;
    // The scale in thousandths, so that the breath turns at exactly 0.9 and 1.0.
    int lightMilli = 1000;
};
