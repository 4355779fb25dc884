#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The end of a skill's grade step: the skill's icon before and after with their grade edges
// and tier badges, what the new grade brings (the effect row it opens, or at grade 6 the grade-6
// bonus with its value), a light pulsing behind the panel and a flash fading over the screen.
// OK or the back key closes it; it sends nothing and changes no game state.
//
// The skill screen sets realtempvalue2 (the skill) and touchwhatskillLv (its new grade) before
// it builds the popup at z-order 99999.
//
// Node names: "panel", "light", "pressCover", "skillIcon0", "skillIcon1" (each with
// "skillEdge" and "gradeBadge"), "result", "flash", "heading0", "heading1".
class UpgradeSkillPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(UpgradeSkillPopup)

    UpgradeSkillPopup() = default;
    ~UpgradeSkillPopup() override;
    UpgradeSkillPopup(const UpgradeSkillPopup&) = delete;
    UpgradeSkillPopup& operator=(const UpgradeSkillPopup&) = delete;

    const char* getTypeName() const override { return "UpgradeSkillPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void whatpopupFunction();
    void scheduleFunction(float dt);

    const std::string& getResultText() const { return resultText; }
    float getLightScale() const { return lightScale; }

private:
    bool inOk(const engine::Vec2& point) const;
    void close();

    SaveData savedata;
    ValueData valuedata;
    Sound sound;

    engine::Sprite* panel = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* light = nullptr;
    engine::Sprite* skillIcon[2] = {};
    engine::Sprite* flash = nullptr;
    engine::Sprite* gradeBadge[2] = {};
    engine::Label* resultLabel = nullptr;
    int centerX = 0;
    int centerY = 364;
    int pressedButton = 0;
    int lightPhase = 0;
    float lightScale = 1.f;
    std::string resultText;
    int flashAlpha = 255;
};
