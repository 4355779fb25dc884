// The gold-mine collect result pushed over a screen: the gain with its commas, daily quest 15 and
// its red dot, the OK button's press rules on 1280 and 1520 wide windows, the back key, the
// light and the flash, and the title by language.
#include <gtest/gtest.h>

#include "DungeonTestFixture.h"
#include "contents/GoldMirrorEndScene.h"
#include "engine/director/Director.h"

using namespace dungeon_test;

namespace {

// Each test here runs once per window width given at the bottom. Touch points are written for the
// 1280 layout and moved by offset(), so a new touch has to go through ok() or it misses the button
// in the wider window.
class CollectResult : public DungeonTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        openWindow(GetParam());
        // These four start from zero so that the 1, 1 and 7 checked later can only have been
        // written by the result scene.
        savedata.setquestvalue(15, 0);
        savedata.setquesttodayonoff(15, 0);
        savedata.setnewredonoff(3, 0);
        savedata.setmainvaluenew(0);
    }
    // Both gold figures have to be in place before createScene(), since the label shows their
    // difference. The step after pushScene() lets the director take the scene over; a test that
    // pushes twice has to pop and step in between.
    GoldMirrorEndScene* pushResult(double before, double after) {
        gm()->goldBeforeCollect = before;
        savedata.setmygoldvalue(after);
        GoldMirrorEndScene* scene = GoldMirrorEndScene::createScene();
        EXPECT_NE(scene, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        h().step();
        return scene;
    }
    // The OK rectangle: 519..761 from the x-offset, up to 100.
    engine::Vec2 ok(float x = 640.f, float y = 50.f) const { return {x + offset(), y}; }
    // The cast gives null both for another scene and for no scene at all, so a false result alone
    // does not prove which scene is on top.
    bool resultUp() const { return dynamic_cast<GoldMirrorEndScene*>(h().scene()) != nullptr; }
};

TEST_P(CollectResult, TheGainIsShownWholeWithCommas) {
    // The first case gains 1235567.4 - 1000 = 1234567.4, and the label drops the fraction. The
    // second stays below a thousand and gets no comma, and a gain of nothing still reads "+0".
    for (const auto& [before, after, text] : {std::tuple{1000.0, 1235567.4, "+1,234,567"}, std::tuple{1000.0, 1999.0, "+999"},
                                              std::tuple{500.0, 500.0, "+0"}}) {
        GoldMirrorEndScene* scene = pushResult(before, after);
        EXPECT_EQ(scene->getAmountLabel()->getString(), text);
        EXPECT_EQ(savedata.gettempvalue(), 0);
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

TEST_P(CollectResult, EachResultCountsQuest15AndRaisesTheDotOnlyWhileItsRewardWaits) {
    pushResult(0, 100);
    EXPECT_EQ(savedata.getquestvalue(15), 1);
    EXPECT_EQ(savedata.getnewredonoff(3), 1);
    EXPECT_EQ(savedata.getmainvaluenew(), 7);
    engine::Director::getInstance()->popScene();
    h().step();
    // Taken today: counted, no dot.
    savedata.setquesttodayonoff(15, 1);
    savedata.setnewredonoff(3, 0);
    savedata.setmainvaluenew(0);
    pushResult(0, 100);
    EXPECT_EQ(savedata.getquestvalue(15), 2);
    EXPECT_EQ(savedata.getnewredonoff(3), 0);
    EXPECT_EQ(savedata.getmainvaluenew(), 0);
}

TEST_P(CollectResult, OkActsOnlyOnATouchThatBeganOnIt) {
    pushResult(0, 100);
    // Begun outside, ended inside: the scene stays.
    h().touchDown(ok(500.f).x, ok(500.f).y);
    h().touchMove(ok().x, ok().y);
    h().touchUp(ok().x, ok().y);
    h().step();
    EXPECT_TRUE(resultUp());
    // Begun on OK (its edge), out and back, released on it: the screen below again.
    h().touchDown(ok(519.f, 100.f).x, ok(519.f, 100.f).y);
    h().touchMove(ok(400.f).x, ok(400.f).y);
    h().touchMove(ok(761.f).x, ok(761.f).y);
    h().touchUp(ok(761.f).x, ok(761.f).y);
    h().step();
    EXPECT_FALSE(resultUp());
    EXPECT_EQ(h().scene(), below);
}

TEST_P(CollectResult, TheBackKeyLeavesOnceTheGuardIsDown) {
    pushResult(0, 100);
    // While this count is not zero the back key is ignored. The next step brings it to 0, and only
    // the second press leaves.
    savedata.setbackbuttoncnt(1);
    h().backKey();
    EXPECT_TRUE(resultUp());
    h().step();
    EXPECT_EQ(savedata.getbackbuttoncnt(), 0) << "the scene's tick lowers the guard";
    h().backKey();
    h().step();
    EXPECT_FALSE(resultUp());
}

TEST_P(CollectResult, TheLightTurnsAndTheFlashFades) {
    GoldMirrorEndScene* scene = pushResult(0, 100);
    // Waiting for the first turn makes the counts below independent of the frame in which the
    // scene starts ticking.
    ASSERT_TRUE(h().stepUntil([&] { return scene->lightTurn == 1; }, 3));
    EXPECT_TRUE(scene->getLight()->isVisible());
    EXPECT_EQ(scene->flashOpacity, 245);
    // The flash loses 10 a tick: 245 after the first, 245 - 24 * 10 = 5 after the 25th. One more
    // would give -5, so it has to stop at 0. The light turns one degree a tick.
    h().step(24);
    EXPECT_EQ(scene->lightTurn, 25);
    EXPECT_EQ(scene->getLight()->getRotation(), 25.f);
    EXPECT_EQ(scene->flashOpacity, 5);
    h().step();
    EXPECT_EQ(scene->flashOpacity, 0);
    h().step(3);
    EXPECT_EQ(scene->flashOpacity, 0);
    EXPECT_EQ(scene->getFlash()->getOpacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, CollectResult, ::testing::Values(1280.f, 1520.f));

TEST_F(DungeonTest, TheCollectResultTitleIsATextInTheTextLanguages) {
    for (const auto& [language, text] : {std::pair{2, true}, std::pair{0, false}, std::pair{8, false}}) {
        SCOPED_TRACE(language);
        // The language is set before createScene(), because each scene is checked as it was built:
        // either a label with the image hidden, or no label and the image shown.
        gm()->language = language;
        GoldMirrorEndScene* scene = GoldMirrorEndScene::createScene();
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        h().step();
        EXPECT_EQ(scene->getTitleLabel() != nullptr, text);
        EXPECT_EQ(scene->getTitleImage()->isVisible(), !text);
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

}  // namespace
