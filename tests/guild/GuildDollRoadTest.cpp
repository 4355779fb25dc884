// The guardian doll against the loopback game server over real HTTP: the master of a guild in the
// world-guild town opens my guild's panel (as the hub does after its world card), reads the doll
// through the panel's doll button, changes it for another of the fourteen and renames it through
// the name entry and its confirmation; the server's guild keeps both.
#include <gtest/gtest.h>

#include <string>

#include "GuildMembershipFixture.h"
#include "boot/IdChangePopup.h"
#include "boot/LastIdChangePopup.h"
#include "engine/ui/Button.h"
#include "guild/GuildDollChangePopup.h"
#include "guild/GuildDollPopup.h"
#include "guild/GuildInfoPopup.h"
#include "guild/GuildScene.h"
#include "guild/GuildSceneOpeners.h"
#include "support/LoopbackTown.h"
#include "testing/WidgetDrivers.h"
#include "ui/RQMenuItem.h"

namespace {

constexpr std::int64_t kNow = 1766830000;
constexpr int kGuild = 41;

class GuildDollRoad : public LoopbackTown {
protected:
    GuildDollRoad() : LoopbackTown(56, kNow, {"battle", "guild"}, guild_test::GuildMembershipFixture::texts()) {}

    void SetUp() override {
        LoopbackTown::SetUp();
        guild_test::GuildMembershipFixture::resetGuildState();
    }
    void TearDown() override {
        GameManager::getInstance()->liveGuildInfoPopup = nullptr;
        GameManager::getInstance()->lobbyMode = 0;
        guild_test::GuildMembershipFixture::resetGuildState();
        LoopbackTown::TearDown();
    }

    bool settled() {
        return save.getwhatserverloading() == 0 && engine::HttpClient::getInstance().pendingRequests() == 0;
    }
    static engine::Vec2 centre(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        h().touch(centre(node));
        frame();
    }
    RQMenuItem* itemTagged(int tag, const engine::Node* root) {
        for (RQMenuItem* item : h().findAllOf<RQMenuItem>(root))
            if (item->getTag() == tag) return item;
        return nullptr;
    }
    std::string labelText(const engine::Node* parent, int tag) {
        const auto* label = dynamic_cast<const engine::Label*>(parent ? parent->getChildByTag(tag) : nullptr);
        return label ? label->getString() : "<none>";
    }
    // The requests sent to a page of the server, in order.
    std::vector<gameserver::RequestRecord> requestsTo(const std::string& path) const {
        std::vector<gameserver::RequestRecord> out;
        for (const gameserver::RequestRecord& r : server.requests()) {
            if (r.path == path) out.push_back(r);
        }
        return out;
    }
};

TEST_F(GuildDollRoad, TheMasterChangesAndRenamesTheGuildsDoll) {
    // The name entry asks for 300 diamonds on the device even where the doll's first name is
    // free: the full load brings 500.
    ASSERT_TRUE(bootAccount("device-doll", false));
    const int master = save.getrecaccessindex();
    server.editPlayer(master, [](gameserver::Player& p) {
        p.guildIndex = kGuild;
        p.guildCode = 1;
        p.diamonds = 500;
    });
    ASSERT_TRUE(runCode(36));
    server.editGuilds([master](gameserver::GuildState& s) {
        gameserver::Guild& guild = s.guilds[kGuild];
        guild.index = kGuild;
        guild.name = "Iron Oaks";
        guild.masterIndex = master;
        guild.members.push_back(gameserver::GuildMember{master, 0, 0, 0});
    });
    save.setserverGuildIndex(kGuild);
    save.setserverGuildCode(1);

    // The world-guild town with my guild's panel, as the hub opens it once its world card is in.
    GameManager::getInstance()->lobbyMode = 3;
    GuildScene* hub = GuildScene::createScene();
    ASSERT_NE(hub, nullptr);
    h().run(hub);
    ASSERT_TRUE(frameUntil([&] { return settled(); }, 3000));
    GuildSceneOpeners::openGuildInfoPopup(hub);
    frame();
    auto* panel = dynamic_cast<GuildInfoPopup*>(hub->getChildByTag(GuildScene::kGuildInfoTag));
    ASSERT_NE(panel, nullptr);
    // The panel shows once it is whole, on the frames after it opened.
    ASSERT_TRUE(frameUntil([&] { return panel->isVisible(); }, 5));

    // Its doll button (the notice board's place in the other towns) reads the doll: doll 1.
    engine::ui::Button* dollButton = nullptr;
    for (engine::ui::Button* button : h().findAllOf<engine::ui::Button>(panel)) {
        for (engine::Label* label : h().findAllOf<engine::Label>(button))
            if (label->getString() == "globalstr2090") dollButton = button;
    }
    tapNode(dollButton);
    ASSERT_TRUE(frameUntil([&] { return settled() && panel->getChildByTag(GuildDollPopup::kTag); }, 3000));
    auto* doll = dynamic_cast<GuildDollPopup*>(panel->getChildByTag(GuildDollPopup::kTag));
    ASSERT_NE(doll, nullptr);
    ASSERT_EQ(requestsTo("/worldguilddollenter.php").size(), 1u);
    // Doll 1 at level 1: 120,000 HP, 550 attack, 330 defence on the server's table.
    EXPECT_EQ(labelText(doll->getPanel(), GuildDollPopup::kHpTag), "120,000");

    // The change: doll 9 taken (154 with "sel" 9); the panel reads the doll itself (the doll
    // read again, never a second panel) and shows doll 9's values.
    tapNode(itemTagged(GuildDollPopup::kChangeTag, doll));
    auto* change = h().find<GuildDollChangePopup>(doll);
    ASSERT_NE(change, nullptr);
    tapNode(itemTagged(8, change));
    ASSERT_TRUE(frameUntil([&] { return settled() && requestsTo("/worldguilddollenter.php").size() == 2u; }, 3000));
    frame();
    const auto changes = requestsTo("/worldguilddollchange.php");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].param("sel"), "9");
    EXPECT_EQ(changes[0].param("guild_index"), std::to_string(kGuild));
    EXPECT_EQ(server.worldWar().guilds.at(kGuild).doll.index, 9);
    EXPECT_EQ(h().findAllOf<GuildDollPopup>(panel).size(), 1u);
    // Doll 9 at level 1: 100,000 + 9 x 20,000 HP, 500 + 9 x 50 attack, 300 + 9 x 30 defence.
    EXPECT_EQ(labelText(doll->getPanel(), GuildDollPopup::kHpTag), "280,000");
    EXPECT_EQ(labelText(doll->getPanel(), GuildDollPopup::kAttackTag), "950");
    EXPECT_EQ(labelText(doll->getPanel(), GuildDollPopup::kDefenceTag), "570");
    change->removeFromParent();
    frame();

    // The rename: the name entry, its check and its confirmation send 155; the first name is
    // free, and the panel shows it.
    tapNode(itemTagged(GuildDollPopup::kRenameTag, doll));
    auto* entry = h().find<IdChangePopup>(doll);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(engine::testkit::typeInto(h(), entry->getNameField(), "Moonward"));
    frame();
    h().touch(640.f, 216.f);  // the entry's change button: 540..740 x 180..253
    frame();
    ASSERT_NE(h().find<LastIdChangePopup>(), nullptr);
    h().touch(770.f, 176.f);  // its yes
    ASSERT_TRUE(frameUntil([&] { return settled() && h().find<LastIdChangePopup>() == nullptr; }, 3000));
    frame();
    const auto names = requestsTo("/worldguilddollname.php");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].param("changeid"), "Moonward");
    EXPECT_EQ(server.worldWar().guilds.at(kGuild).doll.name, "Moonward");
    EXPECT_EQ(server.player(master)->diamonds, 500);
    EXPECT_EQ(save.getmydiavalue(), 500);
    EXPECT_EQ(labelText(doll->getPanel(), GuildDollPopup::kNameTag), "Moonward");
}

}  // namespace
