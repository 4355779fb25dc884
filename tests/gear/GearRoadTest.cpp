// The roads into and out of the equipment screen through the harness against the scripted
// server: from the town and back, and from a lost stage's gear tip to the town.
#include <gtest/gtest.h>

#include "battle/GameOverScene.h"
#include "battle/ResultTestFixture.h"
#include "gear/GearScene.h"
#include "lobby/MainScene.h"
#include "lobby/LobbyTestFixture.h"

namespace {

GearScene* runningGearScene() { return dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene()); }

int listsOf(const engine::testkit::ScriptedHttpTransport& http, const std::string& page, int category) {
    int n = 0;
    for (const auto& r : http.requestsTo(page)) n += r.body.find("category=" + std::to_string(category)) != std::string::npos;
    return n;
}

class TownRoad : public LobbyTestFixture {
public:
    // A tap on the 1280 layout of the equipment screen, then the screen's own wait to its end and
    // the frames that draw the list it brought.
    void tapGear(float x, float y) {
        h().touch(x + static_cast<float>(GameManager::getInstance()->winWidthOffset), y);
        h().step();
        ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240));
        h().stepUntil([] {
            GearScene* gear = runningGearScene();
            return !gear || gear->listShown();
        }, GearScene::kMostListFrames);
    }
};

TEST_F(TownRoad, TheTownsEquipmentButtonTabTwoTheCristalViewAndBackToTheTown) {
    answerWithStoredReplies();
    openTown(1520.f);
    h().step(3);
    tap(barButton(6));
    ASSERT_TRUE(h().stepUntil([] { return runningGearScene() != nullptr; }, 240));
    GearScene* gear = runningGearScene();
    h().step(2);
    EXPECT_EQ(gear->shownCategory, 1);
    EXPECT_EQ(save.getnowstage(), 54) << "the full load's progress opens the crystal view";

    tapGear(790.f, 620.f);
    EXPECT_EQ(listsOf(*http, page("gear2"), 2), 1);
    EXPECT_EQ(gear->shownCategory, 2);
    tapGear(450.f, 680.f);
    EXPECT_EQ(gear->viewMode, 2);
    EXPECT_EQ(listsOf(*http, page("gear2"), 6), 1);
    EXPECT_TRUE(h().isShown(gear->slotFrames[6]));
    tapGear(80.f, 680.f);  // back in the crystal view: the gear view
    EXPECT_EQ(gear->viewMode, 1);
    EXPECT_EQ(gear->shownCategory, 1);
    tapGear(80.f, 680.f);  // back in the gear view: the town
    ASSERT_TRUE(h().stepUntil([this] { return engine::Director::getInstance()->getRunningScene() == town; }, 60));
    h().step(2);
    EXPECT_EQ(save.getmainvaluenew(), 0) << "the town took the 100 and redrew";
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
}

// A round trip from the equipment screen (a compose, +level, lowering, split or grade-up; the gear
// tests play each) ends on a new screen in the old one's place, which leaves for a new town
// through the ticket reread: the new town is then the only scene.
TEST_F(TownRoad, AfterARoundTripTheNewTownIsTheOnlyScene) {
    http->clearRules();  // the ticket reread answers here
    answer("ticketallvalue", Reply::ok(R"([{"uservalue0":7,"uservalue1":1700000000,"uservalue2":1700000000}])"));
    answerWithStoredReplies();
    openTown(1280.f);
    h().step(3);
    tap(barButton(6));
    ASSERT_TRUE(h().stepUntil([] { return runningGearScene() != nullptr; }, 240));
    h().step(2);
    engine::Director* director = engine::Director::getInstance();
    ASSERT_EQ(director->getSceneCount(), 2u);
    GearScene* first = runningGearScene();

    save.setgearbackbuttononoff(1);
    GearScene::returnOverFrames();
    ASSERT_TRUE(h().stepUntil([first] { return runningGearScene() != nullptr && runningGearScene() != first; }, 60));
    EXPECT_EQ(director->getSceneCount(), 2u);

    tapGear(80.f, 680.f);  // back: the ticket reread, then the town
    ASSERT_TRUE(h().stepUntil([] { return dynamic_cast<MainScene*>(engine::Director::getInstance()->getRunningScene()); },
                              300));
    EXPECT_EQ(director->getSceneCount(), 1u) << "the old town went with the screen";
    town = nullptr;
}

class LostStageRoad : public result_test::ResultTest {};

TEST_F(LostStageRoad, TheGearTipLeadsToTheEquipmentScreenAndItsBackToTheTownThroughTheTicketReread) {
    answerUserLoad();
    answer("gear2", result_test::fixtureFile("replies/gear2.json"));
    answer("ticketallvalue", R"([{"uservalue0":7,"uservalue1":1700000000,"uservalue2":1700000000}])");
    savedata.setwhatcontentcnt(77);
    savedata.setgameovercnt(2);
    savedata.setnormalstrongcnt(1);
    savedata.setrealtempvalue8(2);
    savedata.setrealtempvalue9(3);
    savedata.setboxeatcnt(0);
    open(GameOverScene::createScene());
    h().step(5);
    h().touch(120.f, 380.f);  // the gear tip
    ASSERT_TRUE(h().stepUntil([] { return runningGearScene() != nullptr; }, 300));
    EXPECT_EQ(savedata.getgearbackbuttononoff(), 1);
    EXPECT_EQ(sent("gear2"), 1u);
    EXPECT_EQ(sent("userallvalue9"), 1u);
    EXPECT_TRUE(h().stepUntil([this] { return h().isShown(runningGearScene()->cellFrames[197]); }, 7))
        << "the list of the tip's request is shown";

    h().touch(80.f, 680.f);  // back
    ASSERT_TRUE(stepUntilRunning("MainScene", 300));
    EXPECT_EQ(sent("ticketallvalue"), 1u);
    EXPECT_EQ(savedata.getmyticketvalue(), 7);
}

}  // namespace
