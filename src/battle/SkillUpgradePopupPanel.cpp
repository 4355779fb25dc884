// What the skill screen draws for the chosen skill: its description, name, price, runes, icon,
// power and the five effect rows, and the floating gains and power pulse of its animations.
#include <algorithm>
#include <string>

#include "battle/LabelFit.h"
#include "battle/SkillScreenText.h"
#include "battle/SkillUpgradePopup.h"
#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/LabelTTFScroll.h"

namespace {

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string font() { return SkillScreenText::font(); }

const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kTitleGold(255, 193, 74);
const engine::Color3B kBeige(213, 207, 191);
const engine::Color3B kOrange(255, 100, 35);
const engine::Color3B kGrey(130, 130, 130);
const engine::Color4B kBlack(0, 0, 0, 255);

// The description keys of a skill's grades (first of six: grades 1..4, 5, 6 at tier 1 and at
// tiers 2 and 3), its grade-6 colour and its name key.
constexpr int kDescriptionKey[6] = {0, 905, 911, 917, 923, 929};
// Index 0 here and in kDescriptionKey only fills the place before skill 1, so that a skill number
// from 1 to 5 indexes both tables directly.
const engine::Color3B kGradeSixColour[6] = {{0, 0, 0},      {240, 210, 10}, {220, 0, 0},
                                            {190, 25, 255}, {150, 230, 30}, {60, 130, 255}};

// The rows' keys: skill s row t has title 936 + 16 (s - 1) + t, description 941 + ..., value
// format 946 + ...; the caption is 936 + 16 (s - 1).
int captionKey(int s) { return 936 + 16 * (s - 1); }

std::string commaNumber(int value) {
    return GameManager::getInstance()->insert_separator(std::to_string(value), ',', 3);
}

}  // namespace

// Skills and rows count from 1, and the skill picks which value function answers. Rows 1 to 5 are
// the effect rows; row 6 is the number in the grade-6 description, which drawDescription asks for
// with 0 filled runes. A skill outside 1 to 5 gives 0.
float SkillUpgradePopup::passiveValue(int skill, int g, int r, int row, int u) const {
    switch (skill) {
        case 1: return valuedata.skillpersentvalue1(g, r, row, u);
        case 2: return valuedata.skillpersentvalue2(g, r, row, u);
        case 3: return valuedata.skillpersentvalue3(g, r, row, u);
        case 4: return valuedata.skillpersentvalue4(g, r, row, u);
        case 5: return valuedata.skillpersentvalue5(g, r, row, u);
        default: return 0.f;
    }
}

// Redraws the whole panel from the current skill, grade, tier and runes. drawPanel has to run
// first: at grade 6 of tier 3 passiveHeader writes a caption into priceLabel, and a later
// drawPrice would put the price back over it.
void SkillUpgradePopup::depFunction() {
    drawPanel();
    passiveinformation();
}

const std::string& SkillUpgradePopup::tableText(int key) { return texts.of(key); }

// All of the chosen skill but its effect rows' texts.
void SkillUpgradePopup::drawPanel() {
    // The runes come before drawUpgrade, because lunFunction shows the plates of the empty slots
    // and drawUpgrade hides them again at grade 6.
    drawRunes();
    drawDescription();
    drawUpgrade();
}

void SkillUpgradePopup::drawRunes() {
    serverFunction();
    // The counts have to be made before lunFunction, which prints lunhavecnt and lunneedcnt
    // without working them out itself.
    lunvalueFunction();
    lunFunction();
}

// The rows' pictures and seals, the tab covers, the description and the skill's name.
void SkillUpgradePopup::drawDescription() {
    const int s = selectedskill;
    const int g = skilllv[s];
    const int t = tierOf(s);
    // One loop serves two sets of five: tabcover is indexed by skill from 1, the row arrays by row
    // from 0. A row is sealed while its number is above the grade, so grade 3 leaves the seals on
    // rows 4 and 5.
    for (int r = 1; r <= 5; ++r) {
        tabcover[r]->setVisible(true);
        rowHolder[r - 1]->initWithFile("Popup/passive" + std::to_string(s) + "-" + std::to_string(r) + ".png");
        rowHolder[r - 1]->setAnchorPoint(at(0.f, 0.f));
        rowSeal[r - 1]->setVisible(r > g);
    }
    // The loop has just covered the five tabs, so uncovering the chosen one last also covers the
    // tab chosen before.
    tabcover[s]->setVisible(false);

    // The description: the grade's text, at grade 6 a format for the grade-6 value.
    const int column = g <= 4 ? 0 : g == 5 ? 2 : 4;
    // The six keys of a skill are three pairs, one each for grades up to 4, grade 5 and grade 6;
    // the second of a pair is for tiers 2 and 3. Skill 3 at grade 5 and tier 2 reads 917 + 2 + 1 =
    // 920.
    const int key = kDescriptionKey[s] + column + (t == 1 ? 0 : 1);
    if (g < 6) {
        description->initLabel(tableText(key), font(), 20.f, engine::Color3B(169, 196, 239), kBlack, 1, kBlack);
    } else {
        // Tier 1 is passed as 0 here, tiers 2 and 3 as themselves.
        const int u = t == 1 ? 0 : t;
        const double value = passiveValue(s, 6, 0, 6, u);
        description->initLabel(TextFormat::fill(tableText(key), {value}), font(), 19.f, kGradeSixColour[s], kBlack, 1,
                               kBlack);
    }
    LabelFit::fitToWidth(skillName, tableText(1352 + s), font(), 20.f, 170.f);
}

// The next step's price, or the level it needs.
void SkillUpgradePopup::drawUpgrade() {
    const int s = selectedskill;
    const int g = skilllv[s];
    const int t = tierOf(s);
    drawPrice();
    upgradeGold->initWithFile("Popup/upgradegold.png");
    upgradeGold->setAnchorPoint(at(0.f, 0.f));
    // At grade 6 the next step is a tier instead of a grade, hence the other caption.
    LabelFit::fitToWidth(upgradeCaption, tableText(g <= 5 ? 1367 : 1366), font(), 23.f, 80.f);

    // The same nodes serve the five skills, so their visibility is set afresh on each draw;
    // otherwise what one skill hid would stay hidden for the next.
    priceLabel->setVisible(true);
    upgradeGold->setVisible(true);
    upgradeCaption->setVisible(true);
    requiredLevel->setVisible(false);
    const int needed = valuedata.skillupgradelvvalue(static_cast<SkillType>(s), g, t);
    // A main level equal to the needed one is enough. Below it the requirement takes the place of
    // the price, the button and its caption.
    if (savedata.getmainlv() < needed) {
        priceLabel->setVisible(false);
        upgradeGold->setVisible(false);
        upgradeCaption->setVisible(false);
        requiredLevel->setVisible(true);
        requiredLevel->setTTFConfig(engine::TTFConfig(font(), 22.f));
        requiredLevel->setString(TextFormat::fill(tableText(935), {needed}));
    }
    fullRune->setVisible(true);
    if (g >= 6) {
        for (int k = 1; k <= 6; ++k) lunPlate[k]->setVisible(false);
        fullRune->setVisible(false);
        // Grade 6 of tier 3 has no next step, so the button and its caption go. priceLabel is not
        // hidden here, since passiveHeader reuses it for the caption.
        if (t >= 3) {
            upgradeGold->setVisible(false);
            upgradeCaption->setVisible(false);
        }
    }
}

void SkillUpgradePopup::drawPrice() {
    const int price = lvupprice[selectedskill];
    // Font and anchor are set on each draw because passiveHeader changes both when it borrows this
    // label.
    priceLabel->setTTFConfig(engine::TTFConfig("fonts/nanum.otf", 23.f));
    priceLabel->setString(commaNumber(price));
    priceLabel->enableOutline(kBlack, 1);
    priceLabel->enableShadow(kBlack, engine::Size(2.f, -2.f));
    priceLabel->setAnchorPoint(at(0.f, 0.5f));
    // Gold equal to the price still counts as enough and stays white.
    priceLabel->setColor(savedata.getmygoldvalue() < price ? kRed : kWhite);
    // Centres the button and the price as one group around x = 322, the price starting 91 to the
    // right of the button. The width is read after the text is set, as it depends on it. A price
    // 60 wide gives 99 / 2 + 197 = 246.5, cut to 246, so the price starts at 337.
    const int x = static_cast<int>((159.f - priceLabel->getContentSize().width) * 0.5f + 197.f);
    upgradeGold->setPosition(at(static_cast<float>(x), 37.f));
    priceLabel->setPosition(at(static_cast<float>(x + 91), 52.f));
}

// A surplus of one material never makes up for another that is short.
void SkillUpgradePopup::lunvalueFunction() {
    const int s = selectedskill;
    for (int k = 1; k <= 6; ++k) {
        lunhavecnt[k] = 0;
        lunneedcnt[k] = 0;
        const ValueData::sLunValue need = valuedata.lunvalue(static_cast<SkillType>(s),
                                                             static_cast<SkillGrade>(skilllv[s]), k, tierOf(s));
        // Each material is capped at its own need before it is added, so the two sums are equal
        // only when none is short. Needs of 3 and 2 against 10 and 1 held give 3 + 1 = 4 of 5.
        for (int i = 0; i < 6; ++i) {
            const int code = need.kind[i];
            const int count = need.count[i];
            lunneedcnt[k] += count;
            // Material codes 1 to 35 stand for bagvalue 0 to 34. A code outside that range counts
            // as none held, which keeps the index inside the bag.
            const int held = code >= 1 && code <= 35 ? bagvalue[code - 1] : 0;
            lunhavecnt[k] += std::min(count, held);
        }
    }
}

// Draws the six rune slots from lunonoff and the counts of lunvalueFunction, then the icon, edge,
// tier badge and power of the chosen skill. A filled slot shows its rune picture, an empty one its
// plate and its count.
void SkillUpgradePopup::lunFunction() {
    const int s = selectedskill;
    const int g = skilllv[s];
    const int t = tierOf(s);
    for (int k = 1; k <= 6; ++k) {
        // The colour goes back to white first, because the test below only ever turns it green.
        lunCount[k]->setColor(kWhite);
        lunCount[k]->setVisible(true);
        lunPlate[k]->setVisible(true);
        lunSprite[k]->setVisible(false);
        if (lunonoff[s][k] == 1) {
            lunSprite[k]->initWithFile("Popup/lun" + std::to_string(g) + "-" + std::to_string(k) + ".png");
            // The place comes from lunx and luny, which gatherStepFrame moves and applyGradeStep
            // puts back.
            lunSprite[k]->setPosition(at(lunx[k], luny[k]));
            lunSprite[k]->setVisible(true);
            lunPlate[k]->setVisible(false);
            lunCount[k]->setVisible(false);
        }
        lunCount[k]->setTTFConfig(engine::TTFConfig("fonts/nanum.otf", 18.f));
        lunCount[k]->setString(std::to_string(lunhavecnt[k]) + "/" + std::to_string(lunneedcnt[k]));
        // A slot that needs nothing reads 0/0 and is green as well.
        if (lunhavecnt[k] >= lunneedcnt[k]) lunCount[k]->setColor(kGreen);
    }
    skillIcon->initWithFile("Ingame/skillButton" + std::to_string(s) + ".png");
    skillIcon->setAnchorPoint(at(0.f, 0.f));
    skillIcon->setScaleX(0.933f);
    skillIcon->setScaleY(0.918f);
    skillEdge->initWithFile("Ingame/skillEdge" + std::to_string(g) + ".png");
    skillEdge->setAnchorPoint(at(0.f, 0.f));
    skillEdge->setPosition(at(0.f, 0.f));
    // At grade 4 the badge is star0 for tier 1, skillup4 for tier 2 and skillup2-4 for tier 3.
    if (t <= 1) {
        tierBadge->initWithFile("Gear/star0.png");
    } else {
        tierBadge->initWithFile((t == 2 ? "Popup/skillup" : "Popup/skillup2-") + std::to_string(g) + ".png");
    }
    // The power depends on the filled runes too, so it has to be worked out again after a rune is
    // set and not only after a grade step.
    power = valuedata.skillpowerFunction(static_cast<SkillGrade>(g), filledRunes(s), t);
    powerLabel->setString(commaNumber(power));
    powerLabel->setColor(engine::Color3B(255, 35, 35));
    powerLabel->enableOutline(kBlack, 1);
    powerLabel->enableShadow(kBlack, engine::Size(2.f, -2.f));
}

void SkillUpgradePopup::passiveinformation() {
    passiveHeader();
    for (int row = 0; row < 5; ++row) passiveRow(row);
}

// The values' places, and at tier 3 of grade 6 the caption where the price stood.
void SkillUpgradePopup::passiveHeader() {
    const int s = selectedskill;
    const int g = skilllv[s];
    const int u = tierOf(s);
    // The five value labels share one place inside their rows; passiveRow decides which of them
    // are seen.
    for (LabelTTFScroll* value : rowValue) value->setPosition(at(75.f, -4.f));
    const std::string caption = u == 3 ? tableText(captionKey(s)) : std::string();
    if (g > 5 && u == 3) {
        // Takes over the label that drawPrice laid out from its left edge. It is anchored at its
        // middle here, so that the caption is centred on x = 322 whatever its length.
        priceLabel->setTTFConfig(engine::TTFConfig(font(), 23.f));
        priceLabel->setDimensions(0.f, 0.f);
        priceLabel->setString(caption);
        priceLabel->enableOutline(kBlack, 1);
        priceLabel->enableShadow(kBlack, engine::Size(2.f, -2.f));
        priceLabel->setAnchorPoint(at(0.5f, 0.5f));
        priceLabel->setPosition(at(322.f, 52.f));
    }
}

// A row's title, text and value: open rows up to the grade, the others locked and grey.
void SkillUpgradePopup::passiveRow(int row) {
    const int s = selectedskill;
    const int g = skilllv[s];
    const int u = tierOf(s);
    // t is the row number from 1 used by the text keys and value functions, while row indexes the
    // label arrays from 0.
    const int t = row + 1;
    const int r = filledRunes(s);
    // For skill 2 the caption key is 936 + 16 = 952, so row 3 has its title at 955, its text at
    // 960 and its value format at 965. The name is kept for locked rows too, and drawFloats reads
    // it from passivename.
    passivename[row] = tableText(captionKey(s) + t);
    std::string text = tableText(captionKey(s) + 5 + t);
    rowTitle[row]->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    rowTitle[row]->setColor(kTitleGold);
    rowTitle[row]->setAnchorPoint(at(0.f, 1.f));
    rowText[row]->setPosition(at(75.f, 40.f));
    rowText[row]->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    rowText[row]->setColor(kBeige);
    rowText[row]->setAnchorPoint(at(0.f, 1.f));
    // A locked row tells how it opens instead of what it does, with keys 1016 to 1019 for rows 2
    // to 5. Row 1 has no such text and keeps its own.
    if (t >= 2 && g < t) {
        text = tableText(1014 + t);
        rowText[row]->setAnchorPoint(at(0.f, 0.5f));
        rowText[row]->setPosition(at(75.f, 21.f));
    }
    rowValue[row]->setVisible(false);
    if (row < g) {
        // Only an open row shows its value: a locked row's is never filled.
        const std::string& format = tableText(captionKey(s) + 10 + t);
        const double v = passiveValue(s, g, r, t, u);
        // The first two values of skill 2 are cut to whole numbers and go in as text with
        // separators, so their formats must take a string; the other formats take a number.
        const std::string value = s == 2 && t <= 2 ? TextFormat::fill(format, {commaNumber(static_cast<int>(v))})
                                                   : TextFormat::fill(format, {v});
        const int language = GameManager::getInstance()->language;
        rowText[row]->setLineSpacing(language == 1 || language == 20 ? -5.f : 2.f);
        rowText[row]->initLabel(text, font(), 16.f, kBeige, kBlack, 1, kBlack);
        rowValue[row]->initLabel(value, font(), s == 4 && row == 4 ? 15.f : 16.f, kOrange, kBlack, 1, kBlack);
        rowValue[row]->setVisible(true);
        rowTitle[row]->initLabel(passivename[row], font(), 18.f, kTitleGold, kBlack, 1, kBlack);
    } else {
        rowText[row]->initLabel(text, font(), 16.f, kGrey, kBlack, 1, kBlack);
        // A locked row shows the common title 1020 in place of its own name.
        rowTitle[row]->initLabel(tableText(1020), font(), 18.f, kGrey, kBlack, 1, kBlack);
    }
}

// ---- the floating gains and the power pulse ------------------------------------------------

void SkillUpgradePopup::upgradeaniFunction() {
    drawFloats();
    drawPowerPulse();
}

// Floats the gains up one after another. floatstate goes from 1, prepare, to 2, running, and back
// to 0; a label's floatflag goes from 0, waiting, to 2, moving, and then 3, gone.
void SkillUpgradePopup::drawFloats() {
    const int s = selectedskill;
    const int g = skilllv[s];
    if (floatstate == 1) {
        for (int i = 0; i < 6; ++i) {
            floatLabel[i]->setVisible(false);
            floaty[i] = 285.f;
            floatopacity[i] = 255;
            floatscale[i] = 0.f;
            floatvalue[i] = valuedata.skillupgradeanivalue(static_cast<SkillType>(s), static_cast<SkillGrade>(g), i,
                                                           tierOf(s));
            floatflag[i] = 0;
        }
        floatindex = 0;
        // One float for each open row and a last one for the skill itself. Grade 3 gives four:
        // rows 1 to 3, then the skill. The cap of 6 keeps grade 6 inside the arrays.
        floatcnt = std::min(g + 1, 6);
        floatstate = 2;
    }
    if (floatstate != 2) return;
    if (floatindex < floatcnt && floatflag[floatindex] == 0) {
        engine::Label* label = floatLabel[floatindex];
        // The last float always reads floatvalue[5], whatever its own index; the ones before it
        // use the value and name of their row.
        const std::string text =
            floatindex < floatcnt - 1
                ? TextFormat::fill("%s +%.1f%%",
                                   {passivename[floatindex], static_cast<double>(floatvalue[floatindex])})
                : SkillScreenText::filled(899 + s, static_cast<double>(floatvalue[5]));
        label->setTTFConfig(engine::TTFConfig(font(), 24.f));
        label->setString(text);
        label->setColor(kGreen);
        label->enableOutline(kBlack, 1);
        label->enableShadow(kBlack, engine::Size(2.f, -2.f));
        floatflag[floatindex] = 2;
        label->setVisible(true);
    }
    for (int i = 0; i < 6; ++i) {
        if (floatflag[i] != 2) continue;
        if (floatscale[i] < 1.f) floatscale[i] = std::min(1.f, floatscale[i] + 0.13f);
        floaty[i] += 1.3f;
        // Starts the next label once this one has risen 36. From 285 in steps of 1.3 the 28th
        // frame reaches 321.4, and a step above 1 can hit 321 once at most. Another start height
        // or step may jump over 321, and the sequence would then stop here.
        if (static_cast<int>(floaty[i]) == 321) ++floatindex;
        if (floaty[i] >= 360.f) {
            // The opacity falls from 255 by 20 a frame to 15 and then straight to 0, so it never
            // goes negative before the cast to uint8_t below.
            if (floatopacity[i] <= 20) {
                floatopacity[i] = 0;
                floatflag[i] = 3;
            } else {
                floatopacity[i] -= 20;
            }
        }
        floatLabel[i]->setPosition(at(static_cast<float>(basex) + 242.f, static_cast<float>(basey) + floaty[i]));
        floatLabel[i]->setOpacity(static_cast<uint8_t>(floatopacity[i]));
        floatLabel[i]->setScale(floatscale[i]);
    }
    // The last label has also moved floatindex on by now, so waiting for its fade ends the run
    // only after the labels before it.
    if (floatindex >= floatcnt && floatopacity[floatcnt - 1] <= 0) floatstate = 0;
}

// Grows the power number and shrinks it again, once for each time powerpulseonoff is set to 1. A
// new pulse needs phase 0 and scale 1 as well, since the end leaves the phase at 2.
void SkillUpgradePopup::drawPowerPulse() {
    if (powerpulseonoff != 1) return;
    if (powerpulsephase == 0) {
        if (powerscale < 1.5f) powerscale += 0.08f;
        // The scale passes 1.5 at about 1.56, and the shrinking starts in the same frame, so the
        // largest size shown is about 1.48.
        if (powerscale >= 1.5f) powerpulsephase = 1;
    }
    if (powerpulsephase == 1) {
        if (powerscale > 1.f) powerscale -= 0.08f;
        if (powerscale <= 1.f) {
            powerscale = 1.f;
            powerpulsephase = 2;
            powerpulseonoff = 0;
        }
    }
    powerLabel->setScale(powerscale);
}
