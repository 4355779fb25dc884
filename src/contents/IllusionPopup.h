#pragma once

#include <array>
#include <string>
#include <vector>

#include "contents/IllusionOffer.h"
#include "contents/IllusionSetValues.h"
#include "contents/OwnRequest.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/base/RefPtr.h"
#include "engine/director/actions/Action.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Label;
class Ref;
class Scale9Sprite;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
}

// The illusion trial, a full-window node of the scene kind that the town adds over itself
// (z 99999) and that removes itself when closed. An entry (request 104, diamonds, a daily limit
// by VIP level) opens a run: three offers of gear for each of six slots. The player takes one
// offer per slot, each slot's offers revealed once per opening; the choices are stored at once,
// so a run survives closing the screen and the app. With all six set, a difficulty button shows
// that difficulty's reward table (request 113, IllusionRewardPopup) and a start button fights
// the illusion battle (type 10) wearing the set. Under the preview character the set's stats,
// bonuses and power follow every choice; the percent button opens their breakdown.
//
// Only the reply's success code (0) opens a run or a reward table; 10000, 101 and 100 show
// messages 191, 3 and 5, any other value 70, and nothing changes.
class IllusionPopup final : public engine::Scene {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;
    static constexpr int kSlots = IllusionOffer::kSlots;
    static constexpr int kOffers = IllusionOffer::kOffers;

    static IllusionPopup* createScene();
    ENGINE_CREATE_FUNC(IllusionPopup)

    IllusionPopup() = default;
    ~IllusionPopup() override;
    IllusionPopup(const IllusionPopup&) = delete;
    IllusionPopup& operator=(const IllusionPopup&) = delete;

    const char* getTypeName() const override { return "IllusionPopup"; }

    bool init() override;
    void whatpopupFunction();
    void serverFunction();
    int getFindEmptyEquip() const;
    void firstserverFunction();
    void servervalueFunction();
    void goToIllusionScene();
    void scheduleFunction(float dt);

    void onClickCloseBtn(engine::Ref* sender, TouchEventType type);
    void onClickEnterBtn(engine::Ref* sender, TouchEventType type);
    void onClickDifficultyBtn(engine::Ref* sender, TouchEventType type);
    void onClickDiffSelectBtn(engine::Ref* sender, TouchEventType type);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }
    void onTouchMoved(engine::Touch*, engine::Event*) {}
    void onTouchEnded(engine::Touch*, engine::Event*) {}

    // The offers and the slot set.
    void randomGearInit();
    // Offer g of the slot being chosen: its name, picture, star and step badge.
    void setOffer(int g);
    void whatnameFunction(int category, int star, int item);
    void aniEffectStart();
    void callbackani1(float) { lightOffer(0); }
    void callbackani2(float) { lightOffer(1); }
    void callbackani3(float) { lightOffer(2); }
    void callbackEndani1(float) { settleOffer(0); }
    void callbackEndani2(float) { settleOffer(1); }
    void callbackEndani3(float) { settleOffer(2); }
    void onClickSelectBtn(engine::Ref* sender, TouchEventType type);
    void settingwear(int slot);
    void miniitemposition();
    void onClickGearInfoBtn(engine::Ref* sender, TouchEventType type);
    void onClickGearInfoMiniBtn(engine::Ref* sender, TouchEventType type);

    // The set values.
    void gearvaluenumberFunction();
    void whathelpnameFunction(int kind);
    void persentsaveFunction();
    void onClickPersentInformationBtn(engine::Ref* sender, TouchEventType type);

    // ----- State (the names of the screen's description)
    bool runActive = false;
    std::array<int, kSlots> chosenCodes{1, 1, 1, 1, 1, 1};
    std::vector<int> setLevels;
    std::vector<int> setCodes;
    int offerCodes[kSlots][kOffers] = {};
    int offerLevels[kSlots][kOffers] = {};
    int selectStep = 0;
    int entriesUsed = 0;
    int entriesAllowed = 0;
    int entryPrice = 0;
    std::array<int, 5> skillLevel{};
    std::array<int, 5> skillRunes{};
    std::array<int, 5> skillBonus{};
    float flashScale = 0.f;
    int flashOpacity = 0;
    int flashHold = 0;
    int pulsePhase = 2;
    float pulseScale = 1.f;
    float risingScale = 0.f;
    int risingY = 0;
    int risingOpacity = 255;
    int risingOn = 0;
    int powerBefore = 0;
    int powerAfter = 0;
    // The powers the rising label's text was last laid out for.
    bool risingLaidOut = false;
    int risingLaidFor[2] = {};
    int chosenOffer = 0;
    bool revealLock = false;
    std::vector<int> revealedSteps;
    int offerNameSize = 18;
    std::string offerName;
    std::string helpName;
    IllusionSetValues values;

    // ----- Nodes
    struct SlotNodes {
        engine::ui::Button* button = nullptr;
        engine::Sprite* frame = nullptr;
        engine::Sprite* item = nullptr;
        engine::Sprite* star = nullptr;
        engine::Sprite* badge = nullptr;
    };
    struct OfferNodes {
        engine::Sprite* effect = nullptr;
        engine::Sprite* light = nullptr;
        engine::ui::Button* frame = nullptr;
        engine::Label* name = nullptr;
        engine::Sprite* star = nullptr;
        engine::Sprite* item = nullptr;
        engine::Sprite* badge = nullptr;
        engine::ui::Button* select = nullptr;
        engine::RefPtr<engine::Action> effectAction;
        engine::RefPtr<engine::Action> lightAction;
    };
    engine::Scale9Sprite* framePanel = nullptr;
    engine::ui::Button* enterButton = nullptr;
    engine::Sprite* diamondIcon = nullptr;
    engine::Label* entriesLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Label* spareLabel = nullptr;
    engine::Label* captionA = nullptr;
    engine::Label* captionB = nullptr;
    skeleton::SkeletonAnimation* preview = nullptr;
    SlotNodes slots[kSlots];
    OfferNodes offers[kOffers];
    engine::Label* statLabels[5] = {};
    engine::Label* bonusLabels[3] = {};
    engine::ui::Button* difficultyButtons[3] = {};
    engine::ui::Button* startButtons[3] = {};
    engine::Label* powerLabel = nullptr;
    engine::Label* risingLabel = nullptr;
    engine::Sprite* flashSprite = nullptr;
    engine::ui::Button* persentButton = nullptr;

private:
    void buildFrame();
    void buildControls();
    void buildPowerRow();
    void restoreRun();
    // An entry's run: what it reads and stores now, the offers over the frames after.
    void openRun();
    bool openRunPart(int part);
    void enterAnswered();
    void rewardTableAnswered();
    void showAlarm(int kind);
    void close();
    // The press feedback of every button; answers whether the touch ended on it.
    bool followPress(engine::Ref* sender, TouchEventType type);
    void showOffers(bool shown);
    void lightOffer(int g);
    void settleOffer(int g);
    void openViewer(int code, int level, int category);
    void tickFlash();
    void tickRising();

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
    OwnRequest request;
};
