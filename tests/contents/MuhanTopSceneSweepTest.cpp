// The tower's sweep: when its button stands, the ticket checks, the report it sends (rolled
// once, whatever the sendings) and its answers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TowerTestFixture.h"
#include "battle/GameOverScene.h"
#include "core/ObjRewardInfo.h"
#include "net/ReloadPopup.h"
#include "ui/RQMenuItem.h"

namespace {

using namespace tower_test;

// Plays the tower's sweep through real touches and compares what the server receives with what the
// reply changes. A test queues its answer and sets the ticket counts, opens the scene on floor 5
// of best 9, presses the button and lets the request settle. The saved values, the GameManager
// flags and the server reward array are shared state, read once the reply is in. The button and
// its label are looked up afresh at each call, because the scene can rebuild them. This reply
// grants the sweep, with floor 6 next, 2 sweeps left and 3 event goods taken.
constexpr const char* kSwept =
    R"([{"return":1,"best_stage":9,"now_stage":6,"result_ticket":4,"result_sotang":2,"take_event_goods":3,"result_event_goods":13}])";

class TowerSweep : public TowerTest {
protected:
    // Floor 5 of best 9, with gold of 100 to 199 and a gear of a random kind and star 3.
    void openSweepable(float width = 1280.f) {
        if (width != 1280.f) openWindow(width);
        // Floor, best and tables must be in place before the scene opens, since the sweep button
        // is decided while it is built.
        savedata.setMuhanStage(5);
        savedata.setTopMuhanStage(9);
        // A row reads floor, item, index, lowest and upper amount. The upper bound is excluded, so
        // 100 and 200 give 100 to 199, while equal bounds such as 1 and 1 give that amount. The
        // floor 6 row must stay out of a report for floor 5.
        writeTables(monstersOn({5, 6, 7}), {{5, 2, 0, 100, 200}, {5, 100, 1003, 1, 1}, {6, 3, 0, 5, 9}});
        tower = openTower();
        h().step(14);
    }
    RQMenuItem* sweepButton() const {
        engine::Node* menu = tower->getChildByTag(MuhanTopScene::kSweepMenuTag);
        // Gives null for a missing menu, an empty one or a first child of another type, so a
        // hidden button can be told from a standing one.
        return menu && !menu->getChildren().empty() ? dynamic_cast<RQMenuItem*>(menu->getChildren().front()) : nullptr;
    }
    engine::Label* countLabel() const {
        RQMenuItem* button = sweepButton();
        if (!button) return nullptr;
        for (engine::Node* child : button->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        return nullptr;
    }
    // Needs a standing button, so it is called after openSweepable. The touch adds offset() to x
    // and leaves y alone, which lets the same code press in a 1520 wide window.
    void pressSweep() {
        const engine::Rect box = sweepButton()->getBoundingBox();
        h().touch(box.getMidX() + offset(), box.getMidY());
        h().step();
    }
    // Writes each row as item_index_amount, the form the report uses, so the two can be compared
    // directly. After a sweep nMin holds the rolled amount: 177 for the gold row that began as 100
    // to 200.
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (const ObjRewardInfo* row : RewardManager::getInstance()->getServerRewardArray())
            out.push_back(std::to_string(row->nItem) + "_" + std::to_string(row->nItemIndex) + "_" + std::to_string(row->nMin));
        return out;
    }
    MuhanTopScene* tower = nullptr;
};

// The cases fit one rule: the best floor is at least 2 and the current floor is not above it. So 1
// of 1 is hidden although the floor equals the best, 2 of 2 is shown, and 3 of 2 is hidden again.
struct ButtonCase {
    int floor, best;
    bool shown;
};

class TowerSweepButton : public TowerSweep, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TowerSweepButton, StandsOnlyOnAFloorAlreadyReached) {
    const ButtonCase& c = GetParam();
    savedata.setMuhanStage(c.floor);
    savedata.setTopMuhanStage(c.best);
    writeTables(monstersOn({1, 2, 3}), {});
    tower = openTower();
    EXPECT_EQ(tower->getChildByTag(MuhanTopScene::kSweepMenuTag) != nullptr, c.shown);
    if (c.shown) {
        ASSERT_NE(sweepButton(), nullptr);
        EXPECT_EQ(sweepButton()->getPosition(), engine::Vec2(1060.f, 200.f));
        EXPECT_EQ(tower->getChildByTag(MuhanTopScene::kSweepMenuTag)->getLocalZOrder(), 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, TowerSweepButton,
                         ::testing::Values(ButtonCase{1, 0, false}, ButtonCase{1, 1, false}, ButtonCase{5, 1, false},
                                           ButtonCase{1, 2, true}, ButtonCase{2, 2, true}, ButtonCase{3, 2, false},
                                           ButtonCase{9, 10, true}, ButtonCase{11, 10, false}));

TEST_F(TowerSweep, CountLabelShrinksToAHundredPoints) {
    openSweepable();
    ASSERT_NE(countLabel(), nullptr);
    EXPECT_EQ(countLabel()->getString(), "3");
    EXPECT_FLOAT_EQ(countLabel()->getTTFConfig().fontSize, 27.f);

    // Ten digits, still within an int, are too wide for 27 points, so the font has to shrink until
    // the text fits 100 points.
    savedata.setmysotangvalue(2000000000);
    tower->createSotangButton();
    ASSERT_NE(countLabel(), nullptr);
    EXPECT_EQ(countLabel()->getString(), "2000000000") << "no separators";
    EXPECT_LT(countLabel()->getTTFConfig().fontSize, 27.f);
    EXPECT_LE(countLabel()->getContentSize().width, 100.f);
    EXPECT_EQ(h().findAllOf<RQMenuItem>(tower->getChildByTag(MuhanTopScene::kSweepMenuTag)).size(), 1u) << "rebuilt, not doubled";
}

// When both counts are missing, message 45 wins. With sweeps but no ticket it is 44, and with
// tickets but no sweep it is 42. Negative counts behave like zero, as -2 and -1 also end in 45.
struct GateCase {
    int sweeps, tickets;
    int message;  // 0: the report goes out
};

class TowerSweepGate : public TowerSweep, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TowerSweepGate, ChecksBothTicketsInOrder) {
    const GateCase& c = GetParam();
    savedata.setmysotangvalue(c.sweeps);
    savedata.setmyticketvalue(c.tickets, false);
    answer("dungeonsotangend3", kSwept);
    openSweepable(1520.f);
    pressSweep();
    settle();
    EXPECT_EQ(sent("dungeonsotangend3"), c.message == 0 ? 1u : 0u);
    if (c.message) {
        EXPECT_TRUE(showsAlarm(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Tickets, TowerSweepGate,
                         ::testing::Values(GateCase{0, 0, 45}, GateCase{-2, -1, 45}, GateCase{3, 0, 44},
                                           GateCase{0, 5, 42}, GateCase{1, 1, 0}));

// The rewards are rolled when the sweep is put: seed 7 draws 177 gold (100 + 1045618677 % 100),
// gear kind 8 + 1863967299 % 5 = 12 and code 11 + 1272579899 % 5 = 15.
TEST_F(TowerSweep, ReportsTheFloorAndTheRollByteForByte) {
    answer("dungeonsotangend3", kSwept);
    openSweepable();
    // Seeded after the scene has opened, so that random draws made while opening cannot shift the
    // roll.
    std::srand(7);
    pressSweep();
    settle();
    const auto bodies = bodiesOf("dungeonsotangend3");
    ASSERT_EQ(bodies.size(), 1u);
    // %2C is the encoded comma between two rewards, each written as item_index_amount.
    const std::string tail = "stage=5&reward=2_0_177%2C12_15_1";
    ASSERT_GE(bodies[0].size(), tail.size());
    EXPECT_EQ(bodies[0].substr(bodies[0].size() - tail.size()), tail);
    // find gives the first match, so this also proves that no earlier stage field stands in the
    // body. The extra 1 is the ampersand before the tail.
    EXPECT_EQ(bodies[0].find("&stage="), bodies[0].size() - tail.size() - 1);
}

// A lost reply, the runner's re-sends and the reload popup's retry all carry the first roll, and
// the result lists what was sent.
TEST_F(TowerSweep, EverySendingCarriesTheSameRoll) {
    // Five failures use up the automatic re-sends and bring up the reload popup; the sixth
    // sending, made by the retry, meets the granting reply.
    answer("dungeonsotangend3", Reply::withStatus(500), 5);
    answer("dungeonsotangend3", kSwept);
    openSweepable();
    std::srand(7);
    pressSweep();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 59 * 15));
    std::srand(1234);  // another roll would now differ
    // The value 1 means retry and must be set before the popup goes, because its removal is what
    // sets the request going again.
    savedata.setreloadonoff(1);
    h().find<ReloadPopup>()->removeFromParent();
    settle();
    const auto bodies = bodiesOf("dungeonsotangend3");
    ASSERT_GE(bodies.size(), 5u);
    for (const std::string& body : bodies) EXPECT_EQ(body, bodies[0]);
    // The result is made over a few frames.
    h().stepUntil([&] { return h().find<GameOverScene>() != nullptr; }, 10);
    ASSERT_NE(h().find<GameOverScene>(), nullptr);
    // Still 177 after the second seed, so the result reuses the first roll. The last row comes
    // from the reply's take_event_goods of 3.
    EXPECT_EQ(listed(), (std::vector<std::string>{"2_0_177", "12_15_1", "1000_0_3"}));
}

TEST_F(TowerSweep, GrantedSweepOpensTheTowerResultInSweepMode) {
    answer("dungeonsotangend3", kSwept);
    openSweepable();
    std::srand(7);
    pressSweep();
    settle();
    // The result is made over a few frames.
    h().stepUntil([&] { return h().find<GameOverScene>() != nullptr; }, 10);
    ASSERT_NE(h().find<GameOverScene>(), nullptr);
    EXPECT_EQ(gm()->towerSweepMode, 1);
    EXPECT_EQ(savedata.getwhatcontentcnt(), 55);
    EXPECT_EQ(savedata.getgameovercnt(), 1);
    EXPECT_EQ(savedata.getMuhanStage(), 6);
    EXPECT_EQ(savedata.getTopMuhanStage(), 9);
    EXPECT_EQ(savedata.getmysotangvalue(), 2);
    // The reply's total of 13 is stored as it stands; the 3 goods taken are listed as a reward and
    // not added on top.
    EXPECT_EQ(savedata.getmyEventvalue(), 13);
    EXPECT_EQ(listed(), (std::vector<std::string>{"2_0_177", "12_15_1", "1000_0_3"}));
    EXPECT_EQ(gm()->towerSceneOpen, 0);
}

struct RefusalCase {
    int verdict;
    int message;
};

class TowerSweepRefused : public TowerSweep, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TowerSweepRefused, LeavesTheSceneAsItWas) {
    const RefusalCase& c = GetParam();
    // The refusal carries floors of 99 and a sweep count of 0. None of them may be stored, so the
    // checks below expect 5, 9 and 3 as before.
    answer("dungeonsotangend3", R"([{"return":)" + std::to_string(c.verdict) + R"(,"best_stage":99,"now_stage":99,"result_sotang":0}])");
    openSweepable();
    pressSweep();
    settle();
    h().step(2);
    EXPECT_EQ(h().scene(), tower);
    EXPECT_TRUE(showsAlarm(c.message));
    EXPECT_EQ(savedata.getMuhanStage(), 5);
    EXPECT_EQ(savedata.getTopMuhanStage(), 9);
    EXPECT_EQ(savedata.getmysotangvalue(), 3);
    ASSERT_NE(countLabel(), nullptr);
    EXPECT_EQ(countLabel()->getString(), "3");
    EXPECT_EQ(gm()->towerSweepMode, 0);
}

// Verdict 10000 has its own message, while 0 and 2 share 70. The 2 shows that a positive verdict
// is not enough to grant the sweep.
INSTANTIATE_TEST_SUITE_P(Verdicts, TowerSweepRefused,
                         ::testing::Values(RefusalCase{10000, 191}, RefusalCase{0, 70}, RefusalCase{2, 70}));

}  // namespace
