// Two accounts meet in one guild against the loopback game server over real HTTP: one founds it
// through the finder's name input and the confirmation, the other finds it, applies, cancels and
// then joins at once.
#include <gtest/gtest.h>

#include "GuildMembershipFixture.h"
#include "GuildStand.h"
#include "guild/GuildCheckPopup.h"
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

    // The hub (a stand-in) with the finder on it, opened as the hub opens it after its list answer.
    GuildSerchPopup* openFinder(int listCode) {
        hubScene = engine::Scene::create();
        hubScene->setName("GuildScene");
        hub = guild_test::Stand::create();
        hubScene->addChild(hub);
        h().run(hubScene);
        GameManager::getInstance()->liveGuildScene = hub;
        EXPECT_TRUE(runOn(hub, listCode));
        GuildSerchPopup* finder = GuildSerchPopup::open(hub);
        frame();
        return finder;
    }
    bool runOn(engine::Node* owner, int code) {
        ServerWait::start(code, 1);
        ServerLoadingPopup* runner = ServerLoadingPopup::create();
        runner->setAnchorPoint(engine::Vec2(0.f, 0.f));
        owner->addChild(runner, 100000);
        const bool done = frameUntil([&] { return save.getnowloadingcnt() >= save.getfullloadingcnt(); }, 3000);
        ServerWait::clear();
        return done;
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

    engine::Scene* hubScene = nullptr;
    guild_test::Stand* hub = nullptr;
};

TEST_F(GuildMembershipRoad, OneAccountFoundsTheGuildAndAnotherAppliesCancelsAndJoins) {
    // The founder: the finder after the recommended list (no guild yet), the name input, yes.
    becomePlayer("device-founder", 2000);
    const int founder = save.getrecaccessindex();
    GuildSerchPopup* finder = openFinder(72);
    ASSERT_NE(finder, nullptr);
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
    finder = openFinder(72);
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

    // The pending application, as the hub shows it after the membership's re-read and 76.
    save.setserverGuildIndex(guild);
    save.setserverGuildCode(0);
    finder = openFinder(76);
    EXPECT_TRUE(finder->isApplicationPending());
    EXPECT_TRUE(h().showsText("globalstr687"));
    tapNamed("action0");
    ASSERT_EQ(h().find<GuildCheckPopup>()->getPopupType(), GuildCheckPopup::CANCEL_APPLICATION);
    yes();
    ASSERT_TRUE(frameUntil([&] { return !finder->isApplicationPending() && settled(); }, 3000));
    EXPECT_EQ(save.getserverGuildIndex(), 0);
    EXPECT_FALSE(server.guilds().find(guild)->hasApplicant(joiner));
    EXPECT_TRUE(h().showsText("globalstr686")) << "the recommended list with its apply button";

    // Admission at once: the join and the account's reload.
    server.editGuilds([guild](gameserver::GuildState& s) { s.find(guild)->autoJoin = 0; });
    ASSERT_TRUE(runOn(finder, 72));
    finder->refreshList(GameManager::getInstance()->guildSelectIndex);
    frame();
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
