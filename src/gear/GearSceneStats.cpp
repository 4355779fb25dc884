// The stat panel: the equipped gear's values, the combat power, the auxiliary lines and the bonus
// percentages, and their copy for the bonus-percentage popup.
#include <array>
#include <cstdint>
#include <cstdio>

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/scene/Label.h"
#include "gear/GearItem.h"
#include "gear/GearScene.h"
#include "gear/StatFigures.h"
#include "pvp/GearPower.h"

namespace {

const engine::Color4B kPercentColour(0, 255, 80, 255);
// The heights of the first three value labels in buildStatLabels; the percentages stand beside
// them, so both change together.
const float kRowY[3] = {110.f, 74.f, 38.f};

}  // namespace

// Kinds 1 to 5 double as the item numbers of auxiliary gear, and 0 is the text for none of these.
// Out of range, helpNameText keeps its previous text.
void GearScene::whathelpnameFunction(int kind) {
    static const char* const kKeys[6] = {"globalstr600", "globalstr297", "globalstr298",
                                         "globalstr299", "globalstr450", "globalstr451"};
    if (kind < 0 || kind > 5) return;
    helpNameText = textOf(kKeys[kind]);
}

// Slots 1, 2, 3 and 6 take part in the set bonus; the auxiliary slots 4 and 5 don't. The totals
// start from zero, so nothing of a former set is left.
void GearScene::specialFunction() {
    StatFigures::Five totals{};
    StatFigures::addSetBonus(valuedata, {equippedCodes[0], equippedCodes[1], equippedCodes[2], equippedCodes[5]},
                             totals);
    for (int i = 0; i < 5; ++i) specialPercents[i] = totals[static_cast<size_t>(i)];
}

// Stores the percentages as they stand, so it has to run after they are worked out. The guild
// buffs are copied too, keeping the popup's figures in step with the panel's.
void GearScene::persentsaveFunction() {
    savedata.setspecialpersent1(specialPercents[0]);
    savedata.setspecialpersent2(specialPercents[1]);
    savedata.setspecialpersent3(specialPercents[2]);
    savedata.setspecialpersent5(specialPercents[4]);
    savedata.setbojopersent1(bojoPercents[0]);
    savedata.setbojopersent2(bojoPercents[1]);
    savedata.setbojopersent3(bojoPercents[2]);
    savedata.setbojopersent4(bojoPercents[3]);
    savedata.setbojopersent5(bojoPercents[4]);
    savedata.setpassivepersent1(passivePercents[0]);
    savedata.setpassivepersent2(passivePercents[1]);
    savedata.setpassivepersent3(passivePercents[2]);
    savedata.setpassivepersent4(passivePercents[3]);
    savedata.setpassivepersent5(passivePercents[4]);
    GameManager* manager = GameManager::getInstance();
    for (int i = 0; i < 3; ++i) manager->shownGuildBuff[i] = manager->myGuildBuff[i];
}

// Every list reply asks for the panel again, mostly with nothing it shows changed: the labels are
// then left as they are, and only the percentages are stored again, as a new working-out would.
bool GearScene::figuresUnchanged() {
    // Whatever else the panel comes to depend on has to be added here, or its labels stay stale.
    // With five passive percentages the count is 11 + 11 + 6 + 1 + 3 + 5 + 1 = 38, and
    // kFigureInputs has to be no smaller, as the writes aren't checked.
    std::array<int, kFigureInputs> inputs{};
    std::size_t n = 0;
    for (int s = 0; s < kSlots; ++s) inputs[n++] = equippedCodes[static_cast<size_t>(s)];
    for (int s = 0; s < kSlots; ++s) inputs[n++] = equippedGanghwa[s];
    for (int s = 0; s < 6; ++s) inputs[n++] = savedata.getserverganghwa(s);
    inputs[n++] = savedata.getmainlv();
    for (int b = 0; b < 3; ++b) inputs[n++] = GameManager::getInstance()->myGuildBuff[b];
    for (int p : passivePercents) inputs[n++] = p;
    inputs[n++] = viewMode;
    const bool same = figuresShown && inputs == figureInputs;
    // Remembered even when different, so a caller that gets false must redraw: the next call with
    // the same values returns true.
    figureInputs = inputs;
    figuresShown = true;
    return same;
}

void GearScene::gearvaluenumberFunction() {
    if (figuresUnchanged()) {
        powerAfter = gearPower;
        persentsaveFunction();
        return;
    }
    const auto code = [this](int slot) { return equippedCodes[static_cast<size_t>(slot - 1)]; };
    const auto level = [this](int slot) { return savedata.getserverganghwa(slot - 1); };

    // Added in 64 bits so that the sum can't overflow before Saturate::into narrows it.
    gearValues[0] = Saturate::into(int64_t{valuedata.gearvaule1(code(1), level(1))} + valuedata.gearvaule5(code(6), level(6)));
    gearValues[1] = valuedata.gearvaule2(code(2), level(2));
    gearValues[2] = valuedata.gearvaule3(code(3), level(3));
    gearValues[3] = valuedata.gearvaule4(code(4), level(4));
    gearValues[4] = valuedata.gearvaule4(code(5), level(5));

    gearPower = GearPower::of({code(1), code(2), code(3), code(4), code(5), code(6)},
                              {level(1), level(2), level(3), level(4), level(5), level(6)});
    powerAfter = gearPower;

    // The auxiliary lines: two auxiliary gear of one item number add up.
    for (int& a : bojoPercents) a = 0;
    for (int slot = 4; slot <= 5; ++slot) {
        engine::Label* label = valueLabels[slot - 1];
        const int value = gearValues[slot - 1];
        const int item = code(slot) != 0 ? GearItem::itemOf(code(slot)) : 0;
        std::string text;
        if (item >= 1 && item <= 5) {
            whathelpnameFunction(item);
            text = helpNameText + " +" + std::to_string(value) + "%";
            bojoPercents[item - 1] = Saturate::into(int64_t{bojoPercents[item - 1]} + value);
        } else {
            whathelpnameFunction(0);
            text = helpNameText;
        }
        label->initWithTTF(text, font(), 18.f);
    }

    specialFunction();

    CristalManager* cristals = CristalManager::getInstance();
    int64_t crystal[6] = {};
    for (int kind = 1; kind <= 5; ++kind) {
        // Kind 1 sits in slot 7: code takes the slot number, 6 + 1, while equippedGanghwa takes
        // the index, 5 + 1.
        crystal[kind] = cristals->getIncreaseData(static_cast<CRISTAL_KIND>(kind), code(6 + kind),
                                                  equippedGanghwa[5 + kind]);
    }
    // Whole division: a main level of 50 adds 16 to each of the three sums.
    const int64_t levelPart = savedata.getmainlv() / 3;
    const int* buff = GameManager::getInstance()->myGuildBuff;
    const int64_t sum0 = int64_t{specialPercents[0]} + crystal[1] + levelPart + bojoPercents[0] + passivePercents[0];
    const int64_t sum1 = levelPart + crystal[2] + specialPercents[1] + bojoPercents[1] + passivePercents[1];
    const int64_t sum2 = levelPart + crystal[3] + specialPercents[2] + bojoPercents[2] + passivePercents[2];
    valuePercents[0] = StatFigures::bonusPercent(buff[0], sum0);
    valuePercents[1] = StatFigures::bonusPercent(buff[1], sum1);
    valuePercents[2] = StatFigures::bonusPercent(buff[2], sum2);

    // The crystal view shows, in the auxiliary lines, defence and attack where kinds 4 and 5 count.
    if (viewMode == 2) {
        // These lines use gearValues before the last loop raises them in place; moved below it,
        // the percentages would be applied twice. They replace the auxiliary texts written above.
        const float p1 = StatFigures::bonusPercent(buff[1], sum1 + crystal[4]);
        const float p2 = StatFigures::bonusPercent(buff[2], sum2 + crystal[5]);
        valueLabels[3]->initWithTTF(commaNumber(StatFigures::raised(gearValues[1], p1)), font(), 18.f);
        valueLabels[4]->initWithTTF(commaNumber(StatFigures::raised(gearValues[2], p2)), font(), 18.f);
    }

    for (int i = 0; i < 3; ++i) {
        // A percentage of zero or less is hidden. The text is rounded to whole percents, so 12.4
        // shows as (+12%).
        if (valuePercents[i] > 0.f) {
            char text[64];
            std::snprintf(text, sizeof text, "(+%.0f%%)", static_cast<double>(valuePercents[i]));
            percentLabels[i]->initWithTTF(text, font(), 17.f);
            percentLabels[i]->setTextColor(kPercentColour);
            percentLabels[i]->setVisible(true);
        } else {
            percentLabels[i]->setVisible(false);
        }
    }

    powerLabel->initWithTTF(commaNumber(gearPower), "fonts/nanum.otf", 24.f);
    powerLabel->setTextColor(engine::Color4B(255, 0, 0, 255));
    powerLabel->enableOutline(engine::Color4B::BLACK, 1);
    powerLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));

    persentsaveFunction();

    for (int i = 0; i < 3; ++i) {
        // From here gearValues holds the raised figures. Running this again without working out
        // the base values first would raise them a second time.
        gearValues[i] = StatFigures::raised(gearValues[i], valuePercents[i]);
        valueLabels[i]->initWithTTF(commaNumber(gearValues[i]), "fonts/nanum.otf", 20.f);
        // Placed after the text is set, as the width depends on it: a value at x 105 that is 60
        // wide ends at 165, and its percentage starts at 170.
        percentLabels[i]->setPosition(engine::Vec2(valueLabels[i]->getContentSize().width + 110.f, kRowY[i]));
    }
}
