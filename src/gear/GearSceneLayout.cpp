// The equipment screen's nodes as init builds them.
#include <string>

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/extension/ScrollView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "gear/GearScene.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

constexpr int kTutorialStepFirstEquip = 9;
const engine::Color4B kCaptionColour(235, 235, 235, 255);
const engine::Color4B kStatNameColour(169, 196, 239, 255);
const engine::Vec2 kCentre(0.5f, 0.5f);
const engine::Vec2 kLowerLeft(0.f, 0.f);

// An empty file name makes a sprite without a picture, for nodes whose texture is chosen later by
// placeTab, miniitemposition or the cell fillers. The parent is used at once, so it has to exist
// before the call.
engine::Sprite* addSprite(engine::Node* parent, const std::string& file, float x, float y, int z,
                          const engine::Vec2& anchor = kCentre) {
    engine::Sprite* sprite = file.empty() ? engine::Sprite::create() : engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(engine::Vec2(x, y));
    parent->addChild(sprite, z);
    return sprite;
}

engine::Label* addLabel(engine::Node* parent, float x, float y, int z, const engine::Vec2& anchor = kCentre) {
    engine::Label* label = engine::Label::createWithTTF("", GameManager::getInstance()->getLanguageString3(), 18.f);
    label->setAnchorPoint(anchor);
    label->setPosition(engine::Vec2(x, y));
    parent->addChild(label, z);
    return label;
}

bool korean() { return GameManager::getInstance()->language == 8; }

// Where a tab's icon or caption stands: a series from x0 (Korean: from koreanX0, the fifth apart);
// the crystal view moves only the fifth.
struct TabPlaces {
    float x0;
    float step;
    float koreanX0;
    float koreanLast;
    float crystalLast;
    float y;
};
constexpr TabPlaces kIconPlaces{608.f, 135.f, 635.f, 1184.f, 1160.f, 620.f};
constexpr TabPlaces kCaptionPlaces{620.f, 136.f, 650.f, 1203.f, 1179.f, 621.f};

// In the crystal view nothing is set for tabs 0 to 3: they keep the place an earlier gear view
// call gave them, and a node first placed with crystal true would stay where it was created. A
// gear view call undoes the fifth's move: outside Korean its icon goes from 1160 back to 608 + 4 *
// 135 = 1148.
void placeTabNode(engine::Node* node, const TabPlaces& at, int tab, bool crystal) {
    const bool last = tab == 4;
    const float series = static_cast<float>(tab) * at.step;
    if (crystal) {
        if (last) node->setPosition(engine::Vec2(at.crystalLast, at.y));
    } else if (korean()) {
        node->setPosition(engine::Vec2(last ? at.koreanLast : at.koreanX0 + series, at.y));
    } else {
        node->setPosition(engine::Vec2(at.x0 + series, at.y));
    }
}

}  // namespace

// Has to run before buildStatNames, buildTabs and buildControls: the first two hang their nodes on
// mainPanel, and the last places the information button by the width of the title made here.
void GearScene::buildBackdrop() {
    const float offset = static_cast<float>(GameManager::getInstance()->winWidthOffset);
    // The screen itself stands at the wide-screen offset, so the background is moved back by the
    // same amount to begin at the window's left edge.
    addSprite(this, "MainScene/tempbackground.png", -offset, 0.f, -5, kLowerLeft);
    addSprite(this, "Popup/scenecover.png", 0.f, 720.f, 1, engine::Vec2(0.f, 1.f));
    mainPanel = addSprite(this, "Popup/gearmainpopup.png", 0.f, 0.f, 1, kLowerLeft);
    entryCover = addSprite(this, "Popup/popupblackcover.png", -300.f, 0.f, 99999, kLowerLeft);
    // The cast keeps the low eight bits, so blackCoverOpacity has to lie in 0 to 255; 256 would
    // come out as 0, a fully transparent cover.
    entryCover->setOpacity(static_cast<uint8_t>(blackCoverOpacity));
    entryCover->setScale(2.f);

    preview = skeleton::SkeletonAnimation::createWithJsonFile("MainScene/fighter.json", "MainScene/fighter.atlas", 1.f);
    preview->setPosition(engine::Vec2(365.f, 280.f));
    preview->setAnimation(0, "idle", true);
    addChild(preview, -1);
    addSprite(this, "Ingame/shadow2.png", 371.f, 307.f, -2);

    titleLabel = addLabel(this, 158.f, 683.f, 3, engine::Vec2(0.f, 0.5f));
    fitted(titleLabel, textOf(kTitleKeys[0]), kTitleSize, kTitleWidth);
    titleLabel->enableOutline(engine::Color4B::BLACK, 1);
    titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
}

void GearScene::buildTabs() {
    for (int i = 0; i < 5; ++i) placeTab(i, false);
}

// The panel stands at (0, 0) by its lower left corner, so its coordinates match the screen's:
// these names share their heights with the value labels that buildStatLabels hangs on the screen.
// Move both together.
void GearScene::buildStatNames() {
    const struct {
        const char* key;
        float x;
        float y;
        int tag;
    } names[] = {{"globalstr297", 70.f, 110.f, -1},
                 {"globalstr298", 70.f, 74.f, -1},
                 {"globalstr299", 70.f, 38.f, -1},
                 {"globalstr1213", 366.f, 110.f, kCaption1Tag},
                 {"globalstr1214", 366.f, 80.f, kCaption2Tag}};
    for (const auto& name : names) {
        engine::Label* label = addLabel(mainPanel, name.x, name.y, 3);
        fitted(label, textOf(name.key), 20.f, 60.f);
        label->setTextColor(kStatNameColour);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        if (name.tag != -1) label->setTag(name.tag);
    }
}

// A tab's icon and caption on the main panel (made on the first call, moved afterwards): the gear
// view's pictures, places and texts, or the crystal view's.
void GearScene::placeTab(int tab, bool crystal) {
    // No pointers to a tab's nodes are kept: they are found by tag, so the five tags from each
    // base must stay unique among the panel's children. A missing icon tells the first call from
    // later ones.
    engine::Sprite* icon = mainPanel->getChildByTag<engine::Sprite>(kTabIconTag + tab);
    engine::Label* caption = mainPanel->getChildByTag<engine::Label>(kTabLabelTag + tab);
    const bool building = icon == nullptr;
    if (building) {
        icon = addSprite(mainPanel, "", 0.f, 0.f, 2);
        icon->setTag(kTabIconTag + tab);
        caption = addLabel(mainPanel, 0.f, 0.f, 3, engine::Vec2(0.f, 0.5f));
        caption->setTag(kTabLabelTag + tab);
    }
    icon->setTexture("Popup/gearIcon" + std::to_string(tab + (crystal ? 7 : 1)) + ".png");
    icon->setVisible(true);
    placeTabNode(icon, kIconPlaces, tab, crystal);
    if (!caption) return;
    // Each view's caption is looked up once and kept; an empty text counts as not yet looked up.
    std::string& text = tabTexts[crystal ? 1 : 0][tab];
    if (text.empty()) text = textOf(kTabTextKeys[crystal ? 1 : 0][tab]);
    // The captions are first made at 23 points within 80, then at 25 within 75 by each view.
    fitted(caption, text, building ? 23.f : kTabCaptionSize, building ? 80.f : kTabCaptionWidth);
    caption->setTextColor(kCaptionColour);
    caption->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    caption->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    caption->setVisible(true);
    placeTabNode(caption, kCaptionPlaces, tab, crystal);
}

// Frames 7 to 11 lie exactly over 1 to 5 and start hidden, so one set has to be hidden when the
// other is shown. Pictures, stars and badges are children of their frame and follow its
// visibility.
void GearScene::buildSlots() {
    for (int s = 1; s <= kSlots; ++s) {
        const int i = s - 1;
        // Slots 7 to 11 take the places of slots 1 to 5.
        const int place = s >= 7 ? s - 7 : s - 1;
        // Slot 4 stands at 16 + 113 * 3 = 355 and slot 5 at 468, the same places buildLocks gives
        // their locks; slot 11 has place 4 and so shares 468. Slot 6 gets its own position in the
        // next line.
        engine::Vec2 at(16.f + 113.f * static_cast<float>(place), 150.f);
        if (s == 6) at = slot6Position + engine::Vec2(6.f, 6.f);
        slotFrames[i] = addSprite(this, "", at.x, at.y, 2, kLowerLeft);
        slotImages[i] = addSprite(slotFrames[i], "", 5.f, 101.f, 2);
        // A crystal slot shows its crystal's picture alone: no star, no +level badge.
        if (s <= 6) {
            // The entries for slots 7 to 11 aren't set here, which is why miniitemposition touches
            // stars and badges in its loop over the first six slots alone.
            slotStars[i] = addSprite(slotFrames[i], "", 6.f, 6.f, 3);
            slotBadges[i] = addSprite(slotFrames[i], "", 85.f, 89.f, 130);
        }
        slotFrames[i]->setVisible(s <= 6);
    }
    slot6Cover = addSprite(this, "Gear/petminicover.png", slot6Position.x, slot6Position.y, 1, kLowerLeft);
}

void GearScene::buildStatLabels() {
    const engine::Vec2 values[5] = {{105.f, 110.f}, {105.f, 74.f}, {105.f, 38.f}, {395.f, 110.f}, {395.f, 80.f}};
    for (int i = 0; i < 5; ++i) valueLabels[i] = addLabel(this, values[i].x, values[i].y, 121, engine::Vec2(0.f, 0.5f));
    // A percentage's place depends on the width of the value text before it, so these wait hidden
    // at (0, 0) until gearvaluenumberFunction has written the values.
    for (int i = 0; i < 3; ++i) {
        percentLabels[i] = addLabel(this, 0.f, 0.f, 121, engine::Vec2(0.f, 0.5f));
        percentLabels[i]->setVisible(false);
    }
    powerLabel = addLabel(this, 216.f, 610.f, 11);
    addSprite(this, "Popup/powerframe1.png", 20.f, 610.f, 9, engine::Vec2(0.f, 0.5f))->setTag(kPowerFrameTag);
    engine::Label* caption = addLabel(this, 45.f, 611.f, 123, engine::Vec2(0.f, 0.5f));
    fitted(caption, textOf("globalstr1178"), 22.f, 120.f);
    caption->setTextColor(kCaptionColour);
    caption->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    caption->setTag(kPowerCaptionTag);
    powerText = addLabel(this, 400.f, 480.f, 99);
    powerText->setVisible(false);
    equipFlash = addSprite(this, "Gear/gearani.png", 0.f, 0.f, 999);
    equipFlash->setVisible(false);
}

// The caller has to add the returned ribbon to a node: buildRibbons hangs two on the grid
// container, fillGearCell one on a cell's frame. Anchored at its lower left, it lines up with a
// cell when set to that cell's corner.
engine::Sprite* GearScene::makeRibbon() {
    engine::Sprite* ribbon = engine::Sprite::create("Gear/gearingddi.png");
    ribbon->setAnchorPoint(kLowerLeft);
    engine::Label* text = engine::Label::createWithTTF("", GameManager::getInstance()->getLanguageString3(), 13.f);
    LabelFit::fitToWidth(text, textOf("globalstr1143"), font(), 13.f, 50.f, 8.f);
    text->setTextColor(kCaptionColour);
    text->enableOutline(engine::Color4B(80, 40, 0, 255), 2);
    text->setPosition(engine::Vec2(21.f, 155.f));
    text->setRotation(-43.f);
    ribbon->addChild(text, 3);
    return ribbon;
}

void GearScene::buildGrid() {
    gridContainer = engine::Layer::create();
    gridContainer->setContentSize(engine::Size(681.f, 9759.f));
    gridScrollView = engine::extension::ScrollView::create(engine::Size(666.f, 579.f), gridContainer);
    gridScrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    gridScrollView->setAnchorPoint(kLowerLeft);
    gridScrollView->setPosition(engine::Vec2(590.f, 16.f));
    addChild(gridScrollView, 2);
    // The cells' nodes are built when a list first draws them (drawCell).
    for (int k = 0; k < kCells; ++k) {
        const int row = k / kColumns;
        const int column = k % kColumns;
        // Row 0 is at the top: cell 0 has y 9069, cell 5 (row 1, column 1) has x 179 and y 8885,
        // and row 49 has y 53. The steps of 164 and 184 leave gaps of 8 and 10. The function baseY
        // repeats the y formula to put moved rows back, so the two must agree.
        cellRects[k] = ScrollRect{15 + 164 * column, 9069 - 184 * row, 156, 174};
    }
    gridHighlight = addSprite(gridContainer, "ButtonCover/gearframecover.png", 0.f, 0.f, 100, kLowerLeft);
    gridHighlight->setVisible(false);
    addSprite(this, "Gear/gearvaluecover.png", 590.f, 11.f, 120, kLowerLeft);
    countLabel = addLabel(this, 1259.f, 19.f, 121, engine::Vec2(1.f, 0.f));
}

// The two "equipped" ribbons over the grid's first cells, above every cell (z 15).
void GearScene::buildRibbons() {
    // Needs the container from buildGrid, and has to be done before the first list is shown, since
    // beginCellFill uses both ribbons without a check.
    equipRibbon1 = makeRibbon();
    equipRibbon2 = makeRibbon();
    for (engine::Sprite* ribbon : {equipRibbon1, equipRibbon2}) {
        ribbon->setVisible(false);
        gridContainer->addChild(ribbon, 15);
    }
}

// Call once per cell: drawCell takes a null cellFrames entry as not built, and a second call would
// add another frame and lose the pointer to the first. The y comes from cellRects, which
// geartouchFunction may already have moved for a short list.
void GearScene::buildCell(int k) {
    engine::Sprite* frame = addSprite(gridContainer, "Gear/gearframe.png", static_cast<float>(cellRects[k].x),
                                      static_cast<float>(cellRects[k].y), 2, kLowerLeft);
    frame->setVisible(false);
    cellFrames[k] = frame;
    cellNameLabels[k] = addLabel(frame, 77.f, 18.f, 2);
    cellNameLabels[k]->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    cellStars[k] = addSprite(frame, "", 77.f, 52.f, 3);
    // The centre anchor is temporary: the cell fillers set the upper left one, so that the picture
    // hangs from (4, 170).
    cellImages[k] = addSprite(frame, "", 4.f, 170.f, 2);
    cellNewSprites[k] = addSprite(frame, "Popup/newn.png", -5.f, 150.f, 110, kLowerLeft);
    cellNewSprites[k]->setVisible(false);
    cellBadges[k] = addSprite(frame, "", 133.f, 155.f, 111);
}

void GearScene::buildControls() {
    backButton = addSprite(this, "Button/backbutton.png", 10.f, 716.f, 100, engine::Vec2(0.f, 1.f));
    pressCover = addSprite(this, "", 0.f, 0.f, 101);
    pressCover->setVisible(false);

    engine::Sprite* change = addSprite(this, "Button/movebutton.png", 350.f, 716.f, 10, engine::Vec2(0.f, 1.f));
    change->setTag(kSwitchTag);
    engine::Label* changeText =
        addLabel(change, change->getContentSize().width / 2.f, change->getContentSize().height / 2.f, 100);
    fitted(changeText, textOf("globalstr1767"), 30.f, 100.f);
    changeText->setTag(kSwitchCaptionTag);

    for (int i = 0; i < 5; ++i) {
        // Covers follow the tab order from 0. The one at (category - 1) % 5 is hidden by
        // geartouchFunction, so categories 3 and 8 both uncover index 2.
        tabCovers[i] = addSprite(this, "ButtonCover/geardepbuttoncover.png", 589.f + 136.f * static_cast<float>(i), 592.f,
                                 100, kLowerLeft);
    }
    addSprite(this, "Popup/golddiaframe.png", 772.f, 653.f, 10, kLowerLeft);
    // The title starts at x 158, so adding 193 to its width leaves a gap of 35: a title 200 wide
    // ends at 358 and the button stands at 393. The title's text has to be fitted before this.
    infoButton = addSprite(this, "Button/mulumbutton.png", titleLabel->getContentSize().width + 193.f, 664.f, 10,
                           kLowerLeft);
    goldLabel = addLabel(this, 995.f, 684.f, 11, engine::Vec2(1.f, 0.5f));
    diaLabel = addLabel(this, 1218.f, 684.f, 11, engine::Vec2(1.f, 0.5f));

    percentButton = addSprite(this, "Gear/persentbutton.png", 327.f, 25.f, 12, kLowerLeft);
    percentButtonLabel = addLabel(percentButton, 54.f, 17.f, 3);
    fitted(percentButtonLabel, textOf("globalstr805"), 18.f, 100.f);
    percentButtonLabel->setTextColor(kCaptionColour);
    percentButtonLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
}

void GearScene::listen() {
    LayerListeners::keys(this);
    // The grid's scroll view takes the same finger: this listener only follows it.
    LayerListeners::follow(this, gridContainer);
}

void GearScene::buildLocks() {
    struct Lock {
        // The address of the screen's own pointer for this lock, filled in when the sprite is
        // made.
        engine::Sprite** sprite;
        const char* picture;
        float x;
        float y;
        int z;
        const char* key;
        bool tab;
        // The last stage at which the lock is still there: with 10, stage 10 builds it and stage
        // 11 doesn't.
        int openAfterStage;
    };
    const Lock locks[] = {{&slot4Lock, "Gear/bojobongin1.png", 355.f, 150.f, 5, "globalstr1160", false, 10},
                          {&slot5Lock, "Gear/bojobongin1.png", 468.f, 150.f, 5, "globalstr1180", false, 20},
                          {&slot6Lock, "Gear/bojobongin1.png", 46.f, 461.f, 11, "globalstr1161", false, 25},
                          {&tab4Lock, "ButtonCover/bongin1-10.png", 998.f, 597.f, 99, "globalstr1160", true, 10},
                          {&tab5Lock, "ButtonCover/bongin1-10.png", 1135.f, 597.f, 99, "globalstr1161", true, 25}};
    // A lock is shown or hidden once, by the stage the screen is built at: one already open would
    // stay hidden for the screen's life, so it is not made at all.
    const int stage = savedata.getnowstage();
    for (const Lock& lock : locks) {
        // The pointer of a skipped lock isn't written, so code that reaches for a lock has to
        // allow for one that was not made.
        if (stage > lock.openAfterStage) continue;
        engine::Sprite* sprite = addSprite(this, lock.picture, lock.x, lock.y, lock.z, kLowerLeft);
        engine::Label* caption = addLabel(sprite, lock.tab ? 85.f : 53.f, lock.tab ? 24.f : 22.f, 3);
        fitted(caption, textOf(lock.key), lock.tab ? 19.f : 18.f, lock.tab ? 95.f : 100.f);
        caption->setTextColor(kCaptionColour);
        caption->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        *lock.sprite = sprite;
    }
}

void GearScene::buildTutorial() {
    // With touch off, a finger can't scroll the grid away from under the hand and ring, which
    // stand at fixed places on the screen.
    gridScrollView->setTouchEnabled(false);
    const bool pointing = savedata.gettutorialcnt() == kTutorialStepFirstEquip;
    tutorialHand = addSprite(this, "Tutorial/tutorialhand.png", 867.f, 485.f, 102);
    tutorialRing = addSprite(this, "Tutorial/tutorialone1.png", 847.f, 510.f, 101);
    tutorialRing->setScale(tutorialScale);
    tutorialHand->setVisible(pointing);
    tutorialRing->setVisible(pointing);
    tutorialHand2 = addSprite(this, "Tutorial/tutorialhand.png", 0.f, 0.f, 102);
    tutorialRing2 = addSprite(this, "Tutorial/tutorialone1.png", 0.f, 0.f, 101);
    tutorialHand2->setVisible(false);
    tutorialRing2->setVisible(false);
}
