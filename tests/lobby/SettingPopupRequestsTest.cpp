// The settings popup's requests through the scripted game server and platform: the attendance,
// the coupons, the server move and the account deletion.
#include <gtest/gtest.h>

#include <string>

#include "SettingsTestFixture.h"
#include "boot/ServerChoosePopup.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/ui/TextField.h"
#include "net/ReloadPopup.h"
#include "shop/ChulsucPopup.h"
#include "testing/WidgetDrivers.h"
#include "ui/CheckPopup.h"
#include "support/CountedNode.h"
#include "support/IdempotencyKeyOf.h"
#include "support/ReloadRetry.h"

namespace {

class SettingPopupRequestsTest : public SettingsTestFixture {
protected:
    void SetUp() override {
        SettingsTestFixture::SetUp();
        save.setrecaccessindex(7);
    }
    // Steps until the popup's wait is over.
    bool settle(int limit = 300) {
        h().step();
        return h().stepUntil([this] { return save.getwhatserverloading() == 0; }, limit);
    }
    void tapOk(CheckPopup* dialog) { engine::testkit::tap(h(), dialog->getConfirmButton()); }

    // The coupon window: opened, the code typed, the confirm button pressed.
    void redeem(const std::string& code) {
        if (!settings->getCouponLayer()) engine::testkit::tap(h(), couponWidget(settings->getCouponButton()));
        auto* field = dynamic_cast<engine::ui::TextField*>(h().findByName("textField"));
        ASSERT_NE(field, nullptr);
        engine::testkit::tap(h(), field);
        ASSERT_TRUE(engine::testkit::isKeyboardOpen());
        engine::testkit::typeText(code);
        engine::testkit::pressReturn();
        engine::testkit::tap(h(), couponWidget(confirmButton()));
    }
    static engine::ui::Widget* couponWidget(engine::Node* node) { return dynamic_cast<engine::ui::Widget*>(node); }
    engine::Node* confirmButton() const {
        for (engine::Node* child : settings->getCouponLayer()->getChildren()) {
            for (engine::Node* grand : child->getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(grand);
                if (label && label->getString() == "globalstr1287") return child;
            }
        }
        return nullptr;
    }
    engine::Node* closeButton() const { return settings->getCouponLayer()->getChildren()[2]; }
};

// ---- attendance

TEST_F(SettingPopupRequestsTest, AnAcceptedAttendanceIsStampedAndOpensTheGift) {
    for (const char* reply : {R"([{"return":1}])", "[{}]"}) {
        SCOPED_TRACE(reply);
        http->clearRequests();
        answer("chulsuc", Reply::ok(reply), 1);
        save.setnewredonoff(6, 1);
        save.setmainvaluenew(0);
        openSettings();
        EXPECT_TRUE(h().isShown(settings->getAttendanceDot()));
        EXPECT_FALSE(h().isShown(settings->getAttendanceStamp()));
        h().clearLog();
        tapButton(SettingPopup::ATTENDANCE);
        ASSERT_TRUE(settle());
        // A reply that names no verdict is sent again, and the server's answer to that is taken.
        const bool resent = std::string(reply) == "[{}]";
        ASSERT_EQ(sent("chulsuc"), resent ? 2u : 1u);
        EXPECT_EQ(http->requestsTo(page("chulsuc")).front().body, "server_dist=3&user_index=7");
        EXPECT_FALSE(h().isShown(settings->getAttendanceDot()));
        EXPECT_TRUE(h().isShown(settings->getAttendanceStamp()));
        EXPECT_EQ(save.getnewredonoff(6), 0);
        // 7 for the settings' dots, then 2 from the gift for the gold.
        EXPECT_EQ(save.getmainvaluenew(), 2);
        // The gift is made over the two frames after the reply and added on the third.
        ASSERT_TRUE(h().stepUntil([this] { return h().find<ChulsucPopup>(settings) != nullptr; }, 3));
        ChulsucPopup* gift = h().find<ChulsucPopup>(settings);
        ASSERT_NE(gift, nullptr);
        gift->removeFromParent();
        // Taken: a second press shows message 59 and sends nothing.
        tapButton(SettingPopup::ATTENDANCE);
        h().step(2);
        EXPECT_EQ(sent("chulsuc"), resent ? 2u : 1u);
        EXPECT_NE(h().find<AlarmPopup>(settings), nullptr);
    }
}

// The back key pressed in the frame of the tap: the request is out, so the key is held as it is
// over its runner, and the settings stay to take the answer the server paid.
TEST_F(SettingPopupRequestsTest, TheBackKeyInTheAttendancesFrameLeavesTheSettingsToTakeItsAnswer) {
    answer("chulsuc", Reply::ok(R"([{"return":1}])"), 1);
    save.setnewredonoff(6, 1);
    save.setmygoldvalue(5000);
    openSettings();
    tapButton(SettingPopup::ATTENDANCE);
    h().backKey();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ChulsucPopup>() != nullptr; }, 3));
    EXPECT_EQ(h().find<SettingPopup>(), settings);
    EXPECT_TRUE(h().isShown(settings->getAttendanceStamp()));
    EXPECT_EQ(save.getnewredonoff(6), 0);
    EXPECT_GT(save.getmygoldvalue(), 5000) << "the gift the server paid is paid on the device";
}

TEST_F(SettingPopupRequestsTest, ARefusedAttendanceShowsItsMessageAndStaysOpen) {
    const std::pair<const char*, const char*> cases[] = {{R"([{"return":10000}])", "globalstr1972"},
                                                         {R"([{"return":0}])", "globalstr71"}};
    for (const auto& [reply, message] : cases) {
        SCOPED_TRACE(reply);
        answer("chulsuc", Reply::ok(reply), 1);
        save.setnewredonoff(6, 1);
        save.setmainvaluenew(0);
        openSettings();
        h().clearLog();
        tapButton(SettingPopup::ATTENDANCE);
        ASSERT_TRUE(settle());
        h().step();
        EXPECT_TRUE(showsBanner(message));
        EXPECT_TRUE(h().isShown(settings->getAttendanceDot()));
        EXPECT_FALSE(h().isShown(settings->getAttendanceStamp()));
        EXPECT_EQ(save.getnewredonoff(6), 1);
        EXPECT_EQ(save.getmainvaluenew(), 0);
        EXPECT_EQ(h().find<ChulsucPopup>(), nullptr);
    }
}

TEST_F(SettingPopupRequestsTest, AnAttendanceThatKeepsFailingEndsInTheReloadPopupAndItsRetry) {
    answer("chulsuc", Reply::failure(), 5);
    answer("chulsuc", Reply::ok(R"([{"return":1}])"), 1);
    save.setnewredonoff(6, 1);
    openSettings();
    tapButton(SettingPopup::ATTENDANCE);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 59 * 12));
    EXPECT_EQ(sent("chulsuc"), 5u);
    EXPECT_FALSE(h().isShown(settings->getAttendanceStamp()));
    save.setreloadonoff(1);  // the player asks for a retry
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("chulsuc"), 6u);
    EXPECT_TRUE(h().isShown(settings->getAttendanceStamp()));
}

// ---- coupons

TEST_F(SettingPopupRequestsTest, ACouponIsReportedAndPaidOnceOnlyWhenTheServerAcceptsIt) {
    struct Case {
        const char* name;
        std::string platform;    // the platform's reply
        const char* report;      // the game server's answer to 67, or null when none is sent
        int diamonds;            // added
        const char* toast;       // shown over the popup, or null
        bool windowOpen;
    };
    const Case cases[] = {
        {"accepted", R"({"success":true,"detail":0,"item":"abc_300"})", R"([{"return":1}])", 300, "diamonds +300", false},
        {"report refused", R"({"success":true,"detail":0,"item":"abc_300"})", R"([{"return":0}])", 0, nullptr, true},
        {"no such coupon", R"({"success":false,"detail":1})", nullptr, 0, "globalstr888", true},
        {"already used", R"({"success":false,"detail":2})", nullptr, 0, "globalstr889", true},
        {"another refusal", R"({"success":false,"detail":5})", nullptr, 0, "globalstr890", true},
        {"no detail", R"({"success":false})", nullptr, 0, "globalstr890", true},
        {"no amount", R"({"success":true,"detail":0,"item":"abc"})", nullptr, 0, nullptr, true},
        {"a negative amount", R"({"success":true,"detail":0,"item":"x_-500"})", nullptr, 0, "globalstr890", true},
        {"no diamonds", R"({"success":true,"detail":0,"item":"x_0"})", nullptr, 0, "globalstr890", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http->clearRequests();
        save.setmydiavalue(1000);
        platformReplies(c.platform);
        if (c.report) answer("diashoporvel3", Reply::ok(c.report), 1);
        openSettings();
        redeem("CODE-1");
        ASSERT_TRUE(h().stepUntil([this] { return platformCalls().size() == 1u; }, 10));
        EXPECT_EQ(platformCalls().front().function, "confirmCoupon");
        EXPECT_EQ(platformCalls().front().json, R"({"coupon":"CODE-1", "userId":"c7"})");
        h().step(3);
        ASSERT_TRUE(settle());
        h().step(5);
        if (c.report) {
            const auto reports = http->requestsTo(page("diashoporvel3"));
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_NE(reports.front().body.find("code=10300&"), std::string::npos) << reports.front().body;
            EXPECT_EQ(save.getpopuptouchcnt(), 10300);
        } else {
            EXPECT_EQ(sent("diashoporvel3"), 0u);
        }
        EXPECT_EQ(save.getmydiavalue(), 1000 + c.diamonds);
        const std::vector<std::string> shown = toasts(settings);
        if (c.toast) {
            EXPECT_EQ(shown, std::vector<std::string>{c.toast});
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(settings->getCouponLayer() != nullptr, c.windowOpen);
        h().step(60);
        EXPECT_EQ(save.getmydiavalue(), 1000 + c.diamonds) << "paid once";
    }
}

// The accepted coupon's window leaves the screen on the frame that pays it, and its nodes are
// freed over the frames after, none on that frame. 100 counted nodes in the window: more than a
// frame frees.
TEST_F(SettingPopupRequestsTest, TheAcceptedCouponsWindowLeavesAtOnceAndItsNodesGoOverTheFramesAfter) {
    constexpr int kNodes = 100;
    save.setmydiavalue(1000);
    platformReplies(R"({"success":true,"detail":0,"item":"abc_300"})");
    answer("diashoporvel3", Reply::ok(R"([{"return":1}])"), 1);
    openSettings();
    redeem("CODE-1");
    CountedNode::freed = 0;
    for (int i = 0; i < kNodes; ++i) settings->getCouponLayer()->addChild(CountedNode::create());
    ASSERT_TRUE(h().stepUntil([this] { return save.getmydiavalue() == 1300; }, 60));
    EXPECT_EQ(settings->getCouponLayer(), nullptr);
    EXPECT_EQ(h().findByName("couponPopup"), nullptr);
    EXPECT_TRUE(h().findAllOf<CountedNode>().empty());
    EXPECT_EQ(CountedNode::freed, 0) << "none in the paying frame";
    h().step();
    EXPECT_LT(CountedNode::freed, kNodes) << "not all in the frame after";
    h().step(12);
    EXPECT_EQ(CountedNode::freed, kNodes) << "and none left behind";
}

// While the platform answers, the request runner covers the popup: the window cannot be closed
// under it, and an answer that comes late is paid once, the window closing with the payment.
TEST_F(SettingPopupRequestsTest, ACouponAnsweredLateIsPaidOnceWhileItsWindowWaitsForIt) {
    save.setmydiavalue(50);
    http->on(engine::HttpMethod::POST, kPlatformEndpoint,
             Reply::ok(platform_wire::seal(R"({"success":true,"detail":0,"item":"gift_25"})", kPlatformKey)).after(20),
             1);
    answer("diashoporvel3", Reply::ok(R"([{"return":1}])"), 1);
    openSettings();
    redeem("LATE");
    engine::testkit::tap(h(), couponWidget(closeButton()));
    EXPECT_NE(settings->getCouponLayer(), nullptr) << "the runner takes the touch";
    ASSERT_TRUE(h().stepUntil([this] { return sent("diashoporvel3") == 1u; }, 60));
    ASSERT_TRUE(settle());
    h().step(30);
    EXPECT_EQ(save.getmydiavalue(), 75);
    EXPECT_EQ(sent("diashoporvel3"), 1u);
    EXPECT_EQ(settings->getCouponLayer(), nullptr);
}

// A platform that never answers: each sending times out, the runner sends it again and gives
// up into the reload popup; the player's retry is answered (the coupon used already), and the
// window is there to close as before.
TEST_F(SettingPopupRequestsTest, APlatformThatNeverAnswersEndsInTheReloadPopupAndTheWindowStaysUsable) {
    http->on(engine::HttpMethod::POST, kPlatformEndpoint, Reply::failure("timed out").after(600), 5);
    platformReplies(R"({"success":false,"detail":2})");
    openSettings();
    redeem("SLOW");
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 59 * 70));
    EXPECT_EQ(http->requestsTo(kPlatformEndpoint).size(), 5u);
    EXPECT_NE(settings->getCouponLayer(), nullptr);
    ASSERT_TRUE(tapReloadRetry(h()));
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
    ASSERT_TRUE(h().stepUntil([this] { return !toasts(settings).empty(); }, 60));
    EXPECT_EQ(http->requestsTo(kPlatformEndpoint).size(), 6u);
    EXPECT_EQ(toasts(settings), std::vector<std::string>{"globalstr889"});
    engine::testkit::tap(h(), couponWidget(closeButton()));
    EXPECT_EQ(settings->getCouponLayer(), nullptr);
    tapButton(SettingPopup::MUSIC);
    EXPECT_EQ(save.getbackgroundsoundonoff(), 0);
}

// The platform's check of a coupon may be used up by the platform with its reply lost: it goes
// through the request runner, which sends it again two seconds later with its first envelope and
// key (for the platform to answer as the first), and gives up into the reload popup when every
// sending of the runner is lost; the player's retry sends it once more with them. The coupon is
// paid once, when the platform's answer comes.
TEST_F(SettingPopupRequestsTest, ALostCouponCheckIsSentAgainWithItsFirstEnvelopeAndKey) {
    struct Case {
        const char* name;
        int lost;
        bool told;
    };
    for (const Case& c : {Case{"lost once", 1, false}, Case{"lost every time", 5, true}}) {
        SCOPED_TRACE(c.name);
        http->clearRequests();
        http->clearRules();
        save.setmydiavalue(1000);
        http->on(engine::HttpMethod::POST, kPlatformEndpoint, Reply::failure(), c.lost);
        platformReplies(R"({"success":true,"detail":0,"item":"abc_300"})");
        answer("diashoporvel3", Reply::ok(R"([{"return":1}])"), 1);
        openSettings();
        redeem("CODE-1");
        if (c.told) {
            ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 59 * 12));
            EXPECT_EQ(http->requestsTo(kPlatformEndpoint).size(), 5u);
            EXPECT_EQ(save.getmydiavalue(), 1000);
            EXPECT_EQ(sent("diashoporvel3"), 0u);
            ASSERT_TRUE(tapReloadRetry(h()));
        }
        ASSERT_TRUE(h().stepUntil([this] { return save.getmydiavalue() == 1300; }, 59 * 4));
        const auto calls = http->requestsTo(kPlatformEndpoint);
        ASSERT_EQ(calls.size(), static_cast<std::size_t>(c.lost + 1));
        EXPECT_EQ(idempotencyKeyOf(calls.front()).size(), 32u);
        for (const auto& call : calls) {
            EXPECT_EQ(call.body, calls.front().body);
            EXPECT_EQ(idempotencyKeyOf(call), idempotencyKeyOf(calls.front()));
        }
        EXPECT_EQ(platformCalls().front().json, R"({"coupon":"CODE-1", "userId":"c7"})");
        h().step(60);
        EXPECT_EQ(save.getmydiavalue(), 1300) << "paid once";
        EXPECT_EQ(sent("diashoporvel3"), 1u);
        settings->removeFromParent();
        h().step();
    }

    // The next coupon is a new check: a key of its own.
    http->clearRequests();
    platformReplies(R"({"success":false,"detail":1})");
    openSettings();
    redeem("CODE-2");
    ASSERT_TRUE(h().stepUntil([this] { return !toasts(settings).empty(); }, 60));
    ASSERT_EQ(http->requestsTo(kPlatformEndpoint).size(), 1u);
    EXPECT_EQ(idempotencyKeyOf(http->requestsTo(kPlatformEndpoint).front()).size(), 32u);
}

// ---- server move

TEST_F(SettingPopupRequestsTest, ServerNamesComeFromTheirKeys) {
    openSettings();
    const std::pair<int, const char*> cases[] = {{1, "globalstr758"}, {3, "globalstr760"}, {8, "globalstr765"},
                                                 {9, "globalstr1443"}, {30, "globalstr1464"}, {31, ""}};
    for (const auto& [server, key] : cases) EXPECT_EQ(SettingPopup::serverName(server), key) << server;
}

TEST_F(SettingPopupRequestsTest, OnlyALinkedAccountIsOfferedTheMove) {
    struct Case {
        int google, gameCenter, apple;
        bool linked;
    };
    for (const Case& c : {Case{1, 0, 0, true}, Case{0, 3, 0, true}, Case{0, 0, 5, true}, Case{2, 0, 0, false},
                          Case{0, 0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.google) + "/" + std::to_string(c.gameCenter) + "/" + std::to_string(c.apple));
        save.setgoogleloginonoff(c.google);
        save.setgamecenterloginonoff(c.gameCenter);
        save.setappleIDloginonoff(c.apple);
        openSettings();
        tapButton(SettingPopup::SERVER_MOVE);
        h().step();
        CheckPopup* confirm = h().find<CheckPopup>(settings);
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getTitleLabel()->getString(), "globalstr528");
        if (c.linked) {
            EXPECT_EQ(confirm->getBodyLabel()->getString(),
                      "leave globalstr760\nglobalstr1638\nglobalstr1639\nstays on globalstr760\n\nglobalstr1641");
            EXPECT_TRUE(confirm->getSecondButton()->isVisible());
        } else {
            EXPECT_EQ(confirm->getBodyLabel()->getString(), "globalstr1635\n\nglobalstr1636");
            EXPECT_FALSE(confirm->getSecondButton()->isVisible());
            tapOk(confirm);
            h().step(2);
            EXPECT_EQ(save.getrealphoneservercnt(), 3) << "nothing moves";
            EXPECT_EQ(engine::SettingsStore::getInstance().getInt("saveServerMoveState"), 0);
        }
    }
}

TEST_F(SettingPopupRequestsTest, AServerMoveForgetsThisServersValuesAndFadesToTheServerList) {
    save.setgoogleloginonoff(1);
    save.setappleIDloginonoff(5);
    save.setuuidonoff(99);
    save.setquestvalue(21, 4);
    save.setnewredonoff(7, 1);
    save.setMyGuildDonationValue(2, 500);
    store().setString("savgoogleuid2", "g-123");
    const int locks[20][2] = {{1, 31}, {2, 31}, {3, 31}, {5, 31}, {1, 33}, {2, 33}, {3, 33}, {5, 33}, {1, 26}, {2, 26},
                              {3, 26}, {5, 26}, {1, 28}, {2, 28}, {3, 28}, {5, 28}, {4, 33}, {4, 35}, {4, 28}, {4, 30}};
    for (const auto& lock : locks) save.setganghwaLockvalue(lock[0], lock[1], 1);
    openSettings();
    tapButton(SettingPopup::SERVER_MOVE);
    h().step();
    tapOk(h().find<CheckPopup>(settings));
    const int start = h().frames();
    EXPECT_EQ(store().getInt("saveServerMoveState"), 1);
    EXPECT_EQ(save.getuuidonoff(), 0);
    EXPECT_EQ(save.getquestvalue(21), 0);
    EXPECT_EQ(save.getnewredonoff(7), 0);
    EXPECT_EQ(save.getMyGuildDonationValue(2), 0.0);
    EXPECT_EQ(save.getgoogleloginonoff(), 0);
    EXPECT_EQ(save.getrealphoneservercnt(), 0);
    for (const auto& lock : locks) EXPECT_EQ(save.getganghwaLockvalue(lock[0], lock[1]), 0) << lock[0] << lock[1];
    // Kept: the nickname, the account index, the stored Google id and the Apple-ID switch.
    EXPECT_EQ(store().getString("savsetmyidchar"), "Hero");
    EXPECT_EQ(save.getrecaccessindex(), 7);
    EXPECT_EQ(store().getString("savgoogleuid2"), "g-123");
    EXPECT_EQ(save.getappleIDloginonoff(), 5);
    // Two seconds through black: 118 frames of 1/59 s.
    ASSERT_TRUE(h().stepUntil(
        [this] { return !h().director().getTransition() && dynamic_cast<ServerChoosePopup*>(h().scene()); }, 200));
    EXPECT_NEAR(h().frames() - start, 118, 2);
}

// ---- account deletion

TEST_F(SettingPopupRequestsTest, AnAcceptedDeletionStartsANewGameAndEndsTheApplication) {
    GameManager::getInstance()->testServer = 1;
    answer("deluser", Reply::ok(R"([{"return":1}])"), 1);
    save.setuuidonoff(99);
    save.setreviewcnt(4);
    for (int lock : {31, 33}) save.setganghwaLockvalue(1, lock, 1);
    store().setString("savlastidchange", "Hero");
    openSettings();
    tapButton(SettingPopup::DELETE_ACCOUNT);
    h().step();
    tapOk(h().find<CheckPopup>(settings));
    ASSERT_TRUE(settle());
    const int answered = h().frames();
    EXPECT_EQ(sent("deluser"), 1u);
    EXPECT_EQ(store().getString("savsetmyidchar"), "beginner");
    EXPECT_EQ(store().getString("savlastidchange"), "");
    EXPECT_EQ(save.getuuidonoff(), 0);
    EXPECT_EQ(save.getrecaccessindex(), 0);
    EXPECT_EQ(save.getreviewcnt(), 0);
    EXPECT_EQ(save.getganghwaLockvalue(1, 31), 1) << "the new game keeps the locks";
    EXPECT_NE(h().findByName("loading", settings), nullptr);
    engine::Director& director = h().director();
    EXPECT_FALSE(director.isEnded());
    ASSERT_TRUE(h().stepUntil([&director] { return director.isEnded(); }, 200));
    // 2 s of fade and 0.2 s of wait: 130 frames of 1/59 s.
    EXPECT_NEAR(h().frames() - answered, 130, 2);
    reopen();
    EXPECT_EQ(store().getString("savsetmyidchar"), "beginner");
}

TEST_F(SettingPopupRequestsTest, ARefusedDeletionKeepsEveryValue) {
    GameManager::getInstance()->testServer = 1;
    answer("deluser", Reply::ok(R"([{"return":0}])"), 1);
    save.setuuidonoff(99);
    openSettings();
    tapButton(SettingPopup::DELETE_ACCOUNT);
    h().step();
    tapOk(h().find<CheckPopup>(settings));
    ASSERT_TRUE(settle());
    h().step();
    EXPECT_TRUE(showsBanner("globalstr71"));
    EXPECT_EQ(save.getuuidonoff(), 99);
    EXPECT_EQ(store().getString("savsetmyidchar"), "Hero");
    h().step(200);
    EXPECT_FALSE(h().director().isEnded());
}

}  // namespace
