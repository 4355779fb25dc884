// The daily and the gear video rewards: the reward cycle, the waits before the next video, the
// watched-videos quest and what the lobby scenes are told.
#include <gtest/gtest.h>

#include "GearShopTestSupport.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/storage/SettingsStore.h"
#include "net/VideoRewardTarget.h"

namespace {

// A lobby scene as far as the video replies see it.
class Lobby final : public engine::Node, public VideoRewardTarget {
public:
    // Counts the calls and draws nothing, so a test can tell how often a completion asked this
    // scene to refresh.
    void newredFunction() override { ++redraws; }
    int redraws = 0;
};

// The device clock stands still at this second, which makes the waits below exact numbers.
constexpr int64_t kDeviceNow = 1700000500;

// Both lobby scenes are registered and the clock, balances and flags hold known values before each
// test, so an expectation is always a start value plus what one reply changed.
class VideoRewards : public GearShopTest {
protected:
    void SetUp() override {
        GearShopTest::SetUp();
        engine::Clock::setWallOverride(kDeviceNow);
        GameManager* manager = GameManager::getInstance();
        // The device is 100 s past its last sync and the server time of that sync is 1800000000,
        // so the server's present is 1800000100. The expected waits are counted from there.
        manager->initnowtime = static_cast<int>(kDeviceNow - 100);  // synced 100 s ago
        data.setservernowtime(1800000000);
        // Both flags start raised: a later 0 proves that the completion lowered them, not that
        // nobody had set them.
        manager->purchaseInProgress = 1;
        manager->videoRequestBusy = 1;
        data.setmydiavalue(50);
        data.setmyticketvalue(10, false);
        // Gives up the reference each scene got from new. The RefPtr members hold their own, so
        // the scenes live until the fixture goes.
        town->release();
        guild->release();
        manager->liveMainScene = town.get();
        manager->liveGuildScene = guild.get();
    }

    void TearDown() override {
        // The manager outlives the fixture and holds plain pointers, so they are cleared before
        // the scenes are destroyed. Otherwise a later test could reach a dead scene.
        GameManager::getInstance()->liveMainScene = nullptr;
        GameManager::getInstance()->liveGuildScene = nullptr;
        engine::Clock::setWallOverride(std::nullopt);
        GearShopTest::TearDown();
    }

    // Queues the reply, sends the request and delivers, so the completion has run when this
    // returns. The default body is a granted video: here the verdict 1 pays.
    void dailyVideo(const std::string& body = R"([{"return":1}])") {
        http->clearRequests();
        answer("adsgift", Reply::ok(body), 1);
        api->dailyVideoRequest(3);
        deliver();
    }

    // Same path for the gear video. There is no default body because the verdict is read
    // differently: it stands in the second element as "returnvalue", and 0 grants.
    void gearVideo(const std::string& body) {
        http->clearRequests();
        answer("equip_ad2", Reply::ok(body), 1);
        api->dailyEquipVideoRequest(3);
        deliver();
    }

    engine::RefPtr<Lobby> town{new Lobby()};
    engine::RefPtr<Lobby> guild{new Lobby()};
};

// One step of the cycle: taken is the count before the video, diamonds and tickets are what is
// added to the balances, and wait is the seconds until the next video.
struct CycleCase {
    const char* name;
    int taken;
    int diamonds;
    int tickets;
    int wait;
};

class DailyCycle : public VideoRewards, public ::testing::WithParamInterface<CycleCase> {};

// For the row "Fourth", three videos are taken: diamonds go from 50 to 57, tickets stay at 10, the
// next video comes at 1800000000 + 100 + 90 = 1800000190 and the count becomes 4.
TEST_P(DailyCycle, PaysTheRowOfTheVideosTaken) {
    const CycleCase& c = GetParam();
    GameManager* manager = GameManager::getInstance();
    manager->dailyVideoCount = c.taken;
    dailyVideo();
    EXPECT_EQ(data.getmydiavalue(), 50 + c.diamonds);
    EXPECT_EQ(data.getmyticketvalue(), 10 + c.tickets);
    EXPECT_EQ(data.getclientmovetime(), 100);
    EXPECT_EQ(manager->nextVideoTime, 1800000000 + 100 + c.wait);
    // The time is also written to the settings store, and both copies must agree.
    EXPECT_EQ(engine::SettingsStore::getInstance().getInt("nextVideoTime"), manager->nextVideoTime);
    EXPECT_EQ(manager->dailyVideoCount, c.taken + 1);
    // Both registered scenes get the same amounts, whichever of them is on screen.
    for (Lobby* lobby : {town.get(), guild.get()}) {
        EXPECT_EQ(lobby->videoRewardPending, 1);
        EXPECT_EQ(lobby->videoRewardDia, c.diamonds);
        EXPECT_EQ(lobby->videoRewardTickets, c.tickets);
    }
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_EQ(data.getreloadonoff(), 0);
    EXPECT_EQ(manager->videoRequestBusy, 0);
    EXPECT_EQ(manager->purchaseInProgress, 0);
}

// The rows repeat after twenty videos: with 20 taken the reward is again that of the first, 4
// diamonds and a 30 s wait, while the count itself runs on to 21.
INSTANTIATE_TEST_SUITE_P(Rows, DailyCycle,
                         ::testing::Values(CycleCase{"First", 0, 4, 0, 30}, CycleCase{"Fourth", 3, 7, 0, 90},
                                           CycleCase{"FifteenthPaysTickets", 14, 0, 5, 120},
                                           CycleCase{"TwentiethPaysEightTickets", 19, 0, 8, 600},
                                           CycleCase{"TwentyFirstStartsAgain", 20, 4, 0, 30}),
                         [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

// With both pointers null the completion still has to pay, 50 + 4 = 54, and must not touch a
// scene. The town object still exists, so its untouched flag can be read.
TEST_F(VideoRewards, WithoutLobbyScenesOnlyTheBalancesChange) {
    GameManager::getInstance()->liveMainScene = nullptr;
    GameManager::getInstance()->liveGuildScene = nullptr;
    dailyVideo();
    EXPECT_EQ(data.getmydiavalue(), 54);
    EXPECT_EQ(town->videoRewardPending, 0);
}

// The quest counter goes from 9 to 10 in both passes. Only while the quest is not yet taken today
// does that light the dot and redraw the town, once; the guild scene is not redrawn.
TEST_F(VideoRewards, TenthWatchedVideoLightsTheQuestDotUnlessTakenToday) {
    for (int takenToday : {0, 1}) {
        // Both passes share one fixture, so each value the previous pass changed is put back
        // first.
        data.setquestvalue(20, 9);
        data.setquesttodayonoff(20, takenToday);
        data.setnewredonoff(3, 0);
        town->redraws = 0;
        dailyVideo();
        EXPECT_EQ(data.getquestvalue(20), 10);
        EXPECT_EQ(data.getnewredonoff(3), takenToday == 0 ? 1 : 0);
        EXPECT_EQ(town->redraws, takenToday == 0 ? 1 : 0);
        EXPECT_EQ(guild->redraws, 0);
    }
}

// A request that fails leaves the reload state at 999 and the count, quest and diamonds as they
// were. The busy flag must still drop.
TEST_F(VideoRewards, FailedDailyVideoPaysNothingAndFreesTheFlag) {
    GameManager::getInstance()->dailyVideoCount = 2;
    answer("adsgift", Reply::failure());
    api->dailyVideoRequest(3);
    deliver();
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_EQ(data.getmydiavalue(), 50);
    EXPECT_EQ(data.getquestvalue(20), 0);
    EXPECT_EQ(GameManager::getInstance()->dailyVideoCount, 2);
    EXPECT_EQ(GameManager::getInstance()->videoRequestBusy, 0);
    EXPECT_TRUE(log.contains("dailyVideoCompleted failed"));
}

// The server keeps the wait after a video and the day's limit: a video it refused pays and
// counts nothing on the device, and the next one is offered as before.
TEST_F(VideoRewards, ARefusedDailyVideoPaysAndCountsNothing) {
    // Neither verdict is 1, so neither pays. The second pass can expect the same balances because
    // the first changed none.
    for (const int verdict : {1000, 100}) {
        SCOPED_TRACE(verdict);
        GameManager* manager = GameManager::getInstance();
        manager->dailyVideoCount = 4;
        // A granted video would replace this with a time near 1800000100, so a 7 afterwards shows
        // that the wait was not written.
        manager->nextVideoTime = 7;
        dailyVideo("[{\"return\":" + std::to_string(verdict) + "}]");
        EXPECT_EQ(data.getmydiavalue(), 50);
        EXPECT_EQ(data.getmyticketvalue(), 10);
        EXPECT_EQ(data.getquestvalue(20), 0);
        EXPECT_EQ(manager->dailyVideoCount, 4);
        EXPECT_EQ(manager->nextVideoTime, 7);
        EXPECT_EQ(town->videoRewardPending, 0);
        // The verdict stays readable for the screen, and no reload state is raised: a refusal is
        // an answer, not a network failure.
        EXPECT_EQ(data.getserverreturnvalue(), verdict);
        EXPECT_EQ(data.getreloadonoff(), 0);
        EXPECT_EQ(manager->videoRequestBusy, 0);
        EXPECT_EQ(manager->purchaseInProgress, 0);
    }
}

// The gear code lands in the first enhance slot, and the pack is marked at category minus one:
// category 3 sets gearPackBought[2].
TEST_F(VideoRewards, DailyVideoSharesThePurchaseReaderForPacks) {
    dailyVideo(R"([{"return":1,"category":3,"realstar":6,"realcode0":26,"realcode1":27}])");
    EXPECT_EQ(data.getsendenhance(0), 26);
    EXPECT_EQ(GameManager::getInstance()->gearPackBought[2], 1);
}

// ----- The gear video ------------------------------------------------------------------------

TEST_F(VideoRewards, GrantedGearVideoHandsOnItsGearAndSetsTheWait) {
    // The wait depends on the videos taken before this one: 30 s after the first, 60 s after the
    // second and third. From three taken on it is 0, so the time is simply the server's present.
    const struct {
        int taken;
        int wait;
    } cases[] = {{0, 30}, {1, 60}, {2, 60}, {3, 0}, {9, 0}};
    for (const auto& c : cases) {
        GameManager* manager = GameManager::getInstance();
        manager->dailyEquipVideoCount = c.taken;
        gearVideo(R"([{"realcode0":23,"category":4},{"returnvalue":0}])");
        EXPECT_EQ(data.getsendenhance(0), 23);
        EXPECT_EQ(data.getrealtempvalue4(), 4);
        EXPECT_EQ(manager->nextEquipVideoTime, 1800000000 + 100 + c.wait) << c.taken;
        EXPECT_EQ(engine::SettingsStore::getInstance().getInt("nextEquipVideoTime"), manager->nextEquipVideoTime);
        EXPECT_EQ(manager->dailyEquipVideoCount, c.taken + 1);
        EXPECT_EQ(data.getserverreturnvalue(), 0);
        EXPECT_EQ(data.getreloadonoff(), 0);
    }
}

// The second body carries no verdict at all. It must not pass for 0, since 0 is what grants the
// gear; the stored result therefore has to differ from 0 in both cases.
TEST_F(VideoRewards, RefusedOrUnansweredGearVideoGrantsNothing) {
    for (const char* body : {R"([{"realcode0":23,"category":4},{"returnvalue":1}])", R"([{"realcode0":23}])"}) {
        GameManager* manager = GameManager::getInstance();
        manager->dailyEquipVideoCount = 1;
        manager->nextEquipVideoTime = 5;
        // A marker unlike the 23 in the reply: if 99 is still there, the gear was not handed on.
        data.setsendenhance(0, 99);
        gearVideo(body);
        EXPECT_EQ(data.getsendenhance(0), 99) << body;
        EXPECT_EQ(manager->dailyEquipVideoCount, 1) << body;
        EXPECT_EQ(manager->nextEquipVideoTime, 5) << body;
        EXPECT_NE(data.getserverreturnvalue(), 0) << body;
        EXPECT_EQ(manager->videoRequestBusy, 0);
    }
}

// The quest counts the watching and not the grant, so a refusal still moves it from 3 to 4. A
// refused daily video, by contrast, leaves it alone.
TEST_F(VideoRewards, GearVideoCountsAWatchedVideoEvenWhenRefused) {
    data.setquestvalue(20, 3);
    gearVideo(R"([{},{"returnvalue":1}])");
    EXPECT_EQ(data.getquestvalue(20), 4);
}

}  // namespace
