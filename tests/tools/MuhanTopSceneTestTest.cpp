// The tower stage picker with the outside test source scripted: one row per fetched record in
// the text's order (every kind), the table kept when the text does not parse, the stored floor
// changed only by a pick, a pick starting the tower battle of that floor, and recycled rows.
#include <string>
#include <vector>

#include "ToolsTestFixture.h"
#include "battle/BattleScene.h"
#include "core/BattleMonsterManager.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "tools/MuhanCell.h"
#include "tools/MuhanTopSceneTest.h"
#include "ui/RQMenuItem.h"
#include "ui/RQTableView.h"

namespace {

constexpr const char* kSource = "https://monsters.test/list";

// A monster record of the test source's text.
std::string record(int kind, int stage, int wave) {
    return R"({"nKind":)" + std::to_string(kind) + R"(,"nStage":)" + std::to_string(stage) + R"(,"nWave":)" +
           std::to_string(wave) + R"(,"nAtt":100,"nDef":10,"dHp":1000,"fSpd":1.0,"nLevel":1})";
}
std::string table(const std::vector<std::string>& records) {
    std::string text = R"({"MonsterList":[{"monster":[)";
    for (std::size_t i = 0; i < records.size(); ++i) text += (i ? "," : "") + records[i];
    return text + "]}]}";
}

class StagePicker : public ToolsTestFixture {
public:
    void SetUp() override {
        ToolsTestFixture::SetUp();
        engine::DeploymentSettings::getInstance().set(ReturnpostApi::kTestMonsterAddress, kSource);
        // What the table held before: two tower floors.
        BattleMonsterManager::getInstance()->settingTestMonster(table({record(1, 40, 1), record(1, 41, 1)}));
    }
    void TearDown() override {
        engine::DeploymentSettings::getInstance().reset();
        ToolsTestFixture::TearDown();
    }
    void sourceAnswers(const std::string& text) { http->on(engine::HttpMethod::GET, kSource, Reply::ok(text)); }
    // The picker pushed over an empty scene, its entry done and its request answered.
    MuhanTopSceneTest* openPicker() {
        openWindow();
        MuhanTopSceneTest* picker = MuhanTopSceneTest::createScene();
        engine::Director::getInstance()->pushScene(picker);
        h().step();
        EXPECT_TRUE(settle());
        return picker;
    }
    MuhanTopSceneTest* picker() const { return dynamic_cast<MuhanTopSceneTest*>(h().scene()); }
    // The stages the rows show, top row first.
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> out;
        RQTableView* view = picker()->getTable();
        for (int64_t i = 0; i < picker()->numberOfCellsInTableView(view); ++i) {
            RQTableViewCell* cell = view->cellAtIndex(i);
            if (!cell) continue;
            for (engine::Label* label : h().findAllOf<engine::Label>(cell)) out.push_back(label->getString());
        }
        return out;
    }
};

TEST_F(StagePicker, ItListsOneRowPerFetchedRecordInTheTextsOrder) {
    sourceAnswers(table({record(1, 7, 1), record(2, 3, 1), record(1, 7, 2), record(5, 12, 1)}));
    openPicker();
    ASSERT_EQ(http->requestsTo(kSource).size(), 1u);
    EXPECT_EQ(http->requestsTo(kSource)[0].method, engine::HttpMethod::GET);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"7", "3", "7", "12"}));
}

TEST_F(StagePicker, AnEmptyTableGivesAnEmptyList) {
    sourceAnswers(table({}));
    MuhanTopSceneTest* shown = openPicker();
    EXPECT_EQ(shown->numberOfCellsInTableView(shown->getTable()), 0);
    EXPECT_TRUE(rowTexts().empty());
}

TEST_F(StagePicker, ATextThatDoesNotParseLeavesTheTableAsItWas) {
    const std::string whole = table({record(1, 7, 1), record(1, 8, 1)});
    for (const std::string& text : {std::string("{not json"), whole.substr(0, whole.size() / 2),
                                    std::string(R"({"MonsterList":[{"monster":[1,2]}]})"), std::string("[]")}) {
        SCOPED_TRACE(text);
        http->clearRequests();
        http->on(engine::HttpMethod::GET, kSource, Reply::ok(text), 1);
        openPicker();
        EXPECT_EQ(rowTexts(), (std::vector<std::string>{"40", "41"}));
        EXPECT_TRUE(h().logContains("the monster table is kept"));
    }
}

TEST_F(StagePicker, OpeningAndLeavingWithoutAPickKeepsTheStoredFloor) {
    sourceAnswers(table({record(1, 7, 1)}));
    save.setMuhanStage(23);
    openPicker();
    RQMenuItem* back = dynamic_cast<RQMenuItem*>(h().findByTag(10, picker()));
    ASSERT_NE(back, nullptr);
    tap(back);
    h().step(2);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(save.getMuhanStage(), 23);
}

TEST_F(StagePicker, ARowStartsTheTowerBattleOfItsFloor) {
    sourceAnswers(table({record(2, 3, 1), record(1, 7, 1), record(1, 0, 1)}));
    save.setMuhanStage(23);
    openPicker();
    RQTableView* view = picker()->getTable();
    // The row of floor 0 does nothing.
    auto* none = dynamic_cast<RQMenuItem*>(h().findByTag(0, view->cellAtIndex(2)));
    ASSERT_NE(none, nullptr);
    tap(none);
    h().step(2);
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(save.getMuhanStage(), 23);

    auto* seven = dynamic_cast<RQMenuItem*>(h().findByTag(7, view->cellAtIndex(1)));
    ASSERT_NE(seven, nullptr);
    tap(seven);
    h().step(2);
    EXPECT_EQ(save.getMuhanStage(), 7);
    // The battle is built over the frames after the tap.
    h().stepUntil([&] { return h().find<BattleScene>() != nullptr; }, 20);
    BattleScene* battle = h().find<BattleScene>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->battletype, BATTLE_TYPE_INFINITETOWER);
}

TEST_F(StagePicker, ARecycledRowShowsOnlyItsNewStage) {
    // One row at a time: the one cell is recycled at every reload.
    BattleMonsterManager::getInstance()->settingTestMonster(table({record(1, 40, 1)}));
    sourceAnswers(table({record(1, 7, 1)}));
    MuhanTopSceneTest* shown = openPicker();
    RQTableView* view = shown->getTable();
    MuhanCell* first = dynamic_cast<MuhanCell*>(view->cellAtIndex(0));
    ASSERT_NE(first, nullptr);
    BattleMonsterManager::getInstance()->settingTestMonster(table({record(1, 9, 1)}));
    view->reloadData();
    MuhanCell* again = dynamic_cast<MuhanCell*>(view->cellAtIndex(0));
    EXPECT_EQ(again, first);  // the same cell, filled anew
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"9"}));
    EXPECT_EQ(h().findAllOf<RQMenuItem>(again).size(), 1u);
    EXPECT_EQ(h().findByTag(7, again), nullptr);
}

}  // namespace
