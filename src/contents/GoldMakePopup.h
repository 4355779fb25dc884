#pragma once

#include <cstdint>
#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "ui/HiddenBuild.h"
#include "ui/ScreenTexts.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class RQMenu;

// The gold mine: a twelve-hour cycle that earns goldRate x player level / 720 gold a minute
// (goldRate = 10 x mine level + 2000), collected once 7200 s have passed or the cycle ended
// (doubled while the monthly gold bonus is on); a collect shows GoldMirrorEndScene over the mine
// and starts the next cycle at once. The cycle's end time and state live in the settings store;
// each opening recomputes them from the server time, and the popup counts one second every 60
// frames while it is open in its production view. Its level view opens the compose screen in
// gold-make mode, whose stones raise the mine's level; a side sheet sells the monthly gold
// package (DiaOkPopup of product 16).
//
// The town adds it after requests 116 and 47 at z-order 99999, quest shortcut 16 at 100000.
class GoldMakePopup final : public engine::Layer {
public:
    static constexpr int kCycleSeconds = 43200;
    static constexpr int kEarliestCollect = 7200;
    static constexpr int kMenuTag = 555;
    static constexpr int kPackageProduct = 16;

    static GoldMakePopup* create();
    // The mine made whole and shown at once, for whoever reads it on the frame it is made.
    static GoldMakePopup* createWhole();

    GoldMakePopup() = default;
    ~GoldMakePopup() override;
    GoldMakePopup(const GoldMakePopup&) = delete;
    GoldMakePopup& operator=(const GoldMakePopup&) = delete;

    const char* getTypeName() const override { return "GoldMakePopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void serverFunction();
    void scheduleFunction(float dt);
    void timevalueFunction();
    void firsttimevalueFunction();
    void whatpopupFunction();
    // The package sheet, then its price and strip.
    void goldinappPopup();
    void goldinappPrice();
    void changeGangwhaView();
    void onClickButton(engine::Ref* sender);
    // The compose screen in gold-make mode, pushed over the mine.
    void pushEnhanceScene();

    int cycleSeconds = kCycleSeconds;
    uint8_t bonusOn = 0;
    int remainSeconds = 0;
    int runningValue = 0;
    int bonusDays = 0;
    int panelX = 0;
    int panelY = 136;
    int touchState = 0;  // 0 none, 1 close, 3 main button, 6 package
    int frameCount = 0;
    int clockHours = 0;
    int clockMinutes = 0;
    int clockSeconds = 0;
    float goldAmount = 0.f;
    float goldPerMinute = 0.f;
    float pulseScale = 1.f;
    int pulseOn = 0;
    int pulseFalling = 0;
    int gainOpacity = 0;
    int gainFrames = 0;
    float gainScale = 0.f;
    int gainOn = 0;
    int requestKind = 0;  // 1 start, 2 collect
    uint8_t finishedFlag = 0;
    int goldRate = 2000;

    engine::Label* getAmountLabel() const { return amountLabel; }
    engine::Label* getBonusLabel() const { return bonusLabel; }
    engine::Label* getCaptionLabel() const { return captionLabel; }
    engine::Label* getCountdownLabel() const { return countdownLabel; }
    engine::Label* getPerMinuteLabel() const { return perMinuteLabel; }
    engine::Label* getGainLabel() const { return gainLabel; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Label* getExpLabel() const { return expLabel; }
    engine::Label* getRateLabel() const { return rateLabel; }
    engine::Label* getBonusDaysLabel() const { return bonusDaysLabel; }
    engine::Label* getPriceLabel() const { return priceLabel; }
    bool isBuilt() const { return !build.isBuilding(); }

private:
    enum Area { NONE = 0, CLOSE = 1, MAIN = 3, PACKAGE = 6 };

    bool inside(int area, const engine::Vec2& point) const;
    void act(int area);
    void pressMain();
    void sendRequest(int kind);
    void showAlarm(int kind);
    // The parts made on the frames after the opening, before the package sheet.
    void makePanel();
    void makeTexts();
    void makeBoxes();
    void makeAmounts();
    const std::string& textOf(const std::string& key);
    void setCaption(const char* key);
    void showCountdown(const char* key);
    void redrawLevelTexts();
    void answered();
    // The texts of a cycle the server has started: its gain, countdown, rate and amount.
    void showStartedCycle();
    void close();

    SaveData savedata;
    Sound sound;
    ScreenTexts texts;

    engine::Sprite* panel = nullptr;
    engine::Sprite* pressCover = nullptr;
    RQMenu* menu = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* descriptionLabel = nullptr;
    engine::Label* rateLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* expLabel = nullptr;
    engine::Label* noteLabel = nullptr;
    engine::Label* amountLabel = nullptr;
    engine::Label* bonusLabel = nullptr;
    engine::Label* captionLabel = nullptr;
    engine::Label* countdownLabel = nullptr;
    engine::Label* perMinuteLabel = nullptr;
    engine::Label* gainLabel = nullptr;
    engine::Label* bonusDaysLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Sprite* packageSheet = nullptr;
    float levelTextSize = 16.f;
    bool startTextsPending = false;
    HiddenBuild build;
};
