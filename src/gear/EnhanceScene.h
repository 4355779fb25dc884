#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/Color.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Label;
class Node;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

// The compose screen, pushed over its opener. It shows the five items of one star of one
// category in five boxes, lets the player move items one at a time (each tap flies one across in
// ten frames) or by auto-fill into five slots, and composes: four gear of a star into one of the
// next (request 10, "enhance3"), one of each of a bag's five materials into the next star
// (request 10, "merge_stuff2"), crystals of one step into gold (request 119), or, opened by the
// gold mine (GameManager::goldMakeMode), stones fed to the mine (request 117). A successful gear
// or material compose replaces the screen with EnhanceCardScene; the back key and the back
// button pop it.
class EnhanceScene final : public engine::Scene {
public:
    static constexpr int kComposeCode = 10;
    static constexpr int kGoldMakeCode = 117;
    static constexpr int kStepCode = 118;
    static constexpr int kSeparateCode = 119;
    static constexpr int kMostPicked = 203;
    static constexpr int kDiamondsPerSixStarResult = 1000;

    // Touch regions (buttontouchcnt).
    enum Region {
        kNone = 0,
        kBack = 1,
        kGoldCounter = 7,
        kDiaCounter = 8,
        kAutoFill = 9,
        kCompose = 10,
        kBox0 = 11,
        kSlot0 = 16,
    };

    // Null when the screen cannot be built.
    static EnhanceScene* createScene();
    // The gold mine's way in: the stone view's enhance button, with GameManager::goldMakeMode
    // already 1 and the mine below its top level. Sets enhancestartouchcnt 1 and the category
    // 101 and pushes the screen; the mine reads GameManager::goldMakeRefresh when it shows again.
    static void openForGoldMine();

    EnhanceScene() = default;
    ~EnhanceScene() override;
    EnhanceScene(const EnhanceScene&) = delete;
    EnhanceScene& operator=(const EnhanceScene&) = delete;

    const char* getTypeName() const override { return "EnhanceScene"; }

    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onClickBtn(engine::Ref* sender);

    void valueFunction();
    void scheduleFunction(float dt);
    void servervalueFunction();
    void whatnameFunction(int category, int star, int item);
    void numbervalueFunction();
    void createLabelNextLevel();
    void btnUpdate();
    bool CheckCristal() const;
    void labelColorFunction(engine::Label* label, int first, int end, const engine::Color3B& colour);
    void enhanceFunction();
    void autoFillFunction();

    // The mode of the screen, fixed while it is up.
    bool goldMakeMode() const;
    bool materialMode() const;
    int category() const;
    // The compose multiple: 4 gear, 1 crystals, 5 material bags, 1 gold-make.
    int multiple() const;

    // State (see the compose rules); public for the screen's own helpers and its tests' reading
    // through the node tree only.
    int starcnt = 0;
    int goldvalue = 0;
    int diavalue = 0;
    int havecnt[5] = {};
    int enhanceprice = 0;
    std::string categoryname;
    int buttontouchcnt = 0;
    std::string nametext;
    int namefontsize = 18;
    int composeready = 0;
    int selectitem[5] = {};
    int selectcnt[5] = {};
    int movex = 0;
    int movey = 0;
    int moveonoff = 0;
    int movetargetx = 0;
    int movetargety = 0;
    int movestepx = 0;
    int movestepy = 0;
    float goldscale = 1.f;
    float diascale = 1.f;
    int goldpulseonoff = 0;
    int diapulseonoff = 0;
    int goldpulsephase = 0;
    int diapulsephase = 0;
    int overlimit = 0;
    // The crystal step whose counts are on screen (a refused step change goes back to it).
    int shownstep = 0;
    // The crystal step the screen was opened on: the detail popup beneath reads it from the
    // shared selection, so the step tabs' own writes are undone when the screen pops.
    int openedstep = 0;

private:
    struct ItemFrame {
        engine::Sprite* frame = nullptr;
        engine::Label* count = nullptr;
        engine::Label* name = nullptr;
        engine::Sprite* star = nullptr;
        engine::Sprite* picture = nullptr;
    };

    void buildView();
    void buildItemArea();
    ItemFrame buildFrame(engine::Node* parent, float x, float y, int z, bool withCount);
    void showCover(const std::string& picture, float x, float y, bool topLeft);
    bool inRegion(int region, float x, float y) const;
    bool armed(int region) const;
    void releaseOn(float x, float y);
    void popToOpener();
    // The gold mine's experience of the stones in the slots.
    int pickedStoneExp() const;
    void tapBox(int i);
    void tapSlot(int j);
    void pointPreviewAt(int item);
    void composePress();
    void message(int kind, bool resetFirst = false);
    void startRequest(int code);
    std::string itemPicture(int item) const;
    void stepBadge(engine::Sprite* picture);
    int total() const;
    int ownedSum() const;
    void tick117();
    void pulseStep(float& scale, int& phase, int& on, engine::Label* label);
    void fitName(engine::Label* label, int start);
    void showBottom(engine::Label* shown, const std::string& text);

    SaveData savedata;
    Sound sound;
    bool goldMake = false;
    int topRefusedTap = 0;

    engine::Node* panel = nullptr;
    engine::Sprite* touchcover = nullptr;
    engine::Label* goldlabel = nullptr;
    engine::Label* dialabel = nullptr;
    engine::Sprite* startabcover[7] = {};
    engine::Label* autolabel = nullptr;
    engine::Label* composelabel = nullptr;
    engine::Node* pricegroup = nullptr;
    engine::Label* pricelabel = nullptr;
    engine::Label* levellabel = nullptr;
    ItemFrame previewframe;
    ItemFrame box[5];
    ItemFrame slot[5];
    ItemFrame fly[5];
    engine::Sprite* boxemptycover[5] = {};
    engine::Sprite* slotplus[5] = {};
    engine::Label* titlelabel = nullptr;
    engine::Label* subtitlelabel = nullptr;
    engine::Label* hintlabel = nullptr;
    engine::Label* remainlabel = nullptr;
    engine::Label* resultlabel = nullptr;
    engine::Sprite* autobutton = nullptr;
    engine::Sprite* composebutton = nullptr;
};
