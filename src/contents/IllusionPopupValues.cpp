// The illusion trial's set values: the stat rows, the bonuses, the power and the hand-off of the
// percentages to the percent popup.
#include <cstdio>

#include "contents/IllusionPopup.h"
#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "lobby/PersentInformationPopup.h"

namespace {

GameManager* gm() { return GameManager::getInstance(); }

std::string separated(int value) { return gm()->insert_separator(std::to_string(value), ',', 3); }

}  // namespace

// Puts the text for an aux kind into helpName. A kind outside 0 to 5 returns early and leaves the
// previous text there, so callers should pass a kind in range.
void IllusionPopup::whathelpnameFunction(int kind) {
    static const char* const kKeys[6] = {"globalstr600", "globalstr297", "globalstr298",
                                         "globalstr299", "globalstr450", "globalstr451"};
    if (kind < 0 || kind > 5) return;
    helpName = gm()->getLanguageString(kKeys[kind]);
}

// Collects the set, the worn crystals, the player's level and the guild buffs into one input, has
// values compute the results, and then rewrites the labels from them. It reads setCodes and
// setLevels, so both must be up to date before the call.
void IllusionPopup::gearvaluenumberFunction() {
    IllusionSetValues::Input in;
    for (int w = 0; w < kSlots; ++w) {
        // A list that is too short counts as an empty slot, code 1 at level 0, instead of being
        // read past its end.
        in.codes[static_cast<std::size_t>(w)] = setCodes.size() > static_cast<std::size_t>(w) ? setCodes[w] : 1;
        in.levels[static_cast<std::size_t>(w)] = setLevels.size() > static_cast<std::size_t>(w) ? setLevels[w] : 0;
    }
    in.skillBonus = skillBonus;
    CristalManager* cristals = CristalManager::getInstance();
    // The crystals are the ones stored in savedata, not part of the trial's set.
    const int worn[3] = {savedata.getwhatitemgearing7(), savedata.getwhatitemgearing8(), savedata.getwhatitemgearing9()};
    // The crystal kind counts from 1 and the arrays from 0: n = 2 uses worn[1], fills crystal[1]
    // and reads server level 7.
    for (int n = 1; n <= 3; ++n)
        in.crystal[n - 1] = cristals->getIncreaseData(static_cast<CRISTAL_KIND>(n), worn[n - 1], savedata.getserverganghwa(5 + n));
    in.playerLevel = savedata.getmainlv();
    for (int n = 0; n < 3; ++n) in.guildBuff[static_cast<std::size_t>(n)] = gm()->myGuildBuff[n];
    values.compute(valuedata, in);
    // The counterpart of powerBefore, which settingwear saves before it calls this method.
    powerAfter = values.setPower;

    // The two aux rows follow the three main stats, at index 3 and 4. Kind 0 shows its text alone;
    // another kind adds its value, so a stat of 12 ends in " +12%".
    for (int a = 0; a < 2; ++a) {
        engine::Label* label = statLabels[3 + a];
        const int kind = values.auxKind[static_cast<std::size_t>(a)];
        // Must come before the text is put together, because the name is handed over in helpName.
        whathelpnameFunction(kind);
        const std::string text =
            kind == 0 ? helpName : helpName + " +" + std::to_string(values.setStat[static_cast<std::size_t>(3 + a)]) + "%";
        label->initWithTTF(text, gm()->getLanguageString3(), 18.f);
        label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    }
    for (int n = 1; n <= 3; ++n) {
        engine::Label* label = bonusLabels[n - 1];
        const float bonus = values.bonus(n);
        if (bonus > 0.f) {
            char text[48];
            // Rounds to a whole percent, so 12.6 becomes "(+13%)"; the doubled sign prints a
            // single one.
            std::snprintf(text, sizeof text, "(+%.0f%%)", static_cast<double>(bonus));
            label->initWithTTF(text, gm()->getLanguageString3(), 17.f);
            label->setColor(engine::Color3B(0, 255, 80));
            label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            label->setVisible(true);
        } else {
            label->setVisible(false);
        }
    }
    powerLabel->initWithTTF(separated(values.setPower), "fonts/nanum.otf", 24.f);
    powerLabel->setColor(engine::Color3B(255, 0, 0));
    powerLabel->enableOutline(engine::Color4B::BLACK, 1);
    powerLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    // Runs after compute, so that the percentages stored are those of the set now shown.
    persentsaveFunction();
    for (int i = 0; i < 3; ++i) {
        statLabels[i]->initWithTTF(separated(values.setStat[static_cast<std::size_t>(i)]), "fonts/nanum.otf", 20.f);
        statLabels[i]->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    }
    // Placed after the stat texts are rewritten, because each bonus starts where its number ends:
    // a width of 60 puts it at x = 170. The rows go down by 36, at y = 110, 74 and 38.
    for (int n = 1; n <= 3; ++n) {
        const float y = 110.f - 36.f * static_cast<float>(n - 1);
        bonusLabels[n - 1]->setPosition(engine::Vec2(110.f + statLabels[n - 1]->getContentSize().width, y));
    }
}

// Stores the percentages of the last compute in savedata under numbers that count from 1, so
// skillBonus[0] goes to passivepersent1. It computes nothing itself, so calling it before compute
// would store the previous set's figures.
void IllusionPopup::persentsaveFunction() {
    savedata.setspecialpersent1(values.special(1));
    savedata.setspecialpersent2(values.special(2));
    savedata.setspecialpersent3(values.special(3));
    savedata.setspecialpersent5(values.special(5));
    savedata.setbojopersent1(values.aux(1));
    savedata.setbojopersent2(values.aux(2));
    savedata.setbojopersent3(values.aux(3));
    savedata.setbojopersent4(values.aux(4));
    savedata.setbojopersent5(values.aux(5));
    savedata.setpassivepersent1(skillBonus[0]);
    savedata.setpassivepersent2(skillBonus[1]);
    savedata.setpassivepersent3(skillBonus[2]);
    savedata.setpassivepersent4(skillBonus[3]);
    savedata.setpassivepersent5(skillBonus[4]);
    GameManager* manager = gm();
    // Copies the player's own guild buffs into the shown ones, entry by entry.
    for (int n = 0; n < 3; ++n) manager->shownGuildBuff[n] = manager->myGuildBuff[n];
}

void IllusionPopup::onClickPersentInformationBtn(engine::Ref* sender, TouchEventType type) {
    // No figures are passed here; persentsaveFunction has already stored them at the last refresh
    // of the set.
    if (!followPress(sender, type)) return;
    PersentInformationPopup::openOn(this, engine::Vec2(static_cast<float>(gm()->winWidthOffset), 0.f));
}
