/*
 * Runs the campaign map layer: one chapter picture with ten touchable stage spots, covers on the
 * locked ones, a light on the current stage, arrows between chapters and tabs for three
 * difficulties. The difficulty's progress index gives progressChapter, and shownChapter starts
 * there; arrow flags, touch rectangles and pictures derive from them and must be refreshed when
 * they change. A touch stores what it hit in pressedCode, and only a release on the same spot
 * acts. The per-frame tick drives the blinking, the bobbing and the chapter slide. Choices are
 * handed to the opened popups through savedata.
 */
#include "battle/StageMapPopup.h"

#include <string>

#include "battle/CampaignStage.h"
#include "battle/LabelFit.h"
#include "battle/StageMapGeometry.h"
#include "battle/StageTouchPopup.h"
#include "boot/TutorialStep.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/AlarmPopup.h"
#include "ui/BackKeyGuard.h"

namespace {

constexpr int kTutorialDone = TutorialStep::kDone;
constexpr int kBackKeyHold = 3;
// Compared with savedata's nowstage, not with the progress of the shown difficulty: all three tab
// sprites are created from 22 on, but the third stays hidden and unpressable until 26.
constexpr int kTabsFrom = 22;
constexpr int kThirdTabFrom = 26;

constexpr int kLockedStage = 17;
constexpr int kNoNextChapter = 26;
constexpr int kQuestShortcutNotice = 60;
constexpr int kTutorialNotice = TutorialStep::kRefusalKind;
constexpr int kOnceOnlyCleared = 102;
// Unlike the kinds above, this is not passed to showMessage; it is the value the tick waits for in
// realtempvalue17.
constexpr int kQuestShortcutAsk = 99;

// Slide positions: a slide starts one window away and ends where the map picture rests.
constexpr int kSlideRest = 64;
constexpr int kSlideBackStart = -1216;
constexpr int kSlideForwardStart = 1344;
// Either direction takes seven ticks. Back runs -1216, -1016 and so on to -16, then snaps to 64;
// forward runs 1344, 1144 and so on to 144, then snaps to 64.
constexpr int kSlideStep = 200;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kPressed(130, 130, 130);
const engine::Color3B kTabPressed(90, 90, 90);
const engine::Color3B kTabIdle(150, 150, 150);
const engine::Color3B kTabLabelSelected(235, 235, 235);

const char* const kTabTextKeys[3] = {"globalstr1126", "globalstr1129", "globalstr1127"};
// Bottom edges of the tab sprites. inTab has its own fixed height ranges, so moving a tab means
// changing both.
constexpr float kTabY[3] = {570.f, 500.f, 430.f};

// Difficulty 2, chapter 3 gives Popup/stagemap2_3.png.
std::string mapPicture(int difficulty, int chapter) {
    return "Popup/stagemap" + std::to_string(difficulty) + "_" + std::to_string(chapter) + ".png";
}

}  // namespace

StageMapPopup* StageMapPopup::create() { return engine::createNode<StageMapPopup>(); }

StageMapPopup::StageMapPopup() = default;

StageMapPopup::~StageMapPopup() = default;

bool StageMapPopup::init() {
    if (!Layer::init()) return false;
    setName("StageMapPopup");
    GameManager* manager = GameManager::getInstance();
    const int w = manager->winWidthOffset;
    const std::string font = manager->getLanguageString3();

    mapOriginX = w + 64;
    mapOriginY = 10;
    mapDifficulty = 1;
    lightOpacity = 255;
    markerScale = 0.8f;

    savedata.setrealtempvalue12(0);
    savedata.setrealtempvalue16(0);
    savedata.setautoreonoff(0);
    savedata.setloadingmonstercnt(0);
    savedata.settrainingxxxonoff(2);
    // Must agree with mapDifficulty, set to 1 above: releaseStage reads the difficulty from
    // savedata, while the drawing and geometry use the member.
    savedata.setnormalstrongcnt(1);

    mapProgress = savedata.getnowstage();
    capProgress();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    manager->blackSpriteCreate(this, 150);

    // Starts without a texture; onTouchBegan gives it the cover picture of the pressed stage and
    // puts it over that spot as the press effect.
    pressCover = engine::Sprite::create();
    pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    pressCover->setVisible(false);
    addChild(pressCover, 100, std::string("pressCover"));

    leftArrow = engine::Sprite::create("Button/mapnextbutton.png");
    leftArrow->setFlippedX(true);
    leftArrow->setPosition(70.f, 344.f);
    addChild(leftArrow, 10, std::string("leftArrow"));
    rightArrow = engine::Sprite::create("Button/mapnextbutton.png");
    rightArrow->setPosition(1190.f, 344.f);
    addChild(rightArrow, 10, std::string("rightArrow"));

    // Picture 0 is the one at rest and picture 1 the one sliding in. Each title is a child of its
    // picture, so it travels along without being moved itself.
    for (int k = 0; k < 2; ++k) {
        mapPictures[k] = engine::Sprite::create();
        mapPictures[k]->setAnchorPoint(engine::Vec2(0.f, 0.f));
        mapPictures[k]->setPosition(static_cast<float>(mapOriginX), static_cast<float>(mapOriginY));
        addChild(mapPictures[k], 1, "mapPicture" + std::to_string(k));
        titleLabels[k] = engine::Label::createWithTTF("", font, 0.f);
        titleLabels[k]->enableShadow(engine::Color4B(0, 0, 0, 185), engine::Size(2.f, -2.f));
        titleLabels[k]->setTextColor(engine::Color4B(92, 62, 23, 255));
        titleLabels[k]->setPosition(575.f, 657.f);
        mapPictures[k]->addChild(titleLabels[k], 3, "titleLabel" + std::to_string(k));
    }
    // The incoming picture shows only during a slide.
    mapPictures[1]->setVisible(false);

    // Stage 1 needs no cover because it is open in whatever chapter the progress has reached.
    // Index i therefore belongs to stage i + 2, and the loops over covers use s - 2.
    for (int i = 0; i < 9; ++i) {
        stageCovers[i] = engine::Sprite::create();
        stageCovers[i]->setAnchorPoint(engine::Vec2(0.f, 0.f));
        stageCovers[i]->setOpacity(230);
        stageCovers[i]->setVisible(false);
        addChild(stageCovers[i], 10, "stageCover" + std::to_string(i + 2));
    }

    closeButton = engine::Sprite::create("Button/mapxbutton.png");
    closeButton->setAnchorPoint(engine::Vec2(1.f, 0.f));
    closeButton->setPosition(static_cast<float>(w + 1280), 580.f);
    addChild(closeButton, 100, std::string("closeButton"));

    stageLight = engine::Sprite::create("Popup/nowstagelight.png");
    addChild(stageLight, 9, std::string("stageLight"));
    mapmoveFunction();

    // The pointer sprites exist only if the tutorial was still running when the map opened, so
    // later code tests them for null as well as the step.
    if (savedata.gettutorialcnt() != kTutorialDone) {
        tutorialHand = engine::Sprite::create("Tutorial/tutorialhand.png");
        addChild(tutorialHand, 102, std::string("tutorialHand"));
        tutorialMarker = engine::Sprite::create("Tutorial/tutorialone1.png");
        addChild(tutorialMarker, 101, std::string("tutorialMarker"));
        placeTutorialPointer();
        tutorialMarker->setScale(0.8f);
    }

    const int nowstage = savedata.getnowstage();
    if (nowstage >= kTabsFrom) {
        for (int t = 0; t < 3; ++t) {
            tabButtons[t] = engine::Sprite::create("Button/buttonnormal.png");
            tabButtons[t]->setAnchorPoint(engine::Vec2(0.f, 0.f));
            tabButtons[t]->setPosition(static_cast<float>(w), kTabY[t]);
            addChild(tabButtons[t], 500, "tab" + std::to_string(t + 1));
            tabLabels[t] = engine::Label::createWithTTF("", font, 22.f);
            tabLabels[t]->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
            tabLabels[t]->setColor(kTabLabelSelected);
            tabLabels[t]->setPosition(40.f, 26.f);
            tabButtons[t]->addChild(tabLabels[t], 1, "tabLabel" + std::to_string(t + 1));
            LabelFit::fitToWidth(tabLabels[t], manager->getLanguageString(kTabTextKeys[t]), font, 22.f, 80.f);
        }
        // The hidden third tab is still created, which lets the tab loops treat all three alike;
        // tabPressable applies the same limit to keep it from reacting.
        tabButtons[2]->setVisible(nowstage >= kThirdTabFrom);
        sunhubuttonFunction();
    } else {
        // Without tabs the difficulty stays 1 and the progress read above is used. The order
        // matters: firstwhatstageFunction sets the chapters that the arrow and touch area steps
        // read.
        nowstagelightFunction();
        firstwhatstageFunction();
        nexttouchonoffFunction();
        touchareaFunction();
    }

    // Chosen once, for the progress chapter the map opened on.
    if (progressChapter == 3 || progressChapter == 6) stageLight->setTexture("Popup/nowstagelight2.png");

    // An interval of 0 runs the tick every frame, so all speeds in it are per frame and ignore the
    // elapsed time.
    schedule(&StageMapPopup::scheduleFunction, 0.f);
    return true;
}

// ----- Progress and geometry ------------------------------------------------------------------

int StageMapPopup::progressOf(int difficulty) const { return CampaignStage::progressOf(difficulty); }

void StageMapPopup::capProgress() {
    if (mapProgress > CampaignStage::kLastIndex) {
        mapProgress = CampaignStage::kLastIndex;
        allCleared = 1;
    } else if (mapProgress < 1) {
        // No chapter 0 exists: a progress below the first stage still opens only the first stage.
        engine::log("!!!! stage map: progress %d of difficulty %d read as 1", mapProgress, mapDifficulty);
        mapProgress = 1;
    }
}

// Index 27 is stage 7 of its chapter; index 30 leaves remainder 0 and is stage 10, not stage 0.
int StageMapPopup::progressStage() const {
    const int stage = mapProgress % 10;
    return stage == 0 ? 10 : stage;
}

// Both sides are reduced modulo 10, so stage 10 matches a progress of 30 without a special case.
bool StageMapPopup::isLightStage(int stage) const {
    return shownChapter == progressChapter && stage % 10 == mapProgress % 10;
}

// The stage the running tutorial step wants pressed. 0 equals no stage, so in the other steps
// releaseStage refuses every open stage with the tutorial notice.
int StageMapPopup::tutorialStage() const {
    switch (savedata.gettutorialcnt()) {
        case 3: return 1;
        case 4:
        case 12: return 2;
        default: return 0;
    }
}

// Rebuilds the map for mapDifficulty, which the caller has to set first. It also jumps back to the
// progress chapter of that difficulty, whichever chapter was shown before.
void StageMapPopup::sunhubuttonFunction() {
    for (int t = 0; t < 3; ++t) {
        if (!tabButtons[t]) continue;
        const bool selected = t + 1 == mapDifficulty;
        tabButtons[t]->setColor(selected ? kWhite : kTabIdle);
        tabLabels[t]->setColor(selected ? kTabLabelSelected : kTabIdle);
    }
    mapProgress = progressOf(mapDifficulty);
    // Has to run before capProgress: once capped, the progress would pass this test every time.
    // Above the last index the light's visibility is left as it was.
    if (mapProgress <= CampaignStage::kLastIndex) stageLight->setVisible(true);
    capProgress();
    nowstagelightFunction();
    firstwhatstageFunction();
    nexttouchonoffFunction();
    touchareaFunction();
}

// The point is prefilled with the present position, so a failed lookup leaves the light where it
// is. An x of 0 counts as having no position and hides the light.
void StageMapPopup::nowstagelightFunction() {
    StageMapGeometry::Point at{lightX, lightY};
    if (StageMapGeometry::lightPosition(mapDifficulty, mapProgress, at)) {
        lightX = at.x;
        lightY = at.y;
    }
    if (lightX == 0) stageLight->setVisible(false);
    stageLight->setPosition(static_cast<float>(mapOriginX + lightX), static_cast<float>(mapOriginY + lightY));
}

void StageMapPopup::firstwhatstageFunction() {
    // Rounds up to the chapter: indexes 1 to 10 give 1, 11 gives 2, and 30 gives (30 + 9) / 10 =
    // 3.
    progressChapter = (mapProgress + 9) / 10;
    shownChapter = progressChapter;
    showPicture(0, shownChapter);
    showTitle(0, shownChapter);
    locationFunction();
}

void StageMapPopup::nexttouchonoffFunction() {
    applyArrowRules();
    leftArrow->setVisible(leftArrowShown == 1);
    rightArrow->setVisible(rightArrowShown == 1);
}

// Sets only the flags, which also decide whether a touch on an arrow counts; the sprites may be
// hidden during a slide while the flags already hold the new state. On the last chapter the right
// arrow appears only with allCleared set, and pressing it brings a notice instead of a chapter.
void StageMapPopup::applyArrowRules() {
    leftArrowShown = shownChapter >= 2 ? 1 : 0;
    rightArrowShown =
        shownChapter < progressChapter || (shownChapter == CampaignStage::kChapters && allCleared == 1) ? 1 : 0;
}

// Copies the rectangles that inStageRect tests, relative to the map origin. It has to run again
// after every change of shownChapter or mapDifficulty, or touches would hit the previous map's
// spots.
void StageMapPopup::touchareaFunction() {
    for (int s = 1; s <= CampaignStage::kStages; ++s) {
        StageMapGeometry::Rect rect;
        if (!StageMapGeometry::stageRect(mapDifficulty, shownChapter, s, rect)) return;
        stageRectX[s - 1] = rect.x;
        stageRectY[s - 1] = rect.y;
        stageRectWidth[s - 1] = rect.width;
        stageRectHeight[s - 1] = rect.height;
    }
}

// Called only when shownChapter equals progressChapter, so the covers belong to the progress
// chapter. The positions are kept in coverX for the slides, which move the covers with their
// picture.
void StageMapPopup::locationFunction() {
    for (int s = 2; s <= CampaignStage::kStages; ++s) {
        StageMapGeometry::Rect rect;
        if (StageMapGeometry::stageRect(mapDifficulty, shownChapter, s, rect)) {
            coverX[s - 2] = rect.x;
            coverY[s - 2] = rect.y;
        }
    }
    // Progress 27 gives 7, so stages 8, 9 and 10 are covered. Progress 30 gives 0, meaning stage
    // 10 is reached and no cover is shown.
    const int lastOpen = mapProgress % 10;
    for (int s = 2; s <= CampaignStage::kStages; ++s) {
        engine::Sprite* cover = stageCovers[s - 2];
        cover->setVisible(false);
        if (lastOpen == 0 || s <= lastOpen) continue;
        cover->setTexture(coverPicture(shownChapter, s));
        cover->setPosition(static_cast<float>(mapOriginX + coverX[s - 2]),
                           static_cast<float>(mapOriginY + coverY[s - 2]));
        cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        cover->setOpacity(230);
        cover->setVisible(true);
    }
}

std::string StageMapPopup::coverPicture(int chapter, int stage) const {
    return "ButtonCover/mapcover/" + std::to_string(chapter) + "-" +
           std::to_string(StageMapGeometry::coverNumber(mapDifficulty, stage)) + ".png";
}

void StageMapPopup::showPicture(int picture, int chapter) {
    mapPictures[picture]->setTexture(mapPicture(mapDifficulty, chapter));
    mapPictures[picture]->setAnchorPoint(engine::Vec2(0.f, 0.f));
}

void StageMapPopup::showTitle(int picture, int chapter) {
    GameManager* manager = GameManager::getInstance();
    engine::Label* title = titleLabels[picture];
    LabelFit::fitToWidth(title, manager->getLanguageString("stageTitle" + std::to_string(chapter)),
                         manager->getLanguageString3(), 33.f, 330.f);
    title->enableOutline(engine::Color4B(235, 225, 196, 255), 2);
}

// The hand is placed from a fixed point plus the offsets the tick animates, while the marker stays
// put and only changes size. Steps without a target leave both where they are.
void StageMapPopup::placeTutorialPointer() {
    if (!tutorialHand || !tutorialMarker) return;
    const int w = GameManager::getInstance()->winWidthOffset;
    const int step = savedata.gettutorialcnt();
    if (step == 3) {
        tutorialHand->setPosition(static_cast<float>(w + 235 + handOffsetX), static_cast<float>(553 + handOffsetY));
        tutorialMarker->setPosition(static_cast<float>(w + 215), 578.f);
    } else if (step == 4 || step == 12) {
        tutorialHand->setPosition(static_cast<float>(w + 332 + handOffsetX), static_cast<float>(402 + handOffsetY));
        tutorialMarker->setPosition(static_cast<float>(w + 312), 427.f);
    }
}

// ----- Touch regions --------------------------------------------------------------------------

bool StageMapPopup::inStageRect(int stage, const engine::Vec2& at) const {
    // The range check protects the array index below. All four edges belong to the rectangle. The
    // raw x is compared because mapOriginX already contains the wide-screen offset.
    if (stage < 1 || stage > CampaignStage::kStages) return false;
    const int i = stage - 1;
    const float left = static_cast<float>(mapOriginX + stageRectX[i]);
    const float bottom = static_cast<float>(mapOriginY + stageRectY[i]);
    return at.x >= left && at.x <= left + static_cast<float>(stageRectWidth[i]) && at.y >= bottom &&
           at.y <= bottom + static_cast<float>(stageRectHeight[i]);
}

namespace {
// Removes the wide-screen offset, so the fixed limits of the arrows, close button and tabs hold at
// any window width.
float shifted(const engine::Vec2& at) { return at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset); }
}  // namespace

// There is no left limit, so everything out to the screen edge counts. The area stays fixed while
// the arrow sprite bobs.
bool StageMapPopup::inLeftArrow(const engine::Vec2& at) const {
    return shifted(at) <= 130.f && at.y >= 294.f && at.y <= 394.f;
}

bool StageMapPopup::inRightArrow(const engine::Vec2& at) const {
    return shifted(at) >= 1150.f && at.y >= 294.f && at.y <= 394.f;
}

bool StageMapPopup::inClose(const engine::Vec2& at) const { return shifted(at) >= 1150.f && at.y >= 560.f; }

bool StageMapPopup::inTab(int tab, const engine::Vec2& at) const {
    if (shifted(at) >= 140.f) return false;
    switch (tab) {
        case 1: return at.y >= 560.f && at.y <= 624.f;
        case 2: return at.y >= 490.f && at.y <= 559.f;
        case 3: return at.y >= 420.f && at.y <= 489.f;
        default: return false;
    }
}

// The selected tab is not pressable, so a release never reloads the difficulty already shown. The
// pointer test covers tabs that init did not create.
bool StageMapPopup::tabPressable(int tab) const {
    const int nowstage = savedata.getnowstage();
    const int from = tab == 3 ? kThirdTabFrom : kTabsFrom;
    return nowstage >= from && mapDifficulty != tab && tabButtons[tab - 1] != nullptr;
}

void StageMapPopup::tintTab(int tab, const engine::Color3B& colour) {
    if (tab < 1 || tab > 3 || !tabButtons[tab - 1]) return;
    tabButtons[tab - 1]->setColor(colour);
    tabLabels[tab - 1]->setColor(colour);
}

// ----- Touches --------------------------------------------------------------------------------

bool StageMapPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The tests below run one after another without leaving early, so the last hit decides
    // pressedCode: a tab or the close button wins over a stage spot beneath it. The touch is
    // claimed even if nothing was hit.
    const engine::Vec2 at = touch->getLocation();
    for (int s = 1; s <= CampaignStage::kStages; ++s) {
        if (!inStageRect(s, at)) continue;
        pressCover->setTexture(coverPicture(shownChapter, s));
        pressCover->setPosition(static_cast<float>(mapOriginX + stageRectX[s - 1]),
                                static_cast<float>(mapOriginY + stageRectY[s - 1]));
        pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        pressCover->setVisible(true);
        pressedCode = s;
        if (isLightStage(s)) stageLight->setColor(kPressed);
    }
    // Arrows ignore presses during a slide, since a second chapterStep would restart slideX while
    // the pictures are still moving.
    if (inLeftArrow(at) && leftArrowShown == 1 && slideMode == 0) {
        leftArrow->setColor(kPressed);
        pressedCode = PRESSED_LEFT;
    }
    if (inRightArrow(at) && rightArrowShown == 1 && slideMode == 0) {
        rightArrow->setColor(kPressed);
        pressedCode = PRESSED_RIGHT;
    }
    if (inClose(at)) {
        closeButton->setColor(kPressed);
        pressedCode = PRESSED_CLOSE;
    }
    if (savedata.getnowstage() >= kTabsFrom) {
        for (int tab = 1; tab <= 3; ++tab) {
            if (inTab(tab, at) && tabPressable(tab)) {
                tintTab(tab, kTabPressed);
                pressedCode = PRESSED_TAB1 + tab - 1;
            }
        }
    }
    return true;
}

void StageMapPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    // Moving off the spot only removes the press effect; pressedCode stays, so moving back
    // restores it and the release can still count.
    if (pressedCode >= 1 && pressedCode <= CampaignStage::kStages) {
        const bool inside = inStageRect(pressedCode, at);
        pressCover->setVisible(inside);
        if (isLightStage(pressedCode)) stageLight->setColor(inside ? kPressed : kWhite);
    }
    if (pressedCode == PRESSED_LEFT && leftArrowShown == 1) leftArrow->setColor(inLeftArrow(at) ? kPressed : kWhite);
    if (pressedCode == PRESSED_RIGHT && rightArrowShown == 1) {
        rightArrow->setColor(inRightArrow(at) ? kPressed : kWhite);
    }
    if (pressedCode == PRESSED_CLOSE) {
        const float x = shifted(at);
        // Between heights 560 and 580 neither test applies and the button keeps its last tint; a
        // release there still closes the map, because inClose starts at 560.
        if (x >= 1150.f && at.y >= 580.f) closeButton->setColor(kPressed);
        if (x < 1150.f || at.y < 560.f) closeButton->setColor(kWhite);
    }
    if (pressedCode >= PRESSED_TAB1 && pressedCode <= PRESSED_TAB3) {
        const int tab = pressedCode - PRESSED_TAB1 + 1;
        tintTab(tab, inTab(tab, at) ? kTabPressed : kTabIdle);
    }
}

void StageMapPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    stageLight->setColor(kWhite);

    if (pressedCode >= PRESSED_TAB1 && pressedCode <= PRESSED_TAB3) {
        const int tab = pressedCode - PRESSED_TAB1 + 1;
        if (inTab(tab, at)) {
            sound.normalbuttonsound();
            // The new difficulty has to be stored before the refresh, which reads it for tints,
            // progress and geometry.
            mapDifficulty = tab;
            sunhubuttonFunction();
            savedata.setnormalstrongcnt(mapDifficulty);
        } else {
            tintTab(tab, kTabIdle);
        }
    }
    if (pressedCode >= 1 && pressedCode <= CampaignStage::kStages && inStageRect(pressedCode, at)) {
        releaseStage(pressedCode);
    }
    // Tints and the press cover are reset whether or not the release hit its target, so a
    // cancelled press leaves no trace.
    leftArrow->setColor(kWhite);
    rightArrow->setColor(kWhite);
    pressCover->setVisible(false);

    if (pressedCode == PRESSED_LEFT && inLeftArrow(at) && leftArrowShown == 1) chapterStep(-1);
    if (pressedCode == PRESSED_RIGHT && inRightArrow(at) && rightArrowShown == 1) {
        // Stepping on would make shownChapter 8, for which there is no geometry, so the last
        // chapter answers with a notice.
        if (shownChapter == CampaignStage::kChapters) {
            showMessage(kNoNextChapter);
        } else {
            chapterStep(1);
        }
    }
    if (pressedCode == PRESSED_CLOSE && inClose(at)) {
        sound.normalbuttonsound();
        savedata.setalarmcnt(9999);
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
        // Cleared before closeMap, which takes this layer out of its parent; the return then keeps
        // the lines below from using the layer afterwards.
        pressedCode = PRESSED_NONE;
        closeMap();
        return;
    }
    closeButton->setColor(kWhite);
    pressedCode = PRESSED_NONE;
}

void StageMapPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A nonzero back button counter means the key was handled a moment ago, and both paths below
    // set it again. The closed flag stops a second close of the same map.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || closed) return;
    if (savedata.gettutorialcnt() != kTutorialDone) {
        savedata.setbackbuttoncnt(kBackKeyHold);
        showMessage(kTutorialNotice);
        return;
    }
    sound.normalbuttonsound();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    savedata.setbackbuttoncnt(kBackKeyHold);
    closeMap();
}

// ----- Actions --------------------------------------------------------------------------------

void StageMapPopup::releaseStage(int stage) {
    const int chapter = shownChapter;
    const bool tutorialRuns = savedata.gettutorialcnt() != kTutorialDone;
    if (tutorialRuns && stage == tutorialStage() && tutorialHand && tutorialMarker) {
        tutorialHand->setVisible(false);
        tutorialMarker->setVisible(false);
    }
    // With progress 27, all of chapter 2 and stages 1 to 7 of chapter 3 are open, while stage 8 is
    // locked.
    const bool open = chapter < progressChapter || (chapter == progressChapter && stage <= progressStage());
    const int difficulty = savedata.getnormalstrongcnt();
    // On difficulties 2 and 3 the stages that are not item stages can be played only until they
    // are passed: an index below the progress is refused. The current one, equal to the progress,
    // stays playable.
    const bool onceOnly = (difficulty == 2 || difficulty == 3) && CampaignStage::isOtherStage(stage) &&
                          CampaignStage::indexOf(chapter, stage) < progressOf(difficulty);
    if (onceOnly) {
        showMessage(kOnceOnlyCleared);
        return;
    }
    if (!open) {
        // Hands the locked notice the stage just before the pressed one. A locked stage can only
        // lie in the progress chapter, as the arrows go no further, and stage 1 is open there, so
        // stage - 1 is at least 1.
        savedata.setrealtempvalue8(progressChapter);
        savedata.setrealtempvalue9(stage - 1);
        showMessage(kLockedStage);
        return;
    }
    // Tested after the lock, so a locked stage gets the locked notice even while the tutorial
    // runs.
    if (tutorialRuns && stage != tutorialStage()) {
        showMessage(kTutorialNotice);
        return;
    }
    sound.normalbuttonsound();
    // The same two slots now carry the chosen chapter and stage. They are written before the popup
    // is created, since create takes no arguments.
    savedata.setrealtempvalue8(chapter);
    savedata.setrealtempvalue9(stage);
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    if (StageTouchPopup* detail = StageTouchPopup::create()) {
        detail->setAnchorPoint(engine::Vec2(0.f, 0.f));
        detail->setPosition(engine::Vec2(0.f, 0.f));
        addChild(detail, 99999);
    }
}

void StageMapPopup::chapterStep(int direction) {
    sound.normalbuttonsound();
    // No range check here: the caller must have tested the arrow flag. The change comes first
    // because the arrow rules and touch rectangles below read it, so the new chapter's spots are
    // touchable while its picture is still sliding in.
    shownChapter += direction;
    nexttouchonoffFunction();
    touchareaFunction();
    if (direction < 0) {
        slideMode = 1;
        slideX = kSlideBackStart;
    } else {
        slideMode = 2;
        slideX = kSlideForwardStart;
    }
    showPicture(1, shownChapter);
    mapPictures[1]->setVisible(true);
    showTitle(1, shownChapter);
    // nexttouchonoffFunction has just shown the arrows by the new flags; they are hidden for the
    // slide and mapmoveFunction brings them back at its end.
    leftArrow->setVisible(false);
    rightArrow->setVisible(false);
    // Going back leaves the progress chapter or moves further from it, so the light goes out at
    // once. Going forward, it returns only when the slide ends on the progress chapter.
    if (direction < 0) stageLight->setVisible(false);
}

void StageMapPopup::mapmoveFunction() {
    if (slideMode == 0) return;
    const int w = GameManager::getInstance()->winWidthOffset;
    if (slideMode == 1) {
        // Below -136 a full step still ends short of 64; from there on the position snaps to rest,
        // so -216 goes to -16 and -16 goes to 64.
        slideX = slideX < -136 ? slideX + kSlideStep : kSlideRest;
        mapPictures[0]->setPosition(static_cast<float>(slideX + w + 1280), 10.f);
        mapPictures[1]->setPosition(static_cast<float>(slideX + w), 10.f);
        // The covers ride on the progress chapter's picture as it leaves.
        if (progressChapter == shownChapter + 1) {
            for (int i = 0; i < 9; ++i) {
                // The added 1216 turns slideX into the distance the old picture has moved: 0 at
                // the start and 1280 at rest. The covers thus end one window to the right, where
                // they wait unseen while earlier chapters are shown.
                stageCovers[i]->setPositionX(static_cast<float>(mapOriginX + coverX[i] + slideX + 1216));
            }
        }
    } else {
        const int before = slideX;
        slideX = before - kSlideStep;
        if (before <= 264) {
            slideX = kSlideRest;
            if (progressChapter == shownChapter && lightX != 0) stageLight->setVisible(true);
        }
        mapPictures[0]->setPosition(static_cast<float>(slideX + w - 1280), 10.f);
        mapPictures[1]->setPosition(static_cast<float>(slideX + w), 10.f);
        // And on the progress chapter's picture as it comes in.
        if (progressChapter == shownChapter) {
            for (int i = 0; i < 9; ++i) {
                // The reverse trip: the shift runs from 1344 - 64 = 1280 down to 0, bringing the
                // waiting covers back onto their stages.
                stageCovers[i]->setPositionX(static_cast<float>(mapOriginX + coverX[i] + slideX - 64));
            }
        }
    }
    // Both directions set exactly 64 on their last tick, which makes this comparison a reliable
    // end test.
    if (slideX != kSlideRest) return;
    slideMode = 0;
    // Picture 0 takes over the new chapter at the rest position and picture 1 is hidden, so the
    // next slide starts with the same roles.
    showPicture(0, shownChapter);
    mapPictures[0]->setPosition(static_cast<float>(w + 64), 10.f);
    mapPictures[1]->setVisible(false);
    leftArrow->setVisible(leftArrowShown == 1);
    rightArrow->setVisible(rightArrowShown == 1);
    showTitle(0, shownChapter);
}

void StageMapPopup::showMessage(int kind) {
    // The kind reaches the popup through savedata, so it must be stored before create.
    savedata.setalarmcnt(kind);
    if (AlarmPopup* alarm = AlarmPopup::create()) {
        alarm->setAnchorPoint(engine::Vec2(0.f, 0.f));
        alarm->setPosition(engine::Vec2(0.f, 0.f));
        addChild(alarm, 99999);
    }
}

void StageMapPopup::closeMap() {
    closed = true;
    removeFromParent();
}

// ----- Tick -----------------------------------------------------------------------------------

void StageMapPopup::scheduleFunction(float) {
    const int w = GameManager::getInstance()->winWidthOffset;
    if (savedata.gettutorialcnt() != kTutorialDone && tutorialMarker) {
        // Growing takes 29 ticks, as 0.8 + 29 * 0.007 = 1.003 is cut to 1, and shrinking takes as
        // many steps. The hand moves one point per step and so returns to its starting place each
        // round.
        if (markerPulsePhase % 2 == 0) {
            markerScale += 0.007f;
            if (markerScale > 1.f) {
                markerScale = 1.f;
                ++markerPulsePhase;
            }
            handOffsetX += 1;
            handOffsetY -= 1;
        }
        // A second test of the phase instead of an else: in the tick that reaches full size, the
        // first shrinking step runs too. The light and the arrows below turn round the same way.
        if (markerPulsePhase % 2 == 1) {
            markerScale -= 0.007f;
            if (markerScale < 0.8f) {
                markerScale = 0.8f;
                ++markerPulsePhase;
            }
            handOffsetX -= 1;
            handOffsetY += 1;
        }
        tutorialMarker->setScale(markerScale);
        placeTutorialPointer();
    }

    BackKeyGuard::countDown();

    // The light fades to 160, holds 20 frames, rises to 255, holds 20 frames.
    if (lightBlinkPhase % 2 == 0) {
        const int before = lightOpacity;
        lightOpacity = before - 2;
        if (before <= 162) {
            lightOpacity = 160;
            // The count is compared before it is raised, so the twentieth tick at the limit ends
            // the hold.
            if (lightHoldCount++ >= 19) {
                lightHoldCount = 0;
                ++lightBlinkPhase;
            }
        }
    }
    if (lightBlinkPhase % 2 == 1) {
        const int before = lightOpacity;
        lightOpacity = before + 2;
        if (before >= 253) {
            lightOpacity = 255;
            if (lightHoldCount++ >= 19) {
                lightHoldCount = 0;
                ++lightBlinkPhase;
            }
        }
    }
    // The clamps above keep the value between 160 and 255, so the narrowing cast loses nothing.
    stageLight->setOpacity(static_cast<uint8_t>(lightOpacity));

    if (arrowBobPhase % 2 == 0) {
        arrowBob += 0.4f;
        if (arrowBob >= 20.f) {
            arrowBob = 20.f;
            ++arrowBobPhase;
        }
    }
    if (arrowBobPhase % 2 == 1) {
        arrowBob -= 0.4f;
        if (arrowBob <= 0.f) {
            arrowBob = 0.f;
            ++arrowBobPhase;
        }
    }
    // Rebuilt from the rest position each tick, so nothing adds up; the arrows swing outwards in
    // opposite directions, up to 20 points in about 50 ticks.
    leftArrow->setPosition(70.f - arrowBob + static_cast<float>(w), 344.f);
    rightArrow->setPosition(1190.f + arrowBob + static_cast<float>(w), 344.f);

    mapmoveFunction();

    if (savedata.getrealtempvalue17() == kQuestShortcutAsk) {
        // Cleared before the notice opens, so one request shows it once and not in every following
        // tick.
        savedata.setrealtempvalue17(0);
        showMessage(kQuestShortcutNotice);
    }
}
