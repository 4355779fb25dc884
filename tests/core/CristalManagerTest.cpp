/*
 * Checks the crystal table: what a kind, step and level allow and cost, which star, frame and
 * picture belong to them, and how a crystal is drawn on a sprite. The fixture loads the table with
 * createList before each test, because CristalManager is a singleton and one test erases its rows.
 * The sprite test also changes the text table of the shared GameManager and puts the saved copy
 * back at its end.
 */
#include "core/CristalManager.h"

#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace table_test;

namespace {

class CristalTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before createList, which reads the table through the resource path set here.
        useResources(fixtureRoot());
        cristals->createList();
        // The expected numbers below belong to this fixture table. A failed assertion in SetUp
        // keeps the test body from running, so a table that did not load shows up here and not as
        // a list of wrong prices.
        ASSERT_EQ(cristals->getCristalArray().size(), 5u);
    }
    CristalManager* cristals = CristalManager::getInstance();
};

// The level is the one a crystal has now, and the other fields are the four answers expected for
// it.
struct LevelRule {
    CRISTAL_KIND kind;
    int step;
    int level;
    bool gangwha;
    bool segong;
    int increase;
    int price;
};

// Gangwha is possible while the next level exists, segong once it does not: (2, 7) changes from
// one to the other at level 3. Step 25 gets neither at level 5, even for kind 4, whose numbers all
// read 0. Prices outside levels 0 to 4 fall back to the first one, so (2, 7) costs 100 at levels
// -1, 5 and 7 as it does at level 0.
TEST_F(CristalTable, EnhanceRefineIncreaseAndPriceByLevel) {
    // (2, 7): +1..+3 exist, +4 and +5 do not. (1, 24) and (1, 25): every level exists.
    // (4, 3): no row. (3, 1): only +1 exists, "nGang2".. and "nPrice3".. are absent (-1).
    const LevelRule rules[] = {
        {CRISTAL_KIND2, 7, 0, true, false, 10, 100},  {CRISTAL_KIND2, 7, 1, true, false, 20, 200},
        {CRISTAL_KIND2, 7, 2, true, false, 30, 300},  {CRISTAL_KIND2, 7, 3, false, true, 40, 400},
        {CRISTAL_KIND2, 7, 4, false, true, 0, 500},   {CRISTAL_KIND2, 7, 5, false, true, 0, 100},
        {CRISTAL_KIND2, 7, -1, false, true, 0, 100},  {CRISTAL_KIND2, 7, 7, false, true, 0, 100},
        {CRISTAL_KIND1, 24, 4, true, false, 9, 15},   {CRISTAL_KIND1, 24, 5, false, true, 10, 11},
        {CRISTAL_KIND1, 25, 4, true, false, 90, 150}, {CRISTAL_KIND1, 25, 5, false, false, 100, 110},
        {CRISTAL_KIND1, 25, 9, false, false, 100, 110},
        {CRISTAL_KIND4, 3, 0, false, true, 0, 0},     {CRISTAL_KIND4, 3, 4, false, true, 0, 0},
        {CRISTAL_KIND4, 3, 5, false, true, 0, 0},     {CRISTAL_KIND4, 25, 5, false, false, 0, 0},
        {CRISTAL_KIND3, 1, 0, true, false, 1, 9},     {CRISTAL_KIND3, 1, 1, false, true, 2, 8},
        {CRISTAL_KIND3, 1, 2, false, true, -1, -1},
    };
    for (const LevelRule& r : rules) {
        // Names the row in a failure, since four checks for each rule share the same lines.
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " step " << r.step << " level " << r.level);
        EXPECT_EQ(cristals->checkGangwha(r.kind, r.step, r.level), r.gangwha);
        EXPECT_EQ(cristals->checkSegong(r.kind, r.step, r.level), r.segong);
        EXPECT_EQ(cristals->getIncreaseData(r.kind, r.step, r.level), r.increase);
        EXPECT_EQ(cristals->getGangWhaPrice(r.kind, r.step, r.level), r.price);
    }
}

// Two kinds of nothing are kept apart. A row that lacks a value answers -1, as both prices of (3,
// 1) do, while a kind and step without a row answer 0. Kind 9 belongs to the second group: it is
// looked up like the others and simply not found.
TEST_F(CristalTable, RowQueriesUseTheFirstRowOfAKindAndStep) {
    struct RowCase {
        CRISTAL_KIND kind;
        int step;
        int maxLevel;
        int segongPrice;
        int separatePrice;
    };
    for (RowCase c : {RowCase{CRISTAL_KIND2, 7, 3, 1000, 50}, RowCase{CRISTAL_KIND1, 25, 5, 0, 170},
                      RowCase{CRISTAL_KIND3, 1, 1, -1, -1}, RowCase{CRISTAL_KIND4, 3, 0, 0, 0},
                      RowCase{static_cast<CRISTAL_KIND>(9), 7, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " step " << c.step);
        EXPECT_EQ(cristals->getMaxGangwha(c.kind, c.step), c.maxLevel);
        EXPECT_EQ(cristals->getSegonPrice(c.kind, c.step), c.segongPrice);
        EXPECT_EQ(cristals->getSeperatePrice(c.kind, c.step), c.separatePrice);
    }
}

// Let go of, the table answers as an empty one; loaded again, as before.
TEST_F(CristalTable, AnErasedTableFindsNoRowUntilItIsLoadedAgain) {
    // Drops the rows but not the manager, so the pointer taken by the fixture goes on being used.
    // Without rows each query answers 0, the same as for a kind and step that the table does not
    // have.
    cristals->erase();
    EXPECT_EQ(cristals->getIncreaseData(CRISTAL_KIND2, 7, 0), 0);
    EXPECT_EQ(cristals->getMaxGangwha(CRISTAL_KIND1, 25), 0);
    cristals->createList();
    EXPECT_EQ(cristals->getIncreaseData(CRISTAL_KIND2, 7, 0), 10);
    EXPECT_EQ(cristals->getMaxGangwha(CRISTAL_KIND1, 25), 5);
}

TEST_F(CristalTable, StarsFramesPicturesAndNames) {
    struct Star {
        int step, grade;
    };
    // Five steps share a grade: 1 and 5 give 1, 6 gives 2, 15 gives 3 and 16 gives 4. Steps
    // outside 1 to 25 give 0.
    for (Star s : {Star{-3, 0}, Star{0, 0}, Star{1, 1}, Star{5, 1}, Star{6, 2}, Star{15, 3}, Star{16, 4}, Star{25, 5},
                   Star{26, 0}})
        EXPECT_EQ(cristals->getStarData(s.step), s.grade) << s.step;

    struct Frame {
        int grade;
        const char* name;
    };
    // The file number is not the grade throughout: grades 2 and 5 use frames 4 and 7. Grade 6 is
    // out of range and gets the frame of grade 0.
    for (Frame f : {Frame{0, "Gear/gearingframe0.png"}, Frame{1, "Gear/gearingframe1.png"},
                    Frame{2, "Gear/gearingframe4.png"}, Frame{5, "Gear/gearingframe7.png"},
                    Frame{6, "Gear/gearingframe0.png"}})
        EXPECT_EQ(cristals->getFrameName(f.grade), f.name) << f.grade;

    // Step 0 has no picture and gives an empty path. Otherwise the file is named kind, then step:
    // kind 3 at step 12 is 3-12.
    EXPECT_EQ(cristals->getImagePath(CRISTAL_KIND1, 0), "");
    EXPECT_EQ(cristals->getImagePath(CRISTAL_KIND3, 12), "Item/9/3-12.png");
    EXPECT_EQ(cristals->getItemString(static_cast<CRISTAL_KIND>(6)), "");
    EXPECT_EQ(cristals->getItemString(CRISTAL_KIND4), GameManager::getInstance()->getLanguageString("globalstr1837"));
}

// A crystal picture on a sprite (64 x 64 placeholders): its badges replace those of the last call.
TEST_F(CristalTable, SetImageSpriteDressesASpriteOnceAndRemoveImageSpriteUndressesIt) {
    engine::testkit::Harness harness;
    GameManager* manager = GameManager::getInstance();
    // A full copy, since Json::Value copies its contents; the manager outlives this test and its
    // texts are overwritten below.
    const Json::Value texts = manager->textTable;
    manager->textTable["globalstr1782"]["en"] = "Ruby Crystal";
    manager->language = 0;

    engine::RefPtr<engine::Sprite> sprite(engine::Sprite::create());
    // All extras are asked for, so an empty sprite shows that the missing picture alone stops the
    // call.
    cristals->setImageSprite(sprite.get(), CRISTAL_KIND1, 0, 3, true, 10, true, true);
    EXPECT_TRUE(sprite->getChildren().empty()) << "step 0 has no picture: nothing changes";

    // The second call must clear what the first one added; otherwise the sprite would hold eight
    // children instead of four.
    for (int call = 0; call < 2; ++call) {
        cristals->setImageSprite(sprite.get(), CRISTAL_KIND1, 24, 3, true, 10, true, true);
    }
    EXPECT_EQ(sprite->getTexture()->getPath(), "Item/9/1-24.png");
    EXPECT_EQ(sprite->getChildrenCount(), 4u) << "one badge, name, cover and star";
    // The parts are found by tag, so the checks do not depend on the order in which they were
    // added.
    auto* badge = sprite->getChildByTag<engine::Sprite>(CristalManager::kBadgeTag);
    ASSERT_NE(badge, nullptr);
    // The level picks the picture: level 3 is one badge with a 3 in its file name, not three
    // badges.
    EXPECT_EQ(badge->getTexture()->getPath(), "Popup/ganghwa3.png");
    EXPECT_EQ(badge->getPosition(), engine::Vec2(54.f, 54.f));
    auto* name = sprite->getChildByTag<engine::Label>(CristalManager::kNameTag);
    ASSERT_NE(name, nullptr);
    // 11 letters and a space are 6.4375 font sizes wide: at 9 points 57.9, within the 64.
    EXPECT_FLOAT_EQ(name->getFontSize(), 9.f);
    // Positions are relative to the sprite: 32 is half of its 64, and the negative y puts the name
    // outside the picture.
    EXPECT_EQ(name->getPosition(), engine::Vec2(32.f, -27.f));
    EXPECT_NE(sprite->getChildByTag(CristalManager::kCoverTag), nullptr);
    auto* star = sprite->getChildByTag<engine::Sprite>(CristalManager::kStarTag);
    ASSERT_NE(star, nullptr);
    // The step number is a child of the star, which is why it is missing from the sprite's own
    // four children.
    ASSERT_EQ(star->getChildrenCount(), 1u);
    auto* step = dynamic_cast<engine::Label*>(star->getChildren().front());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->getString(), "24");
    EXPECT_EQ(step->getTextColor(), engine::Color4B::YELLOW);

    // A name too wide at every size stops at 8 points.
    manager->textTable["globalstr1782"]["en"] = "A ruby with a name far too long";
    cristals->setImageSprite(sprite.get(), CRISTAL_KIND1, 24, 3, true, 10, true, true);
    EXPECT_FLOAT_EQ(sprite->getChildByTag<engine::Label>(CristalManager::kNameTag)->getFontSize(), 8.f);

    // +0 and no extras: only the star stays.
    cristals->setImageSprite(sprite.get(), CRISTAL_KIND1, 24, 0, false, 10, false, true);
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
    cristals->removeImageSprite(sprite.get());
    EXPECT_TRUE(sprite->getChildren().empty());
    // A null sprite has to be accepted without effect.
    cristals->removeImageSprite(nullptr);
    manager->textTable = texts;
}

}  // namespace
