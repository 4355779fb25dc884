// The daily gold buy when the answer to its last sending comes late, against the loopback game
// server over real HTTP, over the town and over the guild shop as the player meets them: the
// network loses the first four sendings before the server, the runner's fourth re-send reaches
// it and the runner gives up in that tick; the answer comes before the reload popup, under it, or
// after its retry, and the server sells or refuses. The screen takes the one answer, no reload
// popup is left over it, nothing is sent for a wait that is over, and the device holds what the
// server holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameRules.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "guild/GuildShopRoad.h"
#include "lobby/MainScene.h"
#include "support/LateLastSending.h"
#include "ui/AlarmKind.h"
#include "ui/AlarmPopup.h"

namespace {

enum class Over { TheTown, TheGuildShop };
enum class Verdict { Sold, Refused };

struct LateCase {
    Over over;
    Lateness when;
    Verdict verdict;
};

std::string nameOf(const LateCase& c) {
    return std::string(c.over == Over::TheTown ? "OverTheTown" : "OverTheGuildShop") + nameOf(c.when) +
           (c.verdict == Verdict::Sold ? "Sold" : "Refused");
}

void PrintTo(const LateCase& c, std::ostream* out) { *out << nameOf(c); }

class GoldBuyLateAnswer : public guild_test::GuildShopRoad, public ::testing::WithParamInterface<LateCase> {
protected:
    void TearDown() override {
        letEveryReplyIn(held.get(), [this](const std::function<bool()>& done, int limit) { return frameUntil(done, limit); });
        GuildShopRoad::TearDown();
    }

    // The town's top bar button of the gold buy, then the buy's button.
    GoldBuyPopup* buyOverTheTown() {
        MainScene* town = enterTheTown();
        if (!town || !frameUntil([town] { return town->isBuilt(); }, 60)) return nullptr;
        engine::ui::Button* bar = nullptr;
        for (engine::Node* node : h().findAll([](const engine::Node* n) {
                 return n->getTag() == 3 && dynamic_cast<const engine::ui::Button*>(n) != nullptr && n->getParent() &&
                        n->getParent()->getParent() == n->getScene();
             }))
            bar = dynamic_cast<engine::ui::Button*>(node);
        if (!bar) return nullptr;
        const engine::Size size = bar->getContentSize();
        h().touch(bar->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
        frame();
        GoldBuyPopup* popup = h().find<GoldBuyPopup>(town);
        if (!popup) return nullptr;
        h().touch(640.f, 196.f);
        return popup;
    }

    bool showsMessage(int kind) {
        const std::string text = GameManager::getInstance()->getLanguageString(AlarmKind::keyOf(kind));
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>())
            for (engine::Label* label : h().findAllOf<engine::Label>(banner))
                if (label->getString() == text) return true;
        return false;
    }

    // The gold buy's sendings the server applied, and those it answered as a re-send.
    std::pair<int, int> appliedAndRepeated() const {
        int applied = 0;
        int repeated = 0;
        for (const gameserver::RequestRecord& r : server.requests()) {
            if (r.path != "/diause.php") continue;
            if (r.repeat) ++repeated;
            else if (r.refusal.empty() && r.status == 200) ++applied;
        }
        return {applied, repeated};
    }

    std::shared_ptr<HeldReplyTransport> held;
};

TEST_P(GoldBuyLateAnswer, TheScreenTakesTheOneAnswerAndTheDeviceHoldsWhatTheServerHolds) {
    const LateCase& c = GetParam();
    if (c.over == Over::TheTown) {
        bootThePlayer();
    } else {
        enterHub();
    }
    ASSERT_FALSE(HasFatalFailure());
    GuildShopScene* shop = c.over == Over::TheGuildShop ? openShop() : nullptr;
    ASSERT_TRUE(c.over == Over::TheTown || shop != nullptr);
    if (c.verdict == Verdict::Refused) {
        // Today's two buys of VIP level 0 were made on another device: the server has none left.
        server.editPlayer(user, [](gameserver::Player& p) {
            p.shop.buyDay = gameserver::GameRules::dayOf(kNow);
            p.shop.goldBuys = 2;
        });
    }
    held = loseTheFirstFourSendings(*hostileMode, "/diause.php");
    replyHeld = [this] { return held->held(); };
    GoldBuyPopup* popup = c.over == Over::TheTown ? buyOverTheTown() : buyGold(shop);
    ASSERT_NE(popup, nullptr);
    h().clearLog();
    ASSERT_TRUE(answerTheLastSendingLate(c.when, h(), *held, [this] { frame(); }));

    ASSERT_TRUE(frameUntil([&] { return settled(); }, 600));
    for (int i = 0; i < 30; ++i) frame();
    if (h().find<ReloadPopup>() != nullptr) {
        ADD_FAILURE() << "a reload popup stands over a wait that is over";
        // What its retry does, as the player presses it.
        tapReloadRetry(h());
        for (int i = 0; i < 30; ++i) frame();
    }
    EXPECT_FALSE(h().logContains("has no dispatch branch"));
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(save.getreloadonoff(), 0);

    const auto [applied, repeated] = appliedAndRepeated();
    const gameserver::Player p = *server.player(user);
    if (c.verdict == Verdict::Sold) {
        EXPECT_EQ(applied, 1);
        // The retry's runner sent it again with its first key.
        EXPECT_EQ(repeated, c.when == Lateness::AfterItsRetry ? 1 : 0);
        expectOneBuyOnBothSides(shop);
        EXPECT_EQ(popup->getBuyLeft(), 1);
        EXPECT_FALSE(showsMessage(70));

        // The next buy is a new one, with a key of its own: the server sells it too, at the day's
        // second price of 50 diamonds, and the device follows.
        h().clearLog();
        h().touch(640.f, 196.f);
        ASSERT_TRUE(frameUntil([&] { return settled(); }, 600));
        frame();
        const gameserver::Player after = *server.player(user);
        EXPECT_EQ(appliedAndRepeated().first, 2);
        EXPECT_EQ(after.gold, 41000);
        EXPECT_EQ(after.diamonds, 920);
        EXPECT_EQ(after.shop.goldBuys, 2);
        EXPECT_EQ(save.getmygoldvalue(), 41000.0);
        EXPECT_EQ(save.getmydiavalue(), 920);
        EXPECT_EQ(save.getmyvippoint(), after.vipPoints);
        EXPECT_EQ(popup->getBuyLeft(), 0);
    } else {
        EXPECT_EQ(applied, 0);
        EXPECT_EQ(p.gold, 1000);
        EXPECT_EQ(p.diamonds, 1000);
        EXPECT_EQ(save.getmygoldvalue(), 1000.0);
        EXPECT_EQ(save.getmydiavalue(), 1000);
        EXPECT_EQ(save.getmyvippoint(), p.vipPoints);
        EXPECT_EQ(popup->getBuyLeft(), 2);
        EXPECT_TRUE(showsMessage(70));
    }
}

std::vector<LateCase> lateCases() {
    std::vector<LateCase> out;
    for (Over over : {Over::TheTown, Over::TheGuildShop})
        for (Lateness when : {Lateness::BeforeTheReloadPopup, Lateness::UnderTheReloadPopup, Lateness::AfterItsRetry})
            for (Verdict verdict : {Verdict::Sold, Verdict::Refused}) out.push_back({over, when, verdict});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, GoldBuyLateAnswer, ::testing::ValuesIn(lateCases()),
                         [](const ::testing::TestParamInfo<LateCase>& info) { return nameOf(info.param); });

}  // namespace
