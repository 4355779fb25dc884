// The tower scene's creation, its composition, the player's values and the two table lists.
#include "contents/MuhanTopScene.h"

#include "battle/ResultCardRules.h"
#include "core/BattleMonsterManager.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/RewardManager.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/FighterScreenFrame.h"

namespace {

using engine::Vec2;

constexpr int kTowerKind = 1;
constexpr int kFirstWave = 1;
const engine::Color3B kCaptionText(235, 235, 235);

std::string text(const char* key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

engine::Sprite* picture(const char* file, float x, float y, const Vec2& anchor) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(Vec2(x, y));
    return sprite;
}

// Font size, the width the words are fitted to, the position in the scene and the anchor of one
// fixed label.
struct FixedLabel {
    float size;
    float width;
    float x, y;
    Vec2 anchor;
};

// Index = tag - 100: the four captions of the left panel, the first ranking button, the three
// floors (top row first), the two locked buttons, the ticket cost and the second ranking button.
const FixedLabel kFixedLabels[12] = {
    {23.f, 110.f, 30.f, 215.f, Vec2(0.f, 0.5f)},  {23.f, 110.f, 30.f, 180.f, Vec2(0.f, 0.5f)},
    {23.f, 120.f, 30.f, 145.f, Vec2(0.f, 0.5f)},  {23.f, 120.f, 30.f, 110.f, Vec2(0.f, 0.5f)},
    {25.f, 150.f, 684.f, 60.f, Vec2(0.5f, 0.5f)}, {34.f, 180.f, 1152.f, 600.f, Vec2(0.5f, 0.5f)},
    {34.f, 180.f, 1152.f, 420.f, Vec2(0.5f, 0.5f)}, {34.f, 180.f, 1152.f, 240.f, Vec2(0.5f, 0.5f)},
    {25.f, 180.f, 1152.f, 517.f, Vec2(0.5f, 0.5f)}, {25.f, 180.f, 1152.f, 337.f, Vec2(0.5f, 0.5f)},
    {25.f, 180.f, 1170.f, 157.f, Vec2(0.5f, 0.5f)}, {25.f, 150.f, 929.f, 60.f, Vec2(0.5f, 0.5f)},
};

}  // namespace

MuhanTopScene* MuhanTopScene::createScene() { return engine::createNode<MuhanTopScene>(); }

// Runs in the destructor's body, while the two row lists that goneFunction works on still exist.
MuhanTopScene::~MuhanTopScene() { goneAtOnce.go(); }

void MuhanTopScene::goneFunction() {
    GameManager::getInstance()->towerSceneOpen = 0;
    releaseLists();
}

// Gives back the one retain each listed row holds. Clearing the lists at once means a second call
// finds nothing left to release.
void MuhanTopScene::releaseLists() {
    for (ObjBattleMonsterInfo* row : opponentList) row->release();
    opponentList.clear();
    for (ObjRewardInfo* row : rewardList) row->release();
    rewardList.clear();
}

// The order of the steps matters. The empty panels must exist before serversangdeFunction switches
// them on and off, the stat labels from buildView and the values from serverFunction before
// numbervalueFunction uses them, and the preview fighter and gear codes before wearFunction
// dresses it.
bool MuhanTopScene::init() {
    if (!engine::Scene::init()) return false;
    setName("MuhanTopScene");
    reloadxmlData();
    GameManager* manager = GameManager::getInstance();
    // Children are placed for a height of 720, so half of it is taken from the window's centre: a
    // centre at y 400 puts the scene at y 40.
    setPosition(Vec2(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));

    // A stored floor below 1 is corrected in the save data itself, so shownFloor starts at 1 or
    // more.
    if (savedata.getMuhanStage() < 1) savedata.setMuhanStage(1);
    // Anything below 1 is stored as 0, which numbervalueFunction shows as "-".
    if (savedata.getTopMuhanStage() < 1) savedata.setTopMuhanStage(0);
    savedata.setautoonoff(0);
    shownFloor = savedata.getMuhanStage();
    savedata.setloadingcnt(0);
    savedata.setwhatsendtouchcnt(4);
    savedata.setwhatserverloading(0);
    savedata.setrealtempvalue2(0);
    // Cleared before buildCheckbox reads it to decide whether the check mark is visible.
    manager->towerAutoRepeat = 0;
    manager->towerSweepMode = 0;
    pressedButton = NONE;
    fadeAlpha = 255;

    buildEmptyRowPanels();
    serverFunction();
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    buildView();
    serversangdeFunction();
    numbervalueFunction();
    manager->wearFunction(gearCodes, playerPreview);
    buildCheckbox();
    schedule(&MuhanTopScene::scheduleFunction);
    return true;
}

void MuhanTopScene::reloadxmlData() {
    BattleMonsterManager::getInstance()->createList();
    RewardManager::getInstance()->createList();
}

// Copies the worn gear and the skills out of the save data. Skills are numbered from 1 there and
// from 0 in the arrays, while the rune slots count from 0 in both.
void MuhanTopScene::serverFunction() {
    gearCodes = {savedata.getwhatitemgearing1(), savedata.getwhatitemgearing2(), savedata.getwhatitemgearing3(),
                 savedata.getwhatitemgearing4(), savedata.getwhatitemgearing5(), savedata.getwhatitemgearing6()};
    for (int skill = 1; skill <= 5; ++skill) {
        skillLevels[skill - 1] = savedata.getskilllv(skill);
        int runes = 0;
        for (int slot = 0; slot < 6; ++slot) {
            // Any value other than 0 counts as one rune, so a skill's count runs from 0 to 6.
            if (savedata.getskilllunonoff(skill, slot) != 0) ++runes;
        }
        skillRuneCounts[skill - 1] = runes;
    }
}

// Row 0 is the lowest: the panels stand at y 111, 291 and 471. Their z of 11 puts them over the
// lock icons (10) and under the previews (12) and reward frames (13).
void MuhanTopScene::buildEmptyRowPanels() {
    const std::string words = text("globalstr1757");
    for (int row = 0; row < kRows; ++row) {
        emptyRowPanels[row] = picture("Popup/vssangdeno.png", 601.f, 111.f + kRowGap * static_cast<float>(row), Vec2(0.f, 0.f));
        addChild(emptyRowPanels[row], 11);
        engine::Label* label = engine::Label::createWithTTF("", font(), 26.f);
        label->setColor(kCaptionText);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        // The label is made empty and gets its words here, with 26 as the starting size and 650 as
        // the width to fit.
        ResultCardRules::fitLabel(label, words, font(), 26.f, 650.f);
        const engine::Size panel = emptyRowPanels[row]->getContentSize();
        label->setPosition(Vec2(panel.width / 2.f, panel.height / 2.f));
        emptyRowPanels[row]->addChild(label, 1);
        emptyRowLabels[row] = label;
    }
}

void MuhanTopScene::buildView() {
    FighterScreenFrame::Options frame;
    frame.title = text("globalstr1738");
    frame.titleX = kTitleLeft;
    frame.fadeAlpha = fadeAlpha;
    // The frame builder makes the nodes and hands them back; the scene keeps plain pointers to
    // those it needs later.
    const FighterScreenFrame::Parts parts = FighterScreenFrame::build(this, frame);
    fadeCover = parts.fadeCover;
    playerPreview = parts.fighter;
    leftPanel = parts.panel;
    pressCover = parts.pressCover;
    titleLabel = parts.title;

    const float statY[4] = {215.f, 180.f, 145.f, 110.f};
    const char* statNames[4] = {kLastFloorName, kBestFloorName, kGearPowerName, kSkillPowerName};
    // Only places and names the four labels, at the heights of the four captions in kFixedLabels.
    // Their text and colour come from numbervalueFunction.
    for (int i = 0; i < 4; ++i) {
        statLabels[i] = engine::Label::createWithTTF("", font(), 24.f);
        statLabels[i]->setName(statNames[i]);
        statLabels[i]->setAnchorPoint(Vec2(0.f, 0.5f));
        statLabels[i]->setPosition(Vec2(i < 2 ? 150.f : 160.f, statY[i]));
        addChild(statLabels[i], 15);
    }

    engine::Label* description = engine::Label::createWithTTF(text("globalstr1749"), font(), 24.f);
    description->setDimensions(566.f, 166.f);
    description->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    description->setColor(kCaptionText);
    description->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    description->setPosition(Vec2(300.f, 560.f));
    addChild(description, 3);

    // The row buttons, the ranking buttons and the enter button's ticket.
    for (int row = 0; row < kRows; ++row) {
        addChild(picture("Button/okbutton.png", 1058.f, 121.f + kRowGap * static_cast<float>(row), Vec2(0.f, 0.f)), 2);
    }
    addChild(picture("Button/rankingbutton.png", 604.f, 23.f, Vec2(0.f, 0.f)), 2);
    addChild(picture("Button/enhancebutton.png", 774.f, 23.f, Vec2(0.f, 0.f)), 2);
    buildFixedLabels();
    // The ticket takes its place from the cost label, so buildFixedLabels has to come first. With
    // the label at (1170, 157) the ticket lands at (1120, 157) and follows if the table entry is
    // moved.
    if (engine::Node* cost = getChildByTag(kFixedLabelTag + 10)) {
        engine::Sprite* ticket = picture("MainScene/ticket.png", cost->getPositionX() - 50.f, cost->getPositionY(), Vec2(0.5f, 0.5f));
        ticket->setScale(0.9f);
        addChild(ticket, kFixedLabelZ);
    }
    // Follows the title's real width, which differs by language: a title 200 wide puts the button
    // at 164 + 200 + 5 = 369.
    helpButton = picture("Button/mulumbutton.png", kTitleLeft + titleLabel->getContentSize().width + kHelpGap, 675.f,
                         Vec2(0.f, 0.5f));
    addChild(helpButton, 10);
}

void MuhanTopScene::buildFixedLabels() {
    // Must stay in step with kFixedLabels entry by entry, since one index picks the words, the
    // place and the tag. Entries 5 to 7 are the floors from the top row down, so with floor 7
    // shown they read 9, 8 and 7; createSangdeUI later rewrites them by tag.
    const std::string words[12] = {text("globalstr1741"), text("globalstr1742"), text("globalstr1373"),
                                   text("globalstr1374"), text("globalstr1375"), floorText(floorAbove(2)),
                                   floorText(floorAbove(1)), floorText(shownFloor), text("globalstr1744"),
                                   text("globalstr1744"), "-1", text("globalstr1750")};
    for (int i = 0; i < 12; ++i) {
        const FixedLabel& place = kFixedLabels[i];
        engine::Label* label = engine::Label::createWithTTF("", font(), place.size);
        label->setColor(kCaptionText);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        ResultCardRules::fitLabel(label, words[i], font(), place.size, place.width);
        label->setAnchorPoint(place.anchor);
        label->setPosition(Vec2(place.x, place.y));
        label->setTag(kFixedLabelTag + i);
        addChild(label, kFixedLabelZ);
    }
}

// The check mark and the caption are children of the box, so their positions are measured from the
// box's corner and they move with it.
void MuhanTopScene::buildCheckbox() {
    engine::Sprite* box = picture("Button/checkbox2.png", 1100.f, 25.f, Vec2(0.f, 0.f));
    box->setTag(kCheckboxTag);
    addChild(box, 100);
    const engine::Size size = box->getContentSize();
    engine::Sprite* check = picture("Button/checkImg.png", size.width / 2.f, size.height / 2.f, Vec2(0.5f, 0.5f));
    // This tag has the same number as the first fixed label's. The two don't meet because the
    // check hangs on the box and the label on the scene, so look it up through the box.
    check->setTag(kCheckImageTag);
    check->setVisible(GameManager::getInstance()->towerAutoRepeat != 0);
    box->addChild(check, 1);
    engine::Label* label = engine::Label::createWithTTF("", font(), 25.f);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    ResultCardRules::fitLabel(label, text("globalstr1746"), font(), 25.f, 85.f);
    label->setAnchorPoint(Vec2(0.f, 0.5f));
    label->setPosition(Vec2(size.width + 5.f, size.height / 2.f));
    box->addChild(label, 1);
}

// Collects the first-wave opponents and the rewards of the three floors on view, then rebuilds the
// rows from them. It can run again, since the rows of the earlier pass are released first.
void MuhanTopScene::serversangdeFunction() {
    // Wide, so that the floors above a floor at the end of the int range are no overflow.
    const int64_t s = shownFloor;
    // Compares in 64 bits: with shownFloor at 2147483647 the two floors above match no int, so
    // only that floor's rows are taken.
    const auto shown = [s](int floor) { return floor == s || floor == s + 1 || floor == s + 2; };

    for (ObjBattleMonsterInfo* row : opponentList) row->release();
    opponentList.clear();
    for (ObjBattleMonsterInfo* row : BattleMonsterManager::getInstance()->getMonsterArray()) {
        if (row->nKind != kTowerKind || row->nWave != kFirstWave || !shown(row->nStage)) continue;
        // The retain keeps the row alive for this list even if the table manager drops it;
        // releaseLists or the next pass gives it back. The list keeps the table's order, and a
        // row's index in it becomes its row on the screen.
        row->retain();
        opponentList.push_back(row);
    }

    for (ObjRewardInfo* row : rewardList) row->release();
    rewardList.clear();
    for (ObjRewardInfo* row : RewardManager::getInstance()->getRewardArray()) {
        if (row->nDungeonKind != DUNGEON_KIND_TOWER || !shown(row->nStage)) continue;
        // A reward kind is listed once per floor. Of two gold rows on floor 7 the first in the
        // table stays and the second is skipped, amount and all; the same kind on floor 8 is still
        // listed.
        bool twin = false;
        for (const ObjRewardInfo* listed : rewardList) {
            if (listed->nItem == row->nItem && listed->nStage == row->nStage) twin = true;
        }
        if (twin) continue;
        row->retain();
        rewardList.push_back(row);
    }
    // The list isn't cut here. createSangdeUI draws the first three entries and the rest stay
    // listed, which only this log line tells.
    if (opponentList.size() > static_cast<size_t>(kRows)) {
        engine::log("!!!! tower floors %d to %d list %d first-wave opponents: the rows show the first %d", shownFloor,
                    floorAbove(2),
                    static_cast<int>(opponentList.size()), kRows);
    }

    // Comes after both lists are filled, because it reads them to draw the previews, the frames
    // and the icons.
    createSangdeUI();
    createSotangButton();
}
