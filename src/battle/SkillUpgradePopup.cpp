/*
 * Builds the skill upgrade screen over several frames, turns touches and the back key into
 * actions, and checks what a press may do. init copies the saved grades and runes, then queues the
 * building parts, whose order matters because later parts use nodes made by earlier ones. A touch
 * goes from onTouchBegan through buttontouchcnt to onTouchEnded, where act picks the handler.
 * Handlers refuse with a numbered message or pass the choice on through savedata, a request or
 * another popup. A nonzero realtempvalue blocks new presses and the back key.
 */
#include "battle/SkillUpgradePopup.h"

#include <algorithm>
#include <string>

#include "battle/GaginPopup.h"
#include "battle/LabelFit.h"
#include "battle/SkillScreenText.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "net/ServerWait.h"
#include "ui/ConformKind.h"
#include "ui/ConformPopup.h"
#include "ui/LabelTTFScroll.h"
#include "ui/ScreenRequests.h"

namespace {

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string textOf(const std::string& key) { return SkillScreenText::of(key); }
std::string font() { return SkillScreenText::font(); }

// Any other value of gettutorialcnt counts as a tutorial still running.
constexpr int kTutorialDone = 999;
constexpr int kMessageZ = 99999;
// Stored in backbuttoncnt when a back key is taken; further releases are ignored until that count
// is 0 again.
constexpr int kBackKeyHold = 3;
// Campaign progress above which skill s (1..5) opens, and the message of a sealed tab.
constexpr int kOpensAbove[6] = {0, 1, 3, 5, 7, 9};
constexpr int kSealedMessage[6] = {0, 55, 54, 50, 51, 52};
// Where the seals of skills 2..5 stand on the frame, and the progress that lifts them.
constexpr float kSealX[6] = {0.f, 0.f, 173.f, 343.f, 513.f, 684.f};
// Each entry for skills 2..5 is one above kOpensAbove, so the seal goes at the stage where the tab
// starts to answer: skill 3 opens above 5 and its seal lifts at 6. Change both tables together.
constexpr int kSealLiftedAt[6] = {0, 0, 4, 6, 8, 10};
// The tabs' press rectangles (their borders as the screen has them) and cover places.
constexpr float kTabLeft[6] = {0.f, 3.f, 174.f, 344.f, 514.f, 685.f};
constexpr float kTabRight[6] = {0.f, 173.f, 344.f, 514.f, 684.f, 855.f};
constexpr float kTabCoverX[6] = {0.f, 3.f, 173.f, 343.f, 513.f, 683.f};

const engine::Color3B kLight(235, 235, 235);

}  // namespace

SkillUpgradePopup::~SkillUpgradePopup() = default;

SkillUpgradePopup* SkillUpgradePopup::createScene() { return create(); }

// init only queues the parts, so most node pointers are still null after create(); finish() makes
// them before the caller sees the popup.
SkillUpgradePopup* SkillUpgradePopup::createWhole() {
    SkillUpgradePopup* popup = create();
    if (popup) popup->build.finish();
    return popup;
}

bool SkillUpgradePopup::init() {
    if (!engine::Layer::init()) return false;
    setName("SkillUpgradePopup");
    // A busy value left in the save, such as kRuneZoom, would make the new screen ignore touches
    // and the back key.
    savedata.setrealtempvalue(0);
    // Names the same skill as selectedskill below; selectTab keeps the two in step later.
    savedata.setrealtempvalue2(1);
    savedata.setrealtempvalue16(0);
    savedata.setconformcnt2(0);
    savedata.setnormalstrongcnt(1);

    GameManager* manager = GameManager::getInstance();
    gatherstep = 0;
    basex = manager->winWidthOffset + 211;
    basey = 90;
    buttontouchcnt = 0;
    selectedskill = 1;
    slotalarmonoff = 0;
    slotalarmcnt = 0;
    ringscale = 0.8f;
    handdx = handdy = ringphase = 0;
    // Rune centres in the layer's coordinates. With a winWidthOffset of 0, slot 1 stands at 211 +
    // 165 = 376 and 90 + 420 = 510.
    for (int k = 1; k <= 6; ++k) {
        lunx[k] = static_cast<float>(basex) + kRuneX[k];
        luny[k] = static_cast<float>(basey) + kRuneY[k];
    }
    // Runs before any part is queued, so the grades, runes and prices are filled in by the time
    // the parts draw.
    serverFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    // Made on the nineteen frames after the open, a part a frame; a touch or key finishes it at
    // once. Even the cover and the frame: the popup stays hidden until the last part.
    build.begin(this, {1});
    // The frame is made before buildTabs, which hangs names and seals on it. Its origin lies at
    // (basex, basey), so its children take plain offsets while children of the layer add basex and
    // basey themselves.
    build.add(this, [this] {
        GameManager::getInstance()->blackSpriteCreate(this, 150);
        frame = engine::Sprite::create("Popup/skillupgradepopup.png");
        frame->setAnchorPoint(at(0.f, 0.f));
        frame->setPosition(at(static_cast<float>(basex), static_cast<float>(basey)));
        addChild(frame, 1, std::string("frame"));
        buildTabs();
    });
    // The cover is one sprite shared by all controls. At z-order 101 it lies over the tab covers
    // (99) and the runes (100).
    build.add(this, [this] {
        touchcover = engine::Sprite::create();
        touchcover->setAnchorPoint(at(0.f, 0.f));
        touchcover->setVisible(false);
        addChild(touchcover, 101, std::string("touchCover"));
        buildPanel();
        buildTutorial();
    });
    build.add(this, [this] { writeTabs(1, 4); });
    build.add(this, [this] { writeTabs(4, 6); });
    build.add(this, [this] { buildRunes(); });
    // r is captured by value because the part runs after this loop has ended.
    for (int r = 0; r < 5; ++r) build.add(this, [this, r] { buildRow(r); });
    // From here on the parts fill in nodes made by the parts above, so they cannot be moved before
    // them.
    build.add(this, [this] { drawRunes(); });
    build.add(this, [this] { drawDescription(); });
    build.add(this, [this] { drawUpgrade(); });
    build.add(this, [this] {
        passiveHeader();
        passiveRow(0);
    });
    for (int r = 1; r < 5; ++r) build.add(this, [this, r] { passiveRow(r); });
    // The frame that first draws the whole screen makes nothing.
    build.add(this, [] {});
    schedule(&SkillUpgradePopup::scheduleFunction);
    return true;
}

// The tabs' nodes in their places in the tree; their texts come with writeTabs.
void SkillUpgradePopup::buildTabs() {
    const int stage = savedata.getnowstage();
    for (int s = 1; s <= 5; ++s) {
        tabName[s] = engine::Label::createWithTTF("", font(), 23.f);
        frame->addChild(tabName[s], 3, "tabName" + std::to_string(s));

        tabcover[s] = engine::Sprite::create("ButtonCover/geardepcover.png");
        tabcover[s]->setAnchorPoint(at(0.f, 0.f));
        tabcover[s]->setPosition(at(static_cast<float>(basex) + 3.f + 170.f * static_cast<float>(s - 1),
                                    static_cast<float>(basey) + 484.f));
        addChild(tabcover[s], 99, "tabCover" + std::to_string(s));
        // Skill 1 has no seal: tabseal[1] and tabSealCaption[1] stay null, so loops over them must
        // start at 2.
        if (s == 1) continue;
        tabseal[s] = engine::Sprite::create("ButtonCover/skillbongin1.png");
        tabseal[s]->setAnchorPoint(at(0.f, 0.f));
        tabseal[s]->setPosition(at(kSealX[s], 487.f));
        frame->addChild(tabseal[s], 88, "tabSeal" + std::to_string(s));
        tabSealCaption[s] = engine::Label::createWithTTF("", font(), 21.f);
        // The caption is a child of the seal, so hiding the seal hides its text too.
        tabseal[s]->addChild(tabSealCaption[s], 1);
        if (stage >= kSealLiftedAt[s]) tabseal[s]->setVisible(false);
    }
}

// The texts of tabs `from` to `to` (exclusive).
void SkillUpgradePopup::writeTabs(int from, int to) {
    for (int s = from; s < to; ++s) {
        engine::Label* name = tabName[s];
        // Tab names are the keys globalstr1358 to globalstr1362, for skills 1 to 5.
        LabelFit::fitToWidth(name, textOf("globalstr" + std::to_string(1357 + s)), font(), 23.f, 85.f);
        name->setColor(kLight);
        name->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        name->setAnchorPoint(at(0.f, 0.5f));
        name->setPosition(at(85.f + 170.f * static_cast<float>(s - 1), 511.f));
        if (s == 1) continue;
        engine::Label* caption = tabSealCaption[s];
        // Seal captions are the keys globalstr1170 to globalstr1173, for skills 2 to 5.
        LabelFit::fitToWidth(caption, textOf("globalstr" + std::to_string(1168 + s)), font(), 21.f, 115.f);
        caption->setColor(kLight);
        caption->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        caption->setPosition(at(104.f, 25.f));
    }
}

void SkillUpgradePopup::buildRunes() {
    // Only empty sprites, plates and labels are made here; drawRunes comes later in the queue.
    // Slots count from 1, as in lunx, luny and lunonoff.
    for (int k = 1; k <= 6; ++k) {
        lunSprite[k] = engine::Sprite::create();
        lunSprite[k]->setPosition(at(lunx[k], luny[k]));
        addChild(lunSprite[k], 100, "rune" + std::to_string(k));
        lunPlate[k] = engine::Sprite::create("Popup/lunvaluecover.png");
        lunPlate[k]->setAnchorPoint(at(0.f, 0.f));
        // The plate is placed by its lower left corner, 40 left of the slot's centre. The count
        // stands 40 into the plate, which brings it back under the centre.
        lunPlate[k]->setPosition(at(lunx[k] - 40.f, luny[k] - 63.f));
        addChild(lunPlate[k], 5, "runePlate" + std::to_string(k));
        lunCount[k] = engine::Label::createWithTTF("", "fonts/nanum.otf", 18.f);
        lunCount[k]->setPosition(at(40.f, 10.f));
        lunPlate[k]->addChild(lunCount[k], 1, "runeCount" + std::to_string(k));
    }
}

// Makes the nodes of the chosen skill once, mostly empty; changing tabs reuses them. Needs frame,
// so it cannot run before the first part.
void SkillUpgradePopup::buildPanel() {
    skillIcon = engine::Sprite::create();
    skillIcon->setAnchorPoint(at(0.f, 0.f));
    skillIcon->setPosition(at(180.f, 232.f));
    frame->addChild(skillIcon, 10, std::string("skillIcon"));
    skillEdge = engine::Sprite::create();
    skillEdge->setAnchorPoint(at(0.f, 0.f));
    // Edge and badge are children of the icon and move, scale and hide with it.
    skillIcon->addChild(skillEdge, 5, std::string("skillEdge"));
    tierBadge = engine::Sprite::create();
    tierBadge->setPosition(at(66.f, 66.f));
    skillIcon->addChild(tierBadge, 10, std::string("tierBadge"));

    description = LabelTTFScroll::create("1", font().c_str(), 20.f, 352.f, engine::Color3B(169, 196, 239), true, true);
    description->setPosition(at(static_cast<float>(basex) + 488.f, static_cast<float>(basey) + 440.f));
    addChild(description, 3, std::string("description"));

    skillName = engine::Label::createWithTTF("", font(), 20.f);
    skillName->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    skillName->setColor(kLight);
    skillName->setPosition(at(102.f, 65.f));
    frame->addChild(skillName, 3, std::string("skillName"));
    powerLabel = engine::Label::createWithTTF("", "fonts/nanum.otf", 21.f);
    powerLabel->setPosition(at(102.f, 36.f));
    frame->addChild(powerLabel, 3, std::string("power"));
    priceLabel = engine::Label::createWithTTF("1", "fonts/nanum.otf", 23.f);
    frame->addChild(priceLabel, 3, std::string("price"));
    upgradeGold = engine::Sprite::create();
    upgradeGold->setAnchorPoint(at(0.f, 0.f));
    frame->addChild(upgradeGold, 3, std::string("upgradeGold"));
    upgradeCaption = engine::Label::createWithTTF("", font(), 23.f);
    upgradeCaption->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    upgradeCaption->setColor(kLight);
    upgradeCaption->setAnchorPoint(at(1.f, 0.5f));
    upgradeCaption->setPosition(at(45.f, 15.f));
    upgradeGold->addChild(upgradeCaption, 3, std::string("upgradeCaption"));

    slotAlarm = engine::Sprite::create("Popup/slotalarm.png");
    slotAlarm->setAnchorPoint(at(0.f, 0.f));
    slotAlarm->setVisible(false);
    frame->addChild(slotAlarm, 101, std::string("slotAlarm"));
    fullRune = engine::Sprite::create("Popup/fulllun.png");
    fullRune->setAnchorPoint(at(0.f, 0.f));
    frame->addChild(fullRune, 3, std::string("fullRune"));
    // The floating texts hang on the layer, not the frame, so their positions must include basex
    // and basey. They start hidden, and selectTab hides them again.
    for (int i = 0; i < 6; ++i) {
        floatLabel[i] = engine::Label::createWithTTF("", font(), 24.f);
        floatLabel[i]->setVisible(false);
        addChild(floatLabel[i], 999, "float" + std::to_string(i));
    }
    requiredLevel = engine::Label::createWithTTF("", font(), 22.f);
    requiredLevel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    requiredLevel->setPosition(at(322.f, 52.f));
    frame->addChild(requiredLevel, 30, std::string("requiredLevel"));
}

void SkillUpgradePopup::buildRow(int r) {
    const engine::Color3B white(255, 255, 255);
    const std::string n = std::to_string(r + 1);
    rowHolder[r] = engine::Sprite::create();
    rowHolder[r]->setAnchorPoint(at(0.f, 0.f));
    // Rows step down by 82 from 357: row 0 stands at 357, row 1 at 275 and row 4 at 29. Node names
    // count from 1, so row 0 is "row1".
    rowHolder[r]->setPosition(at(487.f, 357.f - 82.f * static_cast<float>(r)));
    frame->addChild(rowHolder[r], 3, "row" + n);
    rowTitle[r] = LabelTTFScroll::create("1", font().c_str(), 18.f, 275.f, white, true, true);
    rowTitle[r]->setPosition(at(75.f, 65.f));
    rowHolder[r]->addChild(rowTitle[r], 3, "rowTitle" + n);
    rowText[r] = LabelTTFScroll::create("1", font().c_str(), 16.f, 275.f, white, true, true);
    rowHolder[r]->addChild(rowText[r], 3, "rowText" + n);
    rowValue[r] = LabelTTFScroll::create("1", font().c_str(), 16.f, 275.f, engine::Color3B(255, 100, 35), false, true);
    rowHolder[r]->addChild(rowValue[r], 3, "rowValue" + n);
    rowSeal[r] = engine::Sprite::create("ButtonCover/passivebongincover.png");
    rowSeal[r]->setAnchorPoint(at(0.f, 0.f));
    rowHolder[r]->addChild(rowSeal[r], 1, "rowSeal" + n);
}

void SkillUpgradePopup::buildTutorial() {
    // With the tutorial done, tutorialHand and tutorialRing stay null, so whoever uses them must
    // test them first.
    if (savedata.gettutorialcnt() == kTutorialDone) return;
    tutorialHand = engine::Sprite::create("Tutorial/tutorialhand.png");
    tutorialHand->setPosition(at(static_cast<float>(basex) + 185.f, static_cast<float>(basey) + 395.f));
    addChild(tutorialHand, 102, std::string("tutorialHand"));
    tutorialRing = engine::Sprite::create("Tutorial/tutorialone1.png");
    tutorialRing->setScale(ringscale);
    // The offset (165, 420) is the centre of rune slot 1, the one slot act lets through during the
    // tutorial.
    tutorialRing->setPosition(at(static_cast<float>(basex) + 165.f, static_cast<float>(basey) + 420.f));
    addChild(tutorialRing, 101, std::string("tutorialRing"));
}

// The screen's copies: a grade kept within 1..6 and a rune set when its state is above 0.
void SkillUpgradePopup::serverFunction() {
    for (int s = 1; s <= 5; ++s) {
        // The clamp keeps the cast to SkillGrade below and the grade tests elsewhere in range: a
        // saved 0 is taken as grade 1.
        skilllv[s] = std::clamp(savedata.getskilllv(s), 1, 6);
        // The save counts slots from 0, the screen from 1. Reducing the state to 0 or 1 lets
        // pressUpgrade add the slots up as a count.
        for (int k = 1; k <= 6; ++k) lunonoff[s][k] = savedata.getskilllunonoff(s, k - 1) > 0 ? 1 : 0;
        // Depends on the grade just set and on the tier. The copy goes stale when either changes,
        // until this function runs again.
        lvupprice[s] = valuedata.getSkillLvUpPrice(static_cast<SkillGrade>(skilllv[s]), tierOf(s));
    }
    for (int i = 0; i < 35; ++i) bagvalue[i] = savedata.getbagvalue(i);
}

// The save counts skills from 0 here, hence the - 1. Out-of-range tiers are pulled in: 0 reads as
// 1 and 5 as 3.
int SkillUpgradePopup::tierOf(int skill) const { return std::clamp(savedata.getserverskillupcnt(skill - 1), 1, 3); }

// Counts from the screen's copy, giving 0 to 6, so a rune saved since the last copy is not
// included.
int SkillUpgradePopup::filledRunes(int skill) const {
    int n = 0;
    for (int k = 1; k <= 6; ++k) n += lunonoff[skill][k] > 0 ? 1 : 0;
    return n;
}

// ---- touches -------------------------------------------------------------------------------

SkillUpgradePopup::Area SkillUpgradePopup::areaOf(int element) const {
    if (element == kClose) return {855.f, 1005.f, 450.f, 600.f};
    if (element >= kFirstTab && element < kFirstRune) {
        // Elements 2..6 are the tabs of skills 1..5, so element 4 is skill 3.
        const int s = element - 1;
        return {kTabLeft[s], kTabRight[s], 487.f, 650.f};
    }
    if (element >= kFirstRune && element < kUpgrade) {
        // Elements 7..12 are rune slots 1..6, so element 9 is slot 3. Its square reaches 60 to
        // each side of the centre.
        const int k = element - 6;
        return {kRuneX[k] - 60.f, kRuneX[k] + 60.f, kRuneY[k] - 60.f, kRuneY[k] + 60.f};
    }
    if (element == kUpgrade) return {193.f, 451.f, 15.f, 90.f};
    // Left lies beyond right, so no point is inside an unknown element, 0 included.
    return {1.f, 0.f, 1.f, 0.f};
}

bool SkillUpgradePopup::inside(int element, const engine::Vec2& point) const {
    // Areas are measured from (basex, basey), so the touch is moved into that frame before
    // comparing.
    const Area a = areaOf(element);
    const float x = point.x - static_cast<float>(basex);
    const float y = point.y - static_cast<float>(basey);
    return x >= a.left && x <= a.right && y >= a.bottom && y <= a.top;
}

// The selected tab cannot be pressed again, and at grade 6 the rune slots take no press. Close and
// upgrade can always be pressed; their refusals come later as messages.
bool SkillUpgradePopup::pressable(int element) const {
    if (element >= kFirstTab && element < kFirstRune) return element - 1 != selectedskill;
    if (element >= kFirstRune && element < kUpgrade) return skilllv[selectedskill] <= 5;
    return true;
}

void SkillUpgradePopup::pressCover(int element) {
    // The starting values are those of the upgrade button; the branches below replace them for the
    // other elements.
    const char* picture = "ButtonCover/upgradebuttoncover.png";
    float x = 193.f;
    float y = 22.f;
    if (element == kClose) {
        picture = "ButtonCover/bookxcover.png";
        x = 855.f;
        y = 488.f;
    } else if (element < kFirstRune) {
        picture = "ButtonCover/geardepcover.png";
        x = kTabCoverX[element - 1];
        y = 484.f;
    } else if (element < kUpgrade) {
        picture = "ButtonCover/luncover.png";
        x = kRuneX[element - 6] - 50.f;
        y = kRuneY[element - 6] - 44.f;
    }
    // Loaded again from the file, which resets the anchor.
    touchcover->initWithFile(picture);
    touchcover->setAnchorPoint(at(0.f, 0.f));
    touchcover->setPosition(at(static_cast<float>(basex) + x, static_cast<float>(basey) + y));
    touchcover->setVisible(true);
    // Remembers the press for onTouchMoved and onTouchEnded; nothing acts until the finger lifts.
    buttontouchcnt = element;
}

// Every control is tested in turn: on a border two share, the later one keeps the press.
bool SkillUpgradePopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // buttontouchcnt stays 0 here, so the move and the lift of this touch do nothing.
    if (savedata.getrealtempvalue() != 0) return true;
    const engine::Vec2 point = touch->getLocation();
    // At x 344 from basex the tabs of skills 2 and 3 both match and skill 3 wins. If skill 3 is
    // already selected it is not pressable, so skill 2 keeps the press.
    for (int element = kClose; element <= kUpgrade; ++element) {
        if (pressable(element) && inside(element, point)) pressCover(element);
    }
    return true;
}

void SkillUpgradePopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (buttontouchcnt == 0) return;
    // Sliding off hides the cover but keeps the press: sliding back shows it again, and lifting
    // there still acts.
    touchcover->setVisible(inside(buttontouchcnt, touch->getLocation()));
}

void SkillUpgradePopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchcover->setVisible(false);
    const int element = buttontouchcnt;
    // Cleared before act, since a handler may open a popup or remove this screen; lifting outside
    // the element thus cancels the press.
    buttontouchcnt = 0;
    if (element != 0 && inside(element, touch->getLocation())) act(element);
}

void SkillUpgradePopup::act(int element) {
    const bool tutorial = savedata.gettutorialcnt() != kTutorialDone;
    // During the tutorial the screen cannot be closed, and of the rune slots only the first, where
    // the hand points, acts; the tabs and the upgrade keep their own checks.
    const bool laterRune = element > kFirstRune && element < kUpgrade;
    if (tutorial && (element == kClose || laterRune)) return showMessage(65);
    if (element == kClose) return close();
    // The tests run in rising element order, so each needs only an upper bound; reordering them
    // would send elements to the wrong handler.
    if (element < kFirstRune) return selectTab(element - 1);
    if (element < kUpgrade) return pressRune(element - 6);
    pressUpgrade();
}

void SkillUpgradePopup::selectTab(int skill) {
    // The stage must be above the limit, not equal to it: at stage 5 skill 3 shows message 50, at
    // stage 6 it opens.
    if (savedata.getnowstage() <= kOpensAbove[skill]) return showMessage(kSealedMessage[skill]);
    sound.normalbuttonsound();
    // Texts still floating belong to the skill being left, so they are hidden and their state
    // reset before the new skill is chosen.
    for (engine::Label* label : floatLabel) label->setVisible(false);
    floatstate = 0;
    selectedskill = skill;
    // Called after selectedskill changes, so it works on the new skill.
    depFunction();
    savedata.setrealtempvalue2(skill);
}

void SkillUpgradePopup::pressRune(int slot) {
    // A filled slot is refused before anything is written to savedata.
    if (lunonoff[selectedskill][slot] == 1) return showMessage(6);
    // Tier, skill, grade and slot are handed over through savedata. They are written before
    // GaginPopup::create(), so they are in place while the popup is being built.
    savedata.setskillupcnt(tierOf(selectedskill));
    if (slot == 1 && savedata.gettutorialcnt() != kTutorialDone) {
        if (tutorialHand) tutorialHand->setVisible(false);
        if (tutorialRing) tutorialRing->setVisible(false);
    }
    sound.normalbuttonsound();
    clearBanner();
    savedata.setrealtempvalue2(selectedskill);
    savedata.settouchwhatskillLv(skilllv[selectedskill]);
    savedata.setwhatluncnt(slot);
    // If the popup cannot be made nothing opens, and the screen stays usable because realtempvalue
    // was not touched.
    if (GaginPopup* popup = GaginPopup::create()) {
        popup->setAnchorPoint(at(0.f, 0.f));
        popup->setPosition(at(0.f, 0.f));
        addChild(popup, kMessageZ);
    }
}

// Checks run in a fixed order and the first failure gives the message: level (29), then runes (8),
// then gold (4). A player short of both runes and gold is told about the runes.
void SkillUpgradePopup::pressUpgrade() {
    const int s = selectedskill;
    const int g = skilllv[s];
    const int t = tierOf(s);
    const double gold = savedata.getmygoldvalue();
    if (savedata.getmainlv() < valuedata.skillupgradelvvalue(static_cast<SkillType>(s), g, t)) return showMessage(29);
    if (g <= 5) {
        int filled = 0;
        for (int k = 1; k <= 6; ++k) filled += lunonoff[s][k];
        // Above 5 means all six slots, since each adds 0 or 1.
        if (filled > 5) {
            // Gold equal to the price is enough: with a price of 500, 499 is refused and 500
            // passes.
            if (gold < lvupprice[s]) return showMessage(4);
            sound.normalbuttonsound();
            // Only asks for the step; grade, runes and gold are left unchanged here.
            ScreenRequests::start(this, kGradeStepCode, 1);
            return;
        }
        // Starts the slot alarm, or restarts it from 0 when the button is pressed again while it
        // runs.
        slotalarmonoff = 1;
        slotalarmcnt = 0;
        return showMessage(8);
    }
    // Reached at grade 6 only. lvupprice was looked up for that grade and tier, so it is the price
    // of the tier step here; tier 3 has no further step and gets message 13.
    if (t == 1 || t == 2) {
        if (gold < lvupprice[s]) return showMessage(4);
        sound.normalbuttonsound();
        ConformPopup::open(this, t == 1 ? SKILL_UPGRADE_TIER1 : SKILL_UPGRADE_TIER2, -1, false);
        return;
    }
    showMessage(13);
}

void SkillUpgradePopup::close() {
    sound.normalbuttonsound();
    clearBanner();
    // Comes last: the parent may hold the only reference to this layer, so no member may be used
    // after it.
    removeFromParent();
}

// Refused while the screen is busy: a grade step the server granted is applied before it goes.
void SkillUpgradePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    if (savedata.getrealtempvalue() != 0) return;
    // Set before the tutorial test, so a refused key is held back as well and does not repeat
    // message 65 at once. A release ignored for a busy screen leaves the count alone.
    savedata.setbackbuttoncnt(kBackKeyHold);
    if (savedata.gettutorialcnt() != kTutorialDone) return showMessage(65);
    sound.normalbuttonsound();
    clearBanner();
    removeFromParent();
}

// Uses the same z-order as GaginPopup, above everything this screen adds itself.
void SkillUpgradePopup::showMessage(int kind) { ScreenRequests::showAlarm(this, kind, kMessageZ); }

// Run before the screen closes or opens GaginPopup; it resets the alarm state kept in savedata,
// which outlives this screen's nodes.
void SkillUpgradePopup::clearBanner() {
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
}
