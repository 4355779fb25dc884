// The stage map as a player meets it: what a progress shows, which stages open, the chapter
// slides, the difficulty tabs, the light and the ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageTestFixture.h"
#include "battle/CampaignStage.h"
#include "battle/StageMapGeometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"

namespace {

using stage_test::StageTest;

// Fixture for the open map. Positions in the tests are built from w(), the sideways shift of the
// layout in the window, plus the map picture's resting corner at (64, 10).
class StageMap : public StageTest {
protected:
    // The centre of a stage's touch area on the shown picture, in the window.
    engine::Vec2 stageCentre(int difficulty, int chapter, int stage) const {
        // The rectangle comes back through the last argument and the return value says whether the
        // stage has one. It is checked with EXPECT because gtest's ASSERT macros only work in
        // functions that return void.
        StageMapGeometry::Rect rect;
        EXPECT_TRUE(StageMapGeometry::stageRect(difficulty, chapter, stage, rect));
        return {static_cast<float>(w() + 64 + rect.x + rect.width / 2), static_cast<float>(10 + rect.y + rect.height / 2)};
    }
    void tapStage(int difficulty, int chapter, int stage) { h().touch(stageCentre(difficulty, chapter, stage)); }
    // The tabs are stacked 70 points apart, with tab 1 on top. A number other than 1 or 2 lands on
    // the third tab.
    void tapTab(int tab) { h().touch(static_cast<float>(w() + 60), tab == 1 ? 590.f : tab == 2 ? 520.f : 450.f); }
    void tapLeftArrow() { h().touch(static_cast<float>(w() + 60), 344.f); }
    void tapRightArrow() { h().touch(static_cast<float>(w() + 1200), 344.f); }
    // An arrow and the slide it starts.
    void slide(bool back) {
        // A slide takes seven frames, so eight steps end it with one to spare. A tap on a stage
        // straight after slide() therefore meets a map at rest.
        back ? tapLeftArrow() : tapRightArrow();
        h().step(8);
    }

    // Looks for covers from stage 2 on, so a cover on stage 1 would go unnoticed here. The result
    // is in rising order, which lets the tests compare it with a plain list.
    std::vector<int> coveredStages() const {
        std::vector<int> stages;
        for (int s = 2; s <= 10; ++s) {
            if (shown(("stageCover" + std::to_string(s)).c_str())) stages.push_back(s);
        }
        return stages;
    }
    // mapPicture0 is the picture at rest. mapPicture1 only shows during a slide, and at its end
    // mapPicture0 has taken over the new chapter, so this reads the right chapter only between
    // slides.
    std::string chapterPicture() const { return pictureOf(named("mapPicture0")); }
    engine::Vec2 light() const { return named("stageLight")->getPosition(); }
    engine::Vec2 onMap(int x, int y) const { return {static_cast<float>(w() + 64 + x), static_cast<float>(10 + y)}; }
    StageTouchPopup* detail() const { return h().find<StageTouchPopup>(); }

    // A fresh map, the older one gone as a closing map goes, with the banner values reset.
    StageMapPopup* reopen() {
        // The old map leaves the tree before the banner values are zeroed, and the new one opens
        // after that. A banner raised while the map opens is therefore still there for the test to
        // read.
        if (map) map->removeFromParent();
        save.setalarmnew(0);
        save.setalarmremove(0);
        map = openMap();
        return map.get();
    }

    // Holding a reference keeps the map object alive after it has closed, so a test can still ask
    // it for its parent and get null.
    engine::RefPtr<StageMapPopup> map;
};

// Progress counts stages through all chapters, ten to a chapter: 15 is chapter (15 - 1) / 10 + 1 =
// 2, stage (15 - 1) % 10 + 1 = 5, so stages 6 to 10 are covered. 10 and 11 sit on either side of a
// chapter border. 71 and 250 both show chapter 7 with nothing covered, since the map has no later
// chapter to go to.
TEST_F(StageMap, WhatAProgressShows) {
    struct Case {
        int nowstage;
        int chapter;
        engine::Vec2 light;  // relative to the map origin
        std::vector<int> covers;
        bool left, right;
        int tabs;
        const char* lightPicture;
    };
    // The tab counts change inside chapter 3: none at 21, two at 22, three at 26. The right arrow
    // shows only in the two chapter 7 rows, where a press brings a notice instead of a slide.
    const Case cases[] = {
        {1, 1, {149, 495}, {2, 3, 4, 5, 6, 7, 8, 9, 10}, false, false, 0, "Popup/nowstagelight.png"},
        {10, 1, {1002, 112}, {}, false, false, 0, "Popup/nowstagelight.png"},
        {11, 2, {160, 277}, {2, 3, 4, 5, 6, 7, 8, 9, 10}, true, false, 0, "Popup/nowstagelight.png"},
        {15, 2, {783, 489}, {6, 7, 8, 9, 10}, true, false, 0, "Popup/nowstagelight.png"},
        {21, 3, {141, 217}, {2, 3, 4, 5, 6, 7, 8, 9, 10}, true, false, 0, "Popup/nowstagelight2.png"},
        {22, 3, {295, 227}, {3, 4, 5, 6, 7, 8, 9, 10}, true, false, 2, "Popup/nowstagelight2.png"},
        {26, 3, {364, 409}, {7, 8, 9, 10}, true, false, 3, "Popup/nowstagelight2.png"},
        {59, 6, {411, 225}, {10}, true, false, 3, "Popup/nowstagelight2.png"},
        {71, 7, {357, 112}, {}, true, true, 3, "Popup/nowstagelight.png"},
        {250, 7, {357, 112}, {}, true, true, 3, "Popup/nowstagelight.png"},
    };
    for (const Case& c : cases) {
        progress(c.nowstage);
        reopen();
        SCOPED_TRACE("nowstage " + std::to_string(c.nowstage));
        EXPECT_EQ(chapterPicture(), "Popup/stagemap1_" + std::to_string(c.chapter) + ".png");
        EXPECT_EQ(textOf(named("titleLabel0")), "Chapter " + std::to_string(c.chapter));
        EXPECT_TRUE(shown("stageLight"));
        EXPECT_EQ(light(), onMap(static_cast<int>(c.light.x), static_cast<int>(c.light.y)));
        EXPECT_EQ(pictureOf(named("stageLight")), c.lightPicture);
        EXPECT_EQ(coveredStages(), c.covers);
        EXPECT_EQ(shown("leftArrow"), c.left);
        EXPECT_EQ(shown("rightArrow"), c.right);
        int tabs = 0;
        // Counts the visible tabs. The first tab does not show alone: below 22 the count is 0, not
        // 1.
        for (const char* tab : {"tab1", "tab2", "tab3"}) tabs += shown(tab) ? 1 : 0;
        EXPECT_EQ(tabs, c.tabs);
    }
}

TEST_F(StageMap, CoversShowTheLockedStagesOfTheProgressChapterWherePressesShowThem) {
    // Progress 14 is stage 2-4, so the covers begin at stage 5.
    progress(14);
    reopen();
    for (int s = 5; s <= 10; ++s) {
        const engine::Node* cover = named(("stageCover" + std::to_string(s)).c_str());
        StageMapGeometry::Rect rect;
        StageMapGeometry::stageRect(1, 2, s, rect);
        EXPECT_EQ(cornerOf(cover), onMap(rect.x, rect.y)) << s;
        // The number in a cover's file name is not the stage number: coverNumber() maps it from
        // the difficulty and the stage. Stage 3 on difficulty 1, for instance, uses number 0.
        EXPECT_EQ(pictureOf(cover), "ButtonCover/mapcover/2-" + std::to_string(StageMapGeometry::coverNumber(1, s)) + ".png")
            << s;
        EXPECT_EQ(cover->getOpacity(), 230) << s;
    }
}

TEST_F(StageMap, BuildingTheMapResetsTheStageHandOffs) {
    progress(30);
    // Each value is set to something other than what is expected after the map is built, so no
    // check can pass on a value left untouched. Two of them do not end at zero: trainingxxxonoff
    // becomes 2, and normalstrongcnt becomes 1, the first difficulty.
    save.setrealtempvalue12(1);
    save.setrealtempvalue16(3);
    save.setautoreonoff(1);
    save.setloadingmonstercnt(2);
    save.settrainingxxxonoff(1);
    save.setnormalstrongcnt(3);
    reopen();
    EXPECT_EQ(save.getrealtempvalue12(), 0);
    EXPECT_EQ(save.getrealtempvalue16(), 0);
    EXPECT_EQ(save.getautoreonoff(), 0);
    EXPECT_EQ(save.getloadingmonstercnt(), 0);
    EXPECT_EQ(save.gettrainingxxxonoff(), 2);
    EXPECT_EQ(save.getnormalstrongcnt(), 1);
    EXPECT_TRUE(banners().empty());
}

// Difficulty 2 reached stage 2-5; difficulty 1 all of chapter 3.
TEST_F(StageMap, OnlyOpenStagesOpenTheDetailAndClearedOnceOnlyStagesRefuse) {
    struct Case {
        int chapter, stage;
        bool opens;
        const char* banner;
        int chapterHandedOn, stageHandedOn;
    };
    // Progress 15 on difficulty 2 makes 2-5 the next stage to play. A locked stage is refused with
    // a banner naming the stage before it, and that earlier stage is also the one handed on:
    // pressing 2-7 gives 2 and 6. A cleared stage that may be played only once hands on nothing,
    // so both values stay 0.
    const Case cases[] = {
        {2, 6, false, "Clear hard 2-5 first", 2, 5}, {2, 7, false, "Clear hard 2-6 first", 2, 6},
        {2, 5, true, "(none)", 2, 5},                {2, 3, true, "(none)", 2, 3},
        {2, 4, false, "globalstr103", 0, 0},         {1, 2, false, "globalstr103", 0, 0},
        {1, 9, false, "globalstr103", 0, 0},         {1, 10, true, "(none)", 1, 10},
        {1, 1, true, "(none)", 1, 1},
    };
    for (const Case& c : cases) {
        progress(31, 15);
        reopen();
        tapTab(2);
        // An ASSERT, because with the wrong difficulty selected the taps below would test other
        // rules and fail in misleading ways.
        ASSERT_EQ(save.getnormalstrongcnt(), 2);
        // The map opens on difficulty 2's progress chapter, which is 2, so chapter 1 is one slide
        // back.
        if (c.chapter == 1) slide(true);
        // Zeroed after the map is up and just before the tap, so that what is read below can only
        // come from this press.
        save.setrealtempvalue8(0);
        save.setrealtempvalue9(0);
        SCOPED_TRACE("stage " + std::to_string(c.chapter) + "-" + std::to_string(c.stage));
        tapStage(2, c.chapter, c.stage);
        h().step();
        EXPECT_EQ(detail() != nullptr, c.opens);
        EXPECT_EQ(lastBanner(), c.banner);
        EXPECT_EQ(save.getrealtempvalue8(), c.chapterHandedOn);
        EXPECT_EQ(save.getrealtempvalue9(), c.stageHandedOn);
        if (c.opens) {
            // Checked only when a detail is expected; for a refused stage detail() is null and
            // must not be followed.
            EXPECT_EQ(detail()->getParent(), map.get());
        }
    }
}

TEST_F(StageMap, OnDifficultyOneEveryClearedStageOpensAgain) {
    progress(15);
    reopen();
    slide(true);
    // Stages 2, 4 and 9 are the ones refused once cleared on difficulty 2, which makes them the
    // telling ones to try on difficulty 1.
    for (int stage : {2, 4, 9}) {
        tapStage(1, 1, stage);
        h().step();
        ASSERT_NE(detail(), nullptr) << stage;
        EXPECT_EQ(save.getrealtempvalue9(), stage);
        // Taken away so that the next round finds only a detail opened by its own tap.
        detail()->removeFromParent();
    }
    // Forward again to chapter 2, where 2-5 is next and 2-6 still locked. The banner says "normal"
    // here where difficulty 2 says "hard".
    slide(false);
    tapStage(1, 2, 6);
    h().step();
    EXPECT_EQ(detail(), nullptr);
    EXPECT_EQ(lastBanner(), "Clear normal 2-5 first");
}

TEST_F(StageMap, APressShowsItsCoverOnlyWhileTheFingerStaysOnTheStage) {
    // Progress 13 puts the light on stage 2-3, the same stage that is pressed below.
    progress(13);
    reopen();
    const engine::Vec2 on = stageCentre(1, 2, 3);
    h().touchDown(on.x, on.y);
    h().step();
    const engine::Node* cover = named("pressCover");
    EXPECT_TRUE(shown("pressCover"));
    EXPECT_EQ(pictureOf(cover), "ButtonCover/mapcover/2-0.png");
    EXPECT_EQ(cornerOf(cover), onMap(371, 427));
    // Stage 3 is the light's stage: the light darkens with the press.
    EXPECT_EQ(named("stageLight")->getColor(), engine::Color3B(130, 130, 130));

    // The finger leaves the stage downwards or upwards with its x unchanged and without lifting.
    // Cover and light change at once, with no frame stepped in between.
    h().touchMove(on.x, 100.f);
    EXPECT_FALSE(shown("pressCover"));
    EXPECT_EQ(named("stageLight")->getColor(), engine::Color3B(255, 255, 255));
    // Coming back onto the stage takes the press up again, so leaving does not cancel it for good;
    // only where the finger lifts decides.
    h().touchMove(on.x, on.y + 5.f);
    EXPECT_TRUE(shown("pressCover"));
    h().touchMove(on.x, 100.f);
    h().touchUp(on.x, 100.f);
    h().step();
    EXPECT_EQ(detail(), nullptr);
    EXPECT_FALSE(shown("pressCover"));

    // From one stage to another opens neither.
    const engine::Vec2 other = stageCentre(1, 2, 2);
    // Stage 2-2 is cleared and would open on a tap of its own, so it stays shut here because the
    // press began on another stage, not because it is locked.
    h().touchDown(on.x, on.y);
    h().touchMove(other.x, other.y);
    h().touchUp(other.x, other.y);
    h().step();
    EXPECT_EQ(detail(), nullptr);
    EXPECT_TRUE(banners().empty());
}

TEST_F(StageMap, SlidingBackTakesTheLightAndCoversAwayAndForwardBringsThemBack) {
    progress(25);
    reopen();
    // The resting x is read before the slide starts; later positions are measured from it.
    const float coverRest = cornerOf(named("stageCover6")).x;
    tapLeftArrow();
    EXPECT_FALSE(shown("stageLight"));
    EXPECT_FALSE(shown("leftArrow"));
    EXPECT_FALSE(shown("rightArrow"));
    EXPECT_EQ(pictureOf(named("mapPicture1")), "Popup/stagemap1_2.png");
    EXPECT_EQ(textOf(named("titleLabel1")), "Chapter 2");
    // The new picture starts at -1216, one width of 1280 left of its resting 64, and moves 200 a
    // frame: -1016 after the first, -16 after the sixth. A seventh full step would reach 184, so
    // it stops at 64.
    const int incoming[7] = {-1016, -816, -616, -416, -216, -16, 64};
    for (int frame = 0; frame < 7; ++frame) {
        h().step();
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        // The seventh frame is left out because the pictures change roles in it: mapPicture0 is
        // back at rest with the new chapter and mapPicture1 is hidden, as checked after the loop.
        if (frame < 6) {
            EXPECT_FLOAT_EQ(named("mapPicture1")->getPositionX(), static_cast<float>(w() + incoming[frame]));
            EXPECT_FLOAT_EQ(named("mapPicture0")->getPositionX(), static_cast<float>(w() + incoming[frame] + 1280));
            // The covers leave with the progress chapter's picture.
            EXPECT_FLOAT_EQ(cornerOf(named("stageCover6")).x, coverRest + static_cast<float>(incoming[frame] + 1216));
        }
    }
    EXPECT_EQ(chapterPicture(), "Popup/stagemap1_2.png");
    EXPECT_FLOAT_EQ(named("mapPicture0")->getPositionX(), static_cast<float>(w() + 64));
    EXPECT_FALSE(shown("mapPicture1"));
    EXPECT_TRUE(shown("leftArrow"));
    EXPECT_TRUE(shown("rightArrow"));
    EXPECT_FALSE(shown("stageLight"));
    EXPECT_TRUE(coveredStages() == std::vector<int>({6, 7, 8, 9, 10}));
    // The covers still count as shown, but they have moved with their chapter to the right of the
    // 1280-wide map area, so they hide nothing of chapter 2.
    EXPECT_GE(cornerOf(named("stageCover6")).x, static_cast<float>(w() + 1280));

    // Chapter 2's stages are all open now, though the covers are still up.
    tapStage(1, 2, 9);
    h().step();
    ASSERT_NE(detail(), nullptr);
    detail()->removeFromParent();

    tapRightArrow();
    // The same speed from the other side: 64 + 1280 = 1344, less 200 a frame, gives 1144 down to
    // 144, and the last step is cut short at 64.
    const int forward[7] = {1144, 944, 744, 544, 344, 144, 64};
    for (int frame = 0; frame < 7; ++frame) {
        h().step();
        SCOPED_TRACE("forward frame " + std::to_string(frame + 1));
        EXPECT_FLOAT_EQ(named("mapPicture1")->getPositionX(), static_cast<float>(w() + forward[frame]));
        // The covers belong to chapter 3's picture and now ride in with it, reaching their resting
        // place in the same frame.
        EXPECT_FLOAT_EQ(cornerOf(named("stageCover6")).x, coverRest + static_cast<float>(forward[frame] - 64));
        // The light returns only when the slide has ended; until then it would stand over a moving
        // picture.
        EXPECT_EQ(shown("stageLight"), frame == 6);
    }
    EXPECT_EQ(chapterPicture(), "Popup/stagemap1_3.png");
    EXPECT_FALSE(shown("rightArrow"));
    EXPECT_EQ(light(), onMap(628, 295));
}

TEST_F(StageMap, ArrowsWaitForTheSlideAndTheLastChapterHasNoNext) {
    progress(75);
    reopen();
    // In chapter 7 the right arrow is shown although nothing follows. Pressing it gives a banner,
    // starts no slide and plays no button sound.
    EXPECT_TRUE(shown("rightArrow"));
    tapRightArrow();
    h().step();
    EXPECT_EQ(lastBanner(), "globalstr28");
    EXPECT_EQ(chapterPicture(), "Popup/stagemap1_7.png");
    EXPECT_FALSE(shown("mapPicture1"));
    for (const std::string& effect : effectsPlayed()) EXPECT_NE(effect, "Sound/normalbutton.mp3");

    // A second arrow during a slide does nothing: one chapter per slide.
    tapLeftArrow();
    // Two frames in, the slide is still under way when the second tap comes. The eight steps after
    // it more than cover the five frames left.
    h().step(2);
    tapLeftArrow();
    h().step(8);
    EXPECT_EQ(chapterPicture(), "Popup/stagemap1_6.png");
    EXPECT_TRUE(shown("rightArrow"));
}

TEST_F(StageMap, TabsSwitchTheDifficultyWithItsProgressGeometryAndLight) {
    // Three progresses, one per difficulty: stage 3-10, stage 2-2 and stage 5-5. Each tab must
    // land on its own chapter and light.
    progress(30, 12, 45);
    reopen();
    EXPECT_EQ(named("tab1")->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(named("tabLabel1")->getColor(), engine::Color3B(235, 235, 235));
    EXPECT_EQ(named("tab2")->getColor(), engine::Color3B(150, 150, 150));
    EXPECT_EQ(textOf(named("tabLabel3")), "globalstr1127");

    tapTab(3);
    EXPECT_EQ(save.getnormalstrongcnt(), 3);
    // The first number of the picture's name follows the difficulty and the second the chapter, so
    // 3_5 is chapter 5 of difficulty 3.
    EXPECT_EQ(chapterPicture(), "Popup/stagemap3_5.png");
    EXPECT_EQ(light(), onMap(707, 485));
    EXPECT_EQ(coveredStages(), std::vector<int>({6, 7, 8, 9, 10}));
    EXPECT_EQ(pictureOf(named("stageCover7")), "ButtonCover/mapcover/5-10.png");
    EXPECT_EQ(named("tab3")->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(named("tab1")->getColor(), engine::Color3B(150, 150, 150));
    // The light's picture was chosen for chapter 3, where the map opened.
    EXPECT_EQ(pictureOf(named("stageLight")), "Popup/nowstagelight2.png");

    // The selected tab cannot be pressed again; the others darken while held.
    h().touchDown(static_cast<float>(w() + 60), 450.f);
    EXPECT_EQ(named("tab3")->getColor(), engine::Color3B(255, 255, 255));
    h().touchUp(static_cast<float>(w() + 60), 450.f);
    h().touchDown(static_cast<float>(w() + 60), 520.f);
    EXPECT_EQ(named("tab2")->getColor(), engine::Color3B(90, 90, 90));
    // Moving off the tab gives it back its resting shade of 150, and lifting there leaves the
    // difficulty at 3.
    h().touchMove(static_cast<float>(w() + 300), 520.f);
    EXPECT_EQ(named("tab2")->getColor(), engine::Color3B(150, 150, 150));
    h().touchUp(static_cast<float>(w() + 300), 520.f);
    EXPECT_EQ(save.getnormalstrongcnt(), 3);

    tapTab(2);
    EXPECT_EQ(save.getnormalstrongcnt(), 2);
    EXPECT_EQ(chapterPicture(), "Popup/stagemap2_2.png");
    EXPECT_EQ(light(), onMap(231, 449));
}

// Difficulty 3 has its own item-stage spots: stage 1 of chapter 1 starts at x 102, not 94.
TEST_F(StageMap, DifficultyThreeTouchesItsOwnItemStageSpots) {
    progress(30, 30, 1);
    reopen();
    tapTab(3);
    // x 98 lies between the two left edges, 94 and 102. It would touch the spot of difficulty 1
    // but must miss that of difficulty 3.
    h().touch(onMap(98, 500));
    h().step();
    EXPECT_EQ(detail(), nullptr);
    // The touch is exactly on the spot's corner, which shows that the left and lower edges belong
    // to it.
    h().touchDown(onMap(102, 471).x, onMap(102, 471).y);
    EXPECT_EQ(pictureOf(named("pressCover")), "ButtonCover/mapcover/1-7.png");
    EXPECT_EQ(cornerOf(named("pressCover")), onMap(102, 471));
    h().touchUp(onMap(102, 471).x, onMap(102, 471).y);
    h().step();
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(save.getnormalstrongcnt(), 3);
    EXPECT_EQ(save.getrealtempvalue9(), 1);
}

TEST_F(StageMap, ATabChangeDuringASlideEndsOnTheNewDifficultysProgressChapter) {
    // Progress 45 opens on chapter 5, and difficulty 2's 23 is stage 3-3. The arrow heads for
    // chapter 4, which must not be where the map ends up after the tab.
    progress(45, 23);
    reopen();
    tapLeftArrow();
    h().step(3);
    tapTab(2);
    h().step(6);
    EXPECT_EQ(chapterPicture(), "Popup/stagemap2_3.png");
    EXPECT_FALSE(shown("mapPicture1"));
    EXPECT_TRUE(shown("leftArrow"));
    EXPECT_FALSE(shown("rightArrow"));
    // A tap on the new progress stage shows that the touch spots and the chapter handed on follow
    // the tab as well as the picture does.
    tapStage(2, 3, 3);
    h().step();
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(save.getrealtempvalue8(), 3);
}

TEST_F(StageMap, TheLightFadesHoldsAndRisesAgain) {
    progress(5);
    reopen();
    std::vector<int> opacities;
    for (int frame = 0; frame < 140; ++frame) {
        // Read before the step, so index 0 is what the player sees once reopen() has returned.
        opacities.push_back(named("stageLight")->getOpacity());
        h().step();
    }
    // Opened after one frame: 253 is shown first, then two less per frame down to 160.
    EXPECT_EQ(opacities[0], 253);
    // Going down, frame i shows 253 - 2i: 163 at 45 and 161 at 46. Frame 47 would give 159 and is
    // held at 160, which then lasts 19 frames.
    EXPECT_EQ(opacities[45], 163);
    EXPECT_EQ(opacities[46], 161);
    for (int frame = 47; frame <= 65; ++frame) EXPECT_EQ(opacities[frame], 160) << frame;
    EXPECT_EQ(opacities[66], 162);
    // Going up, frame 66 + k shows 162 + 2k, which is 254 at 112. The next would be 256 and is
    // held at 255 for 20 frames before the fade begins again.
    EXPECT_EQ(opacities[112], 254);
    for (int frame = 113; frame <= 132; ++frame) EXPECT_EQ(opacities[frame], 255) << frame;
    EXPECT_EQ(opacities[133], 253);
}

TEST_F(StageMap, CloseButtonAndBackKeyLeaveTheMap) {
    progress(5);
    reopen();
    h().touchDown(static_cast<float>(w() + 1200), 600.f);
    EXPECT_EQ(named("closeButton")->getColor(), engine::Color3B(130, 130, 130));
    // The map closes on the release, not on the press, which only darkens the button.
    h().touchUp(static_cast<float>(w() + 1200), 600.f);
    EXPECT_EQ(map->getParent(), nullptr);
    EXPECT_EQ(save.getalarmcnt(), 9999);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>({"Sound/normalbutton.mp3"}));

    reopen();
    // With backbuttoncnt at 2 the back key leaves the map open. Two frames later the same key
    // closes it, and the count then reads 3.
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_NE(map->getParent(), nullptr);
    h().step(2);
    h().backKey();
    EXPECT_EQ(map->getParent(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

TEST_F(StageMap, TheQuestShortcutsNoticeShowsInTheFirstFrame) {
    progress(5);
    // Set before the map opens, since the map reads it on the way in and puts it back to 0, so the
    // notice shows once.
    save.setrealtempvalue17(99);
    reopen();
    EXPECT_EQ(lastBanner(), "globalstr61");
    EXPECT_EQ(save.getrealtempvalue17(), 0);
}

TEST_F(StageMap, OnAWideWindowEverythingMovesByTheOffset) {
    open(1520.f);
    // Half of what the window has beyond 1280: (1520 - 1280) / 2 = 120. The close button at 1400
    // is 1280 plus this offset.
    ASSERT_EQ(w(), 120);
    progress(23);
    reopen();
    EXPECT_EQ(light(), onMap(457, 229));
    EXPECT_FLOAT_EQ(named("closeButton")->getPositionX(), 1400.f);
    EXPECT_FLOAT_EQ(named("tab1")->getPositionX(), 120.f);
    // The tabs' touch area ends 140 points after the offset.
    h().touch(265.f, 520.f);
    EXPECT_EQ(save.getnormalstrongcnt(), 1);
    // The touch area ends at 120 + 140 = 260, so 265 misses and 255 hits.
    h().touch(255.f, 520.f);
    EXPECT_EQ(save.getnormalstrongcnt(), 2);
    tapTab(1);
    tapStage(1, 3, 3);
    h().step();
    ASSERT_NE(detail(), nullptr);
}

TEST_F(StageMap, TheMapTakesEveryTouchAndNothingReachesTheTown) {
    int townTouches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&townTouches](engine::Touch*, engine::Event*) {
        ++townTouches;
        // Returning true claims the touch, so the town would count any that came through to it.
        return true;
    };
    town->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, town);
    progress(5);
    reopen();
    h().touch(640.f, 20.f);
    // One tap near the lower edge and one on a cleared stage: neither may reach the town below.
    h().touch(stageCentre(1, 1, 2));
    EXPECT_EQ(townTouches, 0);
}

}  // namespace
