// Two accounts meet in one guild against the loopback game server over real HTTP, on the guild
// hub itself: one founds it through the guild house's finder, the name input and the
// confirmation, the other finds it, applies, sees the application pending at the guild house,
// cancels it and then joins at once.
#include <gtest/gtest.h>

#include "GuildMembershipFixture.h"
#include "guild/GuildCheckPopup.h"
#include "guild/GuildScene.h"
#include "guild/GuildSerchPopup.h"
#include "guild/GuildTextFieldPopup.h"
#include "support/LoopbackTown.h"
#include "testing/WidgetDrivers.h"

namespace {

constexpr std::int64_t kNow = 1766830000;
const char* const kName = "길드+=1";

class GuildMembershipRoad : public LoopbackTown {
protected:
    GuildMembershipRoad() : LoopbackTown(52, kNow, {"battle", "guild"}, guild_test::GuildMembershipFixture::texts()) {}

    void SetUp() override {
        LoopbackTown::SetUp();
        guild_test::GuildMembershipFixture::resetGuildState();
    }
    void TearDown() override {
        guild_test::GuildMembershipFixture::resetGuildState();
        LoopbackTown::TearDown();
    }

    // An account on this device, with the diamonds the server gives it (the full load brings them).
    void becomePlayer(const std::string& device, int diamonds) {
        if (h().scene() != boot) {
            boot = engine::Scene::create();
            boot->setName("LogoScene");
            h().run(boot);
        }
        ASSERT_TRUE(bootAccount(device));
        server.editPlayer(save.getrecaccessindex(), [diamonds](gameserver::Player& p) {
            p.diamonds = diamonds;
            p.vipPoints = 0;
        });
        ASSERT_TRUE(runCode(36));
    }

    // The guild town, entered as the guild hall hands over to it.
    void enterHub() {
        GameManager::getInstance()->lobbyMode = 0;
        hub = GuildScene::createScene();
        ASSERT_NE(hub, nullptr);
        h().run(hub);
        ASSERT_TRUE(frameUntil([&] { return settled(); }, 600));
        frame();
    }
    // The guild house (street 550..750 x 170..370 with the fixture's buildings) at the street's
    // left end: the hub re-reads the membership and opens the finder on the list that follows.
    GuildSerchPopup* guildHouse() {
        engine::ui::ScrollView* scroll = hub->getTownScroll();
        scroll->setInnerContainerPosition(engine::Vec2(0.f, scroll->getInnerContainerPosition().y));
        h().touch(650.f, 270.f);
        frame();
        // The finder shows once it is whole, on the frames after it opens.
        EXPECT_TRUE(frameUntil(
            [&] {
                const GuildSerchPopup* finder = h().find<GuildSerchPopup>();
                return finder && finder->isBuilt() && settled();
            },
            3000));
        return h().find<GuildSerchPopup>();
    }
    static engine::Vec2 centre(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    void tapNamed(const std::string& name) {
        engine::Node* node = h().findByName(name);
        ASSERT_NE(node, nullptr) << name;
        h().touch(centre(node));
        frame();
    }
    void yes() {
        h().touch(758.f, 177.f);
        frame();
    }
    // The text keys of the banners on the hub.
    std::vector<std::string> hubBanners() {
        std::vector<std::string> out;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>(hub)) {
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) {
                if (!label->getString().empty()) out.push_back(label->getString());
            }
        }
        return out;
    }
    bool settled() {
        return save.getwhatserverloading() == 0 && engine::HttpClient::getInstance().pendingRequests() == 0;
    }
    std::vector<gameserver::RequestRecord> requestsTo(const std::string& path) const {
        std::vector<gameserver::RequestRecord> out;
        for (const gameserver::RequestRecord& r : server.requests()) {
            if (r.path == path) out.push_back(r);
        }
        return out;
    }

    GuildScene* hub = nullptr;
};

TEST_F(GuildMembershipRoad, OneAccountFoundsTheGuildAndAnotherAppliesCancelsAndJoins) {
    // The founder: the guild house's finder (no guild yet: the hub's re-read, then its list), the
    // name input, yes.
    becomePlayer("device-founder", 2000);
    const int founder = save.getrecaccessindex();
    enterHub();
    GuildSerchPopup* finder = guildHouse();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(requestsTo("/guilduserindexcode.php").size(), 1u);
    EXPECT_EQ(requestsTo("/guildrecommend.php").size(), 1u);
    tapNamed("createButton");
    ASSERT_NE(h().find<GuildTextFieldPopup>(), nullptr);
    ASSERT_TRUE(engine::testkit::typeInto(h(), h().find<GuildTextFieldPopup>()->getEditBox(), kName));
    frame();
    h().touch(758.f, 177.f);  // the name input's OK
    frame();
    ASSERT_NE(h().find<GuildCheckPopup>(), nullptr);
    yes();
    ASSERT_TRUE(frameUntil([&] { return h().find<GuildSerchPopup>() == nullptr && settled(); }, 3000));
    EXPECT_EQ(save.getserverGuildCode(), 1);
    EXPECT_EQ(save.getmydiavalue(), 1001);
    EXPECT_EQ(save.getmyvippoint(), 999);
    EXPECT_TRUE(h().showsText("1,001")) << "the hub's top bar redrawn with the diamonds left";
    EXPECT_EQ(hubBanners(), std::vector<std::string>{"globalstr134"});
    const std::vector<gameserver::RequestRecord> made = requestsTo("/guildmake.php");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].param("guildname"), kName) << "one form value, \"+\" and \"=\" inside";
    const int guild = save.getserverGuildIndex();
    ASSERT_GE(guild, 1);
    EXPECT_EQ(server.guilds().find(guild)->masterIndex, founder);
    EXPECT_EQ(server.player(founder)->diamonds, 1001);

    // Another account searches the guild and applies; the master admits members himself.
    becomePlayer("device-joiner", 100);
    enterHub();
    finder = guildHouse();
    ASSERT_NE(finder, nullptr);
    tapNamed("searchButton");
    ASSERT_TRUE(engine::testkit::typeInto(h(), h().find<GuildTextFieldPopup>()->getEditBox(), kName));
    frame();
    h().touch(758.f, 177.f);
    ASSERT_TRUE(frameUntil([&] { return h().find<GuildTextFieldPopup>() == nullptr && settled(); }, 3000));
    EXPECT_TRUE(h().showsText(kName));
    tapNamed("action0");
    GuildCheckPopup* confirmation = h().find<GuildCheckPopup>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->getPopupType(), GuildCheckPopup::JOIN_PENDING);
    yes();
    ASSERT_TRUE(frameUntil([&] { return h().find<GuildSerchPopup>() == nullptr && settled(); }, 3000));
    EXPECT_EQ(hubBanners(), std::vector<std::string>{"globalstr141"});
    const int joiner = save.getrecaccessindex();
    EXPECT_TRUE(server.guilds().find(guild)->hasApplicant(joiner));

    // The guild house again: the re-read finds the application pending and the hub shows the
    // guild applied to (76), with the cancel button.
    finder = guildHouse();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(save.getserverGuildIndex(), guild);
    EXPECT_EQ(save.getserverGuildCode(), 0);
    EXPECT_EQ(requestsTo("/guildmyapplyguild.php").size(), 1u);
    EXPECT_TRUE(finder->isApplicationPending());
    EXPECT_TRUE(h().showsText("globalstr687"));
    tapNamed("action0");
    ASSERT_EQ(h().find<GuildCheckPopup>()->getPopupType(), GuildCheckPopup::CANCEL_APPLICATION);
    yes();
    ASSERT_TRUE(frameUntil([&] { return !finder->isApplicationPending() && settled(); }, 3000));
    EXPECT_EQ(save.getserverGuildIndex(), 0);
    EXPECT_FALSE(server.guilds().find(guild)->hasApplicant(joiner));
    EXPECT_TRUE(h().showsText("globalstr686")) << "the recommended list with its apply button";

    // Admission at once: the finder's refresh lists it so, and the join makes a member.
    server.editGuilds([guild](gameserver::GuildState& s) { s.find(guild)->autoJoin = 0; });
    tapNamed("refreshButton");
    ASSERT_TRUE(frameUntil([&] { return settled() && h().showsText("globalstr685"); }, 3000));
    tapNamed("action0");
    ASSERT_EQ(h().find<GuildCheckPopup>()->getPopupType(), GuildCheckPopup::JOIN_NOW);
    yes();
    ASSERT_TRUE(frameUntil([&] { return h().find<GuildSerchPopup>() == nullptr && settled(); }, 3000));
    EXPECT_EQ(hubBanners(), std::vector<std::string>{"globalstr142"});
    EXPECT_EQ(save.getserverGuildIndex(), guild);
    EXPECT_EQ(save.getserverGuildCode(), 2);
    EXPECT_TRUE(server.guilds().find(guild)->hasMember(joiner));
}

}  // namespace
