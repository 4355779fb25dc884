// The town as the other screens open it: made a part a frame under the screen it replaces, the
// same town as one made at once, shown on the frame after its last part.
#include "LobbyTestFixture.h"
#include "support/TreeDescription.h"

namespace {

class TownOverFrames : public LobbyTestFixture {
protected:
    // The screen the player leaves: it counts its ticks.
    void openFront() {
        openWindow();
        front = engine::Scene::create();
        front->setName("Front");
        front->schedule([this](float) { ++frontTicks; }, "tick");
        h().director().replaceScene(front);
        h().step();
        frontTicks = 0;
        http->clearRequests();
    }
    static MainScene* liveTown() { return dynamic_cast<MainScene*>(GameManager::getInstance()->liveMainScene); }
    // The requests sent so far, one "URL body" line each, and forgotten. A sealed envelope's
    // data differs on each sealing: only its place shows.
    std::vector<std::string> takeRequests() {
        std::vector<std::string> lines;
        for (const auto& exchange : http->requests()) {
            std::string body = exchange.body;
            if (const std::size_t data = body.find("data="); data != std::string::npos)
                body.replace(data + 5, body.find('&', data) - data - 5, "sealed");
            lines.push_back(exchange.url + " " + body);
        }
        http->clearRequests();
        return lines;
    }

    engine::Scene* front = nullptr;
    int frontTicks = 0;
};

// Six parts on the six frames after the opener's, the show on the seventh.
constexpr int kPartFrames = 6;

TEST_F(TownOverFrames, TheScreenLeftStandsStillUntilTheTownShows) {
    openFront();
    MainScene::replaceRunningScene();
    // The first part ran in the opener's frame: the town is the live one, not yet on screen.
    MainScene* made = liveTown();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->isRunning());
    EXPECT_EQ(h().scene(), front);
    EXPECT_TRUE(http->requests().empty()) << "the event check goes with the second part";
    for (int frame = 1; frame <= kPartFrames; ++frame) {
        h().step();
        SCOPED_TRACE(frame);
        EXPECT_EQ(h().scene(), front);
        EXPECT_EQ(liveTown(), made);
        EXPECT_EQ(frontTicks, 0);
    }
    EXPECT_EQ(sent("event_check2"), 1u);
    h().step();
    EXPECT_EQ(h().scene(), made) << "the town shows on the frame after its last part";
    EXPECT_EQ(liveTown(), made);
    EXPECT_EQ(frontTicks, 0);
    // From there on it makes its buttons as a town made at once does.
    EXPECT_FALSE(made->isBuilt());
    EXPECT_TRUE(h().stepUntil([made] { return made->isBuilt(); }, kTownBuildFrames));
    EXPECT_EQ(sent("event_check2"), 1u);
}

TEST_F(TownOverFrames, MadeOverFramesItIsTheTownMadeAtOnce) {
    struct Case {
        const char* name;
        int stage;  // the chat comes from stage 5 on
        int gameOverMove;  // 1: a result asked for the bag read
        bool daily;
    };
    const Case cases[] = {{"Chat", 10, 0, false}, {"NoChat", 3, 0, true}, {"BagRead", 10, 1, false}};
    openFront();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto prepare = [&] {
            save.setnowstage(c.stage);
            save.setgameovermovecnt(c.gameOverMove);
            save.setalarmcnt(7);
            DailyRewardManager::getInstance()->setDailyEnable(c.daily);
        };
        prepare();
        std::string atOnce;
        MainScene* madeAtOnce = MainScene::createScene();
        TreeDescription::describe(madeAtOnce, 0, atOnce);
        EXPECT_EQ(chatsOn(madeAtOnce), c.stage >= 5);
        const std::vector<std::string> sentAtOnce = takeRequests();
        const int movesAtOnce = save.getgameovermovecnt();
        const int alarmAtOnce = save.getalarmcnt();

        prepare();
        std::string overFrames;
        bool chats = false;
        MainScene::replaceRunningScene([&](MainScene* town) {
            TreeDescription::describe(town, 0, overFrames);
            chats = chatsOn(town);
            return town;
        });
        ASSERT_TRUE(h().stepUntil([&] { return !overFrames.empty(); }, kPartFrames + 1));
        EXPECT_EQ(overFrames, atOnce);
        EXPECT_EQ(chats, c.stage >= 5) << "the overlay made in one part has its client from the next";
        EXPECT_EQ(takeRequests(), sentAtOnce);
        EXPECT_EQ(save.getgameovermovecnt(), movesAtOnce);
        EXPECT_EQ(save.getalarmcnt(), alarmAtOnce);
        front = h().scene();
    }
}

TEST_F(TownOverFrames, ADroppedBuildLeavesNoLiveTown) {
    openFront();
    MainScene::replaceRunningScene();
    ASSERT_NE(liveTown(), nullptr);
    h().step();
    // A director reset drops the build: the half-made town goes with it.
    h().director().reset();
    EXPECT_EQ(GameManager::getInstance()->liveMainScene, nullptr);
}

}  // namespace
