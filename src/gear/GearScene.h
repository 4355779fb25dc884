#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/CreateNode.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "gear/BuildParts.h"
#include "gear/GearListEntry.h"
#include "gear/SameInputs.h"
#include "ui/QuietFrames.h"
#include "ui/ScrollRect.h"
#include "ui/StaleRows.h"

namespace engine {
class Event;
class Label;
class Layer;
class Sprite;
class Texture2D;
class Touch;
namespace extension {
class ScrollView;
}  // namespace extension
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}  // namespace skeleton

// The equipment screen: the preview character dressed in the eleven equipped slots, the slot
// cells, the inventory of one category in a scrolling grid of 200 cells, the stat panel with the
// combat power and the bonus percentages, the gold and diamonds, and the presets. Its gear view
// shows categories 1 to 5 and slots 1 to 6; its crystal view the five crystal kinds (categories
// 6 to 10) and slots 7 to 11.
//
// Opening: the lobbies push it (gearbackbuttononoff 0); result scenes replace the running scene
// with it after setting gearbackbuttononoff 1. The opener has loaded a gear list ("gear2") and
// set firstgeardep to the category to show. Leaving pops it (mainvaluenew 100) or runs request
// 55 and replaces it with the lobby.
//
// Popups talk to it only through SaveData values and GameManager bytes that its tick polls:
// realtempvalue (an equip succeeded), regearjung (re-read the list), bojogearcnt (the auxiliary
// slot chooser), alarmcnt (a deferred message), cristalSeparated, presetAppliedNotice and
// mainvaluenew. The detail popups lie over it with tags 751 (GearInformationPopup) and 999
// (GearInformationPopup2).
//
// The screen's own requests: 29 (the list of a category), 146 then 36 then 30 (a preset), 114
// (a crystal separation handed over by the crystal popup) and 55 (the way to the lobby).
class GearScene final : public engine::Scene {
public:
    static constexpr int kCells = 200;
    static constexpr int kColumns = 4;
    static constexpr int kSlots = 11;

    static constexpr int kDetailPopupTag = 751;
    static constexpr int kDetailPopup2Tag = 999;
    static constexpr int kPresetMenuTag = 333;
    static constexpr int kPresetItemTag = 3330;  // + the preset 1..3
    static constexpr int kPresetNumberTag = 100;
    static constexpr int kSwitchTag = 555;
    static constexpr int kSwitchCaptionTag = 55511;
    static constexpr int kPowerCaptionTag = 666;
    static constexpr int kPowerFrameTag = 777;
    static constexpr int kPendingAlarmTag = 888;
    static constexpr int kTabIconTag = 100;    // + tab 0..4, on the main panel
    static constexpr int kTabLabelTag = 1000;  // + tab 0..4, on the main panel
    static constexpr int kCaption1Tag = 444;
    // The texts of each view (0 gear, 1 crystals): the tabs' captions, the two stat captions, the
    // title; and the sizes each view fits them at.
    static constexpr const char* kTabTextKeys[2][5] = {
        {"globalstr549", "globalstr550", "globalstr1298", "globalstr1216", "globalstr1127"},
        {"globalstr1779", "globalstr1780", "globalstr1781", "globalstr1835", "globalstr1836"}};
    static constexpr const char* kCaptionKeys[2][2] = {{"globalstr1213", "globalstr1214"},
                                                       {"globalstr1853", "globalstr1854"}};
    static constexpr const char* kTitleKeys[2] = {"globalstr596", "globalstr1767"};
    static constexpr float kTabCaptionSize = 25.f, kTabCaptionWidth = 75.f;
    static constexpr float kTitleSize = 28.f, kTitleWidth = 85.f;
    static constexpr float kCaptionSize = 20.f, kCaptionWidths[2] = {60.f, 101.f};
    // The crystal view opens after this stage.
    static constexpr int kCristalViewStage = 40;
    static constexpr int kCaption2Tag = 445;
    static constexpr int PRESET_RIBBON_TAG = 12354;

    // The pressed controls (pressedButton).
    enum Control {
        NONE = 0,
        BACK = 1,
        TAB1 = 2,
        TAB2 = 3,
        TAB3 = 4,
        TAB4 = 5,
        GOLD = 6,
        DIAMONDS = 7,
        PERCENTAGES = 9,
        SLOT_A = 10,
        SLOT_B = 11,
        SLOT_C = 12,
        SLOT_D = 13,
        SLOT_E = 14,
        HELP = 15,
        TAB5_GEAR = 16,
        SLOT_SIX = 17,
        SWITCH = 18,
        TAB5_CRISTAL = 20,
    };

    // The way in from every screen that opens it: a new screen on the category in firstgeardep
    // (0 opens category 1). Null when it cannot be built.
    static GearScene* createScene();
    ENGINE_CREATE_FUNC(GearScene)
    // The same screen made a part a frame while the screen in front stands still: what it reads
    // of the shared state in the caller's frame, then the entry frame's nodes a part a frame;
    // `show` pushes it or replaces the running scene with it on the frame after the last part.
    // False (and nothing shown) when it cannot be built.
    static bool openOverFrames(std::function<void(GearScene*)> show);
    static void replaceOverFrames();
    static void pushOverFrames();
    // The end of a round trip that set out from the equipment screen (a compose, +level,
    // lowering, split or grade-up): the new screen takes the old one's place on the stack, and
    // the scenes the trip put over it go.
    static void returnOverFrames();

    // Defined out of line: the members say their first values, so the object is not cleared
    // byte by byte before it is built.
    GearScene();
    ~GearScene() override;
    GearScene(const GearScene&) = delete;
    GearScene& operator=(const GearScene&) = delete;

    const char* getTypeName() const override { return "GearScene"; }

    bool init() override;
    void onEnterTransitionDidFinish() override;
    // The screen is made over its first frames, under the entry cover: true once it is whole.
    bool isBuilt() const { return build.done(); }
    // Makes what is left at once, for a touch, a key or a hand-off that needs the whole screen.
    void finishBuild();

    // ----- Data
    void firstserverFunction();
    void servervalueFunction();
    void valueFunction();

    // ----- Grid and slots
    void geartouchFunction();
    void firstgearinFunction();
    void firstgearinFunction2();
    void miniitemposition();
    void whatnameFunction(int category, int star, int item);
    // The cells are built and drawn as they come into view, and the others a few per frame after
    // each list is drawn; true once every cell shows the list drawn last.
    bool gridDrawn() const;

    // ----- Stats
    void gearvaluenumberFunction();
    bool figuresUnchanged();
    void specialFunction();
    void whathelpnameFunction(int kind);
    void persentsaveFunction();

    // ----- Views and presets
    void showEquipGearing();
    void showCristalGearing();
    void onClickCristal(engine::Ref* sender);
    void createGearChangeButton();
    void onClickGearChange(engine::Ref* sender);
    // The preset numbers: the chosen one red, the others white.
    void colourPresetNumbers(int chosen);

    // ----- Tick
    void scheduleFunction(float dt);
    void GearingRest();
    void ganghwajeryutempFunction();

    // ----- Touches and keys
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

    // ----- Screens of other areas that this one opens, one function each; the hand-off values
    // they read are set before the call.
    void openGearInformationPopup();   // categories 1, 2, 3 and 5: z 99999, tag 751
    void openGearInformationPopup2();  // category 4 and crystals: z 99999, tag 999
    void openBojoGearPopup();          // the auxiliary slot chooser: (0, 0), anchor (0, 0), z 99999
    void openBookGearInformationPopup2();  // read-only viewer of slots 4, 5, 7..11: z 99999, crystals tag 999
    void openBookGearInformationPopup3();  // read-only viewer of slots 1, 2, 3, 6: z 99999
    void openPersentInformationPopup();    // the bonus percentages: z 99999
    void openInformationPopup();           // the help page of whatpopupcnt: z 99999
    void openGoldBuyPopup();               // z 99999
    void openDiaPopup();                   // z 99999

    // ----- State. The members that the screen's halves share carry one name each; they are
    // public like the other screens' state, for the popups of the gear area.
    int viewMode = 1;       // 1 gear view, 2 crystal view
    int shownCategory = 1;  // 1..5 gear, 6..10 crystals
    uint8_t touchLocked = 0;
    std::vector<int> equippedCodes;  // the eleven slot codes, GearSlot order
    // An equip is shown over three frames, each about half of one: the flash, the stats and the
    // slots; the preview dressed in what was worn then; the list drawn again.
    int equipFramesLeft = 0;
    std::vector<int> equipDressCodes;
    bool equipListPending = false;
    // A list reply is read and counted in its own frame, and shown over the frames after it: the
    // view's slots, captions and tabs (and the gear view's presets); the figures; the cells in
    // view, two a frame from the top. Until then the screen takes no touch: a cell would hold the
    // list before.
    static constexpr int kListPartFrames = 2;
    static constexpr int kCellsInViewPerFrame = 2;
    // Five rows meet the view at most.
    static constexpr int kMostListFrames = kListPartFrames + 5 * kColumns / kCellsInViewPerFrame;
    int listFramesLeft = 0;
    bool listShown() const { return listFramesLeft == 0; }
    int equippedGanghwa[kSlots] = {};
    int skillLevel[5] = {};
    int skillRuneCount[5] = {};
    int specialPercents[5] = {};
    int bojoPercents[5] = {};
    int passivePercents[5] = {};
    GearListEntry gearList[kCells];
    int gearListUids[kCells] = {};
    int gearListNew[kCells] = {};
    int cellTouchable[kCells] = {};
    ScrollRect cellRects[kCells];
    int listCount = 0;
    int equipMarkCount = 0;
    std::string nameText;
    std::string starImagePath;
    int nameFontSize = 18;
    std::string helpNameText;
    int fullWarningOff = 0;

    ScrollRect touchRect;
    float touchStartX = 0.f;
    float touchStartY = 0.f;
    int touchedRow = 0;     // 1-based, 0 none
    int touchedColumn = 0;  // 1-based, 0 none
    int pressedButton = NONE;
    int selectedCode = 0;
    int selectedGanghwa = 0;

    int gearValues[5] = {};
    float valuePercents[3] = {};
    int gearPower = 0;
    int powerBefore = 0;
    int powerAfter = 0;
    // What the stat panel was last worked out from (worn codes and levels, crystal levels, main
    // level, guild buffs, skill percentages, view); the same again leaves the panel as it stands.
    static constexpr std::size_t kFigureInputs = 2 * kSlots + 6 + 1 + 3 + 5 + 1;
    SameInputs<kFigureInputs> figureInputs;
    // What each slot was last drawn from: its worn code and its +level.
    std::array<SameInputs<2>, kSlots> slotInputs;

    float blackCoverOpacity = 255.f;
    // The floating power-change text and the power label's pulse.
    int powerTextY = 480;
    int powerTextActive = 0;
    int powerTextOpacity = 255;
    float powerTextScale = 0.f;
    int powerPulseState = 0;
    float powerPulseScale = 1.f;
    // The equip flash.
    float flashScale = 1.f;
    int flashOpacity = 0;
    int flashHold = 0;
    // The gold and diamond pulses.
    int goldPulseActive = 0;
    int goldPulseState = 0;
    float goldPulseScale = 1.f;
    int diaPulseActive = 0;
    int diaPulseState = 0;
    float diaPulseScale = 1.f;
    // The gold and diamonds the counters were last drawn with.
    double shownGold = -1.0;
    int shownDiamonds = -1;
    // The tutorial pointers.
    float tutorialScale = 0.8f;
    int tutorialDx = 0;
    int tutorialDy = 0;
    int tutorialPhase = 0;
    int tutorialStepTen = 0;
    int tutorialStepEleven = 0;
    engine::Vec2 slot6Position = engine::Vec2(40.f, 455.f);

    // ----- Nodes
    engine::Sprite* mainPanel = nullptr;
    engine::Sprite* entryCover = nullptr;
    skeleton::SkeletonAnimation* preview = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* slotFrames[kSlots] = {};
    // Slots 1 to 6 only: the crystal slots have neither.
    engine::Sprite* slotStars[kSlots] = {};
    engine::Sprite* slotBadges[kSlots] = {};
    engine::Sprite* slotImages[kSlots] = {};
    engine::Label* valueLabels[5] = {};
    engine::Label* percentLabels[3] = {};
    engine::extension::ScrollView* gridScrollView = nullptr;
    engine::Layer* gridContainer = nullptr;
    engine::Sprite* cellFrames[kCells] = {};
    engine::Label* cellNameLabels[kCells] = {};
    engine::Sprite* cellStars[kCells] = {};
    engine::Sprite* cellImages[kCells] = {};
    engine::Sprite* cellNewSprites[kCells] = {};
    engine::Sprite* cellBadges[kCells] = {};
    engine::Sprite* equipRibbon1 = nullptr;
    engine::Sprite* equipRibbon2 = nullptr;
    engine::Sprite* gridHighlight = nullptr;
    engine::Label* countLabel = nullptr;
    engine::Sprite* backButton = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* tabCovers[5] = {};
    engine::Sprite* slot4Lock = nullptr;
    engine::Sprite* slot5Lock = nullptr;
    engine::Sprite* slot6Lock = nullptr;
    engine::Sprite* tab4Lock = nullptr;
    engine::Sprite* tab5Lock = nullptr;
    engine::Sprite* slot6Cover = nullptr;
    engine::Sprite* infoButton = nullptr;
    engine::Sprite* percentButton = nullptr;
    engine::Label* percentButtonLabel = nullptr;
    engine::Label* goldLabel = nullptr;
    engine::Label* diaLabel = nullptr;
    engine::Label* powerLabel = nullptr;
    engine::Label* powerText = nullptr;
    engine::Sprite* equipFlash = nullptr;
    engine::Sprite* tutorialHand = nullptr;
    engine::Sprite* tutorialRing = nullptr;
    engine::Sprite* tutorialHand2 = nullptr;
    engine::Sprite* tutorialRing2 = nullptr;

private:
    // The making before the entry: the shared state read, then the entry parts (false after the
    // last).
    bool makeFirstPart();
    bool makeEntryPart();
    int entryPart = 0;
    // The first build part is made before the entry (makeEntryPart), the others on the seven
    // frames after it (cover 235 down to 115).
    static constexpr int kBuildParts = 8;
    void buildPart(int stage);
    void buildNextPart(float);

    // Layout (init).
    void buildBackdrop();
    // The panel's tabs, then its stat names.
    void buildTabs();
    void buildStatNames();
    void buildSlots();
    void buildStatLabels();
    void buildGrid();
    void buildRibbons();
    void buildControls();
    void listen();
    void buildLocks();
    void buildTutorial();
    // The "equipped" ribbon of the grid (anchor (0, 0), its caption at (21, 155)).
    static engine::Sprite* makeRibbon();

    // Grid: the cells the entries take, and the equipped ribbon of an entry.
    void beginCellFill(int& start, int& end);
    void clearCell(int k);
    void placeRibbonOf(int k);
    // Builds the nodes of cell k (hidden, empty).
    void buildCell(int k);
    // Brings cell k up to the list drawn last; an empty cell that was never built stays unbuilt
    // unless `build`.
    void drawCell(int k, bool build);
    // Cell k built and drawn, for a touch on it.
    void readyCell(int k);
    // Each frame: the cells in view, then a few more down from the first entry.
    void drawGridStep(float);
    void drawCellsInView();
    void fillGearCell(int k);
    void fillCristalCell(int k);

    // Data: the eleven slot codes and +levels from the shared state.
    void readEquipped();

    // Requests and messages.
    void startRequest(int code);
    static bool answered(int code);
    void showAlarm(int kind, int z = 99999);
    void resetMessageValues();
    void loadCategory(int category);
    void leave();
    void replaceWithLobby();
    void rebuildAfterPreset();

    // Tick steps.
    bool tickNeedsScreen() const;
    void bobTutorialPointers();
    bool finishPresetChain();
    void finishCristalSeparation();
    void playEquipEffect();
    // The frames after an equip: the preview dressed, then the list drawn again if it was asked
    // for in the meantime.
    void continueEquip();
    void animateFlash();
    void animatePowerText();
    void pulseCurrencies();
    void finishListRequest();
    // The crystal view taken and its category noted, before its list is read.
    void enterCristalView();
    // The frames after a list reply, and what is left of them at once (a key, or a tick step that
    // needs the whole screen).
    void continueList();
    void finishList();
    void showListPart(int framesLeft);
    void endList();
    bool drawCellsInViewFromTop(int most);

    // Touch helpers.
    engine::Vec2 designPoint(engine::Touch* touch) const;
    bool inside(int control, const engine::Vec2& point) const;
    void pressControl(int control, const engine::Vec2& point);
    void touchGrid(const engine::Vec2& point);
    void tapSlot(int slotRow, bool gearView);
    void releaseCell();
    void releaseControl(const engine::Vec2& point);
    void setPressFeedback(bool on);
    void tintNewBadge(const engine::Color3B& color);
    void slotViewerHandoff(int slot);
    void setHandoff();
    bool tutorialFinished() const;

    // Label helpers.
    static std::string textOf(const std::string& key);
    static std::string font();
    engine::Label* fitted(engine::Label* label, const std::string& text, float size, float width) const;
    void placeTab(int tab, bool crystal);
    void setSlotVisibility(bool gearView);
    std::string commaNumber(long long value) const;

    SaveData savedata;
    ValueData valuedata;
    Sound sound;

    // Cells not yet drawn since the last list was; which cells hold entries and how they draw.
    StaleRows<kCells> cellStale;
    // While the screen is made: the cells in view wait for the grid's first step after it.
    bool gridDrawHeld = false;
    // The cells in view of a new list were drawn in this frame.
    bool listDrawnThisFrame = false;
    BuildParts build{kBuildParts};
    // The view the slots, captions and tabs stand in: 0 none yet, 1 gear, 2 crystals.
    int slotView = 0;
    int cellFillStart = 0;
    int cellFillEnd = 0;
    int cellFillMode = 0;  // 0 nothing drawn yet, 1 gear, 2 crystals
    // The tabs' captions of each view (0 gear, 1 crystals), looked up when first shown: every view
    // change and a view's first list set them again.
    std::string tabTexts[2][5];
    // Quiet frames make ahead what a view's first list would fit and load on its reply frame.
    QuietFrames quiet;
    int aheadPart = 0;
    std::vector<engine::RefPtr<engine::Texture2D>> aheadPictures;
    engine::RefPtr<engine::Label> fitScratch;
    void makeAheadStep();
    bool makeAheadPart(int part);
    void fitAhead(const std::string& text, float size, float width);
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce freedAtOnce{this};
};
