// Where the result scenes lead: every way out lands on a screen the player can use. The town, the
// guild hub, the arenas and the lobby's popups are the real ones; a screen that is not in the game
// yet is named in the log and the player lands in the town instead of on a blank scene.
#include <gtest/gtest.h>

#include "ResultTestFixture.h"
#include "battle/ResultLinks.h"
#include "gear/GearScene.h"
#include "lobby/LvUpPopup.h"
#include "lobby/MainScene.h"
#include "lobby/NewContentsPopup.h"
#include "lobby/ReviewPopup.h"
#include "pvp/PureVsPopup.h"
#include "shop/DiaPopup.h"

using namespace result_test;

namespace {

struct SceneExit {
    const char* name;
    engine::Scene* (*link)();
    const char* scene;  // the scene the player lands in
};

class ResultSceneExit : public ResultTest, public ::testing::WithParamInterface<SceneExit> {};

TEST_P(ResultSceneExit, LandsInItsLobby) {
    const SceneExit& c = GetParam();
    answerUserLoad();
    gm()->towerSweepMode = 1;
    gm()->towerAutoRepeat = 1;
    engine::Scene* scene = c.link();
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->replaceScene(scene);
    h().step(3);
    EXPECT_TRUE(runningIs(c.scene));
    EXPECT_FALSE(anyLaterScreen());
    // Only the tower's way out switches the tower's sweep and automatic repeat off.
    EXPECT_EQ(gm()->towerSweepMode, 1);
    EXPECT_EQ(gm()->towerAutoRepeat, 1);
}

// The tower's way out is a new tower scene, with the tower's sweep and automatic repeat off.
TEST_F(ResultTest, TheTowerLinkBuildsANewTowerScene) {
    gm()->towerSweepMode = 1;
    gm()->towerAutoRepeat = 1;
    engine::Scene* scene = ResultLinks::towerScene();
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->replaceScene(scene);
    h().step(2);
    EXPECT_TRUE(runningIs("MuhanTopScene"));
    EXPECT_FALSE(anyLaterScreen());
    EXPECT_EQ(gm()->towerSweepMode, 0);
    EXPECT_EQ(gm()->towerAutoRepeat, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, ResultSceneExit,
                         ::testing::Values(SceneExit{"Lobby", &ResultLinks::lobby, "MainScene"},
                                           SceneExit{"GuildHub", &ResultLinks::guildHub, "GuildScene"}),
                         [](const ::testing::TestParamInfo<SceneExit>& info) { return std::string(info.param.name); });

// The gacha hall is in the game: it runs in place of the result, and leaves through the ticket
// re-read that the result's gameovermovecnt 2 asks for.
TEST_F(ResultTest, TheGachaLinkBuildsTheHall) {
    engine::Scene* scene = ResultLinks::gachaHall();
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->replaceScene(scene);
    h().step();
    EXPECT_TRUE(runningIs("GachaBoxScene"));
    EXPECT_FALSE(anyLaterScreen());
}

// The arenas are in the game: each link builds its arena, which runs in place of the result.
TEST_F(ResultTest, TheArenaLinksBuildTheArenas) {
    const std::pair<engine::Scene* (*)(), const char*> links[] = {{&ResultLinks::arena, "VsPopup"},
                                                                  {&ResultLinks::pureArena, "PureVsPopup"}};
    for (const auto& [link, name] : links) {
        SCOPED_TRACE(name);
        engine::Scene* scene = link();
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->replaceScene(scene);
        h().step();
        EXPECT_TRUE(runningIs(name));
        EXPECT_FALSE(anyLaterScreen());
    }
    EXPECT_NE(dynamic_cast<PureVsPopup*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(ResultTest, TheGearExitOpensTheEquipmentScreenOnTheChosenCategory) {
    savedata.setfirstgeardep(2);
    savedata.setgearbackbuttononoff(1);
    engine::Scene* scene = ResultLinks::gearScreen();
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->replaceScene(scene);
    h().step(2);
    auto* gear = dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->shownCategory, 2);
    EXPECT_FALSE(anyLaterScreen());
}

struct PopupExit {
    const char* name;
    engine::Node* (*link)();
    const char* shown;  // the class (and node name) of the popup shown; nullptr none
    bool (*isClass)(engine::Node*);
};

template <typename Popup>
bool is(engine::Node* node) {
    return dynamic_cast<Popup*>(node) != nullptr;
}

class ResultPopupExit : public ResultTest, public ::testing::WithParamInterface<PopupExit> {};

TEST_P(ResultPopupExit, ShowsTheRealPopupOrNothing) {
    const PopupExit& c = GetParam();
    savedata.setrealtempvalue6(12);
    engine::Node* popup = c.link();
    if (!c.shown) {
        EXPECT_EQ(popup, nullptr);
        EXPECT_TRUE(laterScreen(c.name));
        return;
    }
    ASSERT_NE(popup, nullptr);
    h().scene()->addChild(popup, 99999);
    h().step();
    EXPECT_TRUE(c.isClass(popup));
    EXPECT_EQ(popup->getName(), c.shown);
    EXPECT_EQ(named(c.shown), popup);
    EXPECT_FALSE(anyLaterScreen());
}

INSTANTIATE_TEST_SUITE_P(
    Links, ResultPopupExit,
    ::testing::Values(PopupExit{"LvUpPopup", &ResultLinks::levelUpPopup, "LvUpPopup", &is<LvUpPopup>},
                      PopupExit{"NewContentsPopup", &ResultLinks::newContentsPopup, "NewContentsPopup",
                                &is<NewContentsPopup>},
                      PopupExit{"ReviewPopup", &ResultLinks::reviewPopup, "ReviewPopup", &is<ReviewPopup>},
                      PopupExit{"DiaPopup", &ResultLinks::diaPopup, "DiaPopup", &is<DiaPopup>}),
    [](const ::testing::TestParamInfo<PopupExit>& info) { return std::string(info.param.name); });

// The level-up is where the level's gifts are granted: 20 diamonds, 3,000 gold and 5 tickets.
TEST_F(ResultTest, TheLevelUpRaisesTheLevelAndGrantsItsGifts) {
    const int tickets = savedata.getmyticketvalue();
    engine::Node* popup = ResultLinks::levelUpPopup();
    ASSERT_NE(popup, nullptr);
    h().scene()->addChild(popup, 99999);
    EXPECT_EQ(savedata.getmainlv(), 11);
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 4000.0);
    EXPECT_EQ(savedata.getmydiavalue(), 120);
    EXPECT_EQ(savedata.getmyticketvalue(), tickets + 5);
}

}  // namespace
