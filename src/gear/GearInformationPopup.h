#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The detail popup of one gear of categories 1, 2, 3 and 5 that the player released in the
// equipment screen's grid: its name, star, picture and +level, its value against the gear worn
// in its slot, its passive and set lines, and the buttons its state allows (close, +level,
// compose or de-enhance, equip, passive, set, and for six-star gear de-enhance and grade-up).
//
// Opening (GearScene::openGearInformationPopup): geartouchcnt, gardeptouchcnt, tempganghwacnt
// and gearingonoff hold the gear, GameManager::selectedGearUid its uid; the popup is added to the
// equipment screen at (0, 0), z 99999, tag 751. It talks back only through what the screen's tick
// polls: realtempvalue and regearjung after an equip, and the slot it writes.
//
// The buttons are fixed rectangles relative to the reference point (345, 128), tested on the
// touch x less the wide-screen offset, edges included; one acts only when it was pressed and
// released inside its own rectangle. A grey picture only tells that an action is refused: the
// button still answers with the reason.
class GearInformationPopup final : public engine::Layer {
public:
    // The buttons, as pressedButton records them.
    enum Button {
        NONE = 0,
        CLOSE = 1,
        ENHANCE = 2,
        COMPOSE = 3,
        EQUIP = 4,
        PASSIVE = 5,
        SET = 6,
        DEENHANCE = 7,
        UPGRADE = 8,
    };
    static constexpr int kTag = 751;
    static constexpr int kEquipCode = 13;
    static constexpr int kListCode = 32;

    ENGINE_CREATE_FUNC(GearInformationPopup)

    GearInformationPopup() = default;
    ~GearInformationPopup() override;
    GearInformationPopup(const GearInformationPopup&) = delete;
    GearInformationPopup& operator=(const GearInformationPopup&) = delete;

    const char* getTypeName() const override { return "GearInformationPopup"; }

    bool init() override;
    void positionFunction();
    void numbercommaFunction(int n);
    void whatnameFunction(int category, int star, int item);
    void specialFunction(int code);
    void setinformationFunction();
    void serverFunction();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The touch rectangle of a button in design points (the reference point added), and whether
    // it is live.
    engine::Rect buttonRect(int button) const;
    bool buttonLive(int button) const;

    // ----- State (public like the other screens' state).
    int layoutYOffset = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* gearFrame = nullptr;
    engine::Sprite* equipButton = nullptr;
    engine::Sprite* composeButton = nullptr;
    engine::Sprite* starSprite = nullptr;
    engine::Sprite* itemSprite = nullptr;
    engine::Sprite* passiveIcon = nullptr;
    engine::Sprite* tutorialHand = nullptr;
    engine::Sprite* tutorialText = nullptr;
    bool gradeRowShown = false;
    engine::Label* titleLabel = nullptr;
    engine::Label* effectLabels[5] = {};
    engine::Label* nameLabel = nullptr;
    engine::Label* valueNameLabel = nullptr;
    engine::Label* valueLabel = nullptr;
    engine::Label* passiveCaption = nullptr;
    int isEquipped = 0;
    bool inPreset = false;
    int originX = 345;
    int originY = 128;
    int pressedButton = NONE;
    std::string commaText;
    std::string nameText;
    int star = 0;
    std::string passiveText;
    float tutorialTextScale = 0.8f;
    int tutorialHandDx = 0;
    int tutorialHandDy = 0;
    int tutorialPulsePhase = 0;
    bool equipArmed = true;
    // The comparison with the worn gear, the +level badge and its cover over the compose button,
    // and the six-star row.
    engine::Label* compareLabel = nullptr;
    engine::Sprite* levelBadge = nullptr;
    engine::Sprite* composeCover = nullptr;
    engine::Sprite* deEnhanceButton = nullptr;
    engine::Sprite* upgradeButton = nullptr;

private:
    void buildLayout();
    void buildTutorial();
    void fillValueLine(int category, int code, int level);
    void fillPictures(int category, int code);
    void fillButtons();
    engine::Sprite* addButton(float x, float y, bool refused, const std::string& captionKey, int z);

    engine::Vec2 designPoint(engine::Touch* touch) const;
    bool contains(int button, const engine::Vec2& point) const;
    void showCover(int button);
    void act(int button);
    void closePopup();
    void enhance();
    void compose();
    void equip();
    void openSet();
    void deEnhanceRow();
    void upgrade();
    void pulseTutorial();
    void finishEquip();
    void finishList();

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
};
