#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Label;
class Ref;
class Scale9Sprite;
class Sprite;
class Touch;
}  // namespace engine

// The detail popup of one auxiliary gear (category 4) or one crystal (categories 6 to 10, kind =
// category - 5) released in the equipment screen's grid: its name, frame, picture and +level,
// its stat as a percentage (a crystal also the highest +level of its step), and the buttons its
// state allows: close, +level, compose (de-enhance for a seven-star gear, refine for a crystal),
// equip, and a lower row with de-enhance and grade-up for a six-star gear or separate for a
// crystal.
//
// Opening (GearScene::openGearInformationPopup2): geartouchcnt (the code, or the crystal's step),
// gardeptouchcnt, tempganghwacnt, gearingonoff, GameManager::selectedGearUid and
// selectedIsEquipped hold the item; the popup is added to the equipment screen at (0, 0),
// z 99999, tag 999. The equip of an auxiliary gear goes straight into slot 4 up to stage 20;
// above it the popup asks the screen for the slot chooser (bojogearcnt 1) and closes. A single
// crystal's separation is confirmed in ConformPopup kind 5 and handed to the screen
// (GameManager::cristalSeparated with request 114 in the wait values).
//
// The buttons are fixed rectangles relative to the reference point (343, 195), tested on the
// touch x less the wide-screen offset, edges included; the close button is a widget of its own.
class GearInformationPopup2 final : public engine::Layer {
public:
    enum Button {
        NONE = 0,
        COMPOSE = 2,
        EQUIP = 3,
        ENHANCE = 4,
        DEENHANCE = 5,
        UPGRADE = 6,
        SEPARATE = 100,
    };
    static constexpr int kTag = 999;
    static constexpr int kEquipCode = 13;
    static constexpr int kAuxiliaryEquipCode = 14;
    static constexpr int kListCode = 32;
    static constexpr int kSeparateCode = 114;
    static constexpr int kStepCountCode = 118;

    ENGINE_CREATE_FUNC(GearInformationPopup2)

    GearInformationPopup2() = default;
    ~GearInformationPopup2() override;
    GearInformationPopup2(const GearInformationPopup2&) = delete;
    GearInformationPopup2& operator=(const GearInformationPopup2&) = delete;

    const char* getTypeName() const override { return "GearInformationPopup2"; }

    bool init() override;
    void positionFunction();
    void numbercommaFunction(int n);
    void whatnameFunction(int category, int star, int item);
    void serverFunction();
    bool checkMultiSeperate();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onClickCloseBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

    // The touch rectangle of a button in design points, and whether it is live.
    engine::Rect buttonRect(int button) const;
    bool buttonLive(int button) const;
    bool isCristal() const;

    // ----- State (public like the other screens' state).
    int layoutYOffset = 0;
    engine::Scale9Sprite* background = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* gearFrame = nullptr;
    engine::Sprite* equipButton = nullptr;
    engine::Sprite* composeButton = nullptr;
    engine::Sprite* starSprite = nullptr;
    engine::Sprite* itemSprite = nullptr;
    engine::Sprite* enhanceButton = nullptr;
    bool gradeRowShown = false;
    engine::Label* titleLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* valueNameLabel = nullptr;
    engine::Label* valueLabel = nullptr;
    engine::Label* enhanceLabel = nullptr;
    int isEquipped = 0;
    bool inPreset = false;
    int originX = 343;
    int originY = 195;
    int pressedButton = NONE;
    std::string commaText;
    std::string nameText;
    std::string starImagePath;
    int star = 0;
    bool equipArmed = true;
    // The +level badge, its cover over the compose button, the crystal's maximum line, the lower
    // row and the close button.
    engine::Sprite* levelBadge = nullptr;
    engine::Sprite* composeCover = nullptr;
    engine::Label* maximumLabel = nullptr;
    engine::Sprite* deEnhanceButton = nullptr;
    engine::Sprite* upgradeButton = nullptr;
    engine::Sprite* separateButton = nullptr;
    engine::ui::Widget* closeButton = nullptr;

private:
    void buildPanel();
    void buildLayout();
    void fillAuxiliary(int code, int level);
    void fillCristal(int step, int level);
    engine::Sprite* addButton(float x, float y, bool refused, const std::string& captionKey, int z);
    int kind() const;

    engine::Vec2 designPoint(engine::Touch* touch) const;
    bool contains(int button, const engine::Vec2& point) const;
    void showFeedback(int button, bool shown);
    // Answers false when the touch handling ends at once (an ignored equip press).
    bool act(int button);
    void enhance();
    void compose();
    bool equip();
    void deEnhanceRow();
    void upgrade();
    void separate();
    void finishStepCounts();
    void finishEquip();
    void finishAuxiliaryEquip();
    void finishList();

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
};
