// The cave's roads against the loopback game server over real HTTP: a player touches the town's
// cave building, goes through the hub, the selector and the confirmation into the cave battle,
// which fights itself out on a seeded draw, and ends in the result with its cards and the boxes
// booked on both sides; and a sweep from the confirmation whose result sweeps again by itself
// until the tickets run out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameRules.h"
#include "GameServer.h"
#include "support/LoopbackTown.h"
#include "battle/BattleScene.h"
#include "battle/BattleTestFixture.h"
#include "battle/SkillButtonPopup.h"
#include "battle/StageTestFixture.h"
#include "contents/CaveChoosePopup.h"
#include "contents/CaveEndScene.h"
#include "contents/CaveOkPopup.h"
#include "contents/CavePopup.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/ui/ScrollView.h"
#include "lobby/MainScene.h"
#include "net/ServerLoadingPopup.h"
#include "ui/AlarmPopup.h"

namespace {

constexpr std::int64_t kServerNow = 1766830000;

Json::Value caveTexts() {
    Json::Value table = stage_test::stageTexts();
    for (int n = 1; n <= 7; ++n) {
        for (const char* family : {"caveText", "caveLock"}) {
            const std::string key = family + std::to_string(n);
            table[key]["en"] = key;
        }
    }
    return table;
}

class CaveRoad : public LoopbackTown {
protected:
    CaveRoad() : LoopbackTown(31, kServerNow, {"battle", "stages", "contents"}, caveTexts()) {}

    void SetUp() override {
        LoopbackTown::SetUp();
        save.setautoreonoff(0);
        save.setserversotangonoff(0);
    }

    // An account made and loaded as the boot road does it; then the server makes the player one
    // at level 8 (a cap of 12) with 12 tickets, 15 sweep tickets, stage 12 reached (cave 1
    // open) and strong gear, and the full load brings that to the device.
    bool bootCavePlayer() {
        if (!bootAccount("device-cave-road", false)) return false;
        userIndex = save.getrecaccessindex();
        server.editPlayer(userIndex, [](gameserver::Player& p) {
            p.level = 8;
            p.tickets = 12;
            p.ticketFullAt = kServerNow;
            p.sweepTickets = 15;
            p.progress[0] = 12;
            // Worn gear of the sixth star at +9, so that the first cave's boss falls.
            for (std::size_t slot = 0; slot < 3; ++slot) {
                p.equipped[slot] = 30;
                p.equippedPlus[slot] = 9;
            }
        });
        if (!runCode(36)) return false;
        save.settutorialcnt(999);
        return save.getmainlv() == 8 && save.getnowstage() == 12 && save.getmyticketvalue() == 12;
    }
    // The town's cave building, scrolled into view and touched; then the hub's enter button and
    // cave 1's tile: the confirmation of cave 1.
    CaveOkPopup* throughTheHubToCaveOne(MainScene* town) {
        touchInTown(town, engine::Vec2(540.f, 500.f));
        if (!h().find<CavePopup>()) return nullptr;
        h().touch(640.f, 194.f);
        frame();
        if (!h().find<CaveChoosePopup>()) return nullptr;
        h().touch(308.f, 472.f);
        frame();
        return h().find<CaveOkPopup>();
    }

    int cardBoxesShown() {
        int n = 0;
        for (const engine::DrawItem* item : h().drawnWithTexture("Popup/cardbox.png")) n += item->opacity > 0 ? 1 : 0;
        return n;
    }

    int userIndex = 0;
};

TEST_F(CaveRoad, TownHubSelectorConfirmationBattleAndResultWithTheBoxesBookedOnBothSides) {
    ASSERT_TRUE(bootCavePlayer());
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    const std::size_t before = server.requests().size();
    CaveOkPopup* confirmation = throughTheHubToCaveOne(town);
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(save.getrealtempvalue7(), 1);

    std::srand(7);
    h().touch(762.f, 180.f);  // enter
    ASSERT_TRUE(frameUntil([&] { return h().find<BattleScene>() != nullptr; }, 2000));
    EXPECT_EQ(h().find<BattleScene>()->battletype, BATTLE_TYPE_CAVE);
    // The player switches the battle to automatic casting.
    ASSERT_TRUE(frameUntil([&] { return h().find<SkillButtonPopup>() != nullptr; }, 600));
    for (int n = 0; n < 60; ++n) frame();
    engine::Node* autoButton = h().find<SkillButtonPopup>()->autobutton;
    const engine::Size size = autoButton->getContentSize();
    h().touch(autoButton->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
    frame();
    EXPECT_EQ(save.getautoonoff(), 1);

    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<CaveEndScene*>(h().scene()) != nullptr; }, 59 * 600));
    ASSERT_EQ(save.getgameovercnt(), 1) << "the seeded battle is won";
    const int boxes = save.getcaveboxcnt();
    ASSERT_GE(boxes, 1);
    ASSERT_LE(boxes, 3);
    EXPECT_EQ(pagesSince(before),
              (std::vector<std::string>{"/ticketcheck3.php 2", "/ticketuse3.php 2", "/caveend.php"}));

    // The result: its cards dealt and opened all at once; the bag holds the boxes on both sides.
    frameUntil([&] { return !h().drawnWithTexture("Button/allcheckbutton.png").empty(); }, 120);
    EXPECT_EQ(cardBoxesShown(), boxes);
    h().touch(640.f, 50.f);
    frame();
    EXPECT_EQ(cardBoxesShown(), 0);
    const gameserver::Player stored = *server.player(userIndex);
    EXPECT_EQ(save.getbagvalue(4), boxes);
    EXPECT_EQ(stored.bag1[4], boxes);
    EXPECT_EQ(gameserver::GameRules::ticketsNow(stored, kServerNow), 9);
    frameUntil([] { return engine::HttpClient::getInstance().pendingRequests() == 0; }, 600);
    EXPECT_EQ(save.getmyticketvalue(), 9);

    // Close: the tickets re-read, and the town.
    h().touch(500.f, 50.f);
    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<MainScene*>(h().scene()) != nullptr; }, 600));
}

TEST_F(CaveRoad, ASweepThenThreeAutomaticSweepsUntilTheTicketsRunOut) {
    ASSERT_TRUE(bootCavePlayer());
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    const std::size_t before = server.requests().size();
    ASSERT_NE(throughTheHubToCaveOne(town), nullptr);

    std::srand(3);
    h().touch(477.f, 180.f);  // sweep
    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<CaveEndScene*>(h().scene()) != nullptr; }, 600));
    CaveEndScene* result = dynamic_cast<CaveEndScene*>(h().scene());
    int boxes = save.getcaveboxcnt();

    // Opened all, then the checkbox: the next sweep goes at once, and each result after it sweeps
    // by itself.
    frameUntil([&] { return !h().drawnWithTexture("Button/allcheckbutton.png").empty(); }, 120);
    h().touch(640.f, 50.f);
    frame();
    h().touch(1000.f, 50.f);
    for (int sweep = 2; sweep <= 4; ++sweep) {
        SCOPED_TRACE(sweep);
        ASSERT_TRUE(frameUntil(
            [&] {
                auto* next = dynamic_cast<CaveEndScene*>(h().scene());
                return next != nullptr && next != result;
            },
            600));
        result = dynamic_cast<CaveEndScene*>(h().scene());
        boxes += save.getcaveboxcnt();
    }
    // The fourth result has no tickets for a fifth: message 44, and the sweeps stop.
    ASSERT_TRUE(frameUntil([&] { return !h().findAllOf<AlarmPopup>().empty(); }, 120));
    bool ticketsShort = false;
    for (engine::Label* label : h().findAllOf<engine::Label>(h().find<AlarmPopup>()))
        ticketsShort = ticketsShort || label->getString() == "globalstr45";
    EXPECT_TRUE(ticketsShort) << "message 44";
    EXPECT_EQ(save.getserversotangonoff(), 0);
    frameUntil([] { return engine::HttpClient::getInstance().pendingRequests() == 0; }, 600);
    for (int n = 0; n < 120; ++n) frame();
    EXPECT_EQ(h().scene(), result);

    EXPECT_EQ(pagesSince(before),
              (std::vector<std::string>{"/ticketuse3.php 10", "/caveend.php", "/ticketuse3.php 10", "/caveend.php",
                                        "/ticketuse3.php 10", "/caveend.php", "/ticketuse3.php 10", "/caveend.php"}));
    const gameserver::Player stored = *server.player(userIndex);
    EXPECT_EQ(gameserver::GameRules::ticketsNow(stored, kServerNow), 0);
    EXPECT_EQ(stored.sweepTickets, 3);
    EXPECT_EQ(stored.bag1[4], boxes);
    EXPECT_EQ(save.getbagvalue(4), boxes);
    EXPECT_EQ(save.getmyticketvalue(), 0);
    EXPECT_EQ(save.getmysotangvalue(), 3);
    EXPECT_EQ(stored.questValue[7], 12);
    EXPECT_EQ(save.getquestvalue(7), 12);
}

}  // namespace
