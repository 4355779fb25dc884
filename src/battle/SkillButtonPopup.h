#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"
#include "ui/ScrollRect.h"

namespace engine {
class Action;
class Event;
class Label;
class ProgressTimer;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class BattleScene;

// The battle's head-up display, on the battle at z 11999999: the five skill buttons with their
// locks, covers and cool-downs, the auto, pause and next buttons, the clock, the reward boxes and
// their counter. Its own tick counts the cool-downs of both sides and the clock, drops and
// collects the boxes, paces the end phases, casts skills automatically and, once the battle has
// written its FIGHT_END code, puts the content's end request through and opens the result scene.
//
// The HUD and the battle talk through SaveData values only, and the HUD reads both sides' HP
// through GameManager::liveBattleScene. Coordinates are those of the 1280 x 720 design; touch x
// is taken minus the wide-screen offset.
class SkillButtonPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(SkillButtonPopup)

    // Cool-down values of a slot besides the seconds left.
    static constexpr int kReady = -1;
    static constexpr int kClosed = -99;
    // Tag of the pause popup on the HUD.
    static constexpr int kPausePopupTag = 22222;

    SkillButtonPopup();
    ~SkillButtonPopup() override;
    SkillButtonPopup(const SkillButtonPopup&) = delete;
    SkillButtonPopup& operator=(const SkillButtonPopup&) = delete;

    const char* getTypeName() const override { return "SkillButtonPopup"; }

    bool init() override;
    // The HUD made in parts, for a battle built over frames: createInParts makes its values, its
    // clock and its start cover, and each initNextPart call the next part (false after the
    // last). init() runs them back to back.
    static SkillButtonPopup* createInParts();
    bool initHead();
    bool initNextPart();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // ===== Buttons
    void autobuttonFunction();
    void onSkillClick(int slot);
    void onPauseClick();
    // Reads the sender's tag; nothing calls it.
    void onSkillButtonClick(engine::Ref* sender);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }
    // A skill slot opens with the campaign progress (nowstage above 1, 3, 5, 7, 9).
    bool slotOpen(int slot) const;
    // The pictures every HUD asks the nodes made ahead for, in the order it asks (the slots,
    // their boxes and locks and the covers): the first battle of a process has no earlier
    // build to follow, so its overlay makes these with the fighter bodies.
    static std::vector<std::string_view> picturesOfEveryHud();

    // ===== Tick, clock and boxes
    void scheduleFunction(float dt);
    // A clock of the given seconds for the battles whose monster row carries a timer.
    void SettingTimer(int seconds);
    void boxaniFunction();
    void boxmovespeedFunction();
    void nextbuttonFunction();
    void serverFunction();
    void firstFunction() {}

    // ===== Automatic casting
    void autoskillFunction();
    void autoSangDaeFunction();

    // ===== State
    SaveData savedata;
    Sound sound;

    engine::Sprite* skillbutton[5] = {};
    engine::Sprite* skillcover[5] = {};
    engine::Sprite* skillcover2[5] = {};
    engine::Label* cooldownlabel[5] = {};
    engine::Sprite* lockcover[5] = {};
    engine::Label* locklabel[5] = {};
    engine::Sprite* skillupbadge[5] = {};
    engine::Sprite* purecover[5] = {};
    engine::Sprite* rewardbox[5] = {};
    engine::Sprite* boxlight[5] = {};
    engine::Sprite* boxframe = nullptr;
    engine::Label* boxcountlabel = nullptr;
    engine::Sprite* autobutton = nullptr;
    engine::Sprite* pausebutton = nullptr;
    engine::Sprite* nextbutton = nullptr;
    engine::Sprite* startcover = nullptr;
    engine::Sprite* timerframe = nullptr;
    engine::Label* timerlabel = nullptr;
    engine::Sprite* tutorialhand = nullptr;
    engine::Sprite* tutorialpicture = nullptr;
    engine::ProgressTimer* cooldownsweep[5] = {};
    engine::Action* cooldownaction[5] = {};

    int skilllevel[5] = {};
    int builtParts = 0;  // of initNextPart's
    int autokind = 0;       // 0 off, 1 on, 2 locked, 3 arena auto, 4 pure arena
    int pressedbutton = 0;  // 0 none, 1 pause, 2 auto, 3 next
    ScrollRect touchrect{-1, -1, 1, 1};

    // End hand-off latches: once set they stay for the life of the HUD.
    int endsent = 0;
    int ticketsent = 0;

    // Clock: seconds left (0 no clock), ticks and time in the current second, the label's pop.
    int timeleft = 0;
    int timetick = 0;
    float timeaccum = 0.f;
    float timerscale = 1.f;

    // Own cool-downs: seconds left, kReady or kClosed; time towards the next whole second.
    int cooldown[5] = {};
    float cooldowntime[5] = {};
    // The opponent's or tower enemy's cool-downs count ticks, 60 to the second.
    int sangdecooldown[5] = {};
    int sangdecooltick[5] = {};

    // Reward boxes: 0 hidden, 1 flying in, 2 landed, 3 flying to the counter, 4 arrived, 5 counted.
    ScrollRect boxrect[5] = {};
    int boxstate[5] = {};
    int boxstep[5] = {};
    int boxflytick[5] = {};
    float boxcollectstep[5] = {};
    int boxcount = 0;
    int boxlaunchlatch = 0;
    int boxlaunchtick = 0;
    int boxlightangle = 0;
    float boxlightscale = 1.f;
    int boxlightphase = 0;
    float boxcountscale = 1.f;
    int boxcountpop = 0;
    int boxcountpopphase = 0;

    int nextstate = 0;  // 0 nothing to collect, 1 next button up, 2 moving on
    int nextbob = 0;
    int nextbobphase = 0;
    int autonexttick = 0;
    int endphasetick = 0;
    int autopaused = 0;
    int startcoveropacity = 255;
    int autoskillinterval = 0;
    int tickcount = 0;

    int myautotick = 0;
    int sangdeautotick = -80;

    float tutorialscale = 0.8f;
    int tutorialphase = 0;  // 0 rising, 1 falling
    int handdx = 0;
    int handdy = 0;

private:
    // ===== Building
    void buildClock(float x, float y, const char* text);
    void buildSlot(int slot);
    void buildLock(int slot);
    void buildTutorial();
    void showAlarm(int kind, int z, float x = 0.f);

    // ===== Casting
    // The cast of an own skill, by touch or automatically: the phase, the covers, the sweep.
    void castOwnSkill(int slot);
    // A slot chosen by the side's health from its cool-downs (own or opponent).
    int chooseSlotByHealth(int side, const int (&values)[5]) const;
    static int cooldownSeconds(int slot);
    static BattleScene* liveBattle();

    // ===== Tick steps
    void openPausePopup();
    void pauseSweeps(bool pause);
    void freezeStep();
    void countCooldowns(float dt);
    void readySlot(int slot);
    void timeSkillStep();
    void boxDropStep();
    void boxCounterPop();
    void endPhaseStep();
    void autoCastStep();
    void autoMoveOnStep();
    void clockStep(float dt);
    void tutorialStep();
    void setCooldownLabel(int slot);
    void setClockText();
    bool clockCounts() const;
    void moveOn();

    // ===== End hand-off
    void endRequestStep();
    void reloadStep();
    void endReplyStep();
    void ticketSecondStep();
    void putRequest(int code, bool resetReload = true);
    void addRunner();
    void openScene(engine::Scene* scene);
    static void clearWait();
};
