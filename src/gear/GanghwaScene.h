#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "ui/CoverButtons.h"
#include "ui/ScrollRect.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The +level screen: one item's step from +L to +L + 1, pushed over the equipment screen by the
// detail popups with the item in geartouchcnt, gardeptouchcnt and tempganghwacnt and its uid in
// GameManager::selectedGearUid. A gear (categories 1 to 5) shows the step's success rate, the up
// to three stones of the second bag it takes (each slot opens the stage that drops it), the spare
// copy chosen in GanghwaPopup and the gold price by star, and offers the lowering
// (GanghwaMinusPopup) behind the device's lock switches (GanghwaLockPopup). A crystal (6 to 10)
// takes a spare copy of its step at a chosen +level and the crystal table's gold.
//
// The screen only checks what it can see and opens ConformPopup kind 2 or 4 (tag 888), which
// sends, applies and leaves for a new equipment screen. It pops itself on the back button, the
// back key and the crystal view's close button. Its layout is the 1280 x 720 design placed at
// the wide-screen offset; hit tests take the touch x less the offset.
class GanghwaScene final : public engine::Scene {
public:
    // Element numbers of buttontouchcnt.
    enum Element : int {
        NONE = 0,
        BACK = 1,
        HELP = 2,
        STONE0 = 3,
        STONE1 = 4,
        STONE2 = 5,
        GOLD = 6,
        DIAMOND = 7,
        LOWER = 8,  // the close button in the crystal view
        ENHANCE = 9,
        MATERIAL = 10,
    };
    static constexpr int kMessageTag = 888;
    static constexpr int kResultFrameTag = 555;
    static constexpr int kLockPopupZ = 50;

    static GanghwaScene* createScene();

    GanghwaScene() = default;
    ~GanghwaScene() override;
    GanghwaScene(const GanghwaScene&) = delete;
    GanghwaScene& operator=(const GanghwaScene&) = delete;

    const char* getTypeName() const override { return "GanghwaScene"; }

    void onEnterTransitionDidFinish() override;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onClickSetting(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void scheduleFunction(float dt);
    void firstFunction();
    void priceFunction();
    void whatnameFunction(int category, int star, int item);
    void stagecallFunction(int slot);
    void beststageFunction();
    void numbercommaFunction(int value);
    static bool collision(const ScrollRect& a, const ScrollRect& b);

    // The view of a crystal (categories 6 to 10).
    bool isCristal() const;
    // The highest stone whose drop stage the second difficulty's progress has reached.
    static int bestStoneOf(int progress);

    int buttontouchcnt = NONE;
    int starcnt = 0;
    int basex = 345;
    int ganghwaprice = 0;
    int stonecode[3] = {};
    int stonekindcnt = 0;
    int beststone = 0;
    int jeryuonoff = 0;
    int stoneonoff = 0;
    int coveropacity = 255;
    int namefontsize = 18;
    std::string nametext;
    std::string numbertext;

    engine::Sprite* backbutton = nullptr;
    engine::Label* titlelabel = nullptr;
    engine::Sprite* infobutton = nullptr;
    engine::Label* goldlabel = nullptr;
    engine::Label* dialabel = nullptr;
    engine::Label* ratelabel = nullptr;
    engine::Label* pricelabel = nullptr;
    engine::Sprite* fadecover = nullptr;
    engine::Sprite* itemframe[2] = {};
    engine::Sprite* itempicture[2] = {};
    engine::Label* itemnamelabel[2] = {};
    engine::Sprite* itemstar[2] = {};
    engine::Sprite* levelbadge = nullptr;
    engine::Sprite* stoneframe[3] = {};
    engine::Sprite* stonepicture[3] = {};
    engine::Label* stonenamelabel[3] = {};
    engine::Label* stonecountlabel[3] = {};
    engine::Label* captionlabel[5] = {};
    engine::ui::Button* settingbutton = nullptr;
    CoverButtons buttons;

private:
    void buildLayout();
    void buildCaptions();
    void buildSettingButton();
    void buildButtons();
    void fillGear();
    void fillCristal();
    void countStones(bool firstCount);
    void pickGearMaterial(int pick);
    void pickCristalMaterial(int pick);
    void redrawGold();
    void redrawDiamonds();
    void act(int element);
    void lower();
    void enhance();
    void leave();
    void clearBanner();
    void showMessage(int kind, bool tagged = true);
    bool helpHolds(const engine::Vec2& point) const;
    engine::Vec2 designPoint(const engine::Touch* touch) const;

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce freedAtOnce{this};
};
