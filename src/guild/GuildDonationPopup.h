#pragma once

#include <cstdint>
#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Widget.h"
#include "guild/GuildHiddenBuild.h"

namespace engine {
class Event;
class Label;
class Scale9Sprite;
class Sprite;
class Touch;
namespace ui {
class Button;
class EditBox;
}  // namespace ui
}  // namespace engine

// The dialog in which a member gives gold to the guild, in whole thousands. Outside the
// world-guild town the gold goes to the buff in `GameManager::guildSecondArg` (96) within the
// day's allowance ("dayMaxDonationGold" less today's donation); in the world-guild town it
// feeds the guardian doll's pool (157, then 158), limited only by the gold owned, floored to
// thousands, and 2,000,000,000. The amount is clamped while typing and by Max, confirmed with a
// `CheckPopup`, and a success closes the dialog leaving its banner (z 100001) and, for a guild
// level rise, the level-up popup (z 100000) on the parent.
class GuildDonationPopup final : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kDollLimit = 2000000000;

    ENGINE_CREATE_FUNC(GuildDonationPopup)

    // The panel's donation button in the world-guild town: the dialog on the panel at z 100000.
    static GuildDonationPopup* openOn(engine::Node* panel);
    // The buff screen's donation: the dialog on it at z 100000, its values read as it opens, its
    // nodes made hidden over the frames after and shown whole on the last (a touch or a key on
    // those frames makes it whole at once).
    static GuildDonationPopup* openInStepsOn(engine::Node* buffs);

    GuildDonationPopup() = default;
    ~GuildDonationPopup() override;
    GuildDonationPopup(const GuildDonationPopup&) = delete;
    GuildDonationPopup& operator=(const GuildDonationPopup&) = delete;

    const char* getTypeName() const override { return "GuildDonationPopup"; }

    bool init() override;
    void onClickCloseBtn(engine::Ref* sender, TouchEventType type);
    void onClickMaxBtn(engine::Ref* sender, TouchEventType type);
    void onClickDonationBtn(engine::Ref* sender, TouchEventType type);
    void okDonation(bool yes);
    void scheduleFunction(float dt);

    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxEditingDidEnd(engine::ui::EditBox*) override {}
    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox*) override {}

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    int remaining() const { return remainToday; }
    int amount() const { return donationAmount; }
    engine::ui::EditBox* box() const { return amountBox; }
    engine::ui::Button* donate() const { return donateButton; }
    engine::ui::Button* cancel() const { return cancelButton; }
    engine::ui::Button* max() const { return maxButton; }
    engine::Label* title() const { return titleLabel; }
    engine::Label* remainingLine() const { return remainLine; }
    bool isBuilt() const { return hiddenBuild.isBuilt(); }

private:
    void readValues();
    void buildButtons();
    void buildTexts();
    void buildResetLine();
    void buildField();
    void onBuffAnswer();
    void onDollAnswer();
    void onGuildInfoAnswer();
    void closePopup();
    void showAmount(int64_t value);

    SaveData savedata;
    Sound sound;
    engine::Scale9Sprite* background = nullptr;
    engine::Sprite* closeCover = nullptr;
    engine::ui::Button* donateButton = nullptr;
    engine::ui::Button* cancelButton = nullptr;
    engine::ui::Button* maxButton = nullptr;
    int64_t goldOwned = 0;
    int remainToday = 0;
    int donationAmount = 0;
    int dayCap = 0;
    engine::ui::EditBox* amountBox = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* infoLabel = nullptr;
    engine::Label* remainLine = nullptr;
    engine::Label* resetCaption = nullptr;
    bool world = false;
    std::string titleText;
    std::string resetTimeText;
    std::string remainText;
    bool inSteps = false;
    GuildHiddenBuild hiddenBuild;
};
