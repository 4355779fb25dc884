// The equipment screen opened by the quest shortcut (request 31) of the town or of the guild hub
// goes back to the screen that opened it, whatever an earlier round trip left in the stored back
// flag: a lowering round trip from the town's equipment screen leaves the way out to a new town
// (its new equipment screen leaves through request 55), and the shortcut after it must not.
#include <functional>
#include <string>

#include "GuildHubFixture.h"
#include "gear/GanghwaLockList.h"
#include "gear/GanghwaMinusPopup.h"
#include "gear/GanghwaScene.h"
#include "gear/GearScene.h"
#include "lobby/MainScene.h"

namespace {

struct WayBackCase {
    const char* name;
    bool fromTheHub;
};

class GearScreenWayBack : public GuildHubFixture, public ::testing::WithParamInterface<WayBackCase> {
public:
    void SetUp() override {
        GuildHubFixture::SetUp();
        // The lobby fixture's failing ticket re-read would hold the way out to the town (55).
        http->clearRules();
        answer("ticketallvalue", Reply::ok(R"([{"uservalue0":9,"uservalue1":1766830600,"uservalue2":1766830000}])"));
        answer("gear2", Reply::ok(fixture("gear2.json")));
        answer("ganghwaminus2", Reply::ok(R"([{"returnvalue":1}])"));
        // Every lock open, every worn +level 4, enough diamonds and progress for the lowering.
        for (const GanghwaLockList::Item& item : GanghwaLockList::items()) save.setganghwaLockvalue(item.category, item.code, 1);
        for (int s = 0; s < 6; ++s) save.setserverganghwa(s, 4);
        save.setmydiavalue(100);
        save.setnowstage_2(100);
        save.setrecgearingcnt(0);
        save.setgearbackbuttononoff(0);
    }

    engine::Director* director() const { return engine::Director::getInstance(); }
    GearScene* runningGear() const { return dynamic_cast<GearScene*>(director()->getRunningScene()); }
    bool calm() const {
        return save.getwhatserverloading() == 0 && !director()->isBuildingOverFrames() && director()->getTransition() == nullptr;
    }

    // The quest list's equipment shortcut on the screen in front: request 31, then the equipment
    // screen pushed over it.
    GearScene* shortcut(const std::function<void()>& questmove) {
        save.setquestmovecnt(9);
        questmove();
        h().stepUntil([this] { return runningGear() != nullptr && calm(); }, 120);
        GearScene* gear = runningGear();
        if (gear) h().stepUntil([gear] { return gear->isBuilt(); }, 10);
        return gear;
    }

    // The +level screen of a worn armour +4 over the equipment screen, as its detail popup opens
    // it, lowered to +0: request 58, the list (29), and a new equipment screen in the old one's place.
    void lower() {
        GearScene* before = runningGear();
        ASSERT_NE(before, nullptr);
        save.setgeardeptouchcnt(2);
        save.setgeartouchcnt(33);
        save.settempganghwacnt(4);
        GameManager::getInstance()->selectedGearUid = 77;
        GanghwaScene* screen = GanghwaScene::createScene();
        ASSERT_NE(screen, nullptr);
        director()->pushScene(screen);
        h().step();
        h().touch(475.f, 75.f);  // the lowering button
        h().step();
        ASSERT_NE(h().find<GanghwaMinusPopup>(), nullptr);
        h().touch(770.f, 176.f);  // its confirmation
        h().step();
        ASSERT_TRUE(h().stepUntil([&] { return runningGear() != nullptr && runningGear() != before && calm(); }, 300));
        EXPECT_EQ(director()->getSceneCount(), 2u) << "the new screen in the old one's place over the town";
        h().step(5);
    }
};

TEST_P(GearScreenWayBack, TheShortcutsEquipmentScreenGoesBackToTheScreenThatOpenedIt) {
    const WayBackCase& c = GetParam();
    MainScene* first = openTown();
    ASSERT_TRUE(settle());
    // The round trip: the town's shortcut, a lowering, the new screen's way out to a new town.
    ASSERT_NE(shortcut([first] { first->questmoveFunction(); }), nullptr);
    lower();
    ASSERT_EQ(save.getgearbackbuttononoff(), 1) << "the round trip's screen leaves for a new town";
    h().backKey();
    ASSERT_TRUE(h().stepUntil([this] { return dynamic_cast<MainScene*>(director()->getRunningScene()) && calm(); }, 300));
    EXPECT_EQ(sent("ticketallvalue"), 1u);
    auto* town = dynamic_cast<MainScene*>(director()->getRunningScene());
    ASSERT_NE(town, nullptr);
    ASSERT_TRUE(h().stepUntil([town] { return town->isBuilt(); }, kTownBuildFrames));
    ASSERT_TRUE(settle());

    engine::Scene* opener = town;
    std::function<void()> questmove = [town] { town->questmoveFunction(); };
    if (c.fromTheHub) {
        GuildScene* guildTown = openHub(0);
        ASSERT_TRUE(settle());
        opener = guildTown;
        questmove = [guildTown] { guildTown->questmoveFunction(); };
    }
    const std::size_t depth = director()->getSceneCount();
    http->clearRequests();
    GearScene* gear = shortcut(questmove);
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(director()->getSceneCount(), depth + 1) << "pushed over its opener";
    EXPECT_EQ(save.getgearbackbuttononoff(), 0);
    h().step(5);
    h().backKey();
    h().step(3);
    EXPECT_EQ(director()->getRunningScene(), opener) << "back on the screen that opened it";
    EXPECT_EQ(director()->getSceneCount(), depth);
    EXPECT_EQ(sent("ticketallvalue"), 0u) << "no way out to a new town";
}

INSTANTIATE_TEST_SUITE_P(Openers, GearScreenWayBack,
                         ::testing::Values(WayBackCase{"TheTown", false}, WayBackCase{"TheHub", true}),
                         [](const ::testing::TestParamInfo<WayBackCase>& info) { return std::string(info.param.name); });

}  // namespace
