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

// The rune's material popup, opened by the skill screen on an empty rune slot: the materials
// the rune needs (up to six of the first bag) held against needed, the rune's picture and the
// gold price. A material leads to the campaign stage that drops it (StageTouchPopup, when the
// stage is within the progress; message 17 naming the stage to clear first otherwise). The
// upgrade sends the rune (request 20) once every material is there (message 11) and the gold
// (message 4); its success pays the materials and the gold on the device (the reply carries
// nothing), leaves realtempvalue 77 for the skill screen and closes. During the tutorial the
// price is 0, the hand points at the upgrade and the popup cannot be left (message 65).
//
// The skill screen sets realtempvalue2 (skill), touchwhatskillLv (grade), skillupcnt (tier)
// and whatluncnt (slot) before it builds the popup. After a sweep (realtempvalue16 9) the
// popup re-reads its counts and leaves 8 for the skill screen.
//
// Node names: "background", "pressCover", "material0".."material5" (with "materialName",
// "materialCount" inside), "title", "subtitle", "runePicture", "goldPicture", "goldCaption",
// "price", "tutorialHand", "tutorialRing".
class GaginPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(GaginPopup)

    static constexpr int kRuneCode = 20;
    // Pressed buttons (touchbutton): close, the six materials (2..7), upgrade.
    static constexpr int kClose = 1;
    static constexpr int kFirstMaterial = 2;
    static constexpr int kUpgrade = 99;

    GaginPopup() = default;
    ~GaginPopup() override;
    GaginPopup(const GaginPopup&) = delete;
    GaginPopup& operator=(const GaginPopup&) = delete;

    const char* getTypeName() const override { return "GaginPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void serverFunction();
    void whatpopupFunction();
    void scheduleFunction(float dt);
    void whatnameFunction(int star, int item);
    void numbercommaFunction(int value);
    void whatstageFunction(int chapter, int item);

    int getBasey() const { return basey; }
    int getRowcnt() const { return rowcnt; }
    int getUpgradeprice() const { return upgradeprice; }

private:
    struct Area {
        float left, right, bottom, top;
    };
    // The rectangle of a button in design coordinates for the current rows; empty for a
    // material button whose slot holds nothing.
    bool areaOf(int button, Area& area) const;
    bool inside(int button, const engine::Vec2& point) const;
    void pressMaterial(int slot);
    void pressUpgrade();
    void close();
    void showMessage(int kind);
    void clearBanner();
    void tutorialStep();
    void placeTutorial();
    void runeReply();
    int satisfiedSlots() const;

    SaveData savedata;
    ValueData valuedata;
    Sound sound;

    int havevalue[35] = {};
    int upgradeprice = 0;
    int materialcode[6] = {};
    int materialneed[6] = {};
    int basex = 0;
    int basey = 142;
    int rowcnt = 1;
    int showcnt = 0;
    int touchbutton = 0;
    int namefontsize = 18;
    std::string nametext;
    std::string pricetext;
    int dropstage = 0;
    float ringscale = 0.8f;
    int ringphase = 0;
    int handdx = 0;
    int handdy = 0;

    engine::Sprite* background = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* materialFrame[6] = {};
    engine::Label* materialName[6] = {};
    engine::Label* materialCount[6] = {};
    engine::Label* title = nullptr;
    engine::Label* subtitle = nullptr;
    engine::Sprite* runePicture = nullptr;
    engine::Sprite* goldPicture = nullptr;
    engine::Label* goldCaption = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Sprite* tutorialHand = nullptr;
    engine::Sprite* tutorialRing = nullptr;
};
