// A stage's ticket use and its result, each applied by the server and its reply lost on the way
// back (over real HTTP, the loopback server in its hostile mode): the runner's re-send carries
// the same body, the server answers it as the first, and the player pays one ticket and sees,
// and keeps, the rewards the server paid once.
#include <gtest/gtest.h>

#include "HostileMode.h"
#include "StageLoopFixture.h"

namespace {

using gameserver::HostileMode;
using gameserver::Spoil;
using gameserver::SpoilRule;

class LostReply : public stage_loop::StageLoop, public ::testing::WithParamInterface<Spoil> {
protected:
    LostReply() : StageLoop(std::make_shared<HostileMode>()) {}

    void SetUp() override {
        StageLoop::SetUp();
        // A trickle runs into the read timeout instead of the default minute.
        engine::HttpClient::getInstance().setConnectTimeoutMs(1000);
        engine::HttpClient::getInstance().setReadTimeoutMs(600);
    }
    void TearDown() override {
        StageLoop::TearDown();
        engine::HttpClient::getInstance().setConnectTimeoutMs(30000);
        engine::HttpClient::getInstance().setReadTimeoutMs(60000);
    }

    std::vector<const gameserver::RequestRecord*> sent(const std::vector<gameserver::RequestRecord>& all,
                                                      const std::string& path) const {
        std::vector<const gameserver::RequestRecord*> out;
        for (const auto& request : all) {
            if (request.path == path) out.push_back(&request);
        }
        return out;
    }
};

TEST_P(LostReply, TheTicketIsSpentOnceAndTheRewardsArePaidOnce) {
    for (const char* path : {"/ticketuse3.php", "/gameover.php"}) {
        SpoilRule rule;
        rule.path = path;
        rule.how = GetParam();
        rule.trickleMs = 2000;
        hostileMode->add(rule);
    }
    ASSERT_TRUE(bootAccount());
    const int userIndex = save.getrecaccessindex();
    save.settutorialcnt(999);
    const gameserver::Player before = *server.player(userIndex);
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    ASSERT_NE(touchTheStageMapBuilding(town), nullptr);
    touchStage(1);
    ASSERT_NE(h().find<StageTouchPopup>(), nullptr);
    std::srand(5);
    h().touch(381.f + 300.f, 136.f + 50.f);
    ASSERT_TRUE(frameUntil([&] { return h().find<BattleScene>() != nullptr; }, 2000));
    ASSERT_GE(fightUntilTheResult(), 1);
    ASSERT_EQ(save.getgameovercnt(), 1);
    // The result scene reports the stage itself: its cards deal once the report is answered.
    GameOverScene* result = h().find<GameOverScene>();
    ASSERT_TRUE(frameUntil([&] { return result->phase == 2; }, 59 * 30));
    EXPECT_EQ(hostileMode->spoiled(), 2);

    // Each was sent twice with one body; the second was answered as the first.
    const std::vector<gameserver::RequestRecord> requests = server.requests();
    for (const char* path : {"/ticketuse3.php", "/gameover.php"}) {
        SCOPED_TRACE(path);
        const auto sendings = sent(requests, path);
        ASSERT_EQ(sendings.size(), 2u);
        EXPECT_FALSE(sendings[0]->repeat);
        EXPECT_TRUE(sendings[1]->repeat);
        EXPECT_EQ(sendings[0]->params, sendings[1]->params);
        EXPECT_EQ(sendings[1]->status, 200);
    }

    // One ticket, one clear, one payment; the device holds what the server holds.
    const gameserver::Player after = *server.player(userIndex);
    EXPECT_EQ(gameserver::GameRules::ticketsNow(after, stage_loop::kServerNow),
              gameserver::GameRules::ticketsNow(before, stage_loop::kServerNow) - 1);
    EXPECT_EQ(after.progress[0], 2);
    EXPECT_EQ(after.questValue[0], before.questValue[0] + 1);
    double gold = 0;
    for (int row = 0; row < 10; ++row) {
        if (save.getrecgameover(0, row) == 2) gold += save.getrecgameover(1, row);
    }
    EXPECT_DOUBLE_EQ(after.gold - before.gold, gold);
    EXPECT_GT(save.getrecgameover(0, 0), 0) << "the result shows no card";
    const double goldBefore = save.getmygoldvalue();
    ASSERT_TRUE(openTheCards());
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), goldBefore + gold);
    EXPECT_EQ(save.getmyticketvalue(), gameserver::GameRules::ticketsNow(after, stage_loop::kServerNow));
}

INSTANTIATE_TEST_SUITE_P(Losses, LostReply,
                         ::testing::Values(Spoil::Status500, Spoil::CutMidBody, Spoil::Truncated, Spoil::Trickle),
                         [](const ::testing::TestParamInfo<Spoil>& info) { return HostileMode::name(info.param); });

}  // namespace
