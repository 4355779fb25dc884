/*
 * Checks how helmet, armour, weapon and language codes become pairs of slot and attachment name,
 * first in the lists that CharacterDresser::dress returns, then on skeletons dressed through
 * GameManager. The table tests turn a list into a map by slot and compare the slots a case names.
 * The skeleton tests load the fighter fixture, call wearFunction or wearFunction2 and read the
 * names back from the slots. Those calls take no language argument: it comes from the GameManager
 * singleton, so a test either sets it first or passes its current value to dress for the
 * comparison.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CoreTestFixture.h"
#include "core/CharacterDresser.h"
#include "core/GameManager.h"
#include "engine/base/RefPtr.h"
#include "skeleton/SkeletonAnimation.h"
#include "testing/Harness.h"
#include "testing/LogCapture.h"

namespace {

// Keys and values become std::string, so two dresses compare by text and not by pointer. A slot
// that occurs twice keeps its later attachment, which means the size of the map is the number of
// distinct slots.
std::map<std::string, std::string> byslot(const CharacterDresser::Dress& dress) {
    std::map<std::string, std::string> out;
    for (const auto& piece : dress) out[piece.slot] = piece.attachment;
    return out;
}

// One call of dress with the part of its result that matters. Slots that are not listed in
// expected go unchecked, so a case stays valid when unrelated slots change.
struct DressCase {
    const char* what;
    int helmet, armour, weapon, language;
    std::map<std::string, std::string> expected;  // the slots the case is about
};

// A shown piece is named after its code, as body2_2 for armour 2, and a hidden slot gets "alpha".
// Some slots borrow the piece of another one: with armour 2, L_leg7 shows L_leg1_2. In language 1
// the codes helmet 28, armour 16 and weapon 30 get a further "_2", while their neighbours 27, 15
// and 29 do not. Even then the variant is decided slot by slot: body1 stays body1_16 where
// R_shoulder1 becomes R_shoulder1_16_2.
const DressCase kCases[] = {
    {"armour 2 hides the lower legs and shows its body2 piece", 1, 2, 1, 0,
     {{"L_leg9", "alpha"}, {"L_leg3", "alpha"}, {"R_leg3", "alpha"}, {"body2", "body2_2"}, {"L_leg7", "L_leg1_2"},
      {"L_leg8", "L_leg2_2"}, {"L_foot4", "L_foot_2"}}},
    {"armour 4 hides the lower legs and body2", 1, 4, 1, 0,
     {{"L_leg9", "alpha"}, {"L_leg3", "alpha"}, {"R_leg3", "alpha"}, {"body2", "alpha"}}},
    {"armour 3 keeps its lower legs, the copies use the plain twins' pieces", 1, 3, 1, 0,
     {{"L_leg9", "L_leg3_3"}, {"L_leg3", "L_leg3_3"}, {"R_leg3", "R_leg3_3"}, {"L_hand_copy", "L_hand_3"},
      {"R_arm2_copy", "R_arm2_3"}}},
    {"armour 5 has no left shoulder piece", 1, 5, 1, 0, {{"L_shoulder1", "alpha"}, {"R_shoulder1", "R_shoulder1_5"}}},
    {"armour 6 has one", 1, 6, 1, 0, {{"L_shoulder1", "L_shoulder1_6"}, {"cloak", "cloak_6"}}},
    {"armour 21 shows wings in the wing slots only", 1, 21, 1, 0,
     {{"L_wing", "L_shoulder2_21"}, {"R_wing", "R_shoulder2_21"}, {"L_shoulder2", "alpha"}, {"R_shoulder2", "alpha"}}},
    {"armour 30 shows both upper shoulders, no wings", 1, 30, 1, 0,
     {{"L_wing", "alpha"}, {"R_wing", "alpha"}, {"L_shoulder2", "L_shoulder2_30"}, {"R_shoulder2", "R_shoulder2_30"},
      {"body3", "body3_30"}, {"B_deco1", "B_deco1_30"}}},
    {"decorations of armour 20", 1, 20, 1, 0,
     {{"R_deco1", "alpha"}, {"L_deco1", "alpha"}, {"C_deco", "alpha"}, {"body2", "body2_20"}, {"body3", "body3_20"},
      {"cloak", "cloak_20"}, {"L_deco2", "alpha"}}},
    {"decorations of armour 27", 1, 27, 1, 0,
     {{"R_deco1", "R_deco1_27"}, {"C_deco", "C_deco_27"}, {"L_deco2", "L_deco2_27"}, {"R_deco2", "R_deco2_27"},
      {"B_deco1", "B_deco1_27"}, {"body2", "body2_27"}}},
    {"language 1 draws helmet 28 and armour 16 a second way", 28, 16, 30, 1,
     {{"helmet1", "helmet1_28_2"}, {"R_shoulder1", "R_shoulder1_16_2"}, {"L_shoulder1", "L_shoulder1_16_2"},
      {"w", "w_30_2"}, {"body1", "body1_16"}}},
    {"other languages keep the plain names", 28, 16, 30, 20,
     {{"helmet1", "helmet1_28"}, {"R_shoulder1", "R_shoulder1_16"}, {"L_shoulder1", "L_shoulder1_16"}, {"w", "w_30"}}},
    {"language 1 without a variant code", 27, 15, 29, 1,
     {{"helmet1", "helmet1_27"}, {"helmet2", "helmet2_27"}, {"R_shoulder1", "R_shoulder1_15"}, {"w", "w_29"}}},
    {"helmet 0 is drawn as 0 and hides helmet2", 0, 1, 1, 0, {{"helmet1", "helmet1_0"}, {"helmet2", "alpha"}}},
    {"negative armour: every-code and except rows show it, 6-and-above hides it", 1, -3, 1, 0,
     {{"body1", "body1_-3"}, {"R_deco1", "R_deco1_-3"}, {"L_shoulder1", "alpha"}, {"cloak", "alpha"},
      {"L_leg9", "L_leg3_-3"}}},
    {"armour above 35 still gets its except-rule pieces", 1, 36, 1, 0,
     {{"C_deco", "C_deco_36"}, {"L_shoulder1", "L_shoulder1_36"}, {"body2", "alpha"}}},
};

TEST(CharacterDresser, SlotTableCases) {
    for (const DressCase& c : kCases) {
        const auto got = byslot(CharacterDresser::dress(c.helmet, c.armour, c.weapon, c.language));
        for (const auto& [slot, name] : c.expected) {
            // at() throws for a slot that dress did not return, so a misspelt or dropped slot
            // fails the test instead of comparing against an empty name. The message carries the
            // case and the slot because all cases share one test.
            EXPECT_EQ(got.at(slot), name) << c.what << ": " << slot;
        }
    }
}

// The count is taken from the map, where repeats collapse. The positions are taken from the list
// itself, because the map sorts by name and loses the table order.
TEST(CharacterDresser, SetsFortyOneDistinctSlotsInTableOrder) {
    const auto dress = CharacterDresser::dress(1, 1, 1, 0);
    EXPECT_EQ(byslot(dress).size(), 41u);
    EXPECT_STREQ(dress.front().slot, "helmet1");
    EXPECT_STREQ(dress[2].slot, "w");
    EXPECT_STREQ(dress[21].slot, "body1");
    EXPECT_STREQ(dress.back().slot, "R_wing");
}

// The list overload reads helmet, armour and weapon in that order: {4, 27, 21} gives helmet2_4.
// The eight numbers after them must make no difference, so that the eleven-entry lists also passed
// to wearFunction can be used as they are.
TEST(CharacterDresser, ReadsOnlyTheFirstThreeCodes) {
    const std::vector<int> eleven = {4, 27, 21, 5, 5, 3, 1, 1, 1, 1, 1};
    const std::vector<int> three = {4, 27, 21};
    EXPECT_EQ(byslot(CharacterDresser::dress(eleven, 0)), byslot(CharacterDresser::dress(three, 0)));
    EXPECT_EQ(byslot(CharacterDresser::dress(three, 0)).at("helmet2"), "helmet2_4");
}

// {28} dresses like helmet 28, armour 0 and weapon 0, which gives body1_0 and w_0. Two codes are
// missing, yet a single line is logged for the whole call.
TEST(CharacterDresser, AShortListReadsTheMissingCodesAsZero) {
    // Has to exist before dress runs, or the warning would not be captured.
    engine::testkit::LogCapture log;
    const auto got = byslot(CharacterDresser::dress(std::vector<int>{28}, 0));
    const auto lines = log.lines();
    EXPECT_EQ(got.at("helmet1"), "helmet1_28");
    EXPECT_EQ(got.at("body1"), "body1_0");
    EXPECT_EQ(got.at("w"), "w_0");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("wearFunction"), std::string::npos);
}

class WearFunctionTest : public CoreTestFixture {
protected:
    // Each call builds a separate skeleton. The path starts at the fixture root because the
    // skeletons folder lies beside "core", the folder that the base fixture sets as resource root.
    // Callers put the result straight into a RefPtr, which holds it for the test.
    static skeleton::SkeletonAnimation* fighter() {
        const std::string folder = std::string(THORNVEIL_FIXTURES) + "/skeletons/";
        return skeleton::SkeletonAnimation::createWithJsonFile(folder + "fighter.json", folder + "fighter.atlas");
    }
    // As a member it is built before SetUp runs and destroyed after TearDown, so the engine is
    // there for the whole life of the skeletons.
    engine::testkit::Harness harness;
};

TEST_F(WearFunctionTest, DressesTheFighterSkeleton) {
    engine::RefPtr<skeleton::SkeletonAnimation> hero = fighter();
    ASSERT_FALSE(hero->isEmpty());
    GameManager* manager = GameManager::getInstance();
    // Must be set before wearFunction, which takes no language of its own. Helmet 28 then has to
    // come out as helmet1_28_2, the same as dress gives for language 1.
    manager->language = 1;
    manager->wearFunction({28, 21, 28, 0, 0, 0, 0, 0, 0, 0, 0}, hero.get());
    // Every piece can be compared because the fixture draws all names of these codes; a name it
    // lacked would leave the previous attachment in the slot.
    for (const auto& piece : CharacterDresser::dress(28, 21, 28, 1)) {
        EXPECT_EQ(hero->getAttachmentName(piece.slot), piece.attachment) << piece.slot;
    }
    // These names are written out so that the test does not rest on dress alone, which both sides
    // of the loop above depend on.
    EXPECT_EQ(hero->getAttachmentName("helmet1"), "helmet1_28_2");
    EXPECT_EQ(hero->getAttachmentName("L_wing"), "L_shoulder2_21");
    EXPECT_EQ(hero->getAttachmentName("L_shoulder2"), "alpha");
}

TEST_F(WearFunctionTest, ANameTheSlotLacksLeavesTheSlotAsItWas) {
    engine::RefPtr<skeleton::SkeletonAnimation> hero = fighter();
    GameManager* manager = GameManager::getInstance();
    // Gives the slots a known look first, so that the next call has something to leave in place.
    manager->wearFunction({3, 7, 9}, hero.get());
    manager->wearFunction({0, 0, 0}, hero.get());  // the fixture draws no code 0
    // body1_0 does not exist in the fixture, so body1 still shows the 7 of the first call. A
    // missing name therefore neither clears the slot nor stops the slots after it from being set.
    EXPECT_EQ(hero->getAttachmentName("body1"), "body1_7");
    EXPECT_EQ(hero->getAttachmentName("helmet1"), "helmet1_3");
    EXPECT_EQ(hero->getAttachmentName("helmet2"), "alpha");  // "alpha" exists, so it is set
    manager->wearFunction({3, 7, 9}, nullptr);  // nothing to dress
}

TEST_F(WearFunctionTest, WearFunction2LeavesFourIdenticalSkeletons) {
    // Four separate skeletons, so equal names at the end can only come from dressing each of them.
    engine::RefPtr<skeleton::SkeletonAnimation> skeletons[4] = {fighter(), fighter(), fighter(), fighter()};
    skeletons[2]->setAttachment("cloak", "cloak_5");  // an earlier look is replaced everywhere
    GameManager::getInstance()->wearFunction2({11, 29, 30}, skeletons[0].get(), skeletons[1].get(),
                                              skeletons[2].get(), skeletons[3].get());
    // This test does not choose a language, so the expected dress is made with whatever the
    // manager holds at this point.
    for (const auto& piece : CharacterDresser::dress(11, 29, 30, GameManager::getInstance()->language)) {
        for (const auto& skeleton : skeletons) {
            EXPECT_EQ(skeleton->getAttachmentName(piece.slot), piece.attachment) << piece.slot;
        }
    }
    // Armour 29 hides the cloak, so the third skeleton must have lost the cloak_5 it was given
    // before the call.
    EXPECT_EQ(skeletons[2]->getAttachmentName("cloak"), "alpha");
}

}  // namespace
