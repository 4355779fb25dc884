// The tower scene built from enciphered tables: the floors and stat values, the rows with and
// without opponents, where each reward lands, and the table rows the scene holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TowerTestFixture.h"
#include "core/ObjBattleMonsterInfo.h"
#include "core/ObjRewardInfo.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace tower_test;

class TowerBuild : public TowerTest {};

struct FloorCase {
    const char* name;
    int storedFloor, storedBest;
    int floor, best;  // as the scene leaves them stored
    const char* bottom;
    const char* middle;
    const char* top;
    const char* lastCleared;
    const char* bestShown;
};

class TowerFloors : public TowerBuild, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(TowerFloors, ShowsTheFloorsAndBothFloorValues) {
    const FloorCase& c = GetParam();
    savedata.setMuhanStage(c.storedFloor);
    savedata.setTopMuhanStage(c.storedBest);
    writeTables(monstersOn({1, 2, 3, 5, 6, 7}), {});
    MuhanTopScene* tower = openTower();
    EXPECT_EQ(savedata.getMuhanStage(), c.floor);
    EXPECT_EQ(savedata.getTopMuhanStage(), c.best);
    EXPECT_EQ(tower->floorShown(), c.floor);
    EXPECT_EQ(labelText(tower, 107), c.bottom);
    EXPECT_EQ(labelText(tower, 106), c.middle);
    EXPECT_EQ(labelText(tower, 105), c.top);
    auto value = [&](const char* name) { return static_cast<engine::Label*>(h().findByName(name, tower))->getString(); };
    EXPECT_EQ(value(MuhanTopScene::kLastFloorName), c.lastCleared);
    EXPECT_EQ(value(MuhanTopScene::kBestFloorName), c.bestShown);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, TowerFloors,
    ::testing::Values(FloorCase{"FreshPlayer", 0, 0, 1, 0, "F1", "F2", "F3", "-", "-"},
                      FloorCase{"FloorFiveBestNine", 5, 9, 5, 9, "F5", "F6", "F7", "F4", "F9"},
                      FloorCase{"NegativeValuesRaised", -3, -7, 1, 0, "F1", "F2", "F3", "-", "-"},
                      // The floors above the last of the int range show as that last floor.
                      FloorCase{"FloorAtTheEndOfTheRange", 2147483647, 2147483647, 2147483647, 2147483647,
                                "F2147483647", "F2147483647", "F2147483647", "F2147483646", "F2147483647"}),
    [](const ::testing::TestParamInfo<FloorCase>& info) { return std::string(info.param.name); });

// Two opponents on the three floors: the top row has no preview, no frames and a dead button.
TEST_F(TowerBuild, RowWithoutOpponentShowsItsPanelAndTakesNoTouch) {
    writeTables(monstersOn({1, 2}), {{1, 2}, {2, 3}, {3, 4}});
    MuhanTopScene* tower = openTower();
    h().step(14);
    EXPECT_NE(tower->getChildByTag(1000), nullptr);
    EXPECT_NE(tower->getChildByTag(1001), nullptr);
    EXPECT_EQ(tower->getChildByTag(1002), nullptr);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(frame(tower, i)->isVisible(), i < 6) << "frame " << i;
    const auto panels = h().drawnWithTexture("Popup/vssangdeno.png");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_FLOAT_EQ(panels[0]->rect.getMinY(), 471.f);

    audio::AudioEngine::getInstance()->getRecording()->clear();
    touchAt(1150.f, 517.f);
    h().step();
    EXPECT_EQ(banners(), 0u);
    EXPECT_TRUE(effectsPlayed().empty());
    // The middle row has its opponent: locked.
    touchAt(1150.f, 337.f);
    h().step();
    EXPECT_TRUE(showsAlarm(162));
}

struct PlacementCase {
    const char* name;
    std::vector<Reward> rewards;  // floors given as 0, 1, 2 above the shown floor 4
    std::vector<std::string> frames;
    bool logsExtra;
};

class TowerRewardPlacement : public TowerBuild, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(TowerRewardPlacement, EachFloorFillsItsOwnRow) {
    const PlacementCase& c = GetParam();
    std::vector<Reward> rewards = c.rewards;
    for (Reward& r : rewards) r.floor += 4;
    savedata.setMuhanStage(4);
    writeTables(monstersOn({4, 5, 6}), rewards);
    MuhanTopScene* tower = openTower();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(framePicture(tower, i), c.frames[static_cast<size_t>(i)]) << "frame " << i;
    EXPECT_EQ(h().logContains("has more than 3 rewards"), c.logsExtra);
}

const std::string kGold = "Popup/gamegold.png";
const std::string kDia = "Popup/gamedia.png";
const std::string kXp = "Popup/gamexp.png";
const std::string kTicket = "Popup/quest3.png";
const std::string kBox = "Ingame/box.png";

INSTANTIATE_TEST_SUITE_P(
    Rows, TowerRewardPlacement,
    ::testing::Values(
        PlacementCase{"TwoOneTwo", {{0, 2}, {0, 3}, {1, 4}, {2, 2}, {2, 3}}, {kGold, kDia, "", kXp, "", "", kBox, kBox, ""}, false},
        PlacementCase{"MiddleFloorAlone", {{1, 6}}, {"", "", "", kTicket, "", "", "", "", ""}, false},
        PlacementCase{"FourOnTheFloorThreeShown", {{0, 2}, {0, 3}, {0, 4}, {0, 6}, {1, 2}},
                      {kGold, kDia, kXp, kGold, "", "", "", "", ""}, true},
        PlacementCase{"FourOnTheTopFloorNoFramePastEight", {{2, 2}, {2, 3}, {2, 4}, {2, 6}},
                      {"", "", "", "", "", "", kBox, kBox, kBox}, true},
        PlacementCase{"OtherDungeonsAndFloorsIgnored", {{0, 2, 0, 1, 1, 2}, {3, 3}, {-1, 4}, {0, 6}},
                      {kTicket, "", "", "", "", "", "", "", ""}, false}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// A second row of the same floor and kind is skipped; the same kind on another floor is not.
TEST_F(TowerBuild, DuplicateRewardRowsAreSkipped) {
    writeTables(monstersOn({1, 2, 3}), {{1, 2, 0, 10}, {1, 2, 0, 99}, {1, 3}, {2, 2}});
    MuhanTopScene* tower = openTower();
    ASSERT_EQ(tower->rewards().size(), 3u);
    EXPECT_EQ(tower->rewards()[0]->nMin, 10);
    EXPECT_EQ(framePicture(tower, 1), kDia);
    EXPECT_EQ(framePicture(tower, 2), "");
    EXPECT_EQ(framePicture(tower, 3), kGold);
}

// Opponents of other kinds and later waves are not previewed.
TEST_F(TowerBuild, OnlyFirstWaveTowerOpponentsAreListed) {
    std::vector<Opponent> rows = {{1, 2, "mossback"}, {1, 1, "mossback"}, {2, 1, "mossback", 0, 0, 0, 0, 0, 2},
                                  {2, 1, "mossback"}, {9, 1, "mossback"}};
    writeTables(rows, {});
    MuhanTopScene* tower = openTower();
    ASSERT_EQ(tower->opponents().size(), 2u);
    EXPECT_EQ(tower->opponents()[0]->nStage, 1);
    EXPECT_EQ(tower->opponents()[1]->nStage, 2);
    EXPECT_EQ(tower->getChildByTag(1002), nullptr);
}

// Every visit reads the tables anew, replacing their rows; the scene holds one reference to each
// listed row and gives it back when it goes, and clears the tower flag.
TEST_F(TowerBuild, VisitsReplaceTheRowsAndTheSceneGivesThemBack) {
    writeTables(monstersOn({1, 2, 3, 4}), {{1, 2}, {2, 3}, {5, 4}});
    for (int visit = 0; visit < 2; ++visit) {
        MuhanTopScene* tower = openTower();
        EXPECT_EQ(BattleMonsterManager::getInstance()->getMonsterArray().size(), 4u);
        EXPECT_EQ(RewardManager::getInstance()->getRewardArray().size(), 3u);
        ASSERT_EQ(tower->opponents().size(), 3u);
        ASSERT_EQ(tower->rewards().size(), 2u);
        const ObjBattleMonsterInfo* opponent = tower->opponents()[0];
        const ObjRewardInfo* reward = tower->rewards()[1];
        EXPECT_EQ(opponent->getReferenceCount(), 2u);
        EXPECT_EQ(reward->getReferenceCount(), 2u);
        EXPECT_EQ(gm()->towerSceneOpen, 1);
        h().director().popScene();
        h().step(2);
        EXPECT_EQ(h().scene(), below);
        EXPECT_EQ(opponent->getReferenceCount(), 1u) << "the table's own";
        EXPECT_EQ(reward->getReferenceCount(), 1u);
        EXPECT_EQ(gm()->towerSceneOpen, 0);
    }
}

// Tables that cannot be read leave three empty rows, not a crash.
TEST_F(TowerBuild, MissingTablesShowThreeEmptyRows) {
    MuhanTopScene* tower = openTower();
    ASSERT_NE(tower, nullptr);
    EXPECT_TRUE(tower->opponents().empty());
    for (int tag : {1000, 1001, 1002}) EXPECT_EQ(tower->getChildByTag(tag), nullptr);
    h().step(14);
    EXPECT_EQ(h().drawnWithTexture("Popup/vssangdeno.png").size(), 3u);
    touchAt(1150.f, 157.f);
    h().step();
    EXPECT_EQ(sent("ticketcheck3"), 0u);
}

// The texts that name the buttons (the rankings, the rows' "Locked", the entry's ticket and its
// cost) are drawn over their buttons, and the title starts past the back button's right edge,
// the help button after the title's end.
TEST_F(TowerBuild, ItsTextsStandOverItsButtonsAndItsTitleBesideTheBackButton) {
    writeTables(monstersOn({1}), {});
    MuhanTopScene* tower = openTower();
    h().step(14);
    const engine::DrawListView items = h().drawList();
    auto indexOf = [&](auto matches) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (matches(items[i])) return static_cast<long>(i);
        }
        return -1L;
    };
    // The buttons and their texts are children of the scene: the one drawn later stands over.
    int buttonsZ = -1000;
    for (const engine::Node* child : tower->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite == nullptr || sprite->getTexture() == nullptr) continue;
        const std::string path = sprite->getTexture()->getPath();
        if (path == "Button/okbutton.png" || path == "Button/rankingbutton.png" || path == "Button/enhancebutton.png") {
            buttonsZ = std::max(buttonsZ, child->getLocalZOrder());
        }
    }
    ASSERT_GT(buttonsZ, -1000);
    for (int index : {4, 8, 9, 10, 11}) {
        engine::Node* label = tower->getChildByTag(MuhanTopScene::kFixedLabelTag + index);
        ASSERT_NE(label, nullptr) << index;
        EXPECT_GT(label->getLocalZOrder(), buttonsZ) << index;
    }
    for (const engine::Node* child : tower->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite != nullptr && sprite->getTexture() != nullptr && sprite->getTexture()->getPath() == "MainScene/ticket.png") {
            EXPECT_GT(child->getLocalZOrder(), buttonsZ) << "the ticket";
        }
    }

    const long back = indexOf([](const engine::DrawItem& item) { return item.texturePath() == "Button/backbutton.png"; });
    const long title = indexOf([](const engine::DrawItem& item) { return item.text == "globalstr1738"; });
    const long help = indexOf([](const engine::DrawItem& item) { return item.texturePath() == "Button/mulumbutton.png"; });
    ASSERT_GE(back, 0);
    ASSERT_GE(title, 0);
    ASSERT_GE(help, 0);
    // The back button covers x 0 to 160, as its touch area does.
    EXPECT_GE(items[static_cast<std::size_t>(title)].rect.getMinX() - tower->getPositionX(), 160.f);
    EXPECT_GE(items[static_cast<std::size_t>(title)].rect.getMinX(), items[static_cast<std::size_t>(back)].rect.getMaxX());
    EXPECT_GE(items[static_cast<std::size_t>(help)].rect.getMinX(), items[static_cast<std::size_t>(title)].rect.getMaxX());
}

}  // namespace
