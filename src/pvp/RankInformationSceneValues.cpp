// The player sheet's values: bonuses, gear values and powers, the saved percentages, the mini
// gear slots, the touch-down targets, the crystal buttons and the tick.
#include <cmath>
#include <cstdio>

#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/Engine.h"
#include "gear/StatFigures.h"
#include "pvp/GearPower.h"
#include "pvp/ListPopupChores.h"
#include "pvp/RankInformationScene.h"
#include "pvp/RankingKind.h"
#include "pvp/SheetGearSquares.h"
#include "pvp/SkillPower.h"

namespace {

using engine::Color3B;
using engine::Vec2;

constexpr int kWorldTown = 1;
const Color3B kRed(255, 0, 0);
const Color3B kPressTint(130, 130, 130);

GameManager* gm() { return GameManager::getInstance(); }
std::string font() { return gm()->getLanguageString3(); }

std::string separated(long long value) { return ListPopupChores::separated(value); }

// The item's number within its star: code modulo 5, 0 becoming 5.
int numberOf(int code) {
    // Code 12 gives 2 and code 15 gives 5, so for a positive code the result is 1 to 5 and can
    // serve as an index after subtracting 1.
    const int n = code % 5;
    return n == 0 ? 5 : n;
}

}  // namespace

// By the formula given at the declaration, 1000 at 25 percent becomes 1000 + 2.5 x 100 = 1250.
int RankInformationScene::raisedValue(int value, float percent) { return StatFigures::raised(value, percent); }

std::string RankInformationScene::percentText(float percent) {
    // The largest float has 39 digits before the point, so 64 characters hold any finite value.
    // With halves going to the even number, 12.5 prints as 12 and 13.5 as 14.
    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%.0f", static_cast<double>(percent));
    return "(+" + gm()->insert_separator(rounded, ',', 3) + "%)";
}

// Crystal n lies in slot 5 + n, so n = 3 reads the code and enhancement of slot 8. Being static,
// it has no sheet to ask and reads through a SaveData of its own.
int RankInformationScene::crystalBonus(int n) {
    SaveData save;
    return CristalManager::getInstance()->getIncreaseData(static_cast<CRISTAL_KIND>(n), save.getrecsangdegear(5 + n),
                                                          save.getserversangdeganghwa(5 + n));
}

void RankInformationScene::whathelpnameFunction(int kind) {
    static const char* const keys[6] = {"globalstr600", "globalstr297", "globalstr298",
                                        "globalstr299", "globalstr450", "globalstr451"};
    // A kind out of range leaves the previous helpName in place. Kind 0 is the text for an empty
    // auxiliary slot, and 1 to 5 are the results of numberOf.
    if (kind < 0 || kind > 5) return;
    helpName = gm()->getLanguageString(keys[kind]);
}

// Passes the current totals through addSetBonus and writes them back, so it adds to specialpersent
// and does not replace it. Slots 3 and 4 are left out because auxiliary pieces are not handed over
// for the set bonus.
void RankInformationScene::specialFunction() {
    StatFigures::Five totals{specialpersent[0], specialpersent[1], specialpersent[2], specialpersent[3],
                             specialpersent[4]};
    StatFigures::addSetBonus(valueData, {gearCodes[0], gearCodes[1], gearCodes[2], gearCodes[5]}, totals);
    for (int k = 0; k < 5; ++k) specialpersent[k] = totals[static_cast<std::size_t>(k)];
}

// Works out and writes the sheet's figures, in an order the steps depend on. It expects the labels
// and gearPlus from buildGearRow and headerLayout from whatnameFunction. Since bojopersent and
// specialpersent are added to, it should run once after init has cleared them.
void RankInformationScene::gearvaluenumberFunction() {
    const int kind = saveData.getwhatrankcnt();
    // Whole-number division: each full three levels add one percentage point, so level 50 gives
    // 16.
    const int level3 = saveData.gettempranklv() / 3;
    int runes[5] = {};
    int tiers[5] = {};
    for (int k = 0; k < 5; ++k) {
        // Only the number of filled rune places counts here, 0 to 6 for each skill; which rune is
        // in a place makes no difference.
        for (int j = 0; j < 6; ++j) runes[k] += rune[k][j] > 0 ? 1 : 0;
        tiers[k] = saveData.getserversangdeskillupcnt(k);
    }
    // 1. skill bonuses
    const StatFigures::Five passive = StatFigures::passivePercents(
        valueData, {skillLevel[0], skillLevel[1], skillLevel[2], skillLevel[3], skillLevel[4]},
        {runes[0], runes[1], runes[2], runes[3], runes[4]}, {tiers[0], tiers[1], tiers[2], tiers[3], tiers[4]});
    // Assigned, not added, so the crystals of step 5 must come after this line or they would be
    // overwritten.
    for (int k = 0; k < 5; ++k) passivepersent[k] = passive[static_cast<std::size_t>(k)];

    // 2. gear values and the gear power
    auto code = [&](int slot) { return gearCodes[static_cast<std::size_t>(slot)]; };
    // The first value joins the pieces in slots 0 and 5; the saturating add keeps the sum from
    // wrapping around.
    gearValue[0] = Saturate::add(valueData.gearvaule1(code(0), gearPlus[0]), valueData.gearvaule5(code(5), gearPlus[5]));
    gearValue[1] = valueData.gearvaule2(code(1), gearPlus[1]);
    gearValue[2] = valueData.gearvaule3(code(2), gearPlus[2]);
    gearValue[3] = valueData.gearvaule4(code(3), gearPlus[3]);
    gearValue[4] = valueData.gearvaule4(code(4), gearPlus[4]);
    GearPower::Codes codes{};
    GearPower::Codes plus{};
    for (int i = 0; i < 6; ++i) {
        codes[static_cast<std::size_t>(i)] = code(i);
        plus[static_cast<std::size_t>(i)] = gearPlus[i];
    }
    // Taken from the codes and enhancement levels alone, so the percentages worked out below do
    // not change the gear power.
    const int gearPower = GearPower::of(codes, plus);

    // 3. auxiliary slots
    for (int slot = 3; slot <= 4; ++slot) {
        engine::Label* row = statLabels[slot];
        // Below 1 is empty: a negative code from a reply would name no bonus.
        if (code(slot) <= 0) {
            // An empty slot shows just its text and adds nothing to bojopersent.
            whathelpnameFunction(0);
            row->initWithTTF(helpName, font(), 18.f);
            continue;
        }
        const int k = numberOf(code(slot));
        whathelpnameFunction(k);
        const int value = gearValue[slot];
        row->initWithTTF(helpName + " +" + std::to_string(value) + "%", font(), 18.f);
        // The item's number picks the bonus, not its slot, so two pieces of one kind add up. Codes
        // 7 and 12 both give k = 2; with values 8 and 5, bojopersent[1] becomes 13.
        bojopersent[k - 1] = Saturate::add(bojopersent[k - 1], value);
    }
    // 4. set bonuses, 5. crystals 1 to 3
    specialFunction();
    // From here on the first three passive percentages include their crystals, which act() has to
    // take out again before it opens the breakdown.
    for (int n = 1; n <= 3; ++n) passivepersent[n - 1] = Saturate::add(passivepersent[n - 1], crystalBonus(n));

    // 6. bonus percentages
    const int* buffs = gm()->shownGuildBuff;
    const int specials[3] = {specialpersent[0], specialpersent[1], specialpersent[2]};
    for (int k = 0; k < 3; ++k) {
        // The guild buff multiplies the whole sum. Passive 30, level 16, auxiliary 10 and set 4
        // make 60, and a buff of 20 turns that into 60 x 1.2 = 72 percent.
        const int sum = Saturate::add(Saturate::add(passivepersent[k], level3), Saturate::add(bojopersent[k], specials[k]));
        bonusFactor[k] = static_cast<float>(sum) * (static_cast<float>(buffs[k]) / 100.f + 1.f);
    }
    // 7. the arenas: the crystals of kinds 4 and 5 in the second and third values
    if (RankingKind::arena(kind)) {
        // Crystal kinds 4 and 5 raise values 1 and 2, and the results go to rows 3 and 4 in place
        // of the auxiliary texts from step 3. This must come before step 8, which overwrites
        // gearValue with raised figures; afterwards the percentage would be applied twice.
        for (int k = 1; k <= 2; ++k) {
            const int sum = Saturate::add(Saturate::add(crystalBonus(k + 3), level3),
                                          Saturate::add(passivepersent[k], Saturate::add(bojopersent[k], specials[k])));
            const float percent = static_cast<float>(sum) * (static_cast<float>(buffs[k]) / 100.f + 1.f);
            statLabels[k + 2]->initWithTTF(separated(raisedValue(gearValue[k], percent)), font(), 18.f);
        }
    }
    // 8. the shown gear values
    static const float percentY[3] = {110.f, 74.f, 38.f};
    for (int k = 0; k < 3; ++k) {
        // gearValue changes from the plain value to the shown one here, so code that needs the
        // plain value belongs above this loop.
        gearValue[k] = raisedValue(gearValue[k], bonusFactor[k]);
        statLabels[k]->initWithTTF(separated(gearValue[k]), "fonts/nanum.otf", 20.f);
        // The value label starts at panelX + 105, so the percentage follows 5 after its measured
        // width. The value's text must therefore be set first.
        statLabels2[k]->setPosition(
            Vec2(statLabels[k]->getContentSize().width + static_cast<float>(panelX) + 110.f, percentY[k]));
        // Without a positive bonus the percentage label keeps its empty text.
        if (bonusFactor[k] > 0.f) {
            statLabels2[k]->initWithTTF(percentText(bonusFactor[k]), "fonts/nanum.otf", 17.f);
            statLabels2[k]->setColor(Color3B(0, 255, 80));
        }
    }
    // 9. power rows
    const int skillPower = SkillPower::of({skillLevel[0], skillLevel[1], skillLevel[2], skillLevel[3], skillLevel[4]},
                                          {runes[0], runes[1], runes[2], runes[3], runes[4]},
                                          {tiers[0], tiers[1], tiers[2], tiers[3], tiers[4]});
    for (auto [power, row] : {std::pair{gearPower, powerValueLabel}, std::pair{skillPower, skillPowerValueLabel}}) {
        row->initWithTTF(separated(power), "fonts/nanum.otf", 24.f);
        row->setColor(kRed);
        ListPopupChores::outlineAndShadow(row);
    }
    // 10. without the skill row
    if (headerLayout == 0) {
        // Layout 0 shows the gear power alone: its caption and value move to height 40 + 570 = 610
        // and the frame takes another picture. The hidden skill label still holds its text, which
        // step 12 can read.
        powerValueLabel->setPosition(Vec2(596.f, static_cast<float>(headerOffsetY + 570)));
        powerNameLabel->setPosition(Vec2(372.f, static_cast<float>(headerOffsetY + 570)));
        powerFrame->initWithFile("Popup/powerframe1.png");
        powerFrame->setAnchorPoint(Vec2(0.f, 0.5f));
        skillPowerNameLabel->setVisible(false);
        skillPowerValueLabel->setVisible(false);
    }
    // 11. the stored percentages
    persentsaveFunction();
    // 12. the cross-server arenas
    if (gm()->lobbyMode == kWorldTown && RankingKind::arena(kind)) {
        // The order of these copies matters: rows 1 and 2 must take the arena values from rows 3
        // and 4 before the powers overwrite those two. The captions for this arrangement are
        // chosen in buildCaptions.
        statLabels[1]->setString(statLabels[3]->getString());
        statLabels[2]->setString(statLabels[4]->getString());
        statLabels[3]->setString(powerValueLabel->getString());
        statLabels[4]->setString(skillPowerValueLabel->getString());
        statLabels[3]->setColor(kRed);
        statLabels[4]->setColor(kRed);
        // A pure arena shows no skill power, so its row is hidden here.
        if (kind == RANKING_PURE_ARENA) statLabels[4]->setVisible(false);
        // Both powers now stand in the panel rows, so their own frame, captions and labels go.
        for (engine::Node* node : {static_cast<engine::Node*>(powerFrame), static_cast<engine::Node*>(powerValueLabel),
                                   static_cast<engine::Node*>(powerNameLabel),
                                   static_cast<engine::Node*>(skillPowerNameLabel),
                                   static_cast<engine::Node*>(skillPowerValueLabel)}) {
            node->setVisible(false);
        }
    }
}

// Hands the percentages to the breakdown popup through saveData. The first three passive ones
// still include the crystals at this point; act() stores them again without these when the popup
// is opened. The fourth set bonus, specialpersent[3], is not passed on.
void RankInformationScene::persentsaveFunction() {
    saveData.setspecialpersent1(0);
    saveData.setspecialpersent2(0);
    saveData.setspecialpersent3(0);
    saveData.setspecialpersent5(0);
    saveData.setspecialpersent1(specialpersent[0]);
    saveData.setspecialpersent2(specialpersent[1]);
    saveData.setspecialpersent3(specialpersent[2]);
    saveData.setspecialpersent5(specialpersent[4]);
    saveData.setbojopersent1(bojopersent[0]);
    saveData.setbojopersent2(bojopersent[1]);
    saveData.setbojopersent3(bojopersent[2]);
    saveData.setbojopersent4(bojopersent[3]);
    saveData.setbojopersent5(bojopersent[4]);
    saveData.setpassivepersent1(passivepersent[0]);
    saveData.setpassivepersent2(passivepersent[1]);
    saveData.setpassivepersent3(passivepersent[2]);
    saveData.setpassivepersent4(passivepersent[3]);
    saveData.setpassivepersent5(passivepersent[4]);
}

// Packs the nodes kept by buildGearRow back into the struct that dress expects, because the one
// returned by build was local to that method.
void RankInformationScene::miniitemposition() {
    SheetGearSquares::Nodes squares;
    for (int i = 0; i < 6; ++i) {
        squares.frame[i] = slotFrame[i];
        squares.item[i] = slotItem[i];
        squares.star[i] = slotStar[i];
        squares.badge[i] = slotPlus[i];
    }
    SheetGearSquares::dress(squares, gearCodes);
}

// ----- touches ----------------------------------------------------------------------------------

int RankInformationScene::targetAt(float x, float y) const {
    auto in = [x, y](float left, float right, float bottom, float top) {
        return x >= left && x <= right && y >= bottom && y <= top;
    };
    const float p = static_cast<float>(panelX);
    if (in(0.f, 160.f, 620.f, 720.f)) return BACK;
    // The squares and the figures the breakdown shows come on the sheet's first frames.
    if (!isBuilt()) return NONE;
    // persentButton is null until buildComposition has run, so this line depends on the isBuilt()
    // test above it. With panelX at 345 the area runs from 652 to 823.
    if (persentButton->isVisible() && in(p + 307.f, p + 478.f, 0.f, 71.f)) return PERCENT;
    const int square = SheetGearSquares::squareAt(x, y, panelX, petSlotX, petSlotY);
    // squareAt counts from 1 and uses 0 for no hit, so squares 1 to 6 become targets 3 to 8, the
    // reverse of the step in act().
    if (square != 0) return SLOT_FIRST + square - 1;
    return NONE;
}

void RankInformationScene::showPress(int target, bool shown) {
    // The percentage button is marked by tinting its picture and caption, which go back to their
    // own two shades; the other targets share the one pressCover.
    if (target == PERCENT) {
        persentButton->setColor(shown ? kPressTint : Color3B(255, 255, 255));
        persentButtonLabel->setColor(shown ? kPressTint : Color3B(235, 235, 235));
        return;
    }
    pressCover->setVisible(shown);
}

bool RankInformationScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const float x = touch->getLocation().x - static_cast<float>(gm()->winWidthOffset);
    const int target = targetAt(x, touch->getLocation().y);
    // A touch that hits nothing still returns true but leaves pressedTarget alone, which
    // onTouchEnded has set back to NONE after the touch before.
    if (target == NONE) return true;
    pressedTarget = target;
    if (target == PERCENT) {
        showPress(PERCENT, true);
        return true;
    }
    // Square 0 stands for the back button here, and 1 to 6 for the gear squares.
    SheetGearSquares::showPressCover(pressCover, target == BACK ? 0 : target - SLOT_FIRST + 1, panelX, petSlotX,
                                     petSlotY);
    return true;
}

void RankInformationScene::onClickButton(engine::Ref* sender) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    const int tag = button ? button->getTag() : -1;
    // A sender that is null or not a node gives the tag -1 and is dropped here, as is a tag beyond
    // the loaded codes.
    if (tag < 0 || tag >= static_cast<int>(gearCodes.size())) return;
    const int code = gearCodes[static_cast<std::size_t>(tag)];
    if (code == 0) {
        ListPopupChores::showMessage(this, 169);
        return;
    }
    // The popup takes its subject from these stored values, so the level, code and slot must be
    // written before it is opened.
    saveData.settempganghwacnt(saveData.getserversangdeganghwa(tag));
    saveData.setgeartouchcnt(code);
    saveData.setgeardeptouchcnt(tag);
    sound.normalbuttonsound();
    ListPopupChores::resetMessage();
    openBookGearInformationPopup2();
}

void RankInformationScene::scheduleFunction(float) {
    // At most one part is made per tick, ahead of the fade step, so the first part is in place
    // before the cover becomes any lighter.
    if (!isBuilt()) buildNextPart();
    ListPopupChores::backGuardStep();
    if (coverOpacity >= 1) {
        // The cover loses 20 each tick and is clamped at 0: from 255 it reaches 15 after twelve
        // ticks and 0 on the thirteenth, after which this block is skipped.
        coverOpacity = std::max(0, coverOpacity - 20);
        blackCover->setOpacity(static_cast<uint8_t>(coverOpacity));
    }
}
