// The request runner's whole life, driven as the engine drives it: frames of 1/59 s, the
// scripted HTTP transport, a screen that follows the wait protocol, the back key and touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "NetTestFixture.h"
#include "RunnerTestScreen.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "net/RequestClients.h"
#include "net/RequestDispatch.h"
#include "net/ReturnpostApi.h"
#include "support/TreeDescription.h"
#include "support/IdempotencyKeyOf.h"
#include "testing/Harness.h"

namespace {

// A code of these tests only: the user load, then the title ranking (two replies).
constexpr int kTwoRequestCode = 4242;

std::string fixture(const std::string& name) { return fixtureText("replies/" + name); }

const char* const kTitleRanking =
    R"([{"sangdeid0":"A","sangdeid1":"B","sangdeid2":"C"},{},{},{},{},{"hack":0,"chatting_block":0},{"unitime":99}])";

using Reply = engine::testkit::ScriptedReply;

struct Step {
    const char* path;
    Reply reply;
    int times;
};

struct RunnerCase {
    const char* name;
    int code;
    int replies;
    std::vector<Step> script;
    int frames;
    int tapRetryAtFrame;  // -1: the reload popup is left alone
    std::map<std::string, std::vector<int>> sendFrames;
    int completions;
    int countAtCompletion;
    int reloadPopups;
    int finalReload;
};

class RequestRunner : public NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        RequestDispatch::getInstance().add(kTwoRequestCode, [](RequestClients& clients) {
            clients.api().userallvaluepostRequest(clients.userIndex());
            clients.api().introrankpostRequest();
        });
        engine::Scene* scene = engine::Scene::create();
        screen = RunnerTestScreen::create();
        scene->addChild(screen);
        h.run(scene);
    }

    void script(const std::vector<Step>& steps) {
        for (const Step& step : steps) answer(step.path, step.reply, step.times);
    }

    void start(int code, int replies) {
        m_startFrame = h.frames();
        screen->start(code, replies);
        record();
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            h.step(1);
            record();
        }
    }

    // Frames (after the start) at which requests went out, by path.
    void record() {
        const auto& requests = http->requests();
        for (; m_seen < requests.size(); ++m_seen) {
            const std::string& url = requests[m_seen].url;
            const std::size_t slash = url.rfind('/');
            std::string path = url.substr(slash + 1);
            path = path.substr(0, path.find(".php"));
            sends[path].push_back(h.frames() - m_startFrame);
        }
    }

    ServerLoadingPopup* runner() const { return h.find<ServerLoadingPopup>(); }

    void tapRetry() {
        ReloadPopup* popup = h.find<ReloadPopup>();
        ASSERT_NE(popup, nullptr);
        engine::Sprite* button = popup->rightButton();
        const engine::Vec2 centre = button->getParent()->convertToWorldSpace(
            button->getPosition() + engine::Vec2(0.f, button->getContentSize().height * 0.5f));
        h.touch(centre);
    }

    engine::testkit::Harness h;
    RunnerTestScreen* screen = nullptr;
    std::map<std::string, std::vector<int>> sends;

private:
    int m_startFrame = 0;
    std::size_t m_seen = 0;
};

class RunnerLife : public RequestRunner, public ::testing::WithParamInterface<RunnerCase> {};

TEST_P(RunnerLife, SendsWaitsRetriesAndReports) {
    const RunnerCase& c = GetParam();
    script(c.script);
    start(c.code, c.replies);
    if (c.tapRetryAtFrame >= 0) {
        step(c.tapRetryAtFrame);
        tapRetry();
        step(c.frames - c.tapRetryAtFrame);
    } else {
        step(c.frames);
    }

    EXPECT_EQ(sends, c.sendFrames);
    EXPECT_EQ(screen->completions, c.completions);
    if (c.completions > 0) {
        EXPECT_EQ(screen->countAtCompletion, c.countAtCompletion);
    }
    EXPECT_EQ(screen->reloadPopups, c.reloadPopups);
    EXPECT_EQ(data.getreloadonoff(), c.finalReload);
    EXPECT_EQ(h.find<ReloadPopup>() != nullptr, c.finalReload == RELOAD_POPUP_SHOWN);
    EXPECT_EQ(runner(), nullptr);
    EXPECT_EQ(GameManager::getInstance()->waitOverlayCount, 0);
    EXPECT_EQ(GameManager::getInstance()->eventRetryCount, 0);
}

const Reply kFailure = Reply::withStatus(500);

INSTANTIATE_TEST_SUITE_P(
    Scenarios, RunnerLife,
    ::testing::Values(
        RunnerCase{"SuccessAtOnce", 16, 1, {{"introrank2", Reply::ok(kTitleRanking), -1}}, 5, -1,
                   {{"introrank2", {0}}}, 1, 1, 0, 0},
        // The failure arrives in frame 1; the re-send goes out once 2 s have passed on the
        // overlay's clock (118 frames of 1/59 s make 2.0000019 s).
        RunnerCase{"OneFailureThenSuccessTwoSecondsLater",
                   16,
                   1,
                   {{"introrank2", kFailure, 1}, {"introrank2", Reply::ok(kTitleRanking), -1}},
                   125,
                   -1,
                   {{"introrank2", {0, 118}}},
                   1,
                   1,
                   0,
                   0},
        // Sent at start and at each of four re-sends; the fourth re-send gives up at once, the
        // screen opens the reload popup, the player retries and the sixth sending succeeds.
        RunnerCase{"FourFailuresGiveUpThenThePlayerRetries",
                   16,
                   1,
                   {{"introrank2", kFailure, 5}, {"introrank2", Reply::ok(kTitleRanking), -1}},
                   490,
                   480,
                   {{"introrank2", {0, 118, 236, 354, 472, 481}}},
                   1,
                   1,
                   1,
                   0},
        // The fourth re-send's answer comes after the runner gave up: a late success still
        // counts, and the screen sees its code complete. It came before the screen saw the
        // runner give up, so no reload popup opens over the answer.
        RunnerCase{"LateSuccessAfterGivingUp",
                   16,
                   1,
                   {{"introrank2", kFailure, 4}, {"introrank2", Reply::ok(kTitleRanking), -1}},
                   480,
                   -1,
                   {{"introrank2", {0, 118, 236, 354, 472}}},
                   1,
                   1,
                   0,
                   0},
        // Answered while the reload popup stands: the screen takes the answer and the popup goes.
        RunnerCase{"LateSuccessUnderTheReloadPopup",
                   16,
                   1,
                   {{"introrank2", kFailure, 4}, {"introrank2", Reply::ok(kTitleRanking).after(10), -1}},
                   490,
                   -1,
                   {{"introrank2", {0, 118, 236, 354, 472}}},
                   1,
                   1,
                   1,
                   0},
        // ... while a late failure changes nothing: the reload popup stays the state.
        RunnerCase{"LateFailureAfterGivingUp", 16, 1, {{"introrank2", kFailure, -1}}, 480, -1,
                   {{"introrank2", {0, 118, 236, 354, 472}}}, 0, 0, 1, 997},
        // Of a code's two requests only the failed one is sent again; the one answered is
        // counted at once, so the screen still sees two replies.
        RunnerCase{"TwoRequestsOneFailing",
                   kTwoRequestCode,
                   2,
                   {{"userallvalue9", kFailure, 1},
                    {"userallvalue9", Reply::ok(fixture("userallvalue9.json")), -1},
                    {"introrank2", Reply::ok(kTitleRanking), -1}},
                   125,
                   -1,
                   {{"userallvalue9", {0, 118}}, {"introrank2", {0}}},
                   1,
                   2,
                   0,
                   0}),
    [](const ::testing::TestParamInfo<RunnerCase>& info) { return std::string(info.param.name); });

// Most waits end before the 30th frame: the spinner and the text are made on that frame, where
// and as they would stand had they been there hidden from the start.
TEST_F(RequestRunner, SpinnerAndTextShowFromThe30thFrame) {
    answer("introrank2", kFailure, -1);
    start(16, 1);
    const WaitSpinner& look = runner()->look();
    EXPECT_EQ(look.spinner(), nullptr);
    const std::string coverOnly = TreeDescription::of(runner());
    step(29);
    EXPECT_FALSE(h.showsText("Connecting..."));
    EXPECT_TRUE(h.drawnWithTexture("Popup/loadingjum.png").empty());
    EXPECT_EQ(look.spinner(), nullptr);
    EXPECT_EQ(look.label(), nullptr);
    EXPECT_EQ(TreeDescription::of(runner()), coverOnly);
    step(1);
    ASSERT_NE(look.spinner(), nullptr);
    ASSERT_NE(look.label(), nullptr);
    EXPECT_TRUE(look.spinner()->isVisible());
    EXPECT_TRUE(look.label()->isVisible());
    EXPECT_EQ(look.spinner()->getRotation(), 120.f);
    EXPECT_FALSE(h.drawnWithTexture("Popup/loadingjum.png").empty());
    EXPECT_TRUE(h.showsText("Connecting..."));
    // In front of the cover, the spinner 30 points over the window's centre, the text 53 under.
    EXPECT_EQ(look.spinner()->getLocalZOrder(), 50);
    EXPECT_EQ(look.label()->getLocalZOrder(), 100000);
    EXPECT_EQ(look.spinner()->getPosition(), engine::Vec2(640.f, 390.f));
    EXPECT_EQ(look.label()->getPosition(), engine::Vec2(640.f, 307.f));
    const std::vector<engine::Node*> children = runner()->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[1], look.spinner());
    EXPECT_EQ(children[2], look.label());
    step(1);
    EXPECT_EQ(look.spinner()->getRotation(), 124.f);
}

TEST_F(RequestRunner, SecondOverlayShowsOnlyItsCover) {
    answer("introrank2", Reply::ok(kTitleRanking).after(WaitSpinner::kShowAfterTicks + 3), -1);
    start(16, 2);
    ServerLoadingPopup* second = screen->addRunner();
    step(WaitSpinner::kShowAfterTicks);
    EXPECT_NE(runner()->look().spinner(), nullptr);
    EXPECT_EQ(second->look().spinner(), nullptr);
    EXPECT_EQ(second->look().label(), nullptr);
    EXPECT_EQ(GameManager::getInstance()->waitOverlayCount, 2);
    step(10);
    EXPECT_EQ(screen->completions, 1);
    EXPECT_EQ(GameManager::getInstance()->waitOverlayCount, 0);
}

TEST_F(RequestRunner, HoldsTheBackKeyAndTakesEveryTouch) {
    int touchesBehind = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&touchesBehind](engine::Touch*, engine::Event*) {
        ++touchesBehind;
        return true;
    };
    screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    h.touch(640, 360);
    ASSERT_EQ(touchesBehind, 1);

    answer("introrank2", Reply::ok(kTitleRanking).after(20), -1);
    start(16, 1);
    step(3);
    EXPECT_EQ(data.getbackbuttoncnt(), 5);
    h.touch(640, 360);
    h.touch(5, 5);
    h.backKey();
    EXPECT_EQ(touchesBehind, 1);
    step(20);
    EXPECT_EQ(runner(), nullptr);
    EXPECT_EQ(data.getbackbuttoncnt(), 0);
}

TEST_F(RequestRunner, NothingExpectedClosesOnTheFirstTickAfterFiring) {
    answer("introrank2", Reply::ok(kTitleRanking), -1);
    start(16, 0);
    EXPECT_EQ(sends["introrank2"], std::vector<int>{0});
    step(1);
    EXPECT_EQ(runner(), nullptr);
    EXPECT_EQ(data.getreloadonoff(), 0);
}

struct NoBranchCase {
    const char* name;
    int code;
    int replies;
    int reloadAfter;
    int reloadPopups;
};

class RunnerWithoutBranch : public RequestRunner, public ::testing::WithParamInterface<NoBranchCase> {};

// A code nothing answers must not leave the screen waiting for ever.
TEST_P(RunnerWithoutBranch, EndsAsAFailureUnlessNothingIsExpected) {
    const NoBranchCase& c = GetParam();
    start(c.code, c.replies);
    step(2);
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(runner(), nullptr);
    EXPECT_EQ(screen->reloadPopups, c.reloadPopups);
    EXPECT_EQ(data.getreloadonoff(), c.reloadAfter);
}

INSTANTIATE_TEST_SUITE_P(Codes, RunnerWithoutBranch,
                         ::testing::Values(NoBranchCase{"UnusedCode133", 133, 1, 997, 1},
                                           NoBranchCase{"OutsideTheTable", 777, 1, 997, 1},
                                           // A dialog cleared the wait before the player retried.
                                           NoBranchCase{"ClearedWait", 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<NoBranchCase>& info) {
                             return std::string(info.param.name);
                         });

// The test code's reply asks for the user load again, which counts as the second reply. A
// test code asks for a change that may not be repeatable: when its follow-up fails, nothing is
// sent again by the runner, which gives up at once.
TEST_F(RequestRunner, FollowUpOfARequestIsPartOfItsAnswer) {
    GameManager::getInstance()->developerBuild = 1;
    answer("testcode", Reply::ok(R"([{"success":1}])"), -1);
    answer("userallvalue9", Reply::ok(fixture("userallvalue9.json")), -1);
    GameManager::getInstance()->devToolValue = 31;
    start(1000, 2);
    step(5);
    EXPECT_EQ(screen->completions, 1);
    EXPECT_EQ(screen->countAtCompletion, 2);
    EXPECT_EQ(http->requests().front().body.substr(http->requests().front().body.rfind('&')), "&code=31");
}

TEST_F(RequestRunner, AFailedTestCodeIsNotSentAgain) {
    GameManager::getInstance()->developerBuild = 1;
    answer("testcode", Reply::ok(R"([{"success":1}])"), -1);
    answer("userallvalue9", kFailure, -1);
    GameManager::getInstance()->devToolValue = 31;
    start(1000, 2);
    step(300);
    const std::map<std::string, std::vector<int>> expected = {{"testcode", {0}}, {"userallvalue9", {1}}};
    EXPECT_EQ(sends, expected);
    EXPECT_EQ(screen->completions, 0);
    EXPECT_EQ(screen->reloadPopups, 1);
}

// Every re-send of a stage's result, by the runner and after the reload popup, is the first
// sending byte for byte, though the values it was built from moved meanwhile: the server can
// tell it for a re-send and pay the result once.
TEST_F(RequestRunner, EveryReSendCarriesTheFirstBody) {
    data.setnormalstrongcnt(1);
    data.setboxeatcnt(3);
    data.setrealtempvalue8(1);
    data.setrealtempvalue9(4);
    answer("gameover", kFailure, 5);
    answer("gameover", Reply::ok(R"([{"whatcode0":2},{"givevalue0":50},{"whatgearcode0":0}])"), -1);
    start(12, 1);
    step(2);
    data.setboxeatcnt(7);
    step(478);
    ASSERT_EQ(screen->reloadPopups, 1);
    data.setrealtempvalue9(5);
    tapRetry();
    step(10);
    ASSERT_EQ(screen->completions, 1);
    const auto& requests = http->requests();
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_NE(requests[0].body.find("boxvalue=3&nowstage1=1&nowstage2=4"), std::string::npos) << requests[0].body;
    for (const auto& request : requests) EXPECT_EQ(request.body, requests[0].body);

    // The next request of the code is a new one, built from the values as they are now.
    start(12, 1);
    step(3);
    ASSERT_EQ(http->requests().size(), 7u);
    EXPECT_NE(http->requests()[6].body.find("boxvalue=7&nowstage1=1&nowstage2=5"), std::string::npos);
}

// Every request goes with an idempotency key: each re-send of it, by the runner and after the
// reload popup, with its first sending's; every new request with one of its own, from the
// system's random source; and never in the body, whose form stays as the server reads it.
TEST_F(RequestRunner, EveryReSendCarriesTheFirstKeyAndEveryNewRequestAKeyOfItsOwn) {
    data.setnormalstrongcnt(1);
    answer("gameover", kFailure, 5);
    answer("gameover", Reply::ok(R"([{"whatcode0":2},{"givevalue0":50},{"whatgearcode0":0}])"), -1);
    start(12, 1);
    step(480);
    ASSERT_EQ(screen->reloadPopups, 1);
    tapRetry();
    step(10);
    ASSERT_EQ(screen->completions, 1);
    const auto& requests = http->requests();
    ASSERT_EQ(requests.size(), 6u);
    const std::string first = idempotencyKeyOf(requests[0]);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    for (const auto& request : requests) {
        EXPECT_EQ(idempotencyKeyOf(request), first);
        EXPECT_EQ(request.body.find(first), std::string::npos) << request.body;
    }

    // The next request of the code is a new one.
    start(12, 1);
    step(3);
    ASSERT_EQ(requests.size(), 7u);
    EXPECT_EQ(idempotencyKeyOf(requests[6]).size(), 32u);
    EXPECT_NE(idempotencyKeyOf(requests[6]), first);

    // Two requests of one code: a key each; the re-send of the one that failed keeps its own.
    answer("userallvalue9", kFailure, 1);
    answer("userallvalue9", Reply::ok(fixture("userallvalue9.json")), -1);
    answer("introrank2", Reply::ok(kTitleRanking), -1);
    start(kTwoRequestCode, 2);
    step(160);
    ASSERT_EQ(screen->completions, 3);
    ASSERT_EQ(requests.size(), 10u);
    EXPECT_NE(idempotencyKeyOf(requests[7]), idempotencyKeyOf(requests[8]));
    EXPECT_EQ(requests[9].url, requests[7].url);
    EXPECT_EQ(idempotencyKeyOf(requests[9]), idempotencyKeyOf(requests[7]));
    EXPECT_NE(idempotencyKeyOf(requests[9]), idempotencyKeyOf(requests[6]));

    // A background request is sent anew each time: a key each time.
    answer("servercheck", kFailure, -1);
    auto lobbyClient = ReturnpostApi::create();
    lobbyClient->cyclicCheck([](bool) {});
    lobbyClient->cyclicCheck([](bool) {});
    step(5);
    ASSERT_EQ(requests.size(), 12u);
    EXPECT_EQ(idempotencyKeyOf(requests[10]).size(), 32u);
    EXPECT_NE(idempotencyKeyOf(requests[10]), idempotencyKeyOf(requests[11]));
}

// A screen that puts its next code up as soon as its last is answered, before the runner of the
// last has seen the answer (the battle's end puts its report up so after its ticket use): that
// runner no longer holds the wait and leaves. The new code's runner alone sends and re-sends its
// request, each time with the first key, and the wait ends on its answer, not on the credit the
// runner before had for its own.
TEST_F(RequestRunner, ARunnerLeftWaitingOnTheNextCodeLeavesItToTheNextCodesRunner) {
    answer("introrank2", Reply::ok(kTitleRanking), 1);
    data.setnormalstrongcnt(1);
    answer("gameover", kFailure, 3);
    answer("gameover", Reply::ok(R"([{"whatcode0":2},{"givevalue0":50},{"whatgearcode0":0}])"), -1);
    screen->nextCode = 12;
    start(16, 1);
    ASSERT_TRUE(h.stepUntil([&] { return screen->completions == 1; }, 30));
    step(1);
    const auto runners = h.findAll([](const engine::Node* n) { return dynamic_cast<const ServerLoadingPopup*>(n); });
    EXPECT_EQ(runners.size(), 1u) << "the runner of the last code left";
    EXPECT_TRUE(h.logContains("request code 12 belongs to another runner: this one leaves"));
    for (int i = 0; i < 3000 && screen->completions < 2; ++i) step(1);
    ASSERT_EQ(screen->completions, 2);
    std::vector<std::string> keys;
    for (const auto& request : http->requests()) {
        if (request.url.find("/gameover.php") != std::string::npos) keys.push_back(idempotencyKeyOf(request));
    }
    // Three failed sendings, then the one answered: the wait ended on that answer.
    ASSERT_EQ(keys.size(), 4u);
    for (const std::string& key : keys) EXPECT_EQ(key, keys.front());
    // Each re-send 2 s after the failure before it, by one runner.
    const std::vector<int>& at = sends["gameover"];
    ASSERT_EQ(at.size(), 4u);
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 117) << i;
        EXPECT_LE(at[i] - at[i - 1], 118) << i;
    }
    EXPECT_EQ(data.getrecgameover(1, 0), 50) << "the wait ended before the report was answered";
    EXPECT_EQ(screen->reloadPopups, 0);
    EXPECT_FALSE(h.logContains("the failure of a request whose wait is over"));
}

// The reply to a given-up runner's last sending that comes after the player's retry sent it
// again: the retry's runner took that request (and its key) over, so the late reply counts into
// nothing and the server's repeat to the retry ends the wait. The screen puts the same code up
// again at once, as the player buys a second time: that new wait ends on its own answer, not on
// the repeat of the first.
TEST_F(RequestRunner, ARetryTakesOverTheRequestWhoseLastSendingItsRunnerGaveUpOn) {
    const auto gameOver = [](int gold) {
        return Reply::ok(R"([{"whatcode0":2},{"givevalue0":)" + std::to_string(gold) + R"(},{"whatgearcode0":0}])");
    };
    data.setnormalstrongcnt(1);
    answer("gameover", kFailure, 4);
    // The runner's fourth re-send, then the retry's sending (the server's repeat), then the next
    // request of the code.
    answer("gameover", gameOver(50).after(30), 1);
    answer("gameover", gameOver(50).after(40), 1);
    answer("gameover", gameOver(70).after(60), 1);
    start(12, 1);
    ASSERT_TRUE(h.stepUntil([this] { return screen->reloadPopups == 1; }, 700));
    ASSERT_EQ(http->requestsTo(page("gameover")).size(), 5u);
    step(5);
    screen->nextCode = 12;
    tapRetry();
    step(1);
    ASSERT_EQ(http->requestsTo(page("gameover")).size(), 6u) << "the retry sent it again";
    const int retried = h.frames();
    ASSERT_TRUE(h.stepUntil([this] { return screen->completions == 1; }, 60));
    EXPECT_GE(h.frames() - retried, 40) << "the first wait ended on the late reply to the given-up runner";
    EXPECT_EQ(screen->countAtCompletion, 1);
    EXPECT_EQ(data.getrecgameover(1, 0), 50);
    EXPECT_EQ(http->requestsTo(page("gameover")).size(), 7u) << "the second request went out";
    const int second = h.frames();
    ASSERT_TRUE(h.stepUntil([this] { return screen->completions == 2; }, 90));
    EXPECT_GE(h.frames() - second, 60) << "the second wait ended on a reply to the first";
    EXPECT_EQ(screen->countAtCompletion, 1);
    EXPECT_EQ(data.getrecgameover(1, 0), 70);
    const auto requests = http->requestsTo(page("gameover"));
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(idempotencyKeyOf(requests[i]), idempotencyKeyOf(requests[0])) << i;
    EXPECT_NE(idempotencyKeyOf(requests[6]), idempotencyKeyOf(requests[0]));
    step(10);
    EXPECT_EQ(data.getnowloadingcnt(), 0);
    EXPECT_EQ(screen->reloadPopups, 1);
}

// A re-send built from the same values is its first body already and goes out without a word;
// one built from values that moved goes out with its first body, and says so each time.
TEST_F(RequestRunner, ReSendsSayWhenTheyKeepTheFirstBodyOverMovedValues) {
    struct Case {
        const char* name;
        int boxesAfterTheFirstSending;
        std::size_t notedReSends;
    };
    // Four re-sends by the runner and the player's retry after the reload popup.
    const Case cases[] = {{"values stay", 3, 0}, {"values moved", 7, 5}};
    for (const Case& c : cases) {
        h.clearLog();
        data.setnormalstrongcnt(1);
        data.setboxeatcnt(3);
        data.setrealtempvalue8(1);
        data.setrealtempvalue9(4);
        answer("gameover", kFailure, 5);
        answer("gameover", Reply::ok(R"([{"whatcode0":2},{"givevalue0":50},{"whatgearcode0":0}])"), 1);
        const std::size_t before = http->requests().size();
        start(12, 1);
        step(2);
        data.setboxeatcnt(c.boxesAfterTheFirstSending);
        step(478);
        tapRetry();
        step(10);
        const auto& requests = http->requests();
        ASSERT_EQ(requests.size() - before, 6u) << c.name;
        for (std::size_t i = before; i < requests.size(); ++i) {
            EXPECT_NE(requests[i].body.find("&boxvalue=3&nowstage1=1&nowstage2=4"), std::string::npos) << c.name;
            EXPECT_EQ(requests[i].body, requests[before].body) << c.name;
        }
        const auto& lines = h.logLines();
        const auto noted = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("a re-send goes out with its first body: POST ") != std::string::npos;
        });
        EXPECT_EQ(static_cast<std::size_t>(noted), c.notedReSends) << c.name;
        data.setreloadonoff(0);
    }
}

// A request still in flight when the re-send goes out is sent again; whichever of its two
// answers comes first counts, the other does not, so the screen's count stays true.
TEST_F(RequestRunner, AnAnswerOfTheFailedSendingIsNotCountedTwice) {
    answer("userallvalue9", kFailure, 1);
    answer("userallvalue9", Reply::ok(fixture("userallvalue9.json")), -1);
    answer("introrank2", Reply::ok(kTitleRanking).after(150), 1);
    answer("introrank2", Reply::ok(kTitleRanking), -1);
    start(kTwoRequestCode, 2);
    step(160);
    const std::map<std::string, std::vector<int>> expected = {{"userallvalue9", {0, 118}}, {"introrank2", {0, 118}}};
    EXPECT_EQ(sends, expected);
    EXPECT_EQ(screen->completions, 1);
    EXPECT_EQ(screen->countAtCompletion, 2);
    EXPECT_EQ(data.getnowloadingcnt(), 0) << "the late first answer added to a finished wait";
    EXPECT_TRUE(h.logContains("not counted again"));
}

// The lobby's background check runs beside a request a screen waits for; its failure is not
// that request's failure.
TEST_F(RequestRunner, FailedPeriodicCheckLeavesTheForegroundWaitAlone) {
    answer("introrank2", Reply::ok(kTitleRanking).after(5), -1);
    answer("servercheck", kFailure, -1);
    start(16, 1);
    auto lobbyClient = ReturnpostApi::create();
    bool called = false;
    lobbyClient->cyclicCheck([&called](bool) { called = true; });
    step(1);
    EXPECT_EQ(data.getreloadonoff(), 0);
    step(10);
    EXPECT_FALSE(called);
    EXPECT_EQ(screen->completions, 1);
    EXPECT_EQ(sends["introrank2"].size(), 1u);
}

// The counts a runner holds are given back in the frame it goes, however it goes; what is left
// of it is only memory, freed eight frames after it closed itself, or over the frames after its
// screen went (once its reply, which holds its client, is in).
TEST_F(RequestRunner, ARunnerGivesItsCountsBackInTheFrameItGoes) {
    struct Case {
        const char* how;
        bool screenGoes;
        int framesToFree;
    };
    // The screen's case comes last: the runs after it have no screen to start from.
    const Case cases[] = {{"closes itself", false, 8}, {"goes with its screen", true, 30}};
    for (const Case& c : cases) {
        answer("introrank2", Reply::ok(kTitleRanking).after(3), 1);
        start(16, 1);
        ASSERT_NE(runner(), nullptr) << c.how;
        const std::weak_ptr<ReturnpostApi> api = runner()->clients().sharedApi();
        GameManager::getInstance()->eventRetryCount = 2;
        ASSERT_EQ(GameManager::getInstance()->waitOverlayCount, 1) << c.how;
        if (c.screenGoes) {
            h.run(engine::Scene::create());
        } else {
            ASSERT_TRUE(h.stepUntil([this] { return runner() == nullptr; }, 30)) << c.how;
        }
        EXPECT_EQ(GameManager::getInstance()->waitOverlayCount, 0) << c.how;
        EXPECT_EQ(GameManager::getInstance()->eventRetryCount, 0) << c.how;
        EXPECT_TRUE(h.stepUntil([&api] { return api.expired(); }, c.framesToFree)) << c.how;
    }
}

// A runner taken off with its screen ends its wait. The answer of its request, a success or a
// failure, then counts into nothing: not into the wait of the runner a later screen started,
// which ends with its own answer and sends nothing again.
TEST_F(RequestRunner, AGoneRunnersAnswerCountsIntoNoLaterWait) {
    struct Case {
        const char* name;
        Reply late;
    };
    engine::Node* scene = screen->getParent();
    for (const Case& c : {Case{"a success", Reply::ok(kTitleRanking)}, Case{"a failure", kFailure}}) {
        SCOPED_TRACE(c.name);
        http->clearRequests();
        Reply late = c.late;
        answer("introrank2", late.after(20), 1);
        answer("introrank2", Reply::ok(kTitleRanking).after(60), 1);
        RunnerTestScreen* first = RunnerTestScreen::create();
        scene->addChild(first);
        first->start(16, 1);
        h.step(2);
        first->removeFromParent();
        EXPECT_EQ(data.getwhatserverloading(), 0) << "the wait went with its screen";
        EXPECT_EQ(data.getfullloadingcnt(), 0);

        RunnerTestScreen* second = RunnerTestScreen::create();
        scene->addChild(second);
        second->start(16, 1);
        h.step(30);
        EXPECT_EQ(data.getnowloadingcnt(), 0) << "the first answer is in, and no answer of this wait";
        EXPECT_EQ(data.getreloadonoff(), 0);
        EXPECT_EQ(second->completions, 0);
        ASSERT_TRUE(h.stepUntil([second] { return second->completions == 1; }, 60));
        EXPECT_EQ(second->countAtCompletion, 1);
        EXPECT_EQ(http->requestsTo(page("introrank2")).size(), 2u) << "one request of each runner";
        second->removeFromParent();
        h.step(10);
    }
}

// A runner that gave up holds no wait, however long its last sending stays out: every sending
// fails 40 frames after it went, the fourth re-send is still out when the reload popup opens, the
// player retries, and the screen goes before the retry's answer. The wait ends with it, said in
// the log, and the late failures of both runners count into nothing.
TEST_F(RequestRunner, ARunnerThatGaveUpHoldsNoWaitWhileItsLastSendingIsOut) {
    Reply late = kFailure;
    answer("introrank2", late.after(40), -1);
    RunnerTestScreen* waiting = screen;
    start(16, 1);
    // Sent at 0, failed at 40; re-sent at 158, 316, 474 and 632, where it gives up.
    ASSERT_TRUE(h.stepUntil([waiting] { return waiting->reloadPopups == 1; }, 700));
    EXPECT_EQ(http->requestsTo(page("introrank2")).size(), 5u);
    tapRetry();
    h.step(2);
    ASSERT_EQ(waiting->runnersAdded, 2);
    ASSERT_EQ(http->requestsTo(page("introrank2")).size(), 6u) << "the retry sent again";
    h.clearLog();
    waiting->removeFromParent();
    EXPECT_EQ(data.getwhatserverloading(), 0) << "the wait went with its screen";
    EXPECT_EQ(data.getfullloadingcnt(), 0);
    EXPECT_TRUE(h.logContains("!!!! request 16: its runner went before the wait ended; the wait ends with it"));
    h.step(60);
    EXPECT_EQ(data.getreloadonoff(), 0) << "the late failures count into nothing";
    EXPECT_EQ(data.getwhatserverloading(), 0);
    EXPECT_EQ(http->requestsTo(page("introrank2")).size(), 6u);
}

// A runner taken off with its screen ends only a wait that is on: where the screen took its
// answer and ended the wait in the frame it went (a popup that closes on its answer), nothing is
// ended and nothing is said.
TEST_F(RequestRunner, AGoneRunnerEndsAndNamesOnlyAWaitThatIsOn) {
    struct Case {
        const char* name;
        bool endedByTheScreen;
    };
    engine::Node* scene = screen->getParent();
    for (const Case& c : {Case{"the wait is on", false}, Case{"the screen ended it", true}}) {
        SCOPED_TRACE(c.name);
        answer("introrank2", Reply::ok(kTitleRanking).after(30), 1);
        RunnerTestScreen* popup = RunnerTestScreen::create();
        scene->addChild(popup);
        popup->start(16, 1);
        h.step(2);
        if (c.endedByTheScreen) ServerWait::clear();
        h.clearLog();
        popup->removeFromParent();
        EXPECT_EQ(data.getwhatserverloading(), 0);
        EXPECT_EQ(h.logContains("its runner went before the wait ended"), !c.endedByTheScreen);
        EXPECT_FALSE(h.logContains("request 0:"));
        h.step(40);
        EXPECT_EQ(data.getnowloadingcnt(), 0) << "its answer counts into nothing";
    }
}

// A screen covered by another, its request still out, is dropped by a replace down the stack
// (the way out to a new town replaces every scene): it leaves as a popped screen does, and its
// runner ends the wait that no screen is left to take.
TEST_F(RequestRunner, ARunnerInACoveredSceneThatAReplaceDropsEndsItsWait) {
    answer("introrank2", Reply::ok(kTitleRanking).after(60), 1);
    start(16, 1);
    h.step();
    engine::Director* director = engine::Director::getInstance();
    director->pushScene(engine::Scene::create());
    h.step();
    ASSERT_EQ(director->getSceneCount(), 2u);
    ASSERT_EQ(data.getwhatserverloading(), 16) << "the covered screen still waits";
    h.clearLog();
    director->replaceSceneAt(1, engine::Scene::create());
    h.step();
    EXPECT_EQ(director->getSceneCount(), 1u);
    EXPECT_EQ(data.getwhatserverloading(), 0) << "the wait went with the dropped screen";
    EXPECT_EQ(data.getfullloadingcnt(), 0);
    EXPECT_TRUE(h.logContains("!!!! request 16: its runner went before the wait ended; the wait ends with it"));
    EXPECT_EQ(GameManager::getInstance()->waitOverlayCount, 0);
    h.step(80);
    EXPECT_EQ(data.getnowloadingcnt(), 0) << "its answer counts into nothing";
    EXPECT_EQ(data.getwhatserverloading(), 0);
}

TEST_F(RequestRunner, ARunnerStartsWithACleanResultAndRecordsTheUserIndex) {
    answer("introrank2", Reply::ok(kTitleRanking), -1);
    data.setserverreturnvalue(55);
    data.setrecaccessindex(808);
    data.setloadingcnt(1);
    start(16, 1);
    EXPECT_EQ(data.getserverreturnvalue(), 0);
    EXPECT_EQ(data.getloadingcnt(), 0);
    EXPECT_EQ(GameManager::getInstance()->currentUserIndex, 808);
}

}  // namespace
