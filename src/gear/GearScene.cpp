// The equipment screen: its creation, construction, entry and destruction, and the data it copies
// from the shared state.
#include "gear/GearScene.h"
#include "gear/StatFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "core/SkillGrade.h"
#include "gear/GEAR_CATEGORY.h"
#include "engine/director/NodeBuild.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "ui/ScreenRequests.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

constexpr int kTutorialDone = 999;
// The shrink-to-fit loops of this screen stop here: a text too wide at every size stays legible.
constexpr float kSmallestFontSize = 8.f;
constexpr int kCrystalViewStage = 61;
constexpr int kQuestHint = 98;

// Gold as the screen writes it: "%.0f" of the balance (a balance that is no number reads 0).
std::string wholeNumberText(double value) {
    if (!std::isfinite(value)) value = 0.0;
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

}  // namespace

GearScene* GearScene::createScene() { return create(); }

bool GearScene::openOverFrames(std::function<void(GearScene*)> show) {
    return engine::buildNodeOverFrames<GearScene>([](GearScene* g) { return g->makeFirstPart(); },
                                                  [](GearScene* g) { return g->makeEntryPart(); }, std::move(show));
}

void GearScene::replaceOverFrames() {
    openOverFrames([](GearScene* gear) { engine::Director::getInstance()->replaceScene(gear); });
}

void GearScene::pushOverFrames() {
    openOverFrames([](GearScene* gear) { engine::Director::getInstance()->pushScene(gear); });
}

void GearScene::returnOverFrames() {
    openOverFrames([](GearScene* gear) {
        engine::Director* director = engine::Director::getInstance();
        const std::size_t level = GameManager::getInstance()->gearScreenLevel;
        // The screens the round trip put over the equipment screen go with it; without a known
        // level below the top, the top is replaced.
        if (level >= 1 && level < director->getSceneCount()) {
            director->replaceSceneAt(level, gear);
        } else {
            director->replaceScene(gear);
        }
    });
}

GearScene::GearScene() = default;

GearScene::~GearScene() {
    savedata.setfirstgeardep(0);
    savedata.setrealtempvalue23(0);
}

std::string GearScene::textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }

std::string GearScene::font() { return GameManager::getInstance()->getLanguageString3(); }

engine::Label* GearScene::fitted(engine::Label* label, const std::string& text, float size, float width) const {
    LabelFit::fitToWidth(label, text, font(), size, width, kSmallestFontSize);
    return label;
}

std::string GearScene::commaNumber(long long value) const {
    return GameManager::getInstance()->insert_separator(std::to_string(value), ',', 3);
}

bool GearScene::tutorialFinished() const { return savedata.gettutorialcnt() == kTutorialDone; }

bool GearScene::init() {
    if (!makeFirstPart()) return false;
    while (makeEntryPart()) {
    }
    return true;
}

bool GearScene::makeFirstPart() {
    if (!engine::Scene::init()) return false;
    setName("GearScene");
    GameManager* manager = GameManager::getInstance();
    manager->equippedCristalUid = 0;
    manager->selectedIsEquipped = 0;
    manager->cristalSeparated = 0;
    savedata.setrealtempvalue23(0);
    viewMode = 1;
    setPosition(engine::Vec2(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));

    touchRect = ScrollRect{0, 0, 1, 1};
    slot6Position = engine::Vec2(40.f, 455.f);
    equippedCodes.assign(kSlots, 0);

    shownCategory = savedata.getfirstgeardep();
    if (shownCategory == 0) shownCategory = 1;
    if (GearItem::isCristal(shownCategory) && savedata.getnowstage() >= kCrystalViewStage) viewMode = 2;

    firstserverFunction();
    servervalueFunction();

    savedata.setrecgearingcnt(0);
    // The quest shortcut's 98 is meant for this screen's tick (message 61): it outlives the start.
    if (savedata.getrealtempvalue17() != kQuestHint) savedata.setrealtempvalue17(0);
    savedata.setrealtempvalue3(0);
    savedata.setrealtempvalue(0);
    savedata.setbojogearcnt(0);
    savedata.setgeartouchcnt(0);
    savedata.setgeardeptouchcnt(0);
    savedata.setregearjung(0);
    savedata.settempranklv(9999);
    return true;
}

// The entry cover hides the screen while it is made: the backdrop, the slots, the stat labels and
// the grid before it enters, the rest over its first seven frames (buildNextPart). A touch or a key
// before then makes the rest at once.
bool GearScene::makeEntryPart() {
    switch (entryPart++) {
        case 0: buildBackdrop(); return true;
        case 1: buildSlots(); return true;
        case 2: buildStatLabels(); return true;
        default: break;
    }
    buildGrid();
    listen();
    build.madeFirst();

    schedule(&GearScene::buildNextPart);
    schedule(&GearScene::scheduleFunction);
    schedule(&GearScene::drawGridStep);
    return false;
}

// The parts made after the entry frame, in the order init made them once where one needs another,
// about alike in what they cost: the panel's tabs; its stat names; the ribbons and the dressed
// preview; the controls; the seals of the early stages, the list and the cells in view; the
// figures and the slots' pictures; the view's own nodes.
void GearScene::buildPart(int stage) {
    switch (stage) {
        case 1: buildTabs(); break;
        case 2: buildStatNames(); break;
        case 3:
            buildRibbons();
            GameManager::getInstance()->wearFunction(equippedCodes, preview);
            break;
        case 4:
            buildControls();
            if (!tutorialFinished()) buildTutorial();
            valueFunction();
            break;
        case 5:
            buildLocks();
            gridDrawHeld = true;
            geartouchFunction();
            // The crystal view reads and draws its list again with its own nodes.
            if (viewMode != 2) drawCellsInView();
            break;
        case 6:
            gearvaluenumberFunction();
            miniitemposition();
            break;
        case 7:
            if (viewMode == 2) {
                showCristalGearing();
            } else {
                createGearChangeButton();
            }
            gridDrawHeld = false;
            break;
        default: break;
    }
}

void GearScene::buildNextPart(float) {
    if (!build.makeNext([this](int part) { buildPart(part); })) unschedule(&GearScene::buildNextPart);
}

void GearScene::finishBuild() {
    build.makeRest([this](int part) { buildPart(part); });
}

void GearScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    GameManager* manager = GameManager::getInstance();
    // Shown on top of the stack: its level is the stack's size.
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene() == this) manager->gearScreenLevel = director->getSceneCount();
    // Back from a screen pushed over it (the compose screen) that took the refresh code of a buy
    // itself: the counters show the stored balances again.
    if (goldLabel && (shownGold != savedata.getmygoldvalue() || shownDiamonds != savedata.getmydiavalue())) {
        valueFunction();
    }
    if (manager->cristalSeparated && viewMode == 2) {
        savedata.setmainvaluenew(2);
        GearPopupKit::leave(getChildByTag(kDetailPopup2Tag));
        manager->cristalSeparated = 0;
        fullWarningOff = 1;
        startRequest(29);
    }
    if (manager->presetAppliedNotice) {
        savedata.setalarmnew(0);
        manager->presetAppliedNotice = 0;
        showAlarm(203, 100001);
    }
}

// ----- Data ----------------------------------------------------------------------------------

void GearScene::firstserverFunction() {
    for (int k = 1; k <= 5; ++k) {
        skillLevel[k - 1] = savedata.getskilllv(k);
        int on = 0;
        for (int j = 0; j < 6; ++j) on += savedata.getskilllunonoff(k, j) != 0 ? 1 : 0;
        skillRuneCount[k - 1] = on;
    }
    StatFigures::Five grades{};
    StatFigures::Five runes{};
    StatFigures::Five tiers{};
    for (int k = 0; k < 5; ++k) {
        grades[static_cast<size_t>(k)] = skillLevel[k];
        runes[static_cast<size_t>(k)] = skillRuneCount[k];
        tiers[static_cast<size_t>(k)] = savedata.getserverskillupcnt(k);
    }
    const StatFigures::Five passive = StatFigures::passivePercents(valuedata, grades, runes, tiers);
    for (int i = 0; i < 5; ++i) passivePercents[i] = passive[static_cast<size_t>(i)];
}

void GearScene::readEquipped() {
    const int worn[kSlots] = {savedata.getwhatitemgearing1(),  savedata.getwhatitemgearing2(),
                              savedata.getwhatitemgearing3(),  savedata.getwhatitemgearing4(),
                              savedata.getwhatitemgearing5(),  savedata.getwhatitemgearing6(),
                              savedata.getwhatitemgearing7(),  savedata.getwhatitemgearing8(),
                              savedata.getwhatitemgearing9(),  savedata.getwhatitemgearing10(),
                              savedata.getwhatitemgearing11()};
    equippedCodes.assign(worn, worn + kSlots);
    for (int s = 0; s < kSlots; ++s) equippedGanghwa[s] = savedata.getserverganghwa(s);
}

void GearScene::servervalueFunction() {
    readEquipped();
    for (int k = 0; k < kCells; ++k) {
        gearList[k] = GearListEntry();
        gearListUids[k] = 0;
        gearListNew[k] = 0;
    }

    // The owned entries in the server's order, left to right and down, ending in the last row,
    // whose cells fill from the left. More than the grid holds shows the first 200.
    const int owned = std::clamp(savedata.getrecgearcount(), 0, kCells);
    int count = 0;
    for (int t = 0; t < owned; ++t) count += savedata.getrechavegear(0, t) > 0 ? 1 : 0;
    const int pad = (kColumns - count % kColumns) % kColumns;
    const int start = kCells - pad - count;
    int k = start;
    for (int t = 0; t < owned; ++t) {
        const int code = savedata.getrechavegear(0, t);
        if (code <= 0) continue;
        gearList[k].code = code;
        gearList[k].ganghwa = savedata.getrechavegear(2, t);
        gearListUids[k] = savedata.get_uid_gear(t);
        gearListNew[k] = savedata.getrechavegear(1, t) == 0 ? 1 : 0;
        ++k;
    }
    listCount = count;

    // The equipped entries lead the list.
    equipMarkCount = 0;
    if (count == 0) return;
    auto mark = [this, start, count] {
        const int cell = start + equipMarkCount;
        if (cell >= start + count) return;
        gearList[cell].equipMark = equipMarkCount + 1;
        ++equipMarkCount;
    };
    if (shownCategory >= GEAR_CATEGORY_WEAPON && shownCategory <= GEAR_CATEGORY_HELMET) {
        mark();
    } else if (GearItem::isCristal(shownCategory)) {
        if (equippedCodes[static_cast<size_t>(shownCategory)] != 0) {
            GameManager::getInstance()->equippedCristalUid = gearListUids[start];
            mark();
        }
    } else if (shownCategory == GEAR_CATEGORY_SIXTH) {
        if (equippedCodes[5] != 0) mark();
    } else if (shownCategory == GEAR_CATEGORY_AUXILIARY) {
        if (equippedCodes[3] != 0) mark();
        if (equippedCodes[4] != 0) mark();
    }
}

void GearScene::valueFunction() {
    GameManager* manager = GameManager::getInstance();
    shownGold = savedata.getmygoldvalue();
    shownDiamonds = savedata.getmydiavalue();
    const std::string gold = manager->insert_separator(wholeNumberText(shownGold), ',', 3);
    const std::string dia = manager->insert_separator(std::to_string(shownDiamonds), ',', 3);
    for (auto [label, text] : {std::pair{goldLabel, gold}, std::pair{diaLabel, dia}}) {
        if (!label) continue;
        label->initWithTTF(text, "fonts/nanum.otf", 27.f);
        label->enableOutline(engine::Color4B::BLACK, 1);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    }
}

// ----- Requests and messages -------------------------------------------------------------------

void GearScene::startRequest(int code) { ScreenRequests::start(this, code, 1); }

bool GearScene::answered(int code) { return ScreenRequests::isDone(code); }

void GearScene::showAlarm(int kind, int z) { ScreenRequests::showAlarm(this, kind, z); }

void GearScene::resetMessageValues() {
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
}
