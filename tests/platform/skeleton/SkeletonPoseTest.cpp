/*
 * Checks what a Skeleton draws and how much room it takes after its attachments, skin, setup pose
 * or animation change. Each test loads a fixture or builds SkeletonData in code, makes its own
 * Skeleton from it, changes the pose and reads it back as attachment names, attachment pointers or
 * bounds. Refusals are checked as closely as successes: an unknown name must return false and
 * leave the pose as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SkeletonFixtures.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"

using skeleton::Skeleton;

namespace {

struct AttachmentCase {
    const char* slot;
    const char* attachment;
    bool accepted;
    const char* shownAfter;  // what body1 / the slot shows afterwards
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AttachmentCase; without it a failure would print the struct's raw bytes.
void PrintTo(const AttachmentCase& c, std::ostream* os) { *os << c.slot << "=" << c.attachment; }

class SetAttachment : public ::testing::TestWithParam<AttachmentCase> {};

TEST_P(SetAttachment, AcceptsKnownNamesAndRefusesTheRestUnchanged) {
    Skeleton fighter(loadFixture("fighter").data);
    ASSERT_EQ(fighter.getAttachmentName("body1"), "body1_1");
    EXPECT_EQ(fighter.setAttachment(GetParam().slot, GetParam().attachment), GetParam().accepted);
    // An unknown slot has no attachment to read, so body1 stands in for it: the "wings" case
    // expects a refusal and body1 still showing body1_1.
    std::string slot = fighter.getData().findSlot(GetParam().slot) >= 0 ? GetParam().slot : "body1";
    EXPECT_EQ(fighter.getAttachmentName(slot), GetParam().shownAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Skeleton, SetAttachment,
    ::testing::Values(AttachmentCase{"body1", "body1_7", true, "body1_7"}, AttachmentCase{"body1", "alpha", true, "alpha"},
                      AttachmentCase{"L_wing", "L_shoulder2_21", true, "L_shoulder2_21"},
                      AttachmentCase{"helmet1", "helmet1_28_2", true, "helmet1_28_2"},
                      AttachmentCase{"body1", "body1_0", false, "body1_1"},     // no such drawing
                      AttachmentCase{"body1", "helmet1_1", false, "body1_1"},   // another slot's drawing
                      AttachmentCase{"wings", "L_shoulder2_21", false, "body1_1"},  // no such slot
                      AttachmentCase{"body1", "", true, ""}));                    // hides the slot

TEST(SkeletonPose, SetSkinSwapsTheDrawingsOfTheNewSkinAndRefusesUnknownSkins) {
    Skeleton pet(loadFixture("pet").data);
    int slot = pet.getData().findSlot("pet");
    EXPECT_EQ(pet.getSlots()[static_cast<std::size_t>(slot)].attachment, nullptr);  // only skins draw the companion
    EXPECT_EQ(pet.getAttachmentName("shadow"), "pet_shadow");
    ASSERT_TRUE(pet.setSkin("28"));
    ASSERT_NE(pet.getSlots()[static_cast<std::size_t>(slot)].attachment, nullptr);
    EXPECT_EQ(pet.getSlots()[static_cast<std::size_t>(slot)].attachment->path, "pet_28");
    ASSERT_TRUE(pet.setSkin("28_2"));
    EXPECT_EQ(pet.getSlots()[static_cast<std::size_t>(slot)].attachment->path, "pet_28_2");
    // A refused skin must leave both the current skin and its drawing alone, so the next checks
    // still expect 28_2.
    EXPECT_FALSE(pet.setSkin("99"));
    EXPECT_EQ(pet.getSkin()->getName(), "28_2");
    EXPECT_EQ(pet.getSlots()[static_cast<std::size_t>(slot)].attachment->path, "pet_28_2");
    EXPECT_EQ(pet.getAttachmentName("shadow"), "pet_shadow");  // the default skin's drawing stays
    // A slot hidden on purpose stays hidden through a change of skin.
    ASSERT_TRUE(pet.setAttachment("pet", ""));
    ASSERT_TRUE(pet.setSkin("5"));
    EXPECT_EQ(pet.getSlots()[static_cast<std::size_t>(slot)].attachment, nullptr);
}

// The setup pose shows the current skin's drawing of each slot's setup name, and without a skin
// the default skin's, however the data came to be.
TEST(SkeletonPose, TheSetupPoseTakesTheCurrentSkinsDrawingOfTheSetupName) {
    Skeleton pet(loadFixture("pet").data);
    const auto slot = static_cast<std::size_t>(pet.getData().findSlot("pet"));
    ASSERT_TRUE(pet.setSkin("30"));
    // Both slots are emptied first, so what they show after the reset can come only from
    // setSlotsToSetupPose: pet_30 from skin 30, pet_shadow from the default skin.
    ASSERT_TRUE(pet.setAttachment("pet", ""));
    ASSERT_TRUE(pet.setAttachment("shadow", ""));
    pet.setSlotsToSetupPose();
    ASSERT_NE(pet.getSlots()[slot].attachment, nullptr);
    EXPECT_EQ(pet.getSlots()[slot].attachment->path, "pet_30");
    EXPECT_EQ(pet.getAttachmentName("shadow"), "pet_shadow");  // only the default skin has it
    Skeleton bare(loadFixture("pet").data);
    ASSERT_TRUE(bare.setAttachment("shadow", ""));
    bare.setSlotsToSetupPose();
    EXPECT_EQ(bare.getSlots()[slot].attachment, nullptr);
    EXPECT_EQ(bare.getAttachmentName("shadow"), "pet_shadow");
}

TEST(SkeletonPose, DataBuiltByHandOrGrownAfterReadingIsPosedFromItsSkins) {
    auto data = std::make_shared<skeleton::SkeletonData>();
    data->addBone(skeleton::BoneData{"root"});
    data->addSlot(skeleton::SlotData{"body", 0, "plain", {}});
    skeleton::Attachment plain;
    plain.name = "plain";
    plain.width = 10.f;
    plain.height = 10.f;
    // The first argument of add is the slot's index, so it follows the order of the addSlot calls:
    // body is 0, and hat, added second, is 1.
    data->addSkin("default").add(0, plain);
    // This data never went through the loader, and resolveSetupAttachments has not run yet, so
    // posing must find "plain" in the default skin by itself.
    Skeleton made(data);
    EXPECT_EQ(made.getAttachmentName("body"), "plain");
    // A 10 by 10 drawing centred on the origin spans -5..5 on both axes. No updateWorldTransform
    // call is needed before the question.
    EXPECT_EQ(made.getBounds(), engine::Rect(-5, -5, 10, 10));  // its corners worked out when asked
    data->resolveSetupAttachments();
    EXPECT_EQ(Skeleton(data).getAttachmentName("body"), "plain");
    // A slot and a drawing added after the setup was worked out are still found.
    data->addSlot(skeleton::SlotData{"hat", 0, "cap", {}});
    skeleton::Attachment cap = plain;
    cap.name = "cap";
    // Asking for "default" again must keep the drawing added earlier, as grown is expected to show
    // both plain and cap.
    data->addSkin("default").add(1, cap);
    Skeleton grown(data);
    EXPECT_EQ(grown.getAttachmentName("body"), "plain");
    EXPECT_EQ(grown.getAttachmentName("hat"), "cap");
}

struct BoundsCase {
    const char* name;
    float scale;
    const char* slot;        // set before measuring, "" for the setup pose
    const char* attachment;
    // The box around everything shown, as x, y, width and height: the setup pose spans x -10..105
    // and y -20..20, hence (-10, -20, 115, 40).
    engine::Rect bounds;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class SkeletonBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(SkeletonBounds, CoverEveryDrawnAttachment) {
    // The scale is given to the loader, not to the skeleton, and stretches positions and sizes
    // alike: at 2 the setup width of 115 becomes 230.
    Skeleton shapes(loadFixture("shapes", GetParam().scale).data);
    if (*GetParam().slot) {
        ASSERT_TRUE(shapes.setAttachment(GetParam().slot, GetParam().attachment));
    }
    shapes.updateWorldTransform();
    engine::Rect r = shapes.getBounds();
    const engine::Rect& e = GetParam().bounds;
    EXPECT_NEAR(r.origin.x, e.origin.x, 1e-3f);
    EXPECT_NEAR(r.origin.y, e.origin.y, 1e-3f);
    EXPECT_NEAR(r.size.width, e.size.width, 1e-3f);
    EXPECT_NEAR(r.size.height, e.size.height, 1e-3f);
}

// The box spans x -10..30, y -5..15; the turned arm's box x 95..105, y -20..20.
INSTANTIATE_TEST_SUITE_P(
    Skeleton, SkeletonBounds,
    ::testing::Values(BoundsCase{"setup", 1.f, "", "", engine::Rect(-10, -20, 115, 40)},
                      BoundsCase{"scaled", 2.f, "", "", engine::Rect(-20, -40, 230, 80)},
                      BoundsCase{"mesh", 1.f, "mesh", "mesh", engine::Rect(-30, -30, 135, 90)},
                      BoundsCase{"weightedMesh", 1.f, "weighted", "wmesh", engine::Rect(-10, -20, 115, 45)},
                      BoundsCase{"farAway", 1.f, "hidden", "far", engine::Rect(-10, -20, 1015, 40)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkeletonPose, BoundsFollowThePoseAndVanishWithTheAttachments) {
    auto data = loadFixture("monster").data;
    Skeleton monster(data);
    skeleton::AnimationState state(data);
    engine::Rect setup = monster.getBounds();
    EXPECT_GT(setup.size.width, 100.f);
    state.setAnimation(0, "dead", false);
    state.update(1.3f);  // the body has turned 90 degrees and the jaw was hidden
    // update is not given the skeleton, so the new pose reaches it only here; bounds taken before
    // this call would still be those of the setup pose.
    state.apply(monster);
    engine::Rect fallen = monster.getBounds();
    EXPECT_NEAR(fallen.size.width, 100.f, 0.5f);
    EXPECT_NEAR(fallen.size.height, 120.f, 0.5f);
    EXPECT_EQ(monster.getAttachmentName("jaw"), "");
    // With the jaw hidden by the animation, the body is the last drawing left; without it the
    // bounds must be zero, not the ones measured before.
    monster.setAttachment("body", "");
    EXPECT_EQ(monster.getBounds(), engine::Rect::zero());
}

}  // namespace
