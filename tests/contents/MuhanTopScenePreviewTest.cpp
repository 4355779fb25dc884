// The opponent previews of the tower's rows: a monster, a pet alone, a dressed fighter with its
// mirrored pet, or a dragon's icon.
#include <gtest/gtest.h>

#include "TowerTestFixture.h"
#include "core/CharacterDresser.h"
#include "engine/render/Texture2D.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/Skin.h"

namespace {

using namespace tower_test;

// Each preview test goes through previewOf, which writes the monster table, opens the tower and
// hands back the node tagged for the asked row. The scene is built inside that call, so anything
// it reads while building, such as the language, has to be set beforehand.
class TowerPreview : public TowerTest {
protected:
    // The opponent on the bottom row (floor 1), or on the given row with monsters below it.
    engine::Node* previewOf(const Opponent& opponent, int row = 0) {
        // Fills the floors under the opponent with plain monsters, so the wanted row is reached
        // from a tower that starts on floor 1. For row 2 the table holds floors 1 and 2 as
        // mossback and the opponent on floor 3.
        std::vector<Opponent> rows;
        for (int r = 0; r < row; ++r) rows.push_back(Opponent{r + 1, 1, "mossback"});
        Opponent last = opponent;
        // The floor inside the passed opponent is overwritten, so the leading 1 in the case tables
        // has no effect.
        last.floor = row + 1;
        rows.push_back(last);
        writeTables(rows, {});
        tower = openTower();
        // A tower that did not open gives null here as a missing preview does; the callers' casts
        // keep it null and their ASSERT_NE stops the test.
        return tower ? tower->getChildByTag(MuhanTopScene::kPreviewTag + row) : nullptr;
    }
    // A skeleton with no skin set reads as an empty string, which is what the monster and fighter
    // cases expect.
    static std::string skinOf(const skeleton::SkeletonAnimation* s) {
        const skeleton::Skin* skin = s->getSkeleton().getSkin();
        return skin ? skin->getName() : "";
    }
    // Folds the name and the loop flag into one string, so a single comparison checks both: "idle"
    // played once would not match "idle looping". An empty track 0 gives an empty string.
    static std::string animationOf(const skeleton::SkeletonAnimation* s) {
        const skeleton::TrackEntry* track = s->getCurrent(0);
        return track ? track->getAnimation().getName() + (track->getLoop() ? " looping" : "") : "";
    }
    MuhanTopScene* tower = nullptr;
};

// The row sets both the opponent's floor and the expected y. Rows are 180 apart: a monster stands
// at 120 on row 0 and at 120 + 2 * 180 = 480 on row 2.
struct SkeletonCase {
    const char* name;
    Opponent opponent;
    int row;
    int language;
    const char* json;
    const char* skin;
    const char* animation;
    float scale;
    float y;
};

class TowerSkeletonPreview : public TowerPreview, public ::testing::WithParamInterface<SkeletonCase> {};

TEST_P(TowerSkeletonPreview, StandsInItsRow) {
    const SkeletonCase& c = GetParam();
    gm()->language = c.language;
    // The cast fails for a missing node and for a node of another kind, such as a dragon's sprite,
    // so the assertion below covers both.
    auto* preview = dynamic_cast<skeleton::SkeletonAnimation*>(previewOf(c.opponent, c.row));
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->isEmpty());
    EXPECT_EQ(preview->getJsonFile(), c.json);
    EXPECT_EQ(skinOf(preview), c.skin);
    EXPECT_EQ(animationOf(preview), c.animation);
    EXPECT_FLOAT_EQ(preview->getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(preview->getScaleY(), c.scale);
    EXPECT_EQ(preview->getPosition(), engine::Vec2(676.f, c.y));
    EXPECT_EQ(preview->getLocalZOrder(), 12);
}

// The cases also fix which kind wins. A monster name beats gear and pet numbers. Without a name,
// helmet 0 with a pet number shows the pet alone, even with dress and weapon 9; helmet 0 without a
// pet still gives a fighter. In Chinese (language 1) pets 28 and 30 take the skin ending in _2,
// while 29 keeps its plain one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TowerSkeletonPreview,
    ::testing::Values(
        SkeletonCase{"Monster", {1, 1, "mossback", 4, 5, 6, 7}, 0, 0, "MainScene/monstermossback.json", "", "idle looping", 0.4f, 120.f},
        SkeletonCase{"MonsterOnTheTopRow", {1, 1, "mossback"}, 2, 0, "MainScene/monstermossback.json", "", "idle looping", 0.4f, 480.f},
        SkeletonCase{"PetAlone", {1, 1, "", 0, 9, 9, 3}, 0, 0, "MainScene/pet.json", "3", "idle3 looping", 0.8f, 110.f},
        SkeletonCase{"PetTwentyEightInChinese", {1, 1, "", 0, 0, 0, 28}, 1, 1, "MainScene/pet.json", "28_2", "idle28 looping", 0.8f, 290.f},
        SkeletonCase{"PetThirtyInChinese", {1, 1, "", 0, 0, 0, 30}, 0, 1, "MainScene/pet.json", "30_2", "idle30 looping", 0.8f, 110.f},
        SkeletonCase{"PetTwentyNineInChinese", {1, 1, "", 0, 0, 0, 29}, 0, 1, "MainScene/pet.json", "29", "idle29 looping", 0.8f, 110.f},
        SkeletonCase{"PetThirtyInEnglish", {1, 1, "", 0, 0, 0, 30}, 0, 0, "MainScene/pet.json", "30", "idle30 looping", 0.8f, 110.f},
        SkeletonCase{"Fighter", {1, 1, "", 3, 7, 9, 5}, 1, 0, "MainScene/fighter.json", "", "idle looping", 0.5f, 280.f},
        SkeletonCase{"FighterWithoutHelmetOrPet", {1, 1, "", 0, 7, 9, 0}, 0, 0,
                     "MainScene/fighter.json", "", "idle looping", 0.5f, 100.f}),
    [](const ::testing::TestParamInfo<SkeletonCase>& info) { return std::string(info.param.name); });

struct DragonCase {
    int type;
    const char* picture;
};

class TowerDragonPreview : public TowerPreview, public ::testing::WithParamInterface<DragonCase> {};

TEST_P(TowerDragonPreview, ShowsTheDragonsIcon) {
    const DragonCase& c = GetParam();
    // The row carries gear 3, 3, 3 as well as a dragon type, so this also checks that the type is
    // looked at before the gear. The cast to Sprite would fail on a dressed fighter.
    auto* icon = dynamic_cast<engine::Sprite*>(previewOf(Opponent{1, 1, "", 3, 3, 3, 0, c.type}));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->getTexture(), nullptr);
    EXPECT_EQ(icon->getTexture()->getPath(), c.picture);
    EXPECT_EQ(icon->getPosition(), engine::Vec2(676.f, 190.f));
    EXPECT_FLOAT_EQ(icon->getScale(), 1.f);
}

// Types 1 to 5 have their own icons; 6 and 99 lie past them and fall back to the first.
INSTANTIATE_TEST_SUITE_P(Types, TowerDragonPreview,
                         ::testing::Values(DragonCase{1, "MainScene/dragon/dragonIcon/dragonIcon1.png"},
                                           DragonCase{2, "MainScene/dragon/dragonIcon/dragonIcon2.png"},
                                           DragonCase{3, "MainScene/dragon/dragonIcon/dragonIcon3.png"},
                                           DragonCase{4, "MainScene/dragon/dragonIcon/dragonIcon4.png"},
                                           DragonCase{5, "MainScene/dragon/dragonIcon/dragonIcon5.png"},
                                           DragonCase{6, "MainScene/dragon/dragonIcon/dragonIcon1.png"},
                                           DragonCase{99, "MainScene/dragon/dragonIcon/dragonIcon1.png"}));

// Pairs of slot name and expected attachment. Slots left out of the list are not checked.
struct DressCase {
    const char* name;
    int helmet, dress, weapon, language;
    std::vector<std::pair<const char*, const char*>> slots;
};

class TowerFighterDress : public TowerPreview, public ::testing::WithParamInterface<DressCase> {};

TEST_P(TowerFighterDress, WearsTheOpponentsGear) {
    const DressCase& c = GetParam();
    gm()->language = c.language;
    // Pet 4 goes with every case, so the helmet must not be 0 here: that would show the pet alone
    // and the cast would give null.
    auto* fighter = dynamic_cast<skeleton::SkeletonAnimation*>(previewOf(Opponent{1, 1, "", c.helmet, c.dress, c.weapon, 4}));
    ASSERT_NE(fighter, nullptr);
    for (const auto& [slot, attachment] : c.slots) EXPECT_EQ(fighter->getAttachmentName(slot), attachment) << slot;
}

// A code does not reach its slots in one uniform way. Dress 2 puts "alpha" on the legs, decos and
// left shoulder but body1_2 and body2_2 on the body. In Chinese, helmet 28 and the shoulders of
// dress 16 gain _2, while L_deco2 of the same dress and weapon 3 do not.
INSTANTIATE_TEST_SUITE_P(
    Codes, TowerFighterDress,
    ::testing::Values(
        DressCase{"DressTwo", 1, 2, 1, 0,
                  {{"L_leg9", "alpha"}, {"L_leg3", "alpha"}, {"R_leg3", "alpha"}, {"R_deco1", "alpha"}, {"L_deco1", "alpha"},
                   {"L_shoulder1", "alpha"}, {"body2", "body2_2"}, {"body1", "body1_2"}}},
        DressCase{"ChineseHelmetAndDress", 28, 16, 3, 1,
                  {{"helmet1", "helmet1_28_2"}, {"R_shoulder1", "R_shoulder1_16_2"}, {"L_shoulder1", "L_shoulder1_16_2"},
                   {"w", "w_3"}, {"L_deco2", "L_deco2_16"}}},
        DressCase{"SameCodesInEnglish", 28, 16, 3, 0,
                  {{"helmet1", "helmet1_28"}, {"R_shoulder1", "R_shoulder1_16"}, {"L_shoulder1", "L_shoulder1_16"}}}),
    [](const ::testing::TestParamInfo<DressCase>& info) { return std::string(info.param.name); });

// The opponent's dresser and the player's read one slot table.
TEST_F(TowerPreview, DressesEverySlotAsThePlayersDresser) {
    // Set before either dresser runs, so that both choose attachments under the same language.
    gm()->language = 1;
    auto* fighter = dynamic_cast<skeleton::SkeletonAnimation*>(previewOf(Opponent{1, 1, "", 19, 29, 21, 4}));
    ASSERT_NE(fighter, nullptr);
    // This skeleton is never added to a scene; the RefPtr holds it until the comparison is over.
    engine::RefPtr<skeleton::SkeletonAnimation> player =
        skeleton::SkeletonAnimation::createWithJsonFile("MainScene/fighter.json", "MainScene/fighter.atlas");
    // The same three codes in the same order as in the opponent's row: helmet, dress, weapon.
    gm()->wearFunction({19, 29, 21}, player.get());
    int slots = 0;
    // Only the slot names are taken from this call. The attachments compared come from the two
    // skeletons, so the codes 1, 1, 1 need not match the gear worn.
    for (const auto& piece : CharacterDresser::dress(1, 1, 1, 0)) {
        EXPECT_EQ(fighter->getAttachmentName(piece.slot), player->getAttachmentName(piece.slot)) << piece.slot;
        ++slots;
    }
    // Without the count, an empty or shortened slot table would let the loop pass while comparing
    // little or nothing.
    EXPECT_EQ(slots, 41);
}

// The fighter's pet follows it, mirrored, whatever number it has.
TEST_F(TowerPreview, FighterCarriesItsPetMirrored) {
    auto* fighter = dynamic_cast<skeleton::SkeletonAnimation*>(previewOf(Opponent{1, 1, "", 5, 6, 7, 12}, 1));
    ASSERT_NE(fighter, nullptr);
    skeleton::SkeletonAnimation* pet = nullptr;
    // The pet is a child of the fighter, not of the tower, so it has to be searched for among the
    // fighter's children.
    for (engine::Node* child : fighter->getChildren()) {
        if (auto* s = dynamic_cast<skeleton::SkeletonAnimation*>(child)) pet = s;
    }
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->getJsonFile(), "MainScene/pet.json");
    EXPECT_EQ(skinOf(pet), "12");
    EXPECT_EQ(animationOf(pet), "idle12 looping");
    // The negative x scale does the mirroring. Only the width is reduced, unlike the pet standing
    // alone, which has 0.8 on both axes.
    EXPECT_FLOAT_EQ(pet->getScaleX(), -0.8f);
    EXPECT_FLOAT_EQ(pet->getScaleY(), 1.f);
    // Measured in the fighter's own space. With the fighter drawn at scale 0.5, this is 60 to the
    // left and 60 up in the tower.
    EXPECT_EQ(pet->getPosition(), engine::Vec2(-120.f, 120.f));
}

}  // namespace
