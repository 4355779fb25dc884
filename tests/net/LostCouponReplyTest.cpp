// A coupon typed into the settings popup over the town, redeemed through the publisher platform
// of the loopback server over real HTTP, with the platform's reply lost after the platform used
// the coupon: once (the re-send, with the first sending's key, is answered as the first) and
// every time the runner sends it (the reload popup tells the player, whose retry is answered as
// the first). Either way the 300 diamonds are granted once, the town shows them, and after a
// restart the device holds what the server holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServer.h"
#include "HostileMode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"
#include "lobby/LobbyTestFixture.h"
#include "lobby/MainScene.h"
#include "lobby/SettingPopup.h"
#include "net/ReloadPopup.h"
#include "net/ReplyLedger.h"
#include "net/ServerHelper.h"
#include "support/LoopbackTown.h"
#include "support/PlatformReset.h"
#include "support/ReloadRetry.h"
#include "testing/WidgetDrivers.h"

namespace {

using gameserver::HostileMode;
using gameserver::Spoil;
using gameserver::SpoilRule;

constexpr std::int64_t kServerNow = 1766830000;
constexpr const char* kDevice = "device-lost-coupon";

struct LostCouponCase {
    const char* name;
    Spoil how;
    // Platform replies lost: 1 the first sending's, 5 all the runner's sendings.
    int lost;
};

void PrintTo(const LostCouponCase& c, std::ostream* out) { *out << c.name; }

class CouponTown : public LoopbackTown {
protected:
    CouponTown()
        : LoopbackTown(61, kServerNow, {"lobby", "ui", "battle"}, LobbyTestFixture::texts(),
                       std::make_shared<HostileMode>()) {}

    void SetUp() override {
        LoopbackTown::SetUp();
        resetPlatformClient();
        GameManager::getInstance()->liveSettingPopup = nullptr;
    }
    void TearDown() override {
        GameManager::getInstance()->liveSettingPopup = nullptr;
        LoopbackTown::TearDown();
        resetPlatformClient();
    }

    // A player of the town with 5,000 diamonds (and 77,777 gold) on both sides, the coupon waiting on
    // the platform.
    bool bootPlayer() {
        if (!bootAccount(kDevice, false)) return false;
        userIndex = save.getrecaccessindex();
        server.editPlayer(userIndex, [](gameserver::Player& p) {
            p.level = 20;
            p.diamonds = 5000;
            p.gold = 77777.0;
        });
        server.editPlatform([](gameserver::PlatformState& platform) { platform.coupons["WELCOME300"].item = "welcome_300"; });
        if (!runCode(36)) return false;
        save.settutorialcnt(999);
        save.setdayquestinitcnt(1);
        return save.getmydiavalue() == 5000;
    }

    // The settings popup over the town where the town's menu puts it, with the coupon typed into
    // its window.
    SettingPopup* typeTheCoupon(MainScene* town) {
        SettingPopup* settings = SettingPopup::create();
        if (!settings) return nullptr;
        settings->setAnchorPoint(engine::Vec2(0.f, 0.f));
        settings->setPosition(engine::Vec2(0.f, 0.f));
        town->addChild(settings, SettingPopup::kPopupZ);
        frame();
        engine::testkit::tap(h(), dynamic_cast<engine::ui::Widget*>(settings->getCouponButton()));
        auto* field = dynamic_cast<engine::ui::TextField*>(h().findByName("textField"));
        if (!field) return nullptr;
        engine::testkit::tap(h(), field);
        engine::testkit::typeText("WELCOME300");
        engine::testkit::pressReturn();
        return settings;
    }
    static engine::ui::Widget* confirmButton(SettingPopup* settings) {
        for (engine::Node* child : settings->getCouponLayer()->getChildren()) {
            for (engine::Node* grand : child->getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(grand);
                if (label && label->getString() == "globalstr1287") return dynamic_cast<engine::ui::Widget*>(child);
            }
        }
        return nullptr;
    }
    // Labels of the town itself (not of the popup over it) with this text.
    std::size_t townLabels(MainScene* town, SettingPopup* settings, const std::string& text) {
        std::size_t n = 0;
        for (engine::Label* label : h().findAllOf<engine::Label>(town)) {
            bool inPopup = false;
            for (engine::Node* up = label; up; up = up->getParent()) inPopup = inPopup || up == settings;
            if (!inPopup && label->getString() == text) ++n;
        }
        return n;
    }

    int userIndex = 0;
};

class LostCoupon : public CouponTown, public ::testing::WithParamInterface<LostCouponCase> {};

TEST_P(LostCoupon, GrantsThreeHundredDiamondsOnceAndTheTownShowsThem) {
    const LostCouponCase& c = GetParam();
    ASSERT_TRUE(bootPlayer());
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    // The town's parts come over the frames after its entry.
    ASSERT_TRUE(frameUntil([&] { return town->isBuilt(); }, 60));
    frame();
    ASSERT_EQ(townLabels(town, nullptr, "5,000"), 1u);
    SettingPopup* settings = typeTheCoupon(town);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(confirmButton(settings), nullptr);

    SpoilRule rule;
    rule.path = "/platform";
    rule.how = c.how;
    rule.times = c.lost;
    hostileMode->add(rule);
    const std::size_t from = server.requests().size();
    engine::testkit::tap(h(), confirmButton(settings));
    if (c.lost > 1) {
        // The runner's five sendings, two seconds apart, all lost: the player is told.
        ASSERT_TRUE(frameUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 59 * 30));
        EXPECT_EQ(save.getmydiavalue(), 5000);
        EXPECT_EQ(townLabels(town, settings, "5,000"), 1u);
        ASSERT_TRUE(tapReloadRetry(h()));
    }
    ASSERT_TRUE(frameUntil([&] { return save.getmydiavalue() != 5000 && save.getwhatserverloading() == 0; }, 59 * 10));
    frameUntil([] { return engine::HttpClient::getInstance().pendingRequests() == 0; }, 300);
    frame();

    // The platform used the coupon on the first sending; every later one was answered as it.
    int applied = 0;
    int repeats = 0;
    int reports = 0;
    const auto requests = server.requests();
    for (std::size_t i = from; i < requests.size(); ++i) {
        if (requests[i].path == "/diashoporvel3.php") ++reports;
        if (requests[i].path != "/platform") continue;
        EXPECT_EQ(requests[i].status, 200);
        (requests[i].repeat ? repeats : applied) += 1;
    }
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(repeats, c.lost);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(server.platform().coupons.at("WELCOME300").usedBy.size(), 1u);
    EXPECT_EQ(server.player(userIndex)->diamonds, 5300);
    EXPECT_EQ(save.getmydiavalue(), 5300);
    EXPECT_EQ(townLabels(town, settings, "5,300"), 1u) << "the town's top bar";
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);

    // A restart: the device forgets its diamonds and loads the account again from the logo.
    save.setmydiavalue(-1);
    boot = engine::Scene::create();
    boot->setName("LogoScene");
    h().run(boot);
    frame();
    ASSERT_TRUE(bootAccount(kDevice));
    EXPECT_EQ(save.getmydiavalue(), 5300);
    EXPECT_EQ(server.player(userIndex)->diamonds, 5300);
}

INSTANTIATE_TEST_SUITE_P(Lost, LostCoupon,
                         ::testing::Values(LostCouponCase{"LostOnce", Spoil::Status500, 1},
                                           LostCouponCase{"CutOnce", Spoil::CutMidBody, 1},
                                           LostCouponCase{"LostEveryTime", Spoil::Status500, 5}),
                         [](const ::testing::TestParamInfo<LostCouponCase>& info) { return std::string(info.param.name); });


struct LeftCase {
    const char* name;
    // The page whose every reply is lost, and how.
    const char* path;
    Spoil how;
    // The checks sent again at the next start.
    int checksAgain;
};

void PrintTo(const LeftCase& c, std::ostream* out) { *out << c.name; }

class LeftCoupon : public CouponTown {
protected:
    // The app closed with the reload popup standing and started again on the same data: a new
    // session, then the title's full load.
    bool startAgain() {
        GameManager::getInstance()->liveSettingPopup = nullptr;
        boot = engine::Scene::create();
        boot->setName("LogoScene");
        h().run(boot);
        frame();
        reopen();
        resetPlatformClient();
        ReplyLedger::forgetLeftBodies();
        ServerWait::clear();
        for (const int code : {40, 16}) {
            if (!runCode(code)) return false;
        }
        ServerWait::start(1, 7);
        boot->addChild(ServerLoadingPopup::create(), 100000);
        if (!frameUntil([&] { return save.getnowloadingcnt() >= 7; }, 3000)) return false;
        ServerWait::clear();
        frameUntil([] { return engine::HttpClient::getInstance().pendingRequests() == 0; }, 600);
        frame();
        return true;
    }
};

class LeftUnderThePopup : public LeftCoupon, public ::testing::WithParamInterface<LeftCase> {};

// The coupon's check or its grant's report loses every reply, and the player leaves the app under
// the reload popup: the next start sends what was kept with its key, the platform answering the
// check as it answered the first (the coupon is used once), and the game server grants the 300
// diamonds once; the device shows what the server holds.
TEST_P(LeftUnderThePopup, TheNextStartGrantsTheCouponOnce) {
    const LeftCase& c = GetParam();
    ASSERT_TRUE(bootPlayer());
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    ASSERT_TRUE(frameUntil([&] { return town->isBuilt(); }, 60));
    SettingPopup* settings = typeTheCoupon(town);
    ASSERT_NE(settings, nullptr);
    SpoilRule rule;
    rule.path = c.path;
    rule.how = c.how;
    rule.times = -1;
    hostileMode->add(rule);
    engine::testkit::tap(h(), confirmButton(settings));
    ASSERT_TRUE(frameUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 59 * 40));
    EXPECT_EQ(save.getmydiavalue(), 5000);
    EXPECT_EQ(server.platform().coupons.at("WELCOME300").usedBy.size(), 1u) << "the platform used it up";

    hostileMode->clear();
    const std::size_t from = server.requests().size();
    ASSERT_TRUE(startAgain());
    EXPECT_EQ(server.player(userIndex)->diamonds, 5300);
    EXPECT_EQ(save.getmydiavalue(), 5300);
    EXPECT_EQ(server.platform().coupons.at("WELCOME300").usedBy.size(), 1u);
    int applied = 0;
    int checks = 0;
    const auto requests = server.requests();
    for (std::size_t i = from; i < requests.size(); ++i) {
        const auto& r = requests[i];
        if (r.path == "/platform" && r.param("function") == "confirmCoupon") {
            EXPECT_TRUE(r.repeat) << "the coupon's check applied again";
            ++checks;
        }
        if (r.path == "/diashoporvel3.php" && !r.repeat && r.status == 200 && r.refusal.empty()) ++applied;
    }
    EXPECT_EQ(checks, c.checksAgain);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(store().getString("savkeptcoupon", ""), "");
    EXPECT_EQ(store().getString("savkeptresults", ""), "");

    // The start after sends nothing of it again.
    const std::size_t after = server.requests().size();
    ASSERT_TRUE(startAgain());
    const auto later = server.requests();
    for (std::size_t i = after; i < later.size(); ++i) EXPECT_NE(later[i].path, "/diashoporvel3.php");
    EXPECT_EQ(save.getmydiavalue(), 5300);
}

INSTANTIATE_TEST_SUITE_P(Left, LeftUnderThePopup,
                         ::testing::Values(LeftCase{"EveryCheckAnswerLost", "/platform", Spoil::Status500, 1},
                                           LeftCase{"EveryReportReset", "/diashoporvel3.php", Spoil::Reset, 0}),
                         [](const ::testing::TestParamInfo<LeftCase>& info) { return std::string(info.param.name); });

}  // namespace
