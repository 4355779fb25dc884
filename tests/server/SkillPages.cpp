/*
 * Moves one of the player's skills forward in three linked steps: runes fill the slots of a grade,
 * a full set opens the next grade, and grade 6 opens the next tier, which begins at grade 1 with
 * empty slots. Each handler picks the skill from the request, checks the state, the table's
 * demands and the gold, and only then pays and changes anything, so a refusal leaves skill, bag
 * and gold as they were.
 */
#include "SkillPages.h"

#include <string>

#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"
#include "core/ValueData.h"

namespace gameserver {

namespace {

constexpr int kDone = 1;
constexpr int kRefused = 0;
constexpr int kLastGrade = 6;
constexpr int kLastTier = 3;
// Highest material code. Code n lies in bag1[n - 1], and code 0 marks an unused material row.
constexpr int kMaterials = 35;

// Returns a reference into the player's own skills, so the handlers' changes stay. `skill`
// receives the 1-based number, which the table lookups need.
SkillState& skillOf(PageCall& call, int& skill) {
    skill = call.intParam("code", 1, 5);
    return call.player().skills[static_cast<size_t>(skill - 1)];
}

// Must pass before level and tier are cast for the tables: a level of 0 or 7, or a tier of 0 or 4,
// has no row.
bool gradeInTable(const SkillState& s) { return s.level >= 1 && s.level <= kLastGrade && s.tier >= 1 && s.tier <= kLastTier; }

// The rune of a slot, for the materials the game's table names: the device sends them as the
// request's parameters and they must be what the table asks; the tutorial's rune is free.
PageReply runeUpgrade(PageCall& call) {
    int skill = 0;
    SkillState& s = skillOf(call, skill);
    const int slot = call.intParam("luncode", 1, 6);
    if (!gradeInTable(s) || s.level >= kLastGrade) return PageCall::refusedWith(kRefused, "the skill has no runes at its grade");
    if (s.runes[static_cast<size_t>(slot - 1)] > 0) return PageCall::refusedWith(kRefused, "that rune is already set");
    const ValueData values;
    const ValueData::sLunValue need = values.lunvalue(static_cast<SkillType>(skill), static_cast<SkillGrade>(s.level), slot, s.tier);
    Player& p = call.player();
    // All six rows are checked before the second loop takes any material, so a mismatch in row 6
    // cannot leave rows 1 to 5 spent.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        const int code = call.intParam("whatitem" + n, 0, kMaterials);
        const int count = call.intParam("whatitemvalue" + n, 0, 1000000);
        // An unused row counts as 0 whatever count the table holds, so the device must send 0 of 0
        // for it.
        const int needed = need.kind[i] == 0 ? 0 : need.count[i];
        if (code != need.kind[i] || count != needed) {
            return PageCall::refusedWith(kRefused, PageCall::mismatch("the rune's material " + n + " is " +
                                                                      std::to_string(needed) + " of " +
                                                                      std::to_string(need.kind[i]) + ", not " +
                                                                      std::to_string(count) + " of " + std::to_string(code)));
        }
        if (code != 0 && p.bag1[static_cast<size_t>(code - 1)] < count) {
            return PageCall::refusedWith(kRefused, "too few of material " + std::to_string(code));
        }
    }
    // Only the gold is waived in the tutorial; the materials are still checked and taken.
    const int price = p.tutorialOver ? values.getSkillUpgradePrice(static_cast<SkillGrade>(s.level), s.tier) : 0;
    if (p.gold < price) return PageCall::refusedWith(kRefused, "too little gold for the rune");
    for (int i = 0; i < 6; ++i) {
        if (need.kind[i] != 0) p.bag1[static_cast<size_t>(need.kind[i] - 1)] -= need.count[i];
    }
    p.gold -= price;
    s.runes[static_cast<size_t>(slot - 1)] = 1;
    return PageCall::returning(kDone);
}

// Needs a full set of runes, the player level the table asks and the gold.
PageReply gradeStep(PageCall& call) {
    int skill = 0;
    SkillState& s = skillOf(call, skill);
    if (!gradeInTable(s) || s.level >= kLastGrade) return PageCall::refusedWith(kRefused, "the skill is at its last grade");
    for (int rune : s.runes) {
        if (rune <= 0) return PageCall::refusedWith(kRefused, "not every rune is set");
    }
    const ValueData values;
    Player& p = call.player();
    if (p.level < values.skillupgradelvvalue(static_cast<SkillType>(skill), s.level, s.tier)) {
        return PageCall::refusedWith(kRefused, "the player's level is below the grade step's");
    }
    // Read before the level rises, so the price is that of the grade being left: going from 3 to 4
    // costs grade 3's price.
    const int price = values.getSkillLvUpPrice(static_cast<SkillGrade>(s.level), s.tier);
    if (p.gold < price) return PageCall::refusedWith(kRefused, "too little gold for the grade step");
    p.gold -= price;
    s.level += 1;
    s.runes.fill(0);
    return PageCall::returning(kDone);
}

// The answer is the new tier.
PageReply tierStep(PageCall& call) {
    int skill = 0;
    SkillState& s = skillOf(call, skill);
    // Runes are not asked for here, because grade 6 takes none: runeUpgrade refuses at the last
    // grade.
    if (s.level != kLastGrade || s.tier < 1 || s.tier >= kLastTier) {
        return PageCall::refusedWith(kRefused, "the skill is not at grade 6 below its last tier");
    }
    const ValueData values;
    Player& p = call.player();
    const int price = values.getSkillLvUpPrice(SKILL_GRADE_6, s.tier);
    if (p.gold < price) return PageCall::refusedWith(kRefused, "too little gold for the tier step");
    p.gold -= price;
    s.level = 1;
    s.tier += 1;
    s.runes.fill(0);
    // Tier 1 at grade 6 becomes tier 2 at grade 1 and answers 2. The answer is 2 or 3, so it
    // cannot be mistaken for kRefused.
    return PageCall::returning(s.tier);
}

void addPage(PageTable& table, const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute route;
    route.method = "POST";
    route.path = path;
    route.refusal = Refusal::ReturnCode;
    route.handler = handler;
    table.add(std::move(route));
}

}  // namespace

// The two upgrade paths are easily swapped: "skillupgrade" raises the grade, "skillup" the tier.
void SkillPages::add(PageTable& table) {
    addPage(table, "/skilllunupgrade.php", &runeUpgrade);
    addPage(table, "/skillupgrade.php", &gradeStep);
    addPage(table, "/skillup.php", &tierStep);
}

}  // namespace gameserver
