#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

// The confirmation of an upgrade that turns the selected item into the next one: a gear's
// grade-up (code + 5) for 100,000 diamonds (request 103), or a crystal's refine into the next
// step for the crystal table's gold (request 111). It shows the item before and after, the price
// on its action button and, for gear, the diamonds the grade-up gives back at the gear's +level.
//
// Opened by the detail popups on themselves at (0, 0), z 99999, with the selection in
// geartouchcnt, gardeptouchcnt and tempganghwacnt; the opener has decided that the item
// qualifies, the action tests only the balance. A success replaces the running scene with the
// result scene; a refusal leaves the popup open with its message. Retries of its requests are
// the popups' beneath.
class EquipUpgradePopup final : public engine::Layer {
public:
    static constexpr int kUpgradeCode = 103;
    static constexpr int kRefineCode = 111;

    ENGINE_CREATE_FUNC(EquipUpgradePopup)

    EquipUpgradePopup() = default;
    ~EquipUpgradePopup() override;
    EquipUpgradePopup(const EquipUpgradePopup&) = delete;
    EquipUpgradePopup& operator=(const EquipUpgradePopup&) = delete;

    const char* getTypeName() const override { return "EquipUpgradePopup"; }

    bool init() override;
    void firstFunction();
    void whatnameFunction(int category, int star, int item);
    void onClickClosebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickUpgradebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    // A crystal (categories 6 to 10) is refined; anything else is graded up.
    bool isCristal() const;
    // The price on the action button: diamonds for gear, gold for a crystal.
    int price() const;

    engine::Sprite* panel = nullptr;
    std::string nameText;
    engine::Label* nameLabels[2] = {};
    engine::Sprite* frames[2] = {};
    engine::Sprite* itemSprites[2] = {};
    engine::Sprite* starSprites[2] = {};
    engine::Sprite* levelBadge = nullptr;
    engine::Label* rewardLabel = nullptr;
    engine::Label* priceLabel = nullptr;

private:
    void buildButtons();
    void finishUpgrade();
    void finishRefine();
    void showResult();

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
};
