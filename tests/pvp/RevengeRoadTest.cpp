// A cross-server revenge end to end against the loopback game server over real HTTP: the
// cross-server arena's defence record, the revenge confirmed in the numbered dialog, request 129
// and the arena beneath starting the fight.
#include "ArenaTestFixture.h"
#include "battle/LoadingPopup.h"
#include "pvp/VsPopup.h"
#include "pvp/VsRecordPopup.h"
#include "support/LoopbackTown.h"
#include "ui/ConformPopup.h"

namespace {

constexpr std::int64_t kNow = 1766830000;

// Adds two things to LoopbackTown: a reset of the shared manager values a cross-server fight
// touches, and a lookup in the server's request log by path.
class RevengeRoad : public LoopbackTown {
protected:
    RevengeRoad() : LoopbackTown(42, kNow, {"battle", "results", "rankings"}, arena_test::ArenaTest::texts()) {}

    // The manager is a singleton, so values left in it would carry into whichever test runs next
    // in the process.
    void TearDown() override {
        GameManager* manager = GameManager::getInstance();
        manager->lobbyMode = 0;
        manager->worldVsTicket = 0;
        manager->worldPendingFight = 0;
        manager->endBattleAtStart = 0;
        LoopbackTown::TearDown();
    }

    // Matches the whole path exactly and keeps the log's order, so size() counts the requests to
    // one endpoint. The records are copies owned by the caller.
    std::vector<gameserver::RequestRecord> requestsTo(const std::string& path) const {
        std::vector<gameserver::RequestRecord> out;
        for (const gameserver::RequestRecord& r : server.requests()) {
            if (r.path == path) out.push_back(r);
        }
        return out;
    }
};

TEST_F(RevengeRoad, ACrossServerRevengeIsConfirmedAndTheArenaFights) {
    // The returned index ties the test together: it goes into the record below and must come back
    // as sangde_index in the revenge request.
    const int alder = server.makePlayer("rival-alder", [](gameserver::Player& p) {
        p.nickname = "Alder";
        p.nicknameMade = true;
        p.level = 31;
        p.equipped[0] = 6;
        p.equipped[1] = 7;
        p.equipped[2] = 8;
    });
    ASSERT_TRUE(bootAccount("device-revenge"));
    // Read only once the boot has succeeded, because the edit below and the final check both
    // address this player on the server.
    const int me = save.getrecaccessindex();
    // Alder attacked the player's cross-server defence and won.
    server.editPlayer(me, [&](gameserver::Player& p) {
        p.arena.worldRecords[0].push_front(gameserver::ArenaRecord{"Alder", 1, 31, 2, 11, 1, alder, 1});
        p.arena.worldTickets[0] = 3;
    });
    GameManager* manager = GameManager::getInstance();
    // Set before the arena is created; the manager's ticket count matches the 3 just stored on the
    // server.
    manager->lobbyMode = 1;
    manager->worldVsTicket = 3;
    save.setvspurebackbuttononoff(1);
    ArenaScreen* arena = VsPopup::createScene();
    ASSERT_NE(arena, nullptr);
    engine::Director::getInstance()->pushScene(arena);
    // The tap below needs the arena in front, fully built, and with no load or HTTP request
    // outstanding, all on the same frame.
    ASSERT_TRUE(frameUntil(
        [&] {
            return h().scene() == arena && arena->isBuilt() && save.getwhatserverloading() == 0 &&
                   engine::HttpClient::getInstance().pendingRequests() == 0;
        },
        600));

    // The record: request 136, the cross-server list with Alder's row.
    h().touch(656.f, 690.f);
    // Made over frames while the arena stands still; the arena moves again the frame after.
    ASSERT_TRUE(frameUntil(
        [&] {
            return h().find<VsRecordPopup>() != nullptr && !engine::Director::getInstance()->isBuildingOverFrames();
        },
        600));
    VsRecordPopup* records = h().find<VsRecordPopup>();
    // Asserted rather than expected, since the lines below index row 0.
    ASSERT_EQ(records->rowCount, 1);
    EXPECT_EQ(records->nameLabels[0]->getString(), "Alder");
    ASSERT_EQ(records->revengeButtons.size(), 1u);
    EXPECT_EQ(records->revengeLocks[0], nullptr);

    // Revenge, confirmed: 129 with code 101, the attacker's server and index.
    engine::Node* button = records->revengeButtons[0];
    // The button's centre is converted from its own space to world space, so the tap lands on it
    // wherever the row is laid out.
    const engine::Vec2 at =
        button->convertToWorldSpace(engine::Vec2(button->getContentSize().width / 2.f, button->getContentSize().height / 2.f));
    h().touch(at.x, at.y);
    frame();
    ConformPopup* confirm = h().find<ConformPopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getKind(), 7);
    const engine::Rect yes = TwoButtonPopup::kRightButton;
    h().touch(yes.getMidX(), yes.getMidY());
    // The wait spans the real HTTP round trip, so the log is read only after the fight has begun
    // to load.
    ASSERT_TRUE(frameUntil([&] { return h().find<LoadingPopup>() != nullptr; }, 600)) << "the arena starts the fight";

    const auto fights = requestsTo("/worldcontentuse.php");
    // Exactly one: the single confirmation must not send the request twice, and fights[0] needs an
    // entry.
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].param("code"), "101");
    EXPECT_EQ(fights[0].param("sangde_server"), "1");
    EXPECT_EQ(fights[0].param("sangde_index"), std::to_string(alder));
    // Still one after the revenge, so the record list was fetched for its opening and not again.
    EXPECT_EQ(requestsTo("/worldloserecord.php").size(), 1u);
    // Read from the server's own state, not the client's: 3 tickets less the one spent leaves 2.
    const auto stored = server.player(me);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->arena.worldTickets[0], 2) << "the revenge spent a cross-server ticket";
    EXPECT_TRUE(stored->arena.worldFight[0].open);
    EXPECT_EQ(manager->worldTargetServer, 1);
}

}  // namespace
