#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "ui/CoverButtons.h"

namespace engine {
class Event;
class Label;
class Touch;
}  // namespace engine

// The five bonus percentages of a character: for each row its total and, after it, where the
// total comes from (level, special bonus, auxiliary gear, passives, crystal, guild buff).
// Everything is computed once, when it is built, from what the opening screen stored: the
// fourteen percentages (specialpersent1, 2, 3, 5, bojopersent1..5, passivepersent1..5; row 4's
// special is the constant 10), tempranklv (the shown character's level; 9999: the player, whose
// level is mainlv), the crystals of kinds 1 to 3 in recsangdegear and serversangdeganghwa 6 to
// 8, and the guild buffs of rows 1 to 3 in GameManager::shownGuildBuff. It changes nothing but
// the back-key guard and, through its help button, the help topic (13).
//
// Laid out on the 1280 design, it tests touches with the x less the wide-screen offset, so its
// origin belongs at world (x-offset, 0).
class PersentInformationPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PersentInformationPopup)

    static constexpr int kRows = 5;
    static constexpr int kHelpTopic = 13;
    static constexpr int kPanelX = 220;
    static constexpr int kPanelY = 200;

    // How the screens open it, with the values stored: on the parent at `at`, z 99999, so that
    // its origin lies at world (x-offset, 0).
    static PersentInformationPopup* openOn(engine::Node* parent, const engine::Vec2& at);

    PersentInformationPopup() = default;
    ~PersentInformationPopup() override;
    PersentInformationPopup(const PersentInformationPopup&) = delete;
    PersentInformationPopup& operator=(const PersentInformationPopup&) = delete;

    const char* getTypeName() const override { return "PersentInformationPopup"; }

    bool init() override;
    // The five totals.
    void serverFunction();
    // The total and detail labels.
    void whatpopupFunction();
    void scheduleFunction(float dt);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    float getTotal(int row) const { return row >= 1 && row <= kRows ? totals[row - 1] : 0.f; }
    int getPressedButton() const { return buttons.pressed(); }

private:
    std::string detailOf(int row) const;
    void openInformationPopup();

    SaveData savedata;
    Sound sound;
    CoverButtons buttons;

    int special[kRows] = {};
    int auxiliary[kRows] = {};
    int passive[kRows] = {};
    int levelBonus = 0;
    bool cristalWorn[3] = {};
    int cristalIncrease[3] = {};
    int guildBuff[3] = {};
    float totals[kRows] = {};

    engine::Label* rowTitles[kRows] = {};
    engine::Label* totalLabels[kRows] = {};
    engine::Label* detailLabels[kRows] = {};
};
