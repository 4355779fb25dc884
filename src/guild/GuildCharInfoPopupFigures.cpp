// The member sheet's figures: the loaded build, the name, the stat values with their bonus
// percentages, the versus rows, the gear and skill power, the hand-off to the percentage popup
// and the pictures of the gear squares.
#include <array>
#include <cstdio>

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "gear/StatFigures.h"
#include "guild/GuildCharInfoPopup.h"
#include "pvp/GearPower.h"
#include "pvp/ListPopupChores.h"
#include "pvp/SheetGearSquares.h"
#include "pvp/SkillPower.h"

namespace {

using engine::Color3B;
using engine::Vec2;

GameManager* gm() { return GameManager::getInstance(); }
std::string font() { return gm()->getLanguageString3(); }
std::string grouped(long long value) { return ListPopupChores::separated(value); }

// An auxiliary gear's bonus kind: its item number, 1 to 5.
int kindOf(int code) {
    // The remainder names the kind: code 7 gives 2, and code 10 gives 0, which becomes 5. This
    // holds for positive codes only, since a negative code leaves a negative remainder and would
    // index outside the totals.
    const int kind = code % 5;
    return kind == 0 ? 5 : kind;
}

}  // namespace

// Copies the loaded build into the sheet's own fields. It has to run before the name, the figures
// and the gear squares are filled, because they read memberName, skillLevel, skillRune and
// gearCodes.
void GuildCharInfoPopup::servervalueFunction() {
    for (int k = 0; k < 5; ++k) {
        skillLevel[k] = saveData.getrecskill(k);
        for (int j = 0; j < 6; ++j) skillRune[k][j] = saveData.getrecsangdelun(k, j);
    }
    // Positions carry meaning: 0 to 5 are the gear slots, and 6 to 10 are what the crystal step
    // reads as code(5 + k). Clearing first keeps those positions right if the build is loaded
    // again.
    gearCodes.clear();
    for (int i = 0; i < 11; ++i) gearCodes.push_back(saveData.getrecsangdegear(i));
    // The name comes from the opener's hand-off in the settings, not from the build's records.
    memberName = engine::SettingsStore::getInstance().getString("savrankinfor");
}

void GuildCharInfoPopup::whatnameFunction(int) {
    nameLabel->initWithTTF(memberName, "fonts/nicknamefont.otf", 28.f);
    ListPopupChores::outlineAndShadow(nameLabel);
    nameLabel->setColor(Color3B(255, 255, 0));
}

void GuildCharInfoPopup::whathelpnameFunction(int kind) {
    static const char* const keys[6] = {"globalstr600", "globalstr297", "globalstr298",
                                        "globalstr299", "globalstr450", "globalstr451"};
    // A kind outside 0 to 5 leaves kindNameText as it was.
    if (kind < 0 || kind > 5) return;
    kindNameText = gm()->getLanguageString(keys[kind]);
}

// Passes the current setBonus through addSetBonus and copies the result back. It indexes gearCodes
// up to 5 without a check, so the build must be loaded. The auxiliary slots 3 and 4 take no part
// here; they count through auxBonusTotal.
void GuildCharInfoPopup::specialFunction() {
    StatFigures::Five totals{setBonus[0], setBonus[1], setBonus[2], setBonus[3], setBonus[4]};
    StatFigures::addSetBonus(valueData, {gearCodes[0], gearCodes[1], gearCodes[2], gearCodes[5]}, totals);
    for (int k = 0; k < 5; ++k) setBonus[k] = totals[static_cast<std::size_t>(k)];
}

// Gathers the percentages first and then applies them to the plain gear values, so the steps
// depend on their order. The build and slotPlus must be filled and the labels made beforehand. Run
// it once per sheet: auxBonusTotal is added to, not reset, so a second run would count the
// auxiliary gear twice.
void GuildCharInfoPopup::gearvaluenumberFunction() {
    StatFigures::Five grades{};
    StatFigures::Five runes{};
    StatFigures::Five tiers{};
    for (std::size_t k = 0; k < 5; ++k) {
        grades[k] = skillLevel[k];
        // Counts the filled places, not their values: 3, 0, 5, 0, 0, 1 gives 3.
        for (int j = 0; j < 6; ++j) runes[k] += skillRune[k][j] > 0 ? 1 : 0;
        tiers[k] = saveData.getserversangdeskillupcnt(static_cast<int>(k));
    }
    // 1. passive percentages
    const StatFigures::Five passive = StatFigures::passivePercents(valueData, grades, runes, tiers);
    for (std::size_t k = 0; k < 5; ++k) passivePercent[k] = passive[k];

    // 2. gear values, 3. gear power
    auto code = [this](int slot) { return gearCodes[static_cast<std::size_t>(slot)]; };
    // Slots 0 and 5 both feed the first stat. Slots 3 and 4 feed no stat directly; their values
    // wait in auxBonus until they are sorted by kind.
    statValue[0] = Saturate::add(valueData.gearvaule1(code(0), slotPlus[0]), valueData.gearvaule5(code(5), slotPlus[5]));
    statValue[1] = valueData.gearvaule2(code(1), slotPlus[1]);
    statValue[2] = valueData.gearvaule3(code(2), slotPlus[2]);
    auxBonus[0] = valueData.gearvaule4(code(3), slotPlus[3]);
    auxBonus[1] = valueData.gearvaule4(code(4), slotPlus[4]);
    const int gearPower = GearPower::of({code(0), code(1), code(2), code(3), code(4), code(5)},
                                        {slotPlus[0], slotPlus[1], slotPlus[2], slotPlus[3], slotPlus[4], slotPlus[5]});

    // 4. auxiliary totals; a code below 1 from a reply names no kind
    for (int slot = 3; slot <= 4; ++slot) {
        if (code(slot) < 1) continue;
        // Two auxiliaries of one kind share a total: codes 7 and 12 are both kind 2, so both
        // values land in auxBonusTotal[1].
        int& total = auxBonusTotal[kindOf(code(slot)) - 1];
        total = Saturate::add(total, auxBonus[slot - 3]);
    }
    // 5. set bonus
    specialFunction();

    // 6. crystals and the level's third
    CristalManager* crystals = CristalManager::getInstance();
    // Entry 0 stays zero so that the index equals the crystal kind, which is why stat i takes
    // crystal[i + 1] below.
    int64_t crystal[6] = {};
    for (int k = 1; k <= 5; ++k) {
        crystal[k] = crystals->getIncreaseData(static_cast<CRISTAL_KIND>(k), code(5 + k),
                                               saveData.getserversangdeganghwa(5 + k));
    }
    // Integer division drops the remainder, so 50 gives 16. Being 64-bit and first in the sum, it
    // makes the whole addition below run in 64 bits.
    const int64_t third = saveData.gettempranklv() / 3;
    const int* buff = gm()->shownGuildBuff;
    auto sum = [&](int i, int64_t crystals) {
        return third + crystals + passivePercent[i] + auxBonusTotal[i] + setBonus[i];
    };

    // 7. versus rows
    for (int row = 3; row <= 4; ++row) {
        // Row 3 shows stat 1 with crystals 2 and 4 added, row 4 shows stat 2 with crystals 3 and
        // 5.
        const int i = row - 2;
        // The versus rows must come before step 8, which overwrites statValue with the raised
        // figures; afterwards the percentage would be applied on top of another one.
        const float percent = StatFigures::bonusPercent(buff[i], sum(i, crystal[i + 1] + crystal[i + 3]));
        statValueLabel[row]->initWithTTF(grouped(StatFigures::raised(statValue[i], percent)), font(), 18.f);
    }

    // 8. bonus percentages and final stats; 9. and 10. their rows
    static const float bonusY[3] = {110.f, 74.f, 38.f};
    for (int i = 0; i < 3; ++i) {
        bonusPercent[i] = StatFigures::bonusPercent(buff[i], sum(i, crystal[i + 1]));
        statValue[i] = StatFigures::raised(statValue[i], bonusPercent[i]);
        statValueLabel[i]->initWithTTF(grouped(statValue[i]), "fonts/nanum.otf", 20.f);
        // The bonus follows the end of its number, so the value's text must be set first. A value
        // 80 wide with sheetX 345 puts it at x 535.
        statBonusLabel[i]->setPosition(
            Vec2(statValueLabel[i]->getContentSize().width + static_cast<float>(sheetX) + 110.f, bonusY[i]));
        // Without a positive bonus the label keeps the text it had. Only the display is rounded,
        // 12.6 showing as 13; the stat above was raised by the unrounded percentage.
        if (bonusPercent[i] > 0.f) {
            char whole[64];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(bonusPercent[i]));
            statBonusLabel[i]->initWithTTF("(+" + gm()->insert_separator(whole, ',', 3) + "%)", "fonts/nanum.otf", 17.f);
            statBonusLabel[i]->setColor(Color3B(0, 255, 80));
        }
    }

    // 11. and 12. the power rows
    const int skillPower = SkillPower::of(grades, runes, tiers);
    for (auto [power, row] : {std::pair{gearPower, gearPowerLabel}, std::pair{skillPower, skillPowerLabel}}) {
        row->initWithTTF(grouped(power), "fonts/nanum.otf", 24.f);
        row->setColor(Color3B(255, 0, 0));
        ListPopupChores::outlineAndShadow(row);
    }
    figuresReady = 1;
    // Comes last because the popup's copy needs the finished auxiliary, set and passive totals.
    persentsaveFunction();
}

void GuildCharInfoPopup::persentsaveFunction() {
    using Set = void (SaveData::*)(int);
    const Set special[4] = {&SaveData::setspecialpersent1, &SaveData::setspecialpersent2, &SaveData::setspecialpersent3,
                            &SaveData::setspecialpersent5};
    const Set aux[5] = {&SaveData::setbojopersent1, &SaveData::setbojopersent2, &SaveData::setbojopersent3,
                        &SaveData::setbojopersent4, &SaveData::setbojopersent5};
    const Set passive[5] = {&SaveData::setpassivepersent1, &SaveData::setpassivepersent2,
                            &SaveData::setpassivepersent3, &SaveData::setpassivepersent4,
                            &SaveData::setpassivepersent5};
    for (Set set : special) (saveData.*set)(0);
    for (int k = 0; k < 5; ++k) {
        (saveData.*aux[k])(0);
        (saveData.*passive[k])(0);
    }
    // The fourth setter in special is number 5, so it takes setBonus[4], and setBonus[3] is not
    // handed on.
    const int specialFrom[4] = {0, 1, 2, 4};
    for (int k = 0; k < 4; ++k) (saveData.*special[k])(setBonus[specialFrom[k]]);
    for (int k = 0; k < 5; ++k) {
        (saveData.*aux[k])(auxBonusTotal[k]);
        (saveData.*passive[k])(passivePercent[k]);
    }
}

void GuildCharInfoPopup::miniitemposition() {
    // Index i must mean the same square in all four arrays. The sprites have to be made and
    // gearCodes loaded before this runs.
    SheetGearSquares::Nodes squares;
    for (int i = 0; i < 6; ++i) {
        squares.frame[i] = slotFrame[i];
        squares.item[i] = slotItem[i];
        squares.star[i] = slotStar[i];
        squares.badge[i] = slotPlusBadge[i];
    }
    SheetGearSquares::dress(squares, gearCodes);
}
