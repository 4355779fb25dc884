#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"
#include "ui/HiddenBuild.h"
#include "ui/ScreenTexts.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class LabelTTFScroll;

// The skill screen: five skills on tabs (opened by campaign progress), the chosen skill's icon
// with its grade edge and tier badge, its power, six rune slots in a hexagon, five effect rows
// (locked rows grey) and the price of its next step. It lies over the town (or the guild hub)
// as a child at z-order 99999.
//
// An empty rune slot opens GaginPopup, which fills the rune and leaves realtempvalue 77; the
// screen then marks the rune, zooms it in and floats the gains (realtempvalue 78). With six
// runes, the level and the gold, the upgrade button sends the grade step (request 21); its
// success gathers the runes into the centre (realtempvalue 80), raises the grade and opens
// UpgradeSkillPopup. At grade 6 the button opens ConformPopup kind 1 or 3 for the tier step,
// which leaves conformcnt2 99: the screen then closes with the skill in conformcnt2 for the
// town's message. While realtempvalue is not 0 no touch presses anything and the back key is
// refused, so that a grade step the server granted is always applied.
//
// Node names for whoever reads the screen: "frame", "touchCover", "tabCover1".."tabCover5",
// "tabSeal2".."tabSeal5", "rune1".."rune6", "runePlate1".."runePlate6", "runeCount1"..
// "runeCount6", "skillIcon", "skillEdge", "tierBadge", "description", "row1".."row5",
// "rowSeal1".."rowSeal5", "rowTitle1".."rowTitle5", "rowText1".."rowText5", "rowValue1"..
// "rowValue5", "skillName", "power", "price", "upgradeGold", "upgradeCaption", "slotAlarm",
// "fullRune", "float0".."float5", "requiredLevel", "tutorialHand", "tutorialRing".
class SkillUpgradePopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(SkillUpgradePopup)
    // The same construction as a free function; null when it could not be built.
    static SkillUpgradePopup* createScene();
    // The screen made whole and shown at once, for whoever reads it on the frame it is made.
    static SkillUpgradePopup* createWhole();

    // Pressed elements (buttontouchcnt): close, the tabs of skills 1..5, rune slots 1..6, upgrade.
    static constexpr int kClose = 1;
    static constexpr int kFirstTab = 2;
    static constexpr int kFirstRune = 7;
    static constexpr int kUpgrade = 13;
    // realtempvalue while the screen is busy: a rune was filled, the rune zoom, the grade step.
    static constexpr int kRuneFilled = 77;
    static constexpr int kRuneZoom = 78;
    static constexpr int kGradeStep = 80;
    static constexpr int kGradeStepCode = 21;
    // Rune slot centres from (basex, basey): the top row, the sides, the bottom row.
    static constexpr float kRuneX[7] = {0.f, 165.f, 317.f, 97.f, 387.f, 168.f, 318.f};
    static constexpr float kRuneY[7] = {0.f, 420.f, 420.f, 294.f, 294.f, 166.f, 166.f};

    SkillUpgradePopup() = default;
    ~SkillUpgradePopup() override;
    SkillUpgradePopup(const SkillUpgradePopup&) = delete;
    SkillUpgradePopup& operator=(const SkillUpgradePopup&) = delete;

    const char* getTypeName() const override { return "SkillUpgradePopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void serverFunction();
    void depFunction();
    void lunvalueFunction();
    void lunFunction();
    void upgradeaniFunction();
    void passiveinformation();
    void scheduleFunction(float dt);

    // False while the screen is still being made hidden after its open.
    bool isBuilt() const { return !build.isBuilding(); }
    int getButtontouchcnt() const { return buttontouchcnt; }
    int getSelectedskill() const { return selectedskill; }
    int getGatherstep() const { return gatherstep; }
    // The five row titles as the floating texts read them.
    const std::string& getPassivename(int row) const { return passivename[row]; }

private:
    // The rectangle of an element, from (basex, basey), edges included.
    struct Area {
        float left, right, bottom, top;
    };
    Area areaOf(int element) const;
    bool inside(int element, const engine::Vec2& point) const;
    bool pressable(int element) const;
    void pressCover(int element);

    void act(int element);
    void selectTab(int skill);
    void pressRune(int slot);
    void pressUpgrade();
    void close();
    void showMessage(int kind);
    void clearBanner();

    void buildTabs();
    void writeTabs(int from, int to);
    void buildRunes();
    void buildPanel();
    void buildRow(int row);
    void buildTutorial();

    // drawPanel: the runes and the skill's icon and power, the description, then the price.
    void drawPanel();
    void drawRunes();
    void drawDescription();
    void drawUpgrade();
    // passiveinformation: what stands over the rows, then each row's texts.
    void passiveHeader();
    void passiveRow(int row);
    // A text of the table, read once for the screen's life: its language does not change under it.
    const std::string& tableText(int key);
    void drawPrice();
    void drawFloats();
    void drawPowerPulse();
    void tutorialStep();
    void runeZoomStep();
    void gatherStepFrame();
    void applyGradeStep();
    void slotAlarmStep();
    void gradeStepReply();

    int tierOf(int skill) const;
    int filledRunes(int skill) const;
    float passiveValue(int skill, int g, int r, int row, int u) const;

    // The tabs' texts, the runes, the rows and what they show are made hidden over the frames
    // after the open.
    HiddenBuild build;
    SaveData savedata;
    ValueData valuedata;
    Sound sound;

    // State, by skill 1..5 and rune slot 1..6 (index 0 unused).
    int lunonoff[6][7] = {};
    int skilllv[6] = {};
    int lvupprice[6] = {};
    int bagvalue[35] = {};
    int basex = 0;
    int basey = 90;
    int buttontouchcnt = 0;
    int selectedskill = 1;
    int slotalarmonoff = 0;
    int slotalarmcnt = 0;
    float lunzoom = 1.f;
    float lunzoomstep = 0.f;
    int gatherstep = 0;
    float lunx[7] = {};
    float luny[7] = {};
    int lunhavecnt[7] = {};
    int lunneedcnt[7] = {};
    int power = 0;
    int powerpulsephase = 2;
    float powerscale = 1.f;
    int powerpulseonoff = 0;
    float floaty[6] = {};
    int floatopacity[6] = {};
    float floatscale[6] = {};
    float floatvalue[6] = {};
    int floatflag[6] = {};
    int floatindex = 0;
    int floatcnt = 0;
    int floatstate = 0;
    std::string passivename[5];
    ScreenTexts texts;
    float ringscale = 0.8f;
    int handdx = 0;
    int handdy = 0;
    int ringphase = 0;

    // Nodes, owned by the scene graph.
    engine::Sprite* frame = nullptr;
    engine::Sprite* touchcover = nullptr;
    engine::Sprite* tabcover[6] = {};
    engine::Sprite* tabseal[6] = {};
    engine::Label* tabName[6] = {};
    engine::Label* tabSealCaption[6] = {};
    engine::Sprite* lunSprite[7] = {};
    engine::Sprite* lunPlate[7] = {};
    engine::Label* lunCount[7] = {};
    engine::Sprite* skillIcon = nullptr;
    engine::Sprite* skillEdge = nullptr;
    engine::Sprite* tierBadge = nullptr;
    LabelTTFScroll* description = nullptr;
    engine::Sprite* rowHolder[5] = {};
    engine::Sprite* rowSeal[5] = {};
    LabelTTFScroll* rowTitle[5] = {};
    LabelTTFScroll* rowText[5] = {};
    LabelTTFScroll* rowValue[5] = {};
    engine::Label* skillName = nullptr;
    engine::Label* powerLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Sprite* upgradeGold = nullptr;
    engine::Label* upgradeCaption = nullptr;
    engine::Sprite* slotAlarm = nullptr;
    engine::Sprite* fullRune = nullptr;
    engine::Label* floatLabel[6] = {};
    engine::Label* requiredLevel = nullptr;
    engine::Sprite* tutorialHand = nullptr;
    engine::Sprite* tutorialRing = nullptr;
};
