// The mirror battle against the loopback game server over real HTTP: a player touches the town's
// mirror building, fights the day's entries (one lost, one won on automatic casting) through the
// popup, the battle and its result back into the town, and buys an entry once none is left; the
// device and the server's player agree on the entries, buys, experience and diamonds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServer.h"
#include "support/LoopbackTown.h"
#include "battle/BattleScene.h"
#include "battle/MirrorLoseEndScene.h"
#include "battle/MirrorPopup.h"
#include "battle/SkillButtonPopup.h"
#include "battle/StageTestFixture.h"
#include "lobby/MainScene.h"

namespace {

constexpr std::int64_t kServerNow = 1766830000;
// The mirror building's middle on the town picture.
const engine::Vec2 kMirrorBuilding(1261.f, 350.f);

class MirrorRoad : public LoopbackTown {
protected:
    MirrorRoad() : LoopbackTown(45, kServerNow, {"battle", "stages", "contents"}, stage_test::stageTexts()) {}

    // A player at level 40 in strong gear (with a starting weapon at +0 instead, `weakWeapon`)
    // and `entries` of the day's mirror entries left.
    bool bootMirrorPlayer(int entries, bool weakWeapon = false) {
        if (!bootAccount("device-mirror-road", false)) return false;
        userIndex = save.getrecaccessindex();
        server.editPlayer(userIndex, [entries, weakWeapon](gameserver::Player& p) {
            p.level = 40;
            p.progress[0] = 40;
            p.vipPoints = 17000;
            for (std::size_t slot = 0; slot < 3; ++slot) {
                p.equipped[slot] = 30;
                p.equippedPlus[slot] = 9;
            }
            if (weakWeapon) {
                p.equipped[2] = 1;
                p.equippedPlus[2] = 0;
            }
            p.mirror.day = kServerNow / 86400;
            p.mirror.entries = entries;
        });
        if (!runCode(36)) return false;
        save.settutorialcnt(999);
        return save.getmainlv() == 40 && save.gettodaycontentsuse(4) == entries;
    }
    gameserver::Player stored() const { return *server.player(userIndex); }
    MirrorPopup* openPopup(MainScene* town) {
        touchInTown(town, kMirrorBuilding);
        frameUntil([&] { return h().find<MirrorPopup>() != nullptr; }, 600);
        return h().find<MirrorPopup>();
    }
    // The popup's fight button, then the battle scene once the loading overlay has faded.
    BattleScene* fight() {
        h().touch(640.f, 194.f);
        frame();
        frameUntil([&] { return h().find<BattleScene>() != nullptr; }, 2000);
        return h().find<BattleScene>();
    }
    MirrorLoseEndScene* result(int frames) {
        frameUntil([&] { return dynamic_cast<MirrorLoseEndScene*>(h().scene()) != nullptr; }, frames);
        return dynamic_cast<MirrorLoseEndScene*>(h().scene());
    }
    // The result's close (a won card turned first with the open-all button in the same place),
    // through the ticket re-read, into a town whose start-up requests are done.
    MainScene* closeIntoTown(MirrorLoseEndScene* scene) {
        frameUntil([&] { return scene->phase >= 2; }, 600);
        if (scene->phase < 5) {
            h().touch(640.f, 50.f);
            frame();
        }
        h().touch(640.f, 50.f);
        frame();
        MainScene* town = nullptr;
        frameUntil(
            [&] {
                town = dynamic_cast<MainScene*>(h().scene());
                return town != nullptr && town->getOwnRequest() == 0 && save.getwhatserverloading() == 0 &&
                       engine::HttpClient::getInstance().pendingRequests() == 0;
            },
            2000);
        frame();
        return town;
    }
    void switchToAutomatic() {
        ASSERT_TRUE(frameUntil([&] { return h().find<SkillButtonPopup>() != nullptr; }, 600));
        for (int n = 0; n < 60; ++n) frame();
        const engine::Node* button = h().find<SkillButtonPopup>()->autobutton;
        const engine::Size size = button->getContentSize();
        h().touch(button->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
        frame();
        EXPECT_EQ(save.getautoonoff(), 1);
    }

    int userIndex = 0;
};

TEST_F(MirrorRoad, ALostFightReportsNoEndAndTheNextFightIsWonAndPaid) {
    ASSERT_TRUE(bootMirrorPlayer(2, true));
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    const std::size_t before = server.requests().size();

    // The first fight with the starting weapon against armour at +9: neither side gets through,
    // and the clock's end loses it.
    MirrorPopup* popup = openPopup(town);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->fightsLeft, 2);
    BattleScene* battle = fight();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->battletype, BATTLE_TYPE_MIRROR);
    MirrorLoseEndScene* lost = result(59 * 200);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(save.getgameovercnt(), 2);
    EXPECT_EQ(pagesSince(before), (std::vector<std::string>{"/contentsuse7.php 4", "/ticketuse3.php 4"}));
    town = closeIntoTown(lost);
    ASSERT_NE(town, nullptr);

    // The strong weapon worn again (as the equipment screen leaves it); the second fight, fought
    // out: its ticket use sends the lost one's body again and is a new battle.
    save.setwhatitemgearing3(30);
    save.setserverganghwa(2, 9);
    std::srand(5);
    popup = openPopup(town);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->fightsLeft, 1);
    ASSERT_NE(fight(), nullptr);
    switchToAutomatic();
    MirrorLoseEndScene* won = result(59 * 200);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(save.getgameovercnt(), 1) << "the server took the won end";
    EXPECT_EQ(pagesSince(before), (std::vector<std::string>{"/contentsuse7.php 4", "/ticketuse3.php 4",
                                                            "/contentsuse7.php 4", "/ticketuse3.php 4",
                                                            "/mirrorend.php"}));
    ASSERT_NE(closeIntoTown(won), nullptr);

    // Level 40 needs 1,050: the 300 points stay experience on both sides.
    const gameserver::Player p = stored();
    EXPECT_EQ(p.mirror.entries, 0);
    EXPECT_EQ(p.mirror.wins, 1);
    EXPECT_FALSE(p.mirror.battleOpen);
    EXPECT_EQ(p.questValue[12], 2) << "both battles counted the day's mirror quest";
    EXPECT_EQ(p.xp, 300);
    EXPECT_EQ(save.getmainxp(), p.xp);
    EXPECT_EQ(save.getquestvalue(12), p.questValue[12]);
    EXPECT_EQ(save.gettodaycontentsuse(4), p.mirror.entries);
}

TEST_F(MirrorRoad, WithNoEntryLeftTheButtonBuysOneThatTheNextPressFights) {
    ASSERT_TRUE(bootMirrorPlayer(0));
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    const std::size_t before = server.requests().size();
    const int diamonds = save.getmydiavalue();
    MirrorPopup* popup = openPopup(town);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->buyLimit, 2) << "VIP 4";
    EXPECT_EQ(popup->price, 30);

    h().touch(640.f, 194.f);
    frame();
    ASSERT_TRUE(frameUntil([&] { return save.getwhatserverloading() == 0; }, 600));
    EXPECT_EQ(popup->fightsLeft, 1);
    EXPECT_EQ(popup->price, 50) << "the day's second buy";
    const gameserver::Player p = stored();
    EXPECT_EQ(p.mirror.entries, 1);
    EXPECT_EQ(p.mirror.buys, 1);
    EXPECT_EQ(p.diamonds, diamonds - 30);
    EXPECT_EQ(save.getmydiavalue(), p.diamonds);
    EXPECT_EQ(save.getmyvippoint(), p.vipPoints);
    EXPECT_EQ(save.gettodaycontentsbuyonoff(4), p.mirror.buys);

    ASSERT_NE(fight(), nullptr);
    EXPECT_EQ(pagesSince(before), (std::vector<std::string>{"/diause.php 7", "/contentsuse7.php 4"}));
    EXPECT_EQ(save.gettodaycontentsuse(4), 0);
    EXPECT_TRUE(stored().mirror.entryGranted);
}

}  // namespace
