// The enemy of each stage, cave and record, its size and place, the gear dressing of fighter
// bodies and the companions' looks.
#include <optional>

#include "BattleTestFixture.h"
#include "skeleton/SkeletonLoader.h"

using namespace battle_test;

namespace {

// Starts battles from chosen shared state or tower records and checks how the figures come out:
// file, scale, place, shadow, gear pieces, skin and animation. Inputs go into savedata, gm() or
// BattleMonsterManager before start(), because the battle chooses its figures while it is built.
// Tables call sharedState() first in every round, so that one case does not colour the next. A
// fighter is drawn by four bodies that must be dressed alike, and a companion by two, which is why
// many checks loop over several skeletons. The last test turns to animation events and the flags
// they set.
class BattleEnemy : public BattleTest {};

// Gives "(none)" both for a null skeleton and for one without a skin, so a failed check prints
// text instead of crashing. A test that must tell the two apart has to check the pointer itself.
std::string skinOf(skeleton::SkeletonAnimation* s) {
    if (!s || !s->getSkeleton().getSkin()) return "(none)";
    return s->getSkeleton().getSkin()->getName();
}

// Reads track 0, and answers "(none)" when there is no skeleton or nothing plays on that track.
std::string animationOf(skeleton::SkeletonAnimation* s) {
    if (!s || !s->getCurrent(0)) return "(none)";
    return s->getCurrent(0)->getAnimation().getName();
}

TEST_F(BattleEnemy, StageEnemiesByChapterAndStage) {
    struct StageCase {
        int chapter, stage;
        int tier;             // the fighter's gear code, 0 for a monster
        const char* json;
        float scale;          // node scale (the fighter is mirrored: x -1)
        // Pixels a monster is moved to the right of x 775: chapter 3 stage 10 has 40 and stands at
        // 815, chapter 4 stage 10 has 55 and stands at 830. Fighters have 0 and stand at 800.
        int offset;
        engine::Vec2 at;
        engine::Vec2 shadowAt;
        float shadowScale;
        // Expected value of sangderevival; of the fighters in this table, two carry 1 and the
        // other three 0.
        int revival;
    };
    const StageCase cases[] = {
        {3, 2, 11, "MainScene/fighter.json", 1.f, 0, {800, 220}, {794, 247}, 1.f, 0},
        {3, 9, 15, "MainScene/fighter.json", 1.f, 0, {800, 220}, {794, 247}, 1.f, 0},
        {3, 10, 0, "MainScene/monster3_2.json", 0.95f, 40, {815, 230}, {815, 243}, 0.8f, 0},
        {3, 5, 0, "MainScene/monster3_1.json", 0.91f, 30, {805, 230}, {804, 243}, 0.7f, 0},
        {1, 1, 0, "MainScene/monster1_1.json", 0.95f, 0, {775, 227}, {772, 241}, 0.7f, 0},
        {4, 10, 0, "MainScene/monster4_2.json", 0.88f, 55, {830, 230}, {831, 243}, 0.8f, 0},
        {7, 7, 0, "MainScene/monster7_1.json", 0.87f, 30, {805, 228}, {805, 241}, 0.7f, 0},
        {6, 8, 29, "MainScene/fighter.json", 1.f, 0, {800, 220}, {794, 247}, 1.f, 1},
        {7, 8, 34, "MainScene/fighter.json", 1.f, 0, {800, 220}, {794, 247}, 1.f, 1},
        {7, 9, 35, "MainScene/fighter.json", 1.f, 0, {800, 220}, {794, 247}, 1.f, 0},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << " stage " << c.stage);
        sharedState();
        // Chapter and stage travel in these two shared values and must be in place before start()
        // picks the enemy.
        savedata.setrealtempvalue8(c.chapter);
        savedata.setrealtempvalue9(c.stage);
        BattleScene* b = start(BATTLE_TYPE_STAGE);
        EXPECT_EQ(b->sangdetier, c.tier);
        EXPECT_EQ(jsonOf(b->sangdeskeleton), c.json);
        EXPECT_FLOAT_EQ(b->sangdeskeleton->getScaleY(), c.scale);
        // The mirroring sits in the sign of the x scale alone, so the height is checked apart from
        // it: a fighter has x -1 and y 1, a monster the same positive scale on both.
        EXPECT_FLOAT_EQ(b->sangdeskeleton->getScaleX(), c.tier ? -c.scale : c.scale);
        EXPECT_EQ(b->sangdexoffset, c.offset);
        EXPECT_EQ(b->sangdeskeleton->getPosition(), c.at);
        EXPECT_EQ(b->sangdeshadow->getPosition(), c.shadowAt);
        EXPECT_FLOAT_EQ(b->sangdeshadow->getScale(), c.shadowScale);
        EXPECT_EQ(b->sangderevival, c.revival);
        EXPECT_EQ(animationOf(b->sangdeskeleton), "idle");
        if (c.tier) {
            // Gear code and attachment share their number: tier 11 must show helmet1_11, w_11 and
            // body1_11. The third is read from the overlay, to catch a body left undressed.
            EXPECT_EQ(b->sangdeskeleton->getAttachmentName("helmet1"), "helmet1_" + std::to_string(c.tier));
            EXPECT_EQ(b->sangdeskeleton->getAttachmentName("w"), "w_" + std::to_string(c.tier));
            EXPECT_EQ(b->sangdeoverlay->getAttachmentName("body1"), "body1_" + std::to_string(c.tier));
        }
    }
}

TEST_F(BattleEnemy, CaveBossesBySizeAndTheirFirstPassive) {
    // The cave's number goes into this value, where a stage uses the two checked above. Cave 4
    // brings the monster of chapter 4 stage 10 with the same scale, offset and shadow.
    savedata.setrealtempvalue7(4);
    BattleScene* b = start(BATTLE_TYPE_CAVE);
    EXPECT_EQ(jsonOf(b->sangdeskeleton), "MainScene/monster4_2.json");
    EXPECT_FLOAT_EQ(b->sangdeskeleton->getScale(), 0.88f);
    EXPECT_EQ(b->sangdexoffset, 55);
    EXPECT_EQ(b->sangdeshadow->getPosition(), engine::Vec2(831, 243));
    EXPECT_FLOAT_EQ(b->sangdeshadow->getScale(), 0.8f);
    EXPECT_EQ(b->sangdegearpassive[0].code, 25);
    // Effects aimed at the boss stand its 55 px further right.
    harness->step(7);  // the effect sprites come while the battle opens
    // The sprite does not exist until the opening ticks have run, so the pointer is checked before
    // its position is read.
    ASSERT_NE(b->mypassivesprite[0], nullptr);
    // 770 + 55 = 825: the offset that moved the boss moves the effect too.
    EXPECT_EQ(b->mypassivesprite[0]->getPosition(), engine::Vec2(825, 520));
}

// Chapter 9 finds no row of its own, so the scale stays 1 and the offset 0, while the shadow still
// gets the 0.7 of a smaller monster.
TEST_F(BattleEnemy, AChapterOutsideTheTableKeepsTheMonstersPlaceButSizesItsShadow) {
    savedata.setrealtempvalue8(9);
    savedata.setrealtempvalue9(3);
    BattleScene* b = start(BATTLE_TYPE_STAGE);
    EXPECT_FLOAT_EQ(b->sangdeskeleton->getScale(), 1.f);
    EXPECT_EQ(b->sangdexoffset, 0);
    EXPECT_FLOAT_EQ(b->sangdeshadow->getScale(), 0.7f);
}

TEST_F(BattleEnemy, ANamedTowerMonsterStandsUnmirroredAtItsPlace) {
    BattleScene* b = start(BATTLE_TYPE_INFINITETOWER);
    // The next wave's record is a named monster "3_2" with a companion code.
    b->illusionstep = 2;
    b->sangdeservervalueFunction();
    b->characterinformationFunction2();
    b->starthostileFunction();
    b->petwhatFunction();
    EXPECT_TRUE(b->getCheckMonsterType());
    EXPECT_EQ(jsonOf(b->sangdeskeleton), "MainScene/monster3_2.json");
    EXPECT_FLOAT_EQ(b->sangdeskeleton->getScaleX(), 0.95f) << "unmirrored";
    // The same file on stage 10 of chapter 3 stands at (815, 230) with its shadow at (815, 243). A
    // named tower monster takes its scale but not its offset, and stands where an enemy with
    // offset 0 does.
    EXPECT_EQ(b->sangdeskeleton->getPosition(), engine::Vec2(775, 227));
    EXPECT_EQ(b->sangdeshadow->getPosition(), engine::Vec2(772, 241));
    EXPECT_EQ(b->sangdetier, 0);
    // Named monsters keep the record's values and carry no set passives; their companions hide.
    EXPECT_EQ(b->critical[1], 8);
    EXPECT_DOUBLE_EQ(b->maxhp[1], 90000.0);
    EXPECT_EQ(b->sangdegearpassive[0].code, 0);
    EXPECT_FALSE(b->sangdepetskeleton->isVisible());
    EXPECT_FALSE(b->sangdepetdouble->isVisible());
}

// ---- The 41-slot dressing rule.

struct DressCase {
    // Gear codes as they are written to the record, and the language that may select another
    // drawing. The list names just the slots worth checking for that set; slots left out are not
    // tested.
    int helmet, armour, weapon, language;
    std::vector<std::pair<const char*, const char*>> slots;
};

// A piece is named by its part and the code of the gear, and "alpha" is the empty picture of a
// slot that shows nothing. Slot and part need not share a name: with armour 21 the slot L_leg7
// takes L_leg1_21 and L_wing takes L_shoulder2_21. In language 1 some names gain "_2", as in
// helmet1_28_2, while others such as L_deco2_16 do not.
TEST_F(BattleEnemy, FighterBodiesAreDressedSlotBySlot) {
    const DressCase cases[] = {
        // Armour 21 shows wings and no shoulder plates; helmet 4 its second piece.
        {4, 21, 3, 0,
         {{"helmet1", "helmet1_4"}, {"helmet2", "helmet2_4"}, {"w", "w_3"}, {"L_wing", "L_shoulder2_21"},
          {"R_wing", "R_shoulder2_21"}, {"R_shoulder2", "alpha"}, {"L_shoulder2", "alpha"}, {"cloak", "alpha"},
          {"L_leg7", "L_leg1_21"}, {"L_foot4", "L_foot_21"}, {"body2", "alpha"}}},
        // Armour 7: both shoulder plates, no wings; its cloak.
        {7, 7, 7, 0,
         {{"helmet2", "alpha"}, {"R_shoulder2", "R_shoulder2_7"}, {"L_shoulder2", "L_shoulder2_7"},
          {"L_wing", "alpha"}, {"cloak", "alpha"}, {"R_deco1", "R_deco1_7"}, {"body3", "alpha"}}},
        // Simplified Chinese draws some pieces apart.
        {28, 16, 21, 1,
         {{"helmet1", "helmet1_28_2"}, {"w", "w_21_2"}, {"R_shoulder1", "R_shoulder1_16_2"},
          {"L_shoulder1", "L_shoulder1_16_2"}, {"L_deco2", "L_deco2_16"}, {"B_deco1", "B_deco1_16"}}},
        {28, 16, 21, 0, {{"helmet1", "helmet1_28"}, {"w", "w_21"}, {"R_shoulder1", "R_shoulder1_16"}}},
        // Armour 3: no first left shoulder below code 6; armour 2 has short legs.
        {1, 3, 1, 0, {{"L_shoulder1", "alpha"}, {"C_deco", "alpha"}, {"body2", "body2_3"}}},
        {1, 2, 1, 0, {{"L_leg3", "alpha"}, {"L_leg9", "alpha"}, {"R_leg3", "alpha"}, {"R_deco1", "alpha"}}},
        {1, 6, 1, 0, {{"L_leg9", "L_leg3_6"}, {"cloak", "cloak_6"}, {"L_shoulder1", "L_shoulder1_6"}}},
    };
    for (const DressCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "helmet " << c.helmet << " armour " << c.armour << " weapon " << c.weapon
                                        << " language " << c.language);
        sharedState();
        gm()->language = c.language;
        // The record's first three places are helmet, armour and weapon, in this order.
        const int rec[3] = {c.helmet, c.armour, c.weapon};
        for (int i = 0; i < 3; ++i) savedata.setrecsangdegear(i, rec[i]);
        BattleScene* b = start(BATTLE_TYPE_ARENA);
        for (const auto& [slot, attachment] : c.slots) {
            // All four bodies are compared with the same list, since a piece that is right on one
            // of them alone would flicker when another is shown.
            for (skeleton::SkeletonAnimation* body :
                 {b->sangdeskeleton, b->sangdeoverlay, b->sangdeskilldouble, b->sangdeskillshade}) {
                EXPECT_EQ(body->getAttachmentName(slot), attachment) << slot;
            }
        }
    }
}

// A fighter file read anew may hold its slots in another order: a gear set already worn by the
// old file's bodies is found again by the new file's own slots.
TEST_F(BattleEnemy, AFighterFileReadAnewIsDressedByItsOwnSlots) {
    const int rec[3] = {4, 21, 3};
    for (int i = 0; i < 3; ++i) savedata.setrecsangdegear(i, rec[i]);
    // This first battle puts the gear set on with the ordinary file. The same codes are used again
    // below, so that slot positions remembered from here would pick the wrong slots there.
    BattleScene* before = start(BATTLE_TYPE_ARENA);
    ASSERT_EQ(before->sangdeskeleton->getAttachmentName("helmet1"), "helmet1_4");

    // Three of the body's slots, in an order of their own.
    const std::string reordered = R"({"skeleton": {"hash": "fighter-reordered", "spine": "3.6.53"},
        "bones": [{"name": "root"}],
        "slots": [{"name": "w", "bone": "root", "attachment": "alpha"},
                  {"name": "cloak", "bone": "root", "attachment": "alpha"},
                  {"name": "helmet1", "bone": "root", "attachment": "alpha"}],
        "skins": {"default": {
            "w": {"alpha": {"width": 1, "height": 1}, "w_3": {"width": 20, "height": 90}},
            "cloak": {"alpha": {"width": 1, "height": 1}, "cloak_21": {"width": 70, "height": 90}},
            "helmet1": {"alpha": {"width": 1, "height": 1}, "helmet1_4": {"width": 50, "height": 50}}}},
        "animations": {"idle": {}, "walk": {}}})";
    // Just the fighter's path gets the new text; other files are still read from disk, and nullopt
    // reports a path that cannot be resolved. The lambda holds reordered by reference, so it must
    // not stay installed after this test returns.
    skeleton::SkeletonLoader::setFileReader([&](const std::string& path) -> std::optional<std::string> {
        if (path == "MainScene/fighter.json") return reordered;
        engine::FileUtils& files = engine::FileUtils::getInstance();
        const std::string full = files.fullPathForFilename(path);
        if (full.empty()) return std::nullopt;
        return files.getStringFromFile(full);
    });
    // Puts the normal reader back even if an ASSERT leaves the test early. Being declared after
    // reordered, it is destroyed first, so the reader is gone before the text it refers to.
    struct Restore {
        ~Restore() { skeleton::SkeletonLoader::setFileReader(nullptr); }
    } restore;

    sharedState();
    for (int i = 0; i < 3; ++i) savedata.setrecsangdegear(i, rec[i]);
    BattleScene* b = start(BATTLE_TYPE_ARENA);
    for (skeleton::SkeletonAnimation* body :
         {b->sangdeskeleton, b->sangdeoverlay, b->sangdeskilldouble, b->sangdeskillshade}) {
        // Armour 21 shows no cloak.
        EXPECT_EQ(body->getAttachmentName("helmet1"), "helmet1_4");
        EXPECT_EQ(body->getAttachmentName("w"), "w_3");
        EXPECT_EQ(body->getAttachmentName("cloak"), "alpha");
    }
}

// The test equips nothing itself: code 6 is the gear the hero already wears from the fixture. The
// overlay and the two skill bodies must match the main one, cloak included.
TEST_F(BattleEnemy, TheHerosFourBodiesWearTheEquippedGear) {
    BattleScene* b = start(BATTLE_TYPE_CAVE);
    for (skeleton::SkeletonAnimation* body : {b->heroskeleton, b->herooverlay, b->heroskilldouble, b->heroskillshade}) {
        EXPECT_EQ(body->getAttachmentName("helmet1"), "helmet1_6");
        EXPECT_EQ(body->getAttachmentName("w"), "w_6");
        EXPECT_EQ(body->getAttachmentName("cloak"), "cloak_6");
    }
}

TEST_F(BattleEnemy, TheMirrorWearsThePlayersOwnGear) {
    // Three different codes, so that a mix-up between helmet, armour and weapon would show in the
    // piece's number: 19 must reach helmet2, 13 body3 and 22 w.
    savedata.setwhatitemgearing1(19);
    savedata.setwhatitemgearing2(13);
    savedata.setwhatitemgearing3(22);
    BattleScene* b = start(BATTLE_TYPE_MIRROR);
    EXPECT_EQ(b->sangdeskeleton->getAttachmentName("helmet2"), "helmet2_19");
    EXPECT_EQ(b->sangdeskeleton->getAttachmentName("body3"), "body3_13");
    EXPECT_EQ(b->sangdeskillshade->getAttachmentName("w"), "w_22");
    // The copy begins 580 px to the right of the 800 where a stage's fighter stands, at the same
    // height of 220.
    EXPECT_EQ(b->sangdeskeleton->getPosition(), engine::Vec2(1380, 220));
}

TEST_F(BattleEnemy, HellsCopiesWearTheFirstHelmetAndWeaponOnTheMainBodyOnly) {
    BattleScene* b = start(BATTLE_TYPE_HELL);
    EXPECT_EQ(b->sangdeskeleton->getAttachmentName("helmet1"), "helmet1_1");
    // Helmet 1 has no second piece, so the slot must be emptied and not left with another helmet's
    // part.
    EXPECT_EQ(b->sangdeskeleton->getAttachmentName("helmet2"), "alpha");
    EXPECT_EQ(b->sangdeskeleton->getAttachmentName("w"), "w_1");
    for (skeleton::SkeletonAnimation* copy : {b->sangdeoverlay, b->sangdeskilldouble, b->sangdeskillshade}) {
        // The copies keep what they were made with in those three slots, and wear armour 1.
        EXPECT_EQ(copy->getAttachmentName("helmet1"), "helmet1_1");
        EXPECT_EQ(copy->getAttachmentName("w"), "w_1");
        EXPECT_EQ(copy->getAttachmentName("body1"), "body1_1");
        EXPECT_EQ(copy->getAttachmentName("body2"), "body2_1");
    }
    EXPECT_EQ(b->sangdeskeleton->getAttachmentName("C_deco"), "alpha");
}

// The weapon's code is sorted into classes: 1 to 10 give tier 1, 11 to 20 tier 3, from 21 on tier
// 5, and no weapon 0. The rows sit on both sides of the borders, 10 and 11, 20 and 21. Helmet and
// dress stay at 2 throughout, so the change can come from the weapon alone.
TEST_F(BattleEnemy, AFighterRecordsLookFollowsItsWeaponClass) {
    struct TierCase {
        int weapon, tier;
    };
    for (const TierCase& c : {TierCase{3, 1}, TierCase{10, 1}, TierCase{11, 3}, TierCase{20, 3}, TierCase{21, 5},
                              TierCase{35, 5}, TierCase{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon);
        sharedState();
        // The record must be in the manager before start() builds the battle. The weapon's number
        // is spliced into the text between two pieces of JSON.
        BattleMonsterManager::getInstance()->settingTestMonster(
            R"({"MonsterList":[{"monster":[{"nKind":1,"nStage":12,"nWave":1,"strMonster":"","nAtt":1,"nDef":1,)"
            R"("dHp":10,"fSpd":1,"nCri":1,"nLevel":1,"nHelmet":2,"nDress":2,"nWepon":)" +
            std::to_string(c.weapon) +
            R"(,"nAcc1":0,"nAcc2":0,"nPet":0,"nCristal1":0,"nCristal2":0,"nCristal3":0,"nTimer":0,"nDragonType":0}]}]})");
        BattleScene* b = start(BATTLE_TYPE_INFINITETOWER);
        EXPECT_EQ(b->sangdetier, c.tier);
        // Fighters from a record are still walking in at the start, while the stage enemies above
        // stand in idle at once.
        EXPECT_EQ(animationOf(b->sangdeskeleton), "walk");
        // Holds for weapon 0 as well: tier 0 here does not turn the record into an unmirrored
        // monster.
        EXPECT_TRUE(mirrored(b->sangdeskeleton));
    }
}

// ---- Companions.

TEST_F(BattleEnemy, CompanionsShowTheirCodesSkinAndIdle) {
    // Skin and animation are listed apart because the language changes just one of them: code 28
    // in language 1 wears skin "28_2" but still plays "idle28".
    struct PetCase {
        int code, language;
        const char* skin;
        const char* animation;
    };
    for (const PetCase& c : {PetCase{3, 0, "3", "idle3"}, PetCase{28, 1, "28_2", "idle28"},
                             PetCase{30, 1, "30_2", "idle30"}, PetCase{28, 0, "28", "idle28"}}) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " language " << c.language);
        sharedState();
        gm()->language = c.language;
        // The hero's companion and the enemy's are read from different places. Giving both the
        // same code lets one expectation cover all four skeletons.
        savedata.setwhatitemgearing6(c.code);
        savedata.setrecsangdegear(5, c.code);
        BattleScene* b = start(BATTLE_TYPE_ARENA);
        for (skeleton::SkeletonAnimation* pet : {b->mypetskeleton, b->mypetdouble, b->sangdepetskeleton,
                                                 b->sangdepetdouble}) {
            EXPECT_EQ(skinOf(pet), c.skin);
            EXPECT_EQ(animationOf(pet), c.animation);
            // The idle has to loop, or the companion would freeze on its last frame after one
            // round.
            EXPECT_TRUE(pet->getCurrent(0)->getLoop());
        }
    }
}

TEST_F(BattleEnemy, AHeroWithoutACompanionKeepsItUnset) {
    savedata.setwhatitemgearing6(0);
    BattleScene* b = start(BATTLE_TYPE_CAVE);
    // Needed before the two checks below, since the helpers answer "(none)" for a null skeleton
    // too. It makes sure that the companion exists and merely has no look.
    ASSERT_NE(b->mypetskeleton, nullptr);
    EXPECT_EQ(skinOf(b->mypetskeleton), "(none)");
    EXPECT_EQ(animationOf(b->mypetskeleton), "(none)");
}

// With normalstrongcnt at 3, stage 7 shows the creature in place of the usual enemy, and stage 8
// brings a fighter of tier 9 with the same creature, skin "9", as his companion.
TEST_F(BattleEnemy, OnTheHardestStagesACompanionCreatureIsTheEnemy) {
    savedata.setnormalstrongcnt(3);
    savedata.setrealtempvalue8(2);
    savedata.setrealtempvalue9(7);
    BattleScene* b = start(BATTLE_TYPE_STAGE);
    EXPECT_EQ(b->stagepetopacity, 255);
    EXPECT_TRUE(b->stagepetskeleton->isVisible());
    // Creature and fighter share the enemy's place, so showing one must hide the other; stage 8
    // below checks the reverse.
    EXPECT_FALSE(b->sangdeskeleton->isVisible());
    EXPECT_EQ(skinOf(b->stagepetskeleton), "9");
    EXPECT_FLOAT_EQ(b->stagepetskeleton->getScaleY(), 1.5f);

    sharedState();
    savedata.setnormalstrongcnt(3);
    savedata.setrealtempvalue8(2);
    savedata.setrealtempvalue9(8);
    // b now points to the second battle; the checks above belonged to the first and cannot be
    // moved below this line.
    b = start(BATTLE_TYPE_STAGE);
    EXPECT_FALSE(b->stagepetskeleton->isVisible());
    EXPECT_TRUE(b->sangdeskeleton->isVisible());
    EXPECT_EQ(b->sangdetier, 9);
    EXPECT_EQ(skinOf(b->sangdepetskeleton), "9");
}

TEST_F(BattleEnemy, ACompanionRecordTakesTheEnemysPlace) {
    // The record has no name and no helmet, dress or weapon, just companion 17. That combination
    // makes the companion the enemy itself.
    BattleMonsterManager::getInstance()->settingTestMonster(R"({"MonsterList":[{"monster":[
        {"nKind":1,"nStage":12,"nWave":1,"strMonster":"","nAtt":10,"nDef":10,"dHp":100,"fSpd":1,"nCri":4,
         "nLevel":1,"nHelmet":0,"nDress":0,"nWepon":0,"nAcc1":0,"nAcc2":0,"nPet":17,"nCristal1":0,"nCristal2":0,
         "nCristal3":0,"nTimer":0,"nDragonType":0}]}]})");
    BattleScene* b = start(BATTLE_TYPE_INFINITETOWER);
    EXPECT_TRUE(b->getCheckPetType());
    EXPECT_TRUE(b->stagepetskeleton->isVisible());
    EXPECT_EQ(skinOf(b->stagepetskeleton), "17");
    EXPECT_FALSE(b->sangdeskeleton->isVisible());
    EXPECT_FALSE(b->sangdeshadow->isVisible());
    // The small figure at the enemy's side is hidden as well, otherwise creature 17 would appear
    // twice.
    EXPECT_FALSE(b->sangdepetskeleton->isVisible());
    EXPECT_EQ(b->critical[1], 4) << "a companion creature keeps the record's values";
}

// ---- Animation events become flags for the tick.

TEST_F(BattleEnemy, EventsOfTheFiguresRaiseTheTicksFlags) {
    BattleScene* b = start(BATTLE_TYPE_ARENA);
    struct EventCase {
        // Handler and flag are member pointers, so a single loop can send an event to any of the
        // four handlers and read back the matching counter of savedata.
        void (BattleScene::*handler)(int, const char*);
        const char* event;
        int (SaveData::*flag)() const;
        int value;
    };
    // The flag is not simply the number in the event's name: skill1 gives 2, skill2 gives 3, but
    // skill3 gives 5 and skill4 gives 4. The sides use separate flags, with 1 for "attack" on
    // both.
    const EventCase cases[] = {
        {&BattleScene::heroeventFunction, "attack", &SaveData::getanimationcnt1, 1},
        {&BattleScene::sangdeeventFunction, "attack", &SaveData::getanimationcnt2, 1},
        {&BattleScene::sangdeeventFunction, "dead", &SaveData::getanimationcnt2, 6},
        {&BattleScene::heroskilleventFunction, "skill1", &SaveData::getanimationactivecnt1, 2},
        {&BattleScene::heroskilleventFunction, "skill2", &SaveData::getanimationactivecnt1, 3},
        {&BattleScene::heroskilleventFunction, "skill4", &SaveData::getanimationactivecnt1, 4},
        {&BattleScene::heroskilleventFunction, "skill3", &SaveData::getanimationactivecnt1, 5},
        {&BattleScene::sangdeskilleventFunction, "skill3", &SaveData::getanimationactivecnt2, 5},
        {&BattleScene::sangdeskilleventFunction, "skill4", &SaveData::getanimationactivecnt2, 4},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.event);
        // All four flags go back to 0 for every row, since two rows in a run may expect a value
        // that the one before has already left.
        savedata.setanimationcnt1(0);
        savedata.setanimationcnt2(0);
        savedata.setanimationactivecnt1(0);
        savedata.setanimationactivecnt2(0);
        (b->*c.handler)(0, c.event);
        EXPECT_EQ((savedata.*c.flag)(), c.value);
    }

    // The hero's swing animation reaches the flag through its event, frame by frame.
    savedata.setanimationcnt1(0);
    // The table calls the handlers directly; this part goes the whole way, so that the listener
    // between animation and handler is tested too.
    b->heroskeleton->setAnimation(0, "attackset1", true);
    // The wait is limited to 59 ticks, so an event that does not arrive fails the test instead of
    // hanging it.
    ASSERT_TRUE(harness->stepUntil([this] { return savedata.getanimationcnt1() == 1; }, 59));
}

}  // namespace
