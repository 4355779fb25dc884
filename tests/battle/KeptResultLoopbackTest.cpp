// A battle's report the server never receives (its connection goes down before the page, every
// time), over real HTTP against the loopback server: the battle waits under the reload popup
// and the device keeps the report; started again with the network well, the title's full load
// sends it first, with its key: the server holds the clear and the device, loaded after it,
// shows it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameServer.h"
#include "HostileMode.h"
#include "battle/BATTLE_TYPE.h"
#include "battle/SkillButtonPopup.h"
#include "net/ReloadPopup.h"
#include "support/LoopbackTown.h"

namespace {

using gameserver::HostileMode;
using gameserver::Player;
using gameserver::Spoil;
using gameserver::SpoilRule;

constexpr std::int64_t kNow = 1766830000;

struct LoopCase {
    const char* name;
    BATTLE_TYPE type;
    int fight;
    const char* page;
    // What the server and the device hold before the battle's end.
    std::function<void(Player&)> server;
    std::function<void(SaveData&)> device;
    // The clear, as the server holds it and as the device shows it after its full load.
    std::function<bool(const Player&)> held;
    std::function<bool(const SaveData&)> shown;
};

class KeptResultLoopback : public LoopbackTown, public ::testing::WithParamInterface<LoopCase> {
protected:
    KeptResultLoopback() : LoopbackTown(31, kNow, {"battle"}, Json::Value(Json::objectValue), std::make_shared<HostileMode>()) {}

    std::vector<gameserver::RequestRecord> sentTo(const std::string& page) const {
        std::vector<gameserver::RequestRecord> out;
        for (const gameserver::RequestRecord& r : server.requests())
            if (r.path == "/" + page + ".php") out.push_back(r);
        return out;
    }
};

TEST_P(KeptResultLoopback, AReportResetEveryTimeIsClearedOnTheServerAfterARestart) {
    const LoopCase& c = GetParam();
    ASSERT_TRUE(bootAccount("device-kept-result"));
    const int userIndex = save.getrecaccessindex();
    ASSERT_TRUE(server.editPlayer(userIndex, c.server));
    SpoilRule reset;
    reset.path = std::string("/") + c.page + ".php";
    reset.how = Spoil::Reset;
    reset.times = -1;
    hostileMode->add(reset);

    // The battle's end, as its HUD hands it on.
    engine::Scene* battle = engine::Scene::create();
    battle->setName("BattleScene");
    battle->addChild(SkillButtonPopup::create(), 11999999);
    h().run(battle);
    // What the battle left for its end.
    c.device(save);
    save.setwhatcontentcnt(c.type);
    save.setgameovercnt(1);
    save.setwhatfightcnt(c.fight);
    ASSERT_TRUE(frameUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 59 * 30));
    const auto lost = sentTo(c.page);
    ASSERT_EQ(lost.size(), 5u) << "the first sending and four re-sends";
    for (const auto& r : lost) EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(c.held(*server.player(userIndex))) << "applied though reset";
    EXPECT_NE(store().getString("savkeptresults", "").find(c.page), std::string::npos);

    // The app closed under the popup, started again with the network well: a new session, then
    // the title's full load.
    boot = engine::Scene::create();
    boot->setName("LogoScene");
    h().run(boot);
    frame();
    reopen();
    hostileMode->clear();
    ServerWait::clear();
    for (const int code : {40, 16}) ASSERT_TRUE(runCode(code));
    ServerWait::start(1, 7);
    ServerLoadingPopup* runner = ServerLoadingPopup::create();
    boot->addChild(runner, 100000);
    ASSERT_TRUE(frameUntil([&] { return save.getnowloadingcnt() >= 7; }, 3000));
    ServerWait::clear();

    const auto sent = sentTo(c.page);
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent.back().status, 200);
    EXPECT_FALSE(sent.back().repeat);
    EXPECT_TRUE(c.held(*server.player(userIndex))) << "the server does not hold the clear";
    EXPECT_TRUE(c.shown(save)) << "the device does not show the clear";
    EXPECT_EQ(store().getString("savkeptresults", ""), "");
}

INSTANTIATE_TEST_SUITE_P(
    Reports, KeptResultLoopback,
    ::testing::Values(
        // Stage 1-1 won: the server opens stage 1-2, the full load brings it.
        LoopCase{"Stage", BATTLE_TYPE_STAGE, 999, "gameover", [](Player&) {},
                 [](SaveData& d) {
                     d.setsendvalue1(101);
                     d.setnormalstrongcnt(1);
                     d.setrealtempvalue8(1);
                     d.setrealtempvalue9(1);
                     d.setboxeatcnt(1);
                 },
                 [](const Player& p) { return p.progress[0] == 2; }, [](const SaveData& d) { return d.getnowstage() == 2; }},
        // Cave 1 won with two boxes: the server books them in the first bag, the bag read brings them.
        LoopCase{"Cave", BATTLE_TYPE_CAVE, 1000, "caveend",
                 [](Player& p) {
                     p.cave.entryChecked = true;
                     p.progress[0] = 12;
                 },
                 [](SaveData& d) {
                     d.setsendvalue1(102);
                     d.setcaveboxcnt(2);
                     d.setrealtempvalue7(1);
                 },
                 [](const Player& p) { return p.bag1[4] == 2; }, [](const SaveData& d) { return d.getbagvalue(4) == 2; }},
        // The grade-1 dragon killed: its damage, kept within the dragon's 80,000,000 HP, is the
        // best, the next grade opens.
        LoopCase{"DragonRaid", BATTLE_TYPE_DRAGONRAID, 1006, "dragonraidend3",
                 [](Player& p) { p.dungeon.entryGranted[0] = true; },
                 [](SaveData& d) {
                     d.setsendvalue1(3);
                     d.setsenddrahellcode(1);
                     d.setdrahellnowvalue(90000000.0);
                 },
                 [](const Player& p) { return p.dungeon.raidBest == 80000000.0 && p.dungeon.raidStage == 2; },
                 [](const SaveData& d) {
                     return d.getraidbest() == 80000000.0 && GameManager::getInstance()->raidStage == 2;
                 }}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

}  // namespace
