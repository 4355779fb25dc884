// The stage detail as a player meets it: what it shows for a stage, its three buttons, and the
// ways it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "ui/ChangeItemLayer.h"

namespace {

using stage_test::StageTest;

// The popup reads its stage from the save when it is created, so a change of stage, language or
// texts shows after a reopen. The tests therefore set up state first, call reopen, then read
// labels and save values.
class StageDetail : public StageTest {
protected:
    // Takes the previous popup out of its parent first, so one detail is up at a time and name
    // lookups can't meet an old board. It is also called on a popup that has already closed and
    // has no parent. The returned pointer is borrowed; the popup field holds the reference.
    StageTouchPopup* reopen(int difficulty, int chapter, int stage) {
        if (popup) popup->removeFromParent();
        save.setalarmnew(0);
        save.setalarmremove(0);
        popup = openDetail(difficulty, chapter, stage);
        return popup.get();
    }
    // Searches below the current popup, and gives null when the node is missing or is not a label.
    // textOf accepts that null and answers "(no label)", while fontSizeOf and direct reads need
    // the label to exist.
    const engine::Label* label(const char* name) const {
        return dynamic_cast<const engine::Label*>(named(name, popup.get()));
    }
    float fontSizeOf(const char* name) const { return label(name)->getTTFConfig().fontSize; }
    // Gives a board point in window coordinates for separate down, move and up calls. At the
    // default width of 1280 the offset is 0, so board(489, 450) is (870, 586).
    engine::Vec2 board(float x, float y) const {
        return {static_cast<float>(w() + 381) + x, 136.f + y};
    }

    // An owning reference, because closing removes the popup from the scene and the tests then
    // still ask it for its parent.
    engine::RefPtr<StageTouchPopup> popup;
};

TEST_F(StageDetail, ItTellsTheLoadingOverlayWhatToPreloadAndTheSweepWhetherTheStageIsCleared) {
    struct Case {
        int difficulty, chapter, stage;
        int progress;
        int monsterKind;  // what the loading overlay preloads, 7 when the stage leaves it alone
        int cleared;
    };
    // Stages count ten to a chapter, and one is cleared when its number is below the progress: 2-1
    // is number 11, cleared at 12, while 2-2 is number 12 and is not. In these rows odd stages
    // give kind 1, stage 10 gives kind 2, and the other even stages leave the value alone.
    const Case cases[] = {
        {1, 2, 1, 12, 1, 1}, {1, 2, 2, 12, 7, 0}, {1, 2, 3, 12, 1, 0}, {1, 2, 10, 25, 2, 1},
        {2, 3, 7, 27, 1, 0}, {2, 3, 6, 27, 7, 1}, {3, 1, 5, 80, 1, 1}, {3, 7, 10, 70, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + ": " + std::to_string(c.chapter) + "-" + std::to_string(c.stage));
        // The two difficulties not under test stay at progress 1, so reading the wrong one would
        // make a cleared stage look uncleared.
        progress(c.difficulty == 1 ? c.progress : 1, c.difficulty == 2 ? c.progress : 1,
                 c.difficulty == 3 ? c.progress : 1);
        // The values written here differ from the expected results, except the 7 that must
        // survive. A popup that skipped a write would be noticed rather than pass on a leftover.
        save.setloadingmonstercnt(7);
        save.setloadingcnt(1);
        save.setrealtempvalue10(c.cleared == 1 ? 0 : 1);
        reopen(c.difficulty, c.chapter, c.stage);
        EXPECT_EQ(save.getloadingcnt(), 0);
        EXPECT_EQ(save.getloadingbackgroundcnt(), c.chapter);
        EXPECT_EQ(save.getloadingmonstercnt(), c.monsterKind);
        EXPECT_EQ(save.getrealtempvalue10(), c.cleared);
    }
}

TEST_F(StageDetail, TitleAndHelpTextFollowTheDifficultyChapterAndLanguage) {
    reopen(2, 3, 7);
    EXPECT_EQ(textOf(label("title")), "Hard 3-7");
    EXPECT_EQ(label("title")->getPosition(), engine::Vec2(640.f, 553.f));
    EXPECT_EQ(textOf(label("help")), "stageHelpText3");
    EXPECT_FLOAT_EQ(fontSizeOf("help"), 17.f);
    EXPECT_EQ(label("help")->getDimensions(), engine::Size(288.f, 250.f));
    EXPECT_EQ(label("help")->getPosition(), engine::Vec2(214.f, 380.f));
    EXPECT_FLOAT_EQ(label("help")->getLineSpacing(), 0.f);

    // The language is changed before reopening, since the help label gets its font size, box,
    // place and line spacing while the popup is built.
    GameManager::getInstance()->language = 8;
    reopen(3, 5, 1);
    EXPECT_EQ(textOf(label("title")), "Hell 5-1");
    EXPECT_FLOAT_EQ(fontSizeOf("help"), 23.f);
    EXPECT_EQ(label("help")->getDimensions(), engine::Size(275.f, 250.f));
    EXPECT_EQ(label("help")->getPosition(), engine::Vec2(244.f, 380.f));
    EXPECT_FLOAT_EQ(label("help")->getLineSpacing(), 8.f);

    // No such difficulty or chapter: the texts stay empty and the board still builds.
    GameManager::getInstance()->language = 0;
    reopen(0, 9, 3);
    // An empty string here also proves the label was created, as textOf would answer "(no label)"
    // for a missing one.
    EXPECT_EQ(textOf(label("title")), "");
    EXPECT_EQ(textOf(label("help")), "");
    EXPECT_TRUE(shown("board", popup.get()));
}

TEST_F(StageDetail, TheMonsterPictureScaleAndPlaceOfEachStage) {
    struct Case {
        int difficulty, chapter, stage, language;
        const char* picture;
        float scale;
        engine::Vec2 at;
    };
    // Hell has two picture sources. Its even stages below 10 use the monster folder like the other
    // difficulties, so 5-4 gives 5-2. Its odd stages and stage 10 use Item/8, where the slot comes
    // first and the chapter second: 6-5 is slot 3 of chapter 6, giving 3-6, and stage 10 is slot
    // 5. Language 1 changes the file name for some pictures, but 4-6 keeps its plain one.
    const Case cases[] = {
        {1, 7, 9, 0, "Popup/monster/7-5.png", 0.9f, {145, 245}},
        {1, 3, 10, 0, "Popup/monster/3-6.png", 1.f, {120, 240}},
        {2, 1, 1, 0, "Popup/monster/1-0.png", 0.92f, {115, 245}},
        {1, 4, 8, 0, "Popup/monster/4-4.png", 0.93f, {123, 245}},
        {1, 2, 4, 0, "Popup/monster/2-2.png", 1.f, {120, 245}},
        {1, 6, 6, 1, "Popup/monster/6-3_2.png", 1.f, {120, 245}},
        {1, 6, 6, 0, "Popup/monster/6-3.png", 1.f, {120, 245}},
        {3, 1, 2, 0, "Popup/monster/1-1.png", 1.f, {120, 245}},
        {3, 5, 4, 0, "Popup/monster/5-2.png", 0.95f, {120, 245}},
        {3, 1, 1, 0, "Item/8/1-1.png", 1.3f, {120, 245}},
        {3, 2, 3, 0, "Item/8/2-2.png", 1.3f, {120, 245}},
        {3, 6, 10, 1, "Item/8/5-6_cn.png", 1.3f, {120, 245}},
        {3, 6, 5, 1, "Item/8/3-6_cn.png", 1.3f, {120, 245}},
        {3, 6, 7, 1, "Item/8/4-6.png", 1.3f, {120, 245}},
        {3, 3, 10, 0, "Item/8/5-3.png", 1.3f, {120, 245}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + ": " + std::to_string(c.chapter) + "-" + std::to_string(c.stage));
        GameManager::getInstance()->language = c.language;
        reopen(c.difficulty, c.chapter, c.stage);
        const engine::Node* monster = named("monster", popup.get());
        EXPECT_EQ(pictureOf(monster), c.picture);
        EXPECT_FLOAT_EQ(monster->getScale(), c.scale);
        EXPECT_EQ(monster->getPosition(), c.at);
        EXPECT_EQ(monster->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
}

TEST_F(StageDetail, TheDropEntryNamesTheStagesDropInItsGradesColour) {
    struct Case {
        int difficulty, chapter, stage;
        const char* name;
        const char* grade;
        engine::Color3B colour;
    };
    // The last three rows each put one value out of range: difficulty 0, chapter 8 and stage 11.
    // They expect empty texts in white, so the labels exist even without a drop.
    const Case cases[] = {
        {1, 1, 10, "material5", "globalstr1045", {30, 170, 255}},
        {1, 1, 7, "material4", "globalstr1043", {0, 255, 0}},
        {1, 7, 9, "stageDropItem35", "globalstr1049", {120, 50, 255}},
        {2, 7, 4, "globalstr1693", "globalstr1043", {0, 255, 0}},
        {2, 3, 7, "material49", "globalstr1044", {50, 200, 10}},
        {3, 4, 6, "globalstr1084", "globalstr1043", {0, 255, 0}},
        {3, 7, 10, "itemname175", "globalstr1049", {120, 50, 255}},
        {0, 1, 1, "", "", {255, 255, 255}},
        {1, 8, 1, "", "", {255, 255, 255}},
        {1, 1, 11, "", "", {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + ": " + std::to_string(c.chapter) + "-" + std::to_string(c.stage));
        reopen(c.difficulty, c.chapter, c.stage);
        EXPECT_EQ(textOf(label("dropName")), c.name);
        EXPECT_EQ(textOf(label("dropGrade")), c.grade);
        EXPECT_EQ(label("dropGrade")->getColor(), c.colour);
    }
    // These reads use the popup of the last row, which has no drop, so the layout does not depend
    // on there being one. The name is anchored at its bottom middle and stays centred on x 348
    // whatever its width.
    EXPECT_EQ(label("dropName")->getPosition(), engine::Vec2(348.f, 181.f));
    EXPECT_EQ(label("dropName")->getAnchorPoint(), engine::Vec2(0.5f, 0.f));
    EXPECT_EQ(label("dropGrade")->getPosition(), engine::Vec2(348.f, 142.f));
}

TEST_F(StageDetail, TheSameStageShowsTheSameDropWhateverItsProgress) {
    // Stage 2-3 is number 13, so the values cover not yet reached, just reached, just cleared and
    // long cleared.
    for (const int reached : {3, 13, 14, 40}) {
        progress(reached);
        reopen(1, 2, 3);
        EXPECT_EQ(textOf(label("dropName")), "material7") << reached;
        EXPECT_EQ(textOf(label("dropGrade")), "globalstr1043") << reached;
    }
}

// The metric gives 24 points to a Hangul letter, 13.5 to a Latin one and 6 to a space.
TEST_F(StageDetail, DropNamesShrinkOnlyWhenWiderThanTheirBox) {
    struct Case {
        const char* text;
        float size;
    };
    // The literals are split after \x80 because the letters a to f that follow are hex digits and
    // would be read as part of the escape. The first text is 24 + 18 × 13.5 + 3 × 6 = 285 wide.
    // One more letter makes 298.5, and size 23 would still be 286.06, just over the box.
    const Case cases[] = {
        {"\xEA\xB0\x80" "abcdef ghijkl mnop qr", 24.f},   // exactly 285 wide at 24
        {"\xEA\xB0\x80" "abcdef ghijkl mnop qrs", 22.f},  // 12.4375 per point: 22 is the largest that fits
        {"short", 24.f},
    };
    for (const Case& c : cases) {
        GameManager::getInstance()->textTable["material7"]["en"] = c.text;
        reopen(1, 2, 3);
        EXPECT_FLOAT_EQ(fontSizeOf("dropName"), c.size) << c.text;
        EXPECT_LE(label("dropName")->getContentSize().width, 285.f) << c.text;
    }
    // A text too wide at every size still ends the fitting.
    GameManager::getInstance()->textTable["material7"]["en"] = std::string(4000, 'W');
    // At size 1 the text is still 4000 × 0.5625 = 2250 wide, far over 285. The shrinking must
    // therefore stop at 1, and the width is not checked here.
    reopen(1, 2, 3);
    EXPECT_FLOAT_EQ(fontSizeOf("dropName"), 1.f);
}

TEST_F(StageDetail, TheSweepCountIsWrittenWithThousandsSeparators) {
    struct Case {
        int count;
        const char* text;
    };
    // 1005 checks that a group keeps its leading zeros, -42 that a sign gets no separator, and the
    // last row is the largest 32-bit int.
    const Case cases[] = {{0, "0"},         {7, "7"},           {999, "999"},         {1000, "1,000"},
                          {1005, "1,005"},  {12345, "12,345"},  {999999, "999,999"}, {1000000, "1,000,000"},
                          {1234567, "1,234,567"}, {-42, "-42"}, {2147483647, "2,147,483,647"}};
    for (const Case& c : cases) {
        save.setmysotangvalue(c.count);
        reopen(1, 1, 1);
        EXPECT_EQ(textOf(label("sweepCount")), c.text) << c.count;
    }
}

TEST_F(StageDetail, ButtonsPressOnlyInsideTheirRectanglesEdgesIncluded) {
    struct Case {
        float x, y;
        const char* cover;  // null: nothing pressed
        engine::Vec2 coverAt;
    };
    // The points sit on the edges or just past them; x 185 lies in the gap between the two lower
    // buttons. The close button's touch area is larger than its cover suggests: it starts at (419,
    // 382), while the cover is placed at (469, 402).
    const Case cases[] = {
        {189, 21, "ButtonCover/enhancecover.png", {189, 21}},       {499, 96, "ButtonCover/enhancecover.png", {189, 21}},
        {185, 50, nullptr, {}},                                    {181, 50, "ButtonCover/rankingbuttoncover.png", {20, 21}},
        {20, 96, "ButtonCover/rankingbuttoncover.png", {20, 21}}, {19, 50, nullptr, {}},
        {419, 382, "ButtonCover/xcover.png", {469, 402}},          {559, 522, "ButtonCover/xcover.png", {469, 402}},
        {560, 450, nullptr, {}},                                   {300, 97, nullptr, {}},
    };
    // One popup serves all the rows, so a press left over from one row would disturb the next.
    reopen(1, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const engine::Vec2 at = board(c.x, c.y);
        // The finger goes down without being released, because the cover is visible only while the
        // press lasts.
        h().touchDown(at.x, at.y);
        const engine::Node* cover = named("pressCover", popup.get());
        EXPECT_EQ(shown("pressCover", popup.get()), c.cover != nullptr);
        if (c.cover) {
            EXPECT_EQ(pictureOf(cover), c.cover);
            EXPECT_EQ(cover->getPosition(), c.coverAt);
        }
        // Slid off to nowhere and released there: nothing happens.
        h().touchMove(10.f, 10.f);
        EXPECT_FALSE(shown("pressCover", popup.get()));
        h().touchUp(10.f, 10.f);
    }
    h().step();
    // Checked once after all rows, so an action set off by any of the releases would show up here.
    EXPECT_TRUE(http->requests().empty());
    EXPECT_TRUE(banners().empty());
    EXPECT_NE(popup->getParent(), nullptr);
}

TEST_F(StageDetail, APressSlidOutAndBackShowsItsCoverAgainAndStillActs) {
    save.setmysotangvalue(0);
    // 1-5 is stage number 5, cleared at progress 20, so the sweep gets as far as the missing
    // ticket.
    progress(20);
    reopen(1, 1, 5);
    const engine::Vec2 sweep = board(100, 50);
    h().touchDown(sweep.x, sweep.y);
    // Board height 200 is above the sweep button's top edge and below the close button, so the
    // finger rests on no button.
    h().touchMove(sweep.x, 200.f + 136.f);
    EXPECT_FALSE(shown("pressCover", popup.get()));
    h().touchMove(sweep.x, sweep.y);
    EXPECT_TRUE(shown("pressCover", popup.get()));
    h().touchUp(sweep.x, sweep.y);
    h().step();
    // The sweep ran and found no sweep ticket.
    EXPECT_EQ(lastBanner(), "globalstr43");
}

TEST_F(StageDetail, TheCloseButtonAndTheBackKeyCloseIt) {
    save.setrealtempvalue16(1);
    reopen(1, 1, 1);
    h().touch(board(489, 450));
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(save.getrealtempvalue16(), 0);
    EXPECT_EQ(save.getalarmcnt(), 9999);
    // Compares the whole list, so opening the popup must play no effect and closing it exactly
    // one.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>({"Sound/normalbutton.mp3"}));

    save.setrealtempvalue16(9);
    reopen(1, 1, 1);
    // Over a request under way the back key does nothing.
    save.setfullloadingcnt(1);
    h().backKey();
    EXPECT_NE(popup->getParent(), nullptr);
    save.setfullloadingcnt(0);
    // A back count of 1 holds the key off. The test does not reset it: one frame has to pass
    // before the next press closes the popup, which leaves the count at 3.
    save.setbackbuttoncnt(1);
    h().backKey();
    EXPECT_NE(popup->getParent(), nullptr);
    h().step();
    h().backKey();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(save.getrealtempvalue16(), 0);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

TEST_F(StageDetail, WhileTheRepeatBattleRunsNoButtonPressesAndNothingBelowIsTouched) {
    int townTouches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&townTouches](engine::Touch*, engine::Event*) {
        ++townTouches;
        return true;
    };
    // The listener belongs to the town, below the popup in the scene, and would claim any touch
    // that got through. A count of 0 shows the popup swallowed them, including the one at (5, 5),
    // outside the board.
    town->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, town);
    save.setautoreonoff(1);
    save.setmyticketvalue(0, false);
    reopen(1, 1, 1);
    for (const engine::Vec2& at : {board(300, 50), board(100, 50), board(489, 450), engine::Vec2(5.f, 5.f)}) {
        h().touchDown(at.x, at.y);
        EXPECT_FALSE(shown("pressCover", popup.get()));
        h().touchUp(at.x, at.y);
    }
    EXPECT_NE(popup->getParent(), nullptr);
    EXPECT_EQ(townTouches, 0);
    // The back key still closes the popup during the repeat battle, and closing leaves the repeat
    // switch on.
    h().backKey();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(save.getautoreonoff(), 1);
}

TEST_F(StageDetail, TheMaterialPreviewShowsTheBoardAgainWhenItClosesOverThePopup) {
    reopen(1, 2, 3);
    engine::Node* hidden = engine::Node::create();
    popup->addChild(hidden, 5, 100);
    // Hides a nameless child added with tag 100 as well as two named ones, so showing just the
    // named nodes again would not be enough.
    for (engine::Node* node : {hidden, named("board", popup.get()), named("title", popup.get())}) {
        node->setVisible(false);
    }
    engine::RefPtr<ChangeItemLayer> preview = ChangeItemLayer::create();
    popup->addChild(preview.get(), 200);
    h().step();
    // This point also lies inside the popup's own close button. The popup staying up shows that
    // the preview, drawn above it, took the touch.
    h().touch(board(489, 450));
    EXPECT_EQ(preview->getParent(), nullptr);
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_TRUE(shown("board", popup.get()));
    EXPECT_TRUE(shown("title", popup.get()));
    // The popup itself stays.
    EXPECT_NE(popup->getParent(), nullptr);

    // Over any other parent the preview only closes.
    engine::Sprite* decoy = engine::Sprite::create();
    // The decoy bears the board's name but sits in the town, so a preview that looked the name up
    // under any parent would wrongly show it.
    decoy->setName("board");
    decoy->setVisible(false);
    town->addChild(decoy);
    town->addChild(ChangeItemLayer::create(), 99999 + 1);
    popup->removeFromParent();
    h().step();
    h().touch(board(489, 450));
    // No reference was kept to this preview, so its closing is checked by searching the scene for
    // its type.
    EXPECT_EQ(h().find<ChangeItemLayer>(), nullptr);
    EXPECT_FALSE(decoy->isVisible());
}

}  // namespace
