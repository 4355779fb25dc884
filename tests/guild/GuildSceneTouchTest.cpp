// The street's one tracked finger, driven by real touches at several scroll offsets: the press
// tint, the 30-point slop, the release on the pressed building, hidden buildings, the rank
// hall's small box, a second finger, a cancelled touch, and the two versus buildings.
#include "GuildHubFixture.h"

namespace {

const engine::Color3B kGrey(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);

class GuildSceneTouch : public GuildHubFixture {
public:
    bool grey(int tag) const { return hub->building(tag)->getColor() == kGrey; }
    // The request the hub started (0: none).
    int started() const { return save.getwhatserverloading(); }
};

struct DragCase {
    int mode;
    float offset;
    engine::Vec2 street;  // where the finger goes down (street coordinates)
    float dx;
    float dy;
    bool fires;
    int request;
};

// Guild house at (650, 270) in the guild town, the arena at (229, 219) in the World town.
const DragCase kDrags[] = {
    {0, 0.f, {650.f, 270.f}, 29.f, 0.f, true, 90},      {0, 0.f, {650.f, 270.f}, 30.f, 0.f, false, 0},
    {0, -400.f, {650.f, 270.f}, -29.f, 0.f, true, 90},  {0, -400.f, {650.f, 270.f}, 0.f, 30.f, false, 0},
    {0, -1040.f, {1700.f, 290.f}, 0.f, -29.f, true, 125}, {1, 0.f, {229.f, 219.f}, 29.f, 29.f, true, 127},
    {1, -300.f, {229.f, 219.f}, 30.f, 0.f, false, 0},   {1, -300.f, {229.f, 219.f}, 0.f, -30.f, false, 0},
};

TEST_F(GuildSceneTouch, ADragOfThirtyPointsCancelsThePress) {
    member(5, 2);
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " offset " + std::to_string(c.offset) + " dx " +
                     std::to_string(c.dx) + " dy " + std::to_string(c.dy));
        fresh(c.mode);
        scrollTo(c.offset);
        const engine::Vec2 to(c.street.x + c.dx, c.street.y + c.dy);
        press(c.street);
        moveTo(to);
        release(to);
        EXPECT_EQ(started(), c.request);
        if (c.request == 127) {
            EXPECT_EQ(save.getvspuretouchcnt(), 1);
        }
        if (c.request == 90) {
            EXPECT_EQ(GameManager::getInstance()->guildPendingAction, 3000);
        }
        EXPECT_EQ(hub->getTouchId(), -1);
    }
}

TEST_F(GuildSceneTouch, AReleaseJustOutsideTheBoxFiresNothingAndTheColourComesBack) {
    openHub(0);
    scrollTo(-300.f);
    // The guild house spans 550..750: the finger leaves it at 751 within the slop.
    press({740.f, 270.f});
    EXPECT_TRUE(grey(2));
    moveTo({752.f, 270.f});
    EXPECT_FALSE(grey(2));
    EXPECT_EQ(hub->building(2)->getColor(), kWhite);
    release({752.f, 270.f});
    EXPECT_EQ(started(), 0);
    EXPECT_EQ(hub->getPressedTag(), 2);
}

TEST_F(GuildSceneTouch, AReleaseOnTheBuildingOfAnOlderPressFires) {
    openHub(0);
    // Pressed once and dragged back inside the slop: the house stays chosen.
    press({650.f, 270.f});
    moveTo({760.f, 270.f});
    release({760.f, 270.f});
    ASSERT_EQ(started(), 0);
    EXPECT_EQ(hub->getPressedTag(), -1);

    press({650.f, 270.f});
    release({760.f, 270.f});
    ASSERT_EQ(hub->getPressedTag(), 2);
    // A press on bare ground beside the house keeps the choice; lifting on the house fires it.
    press({770.f, 270.f});
    release({745.f, 270.f});
    EXPECT_EQ(started(), 90);
    EXPECT_EQ(GameManager::getInstance()->guildPendingAction, 3000);
}

TEST_F(GuildSceneTouch, HiddenBuildingsNeverFire) {
    struct Case {
        int mode;
        engine::Vec2 street;
    };
    // The rank hall and the tower of the guild town, hidden in the World town; the rank hall
    // and the tower in the world-guild town.
    for (const Case& c : {Case{1, {300.f, 500.f}}, Case{1, {1000.f, 300.f}}, Case{3, {300.f, 500.f}},
                          Case{3, {1000.f, 250.f}}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.street.x));
        member(5, 2);
        fresh(c.mode);
        tapStreet(c.street);
        EXPECT_EQ(started(), 0);
        EXPECT_EQ(hub->getPressedTag(), -1);
    }
}

TEST_F(GuildSceneTouch, TheRankHallAnswersOnlyInsideItsSmallBoxAtEveryScroll) {
    struct Case {
        float offset;
        engine::Vec2 street;
        bool fires;
    };
    // The hall spans 60..540 x 220..820; its touchable box 135..465 x 395..645.
    const Case cases[] = {{0.f, {300.f, 500.f}, true},   {0.f, {100.f, 500.f}, false}, {0.f, {300.f, 300.f}, false},
                          {-100.f, {300.f, 500.f}, true}, {-100.f, {460.f, 400.f}, true},
                          {-100.f, {470.f, 500.f}, false}, {-100.f, {300.f, 390.f}, false}, {-100.f, {140.f, 500.f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + " at " + std::to_string(c.street.x) + "," +
                     std::to_string(c.street.y));
        fresh(0);
        scrollTo(c.offset);
        tapStreet(c.street);
        EXPECT_EQ(started(), c.fires ? 90 : 0);
        if (c.fires) {
            EXPECT_EQ(GameManager::getInstance()->guildPendingAction, 3001);
        }
    }
}

TEST_F(GuildSceneTouch, ASecondFingerIsIgnored) {
    openHub(0);
    press({650.f, 270.f}, 0);
    press({1000.f, 250.f}, 1);
    EXPECT_TRUE(grey(2));
    EXPECT_FALSE(grey(3));
    release({1000.f, 250.f}, 1);
    EXPECT_EQ(started(), 0);
    release({650.f, 270.f}, 0);
    EXPECT_EQ(started(), 90);
    EXPECT_EQ(GameManager::getInstance()->guildPendingAction, 3000);
}

TEST_F(GuildSceneTouch, ACancelledTouchEndsThePressAndTheNextOneWorks) {
    openHub(0);
    press({650.f, 270.f});
    ASSERT_TRUE(grey(2));
    h().touchCancel(0);
    EXPECT_EQ(hub->getTouchId(), -1);
    EXPECT_FALSE(grey(2));
    EXPECT_EQ(started(), 0);
    tapStreet({1000.f, 250.f});
    EXPECT_EQ(started(), 90);
    EXPECT_EQ(GameManager::getInstance()->guildPendingAction, 3002);
}

TEST_F(GuildSceneTouch, OneReleaseFiresOneOfTheVersusBuildings) {
    member(5, 2);
    struct Case {
        engine::Vec2 street;
        int request;
        bool versus;
    };
    // The versus ranking house at 1680..1880, the versus house at 2080..2280.
    for (const Case& c : {Case{{1780.f, 290.f}, 125, false}, Case{{2180.f, 290.f}, 137, true}}) {
        SCOPED_TRACE(c.request);
        fresh(0);
        scrollTo(-1040.f);
        tapStreet(c.street);
        EXPECT_EQ(started(), c.request);
        EXPECT_EQ(GameManager::getInstance()->guildVsMode != 0, c.versus);
        EXPECT_EQ(h().findAllOf<ServerLoadingPopup>(hub).size(), 1u);
    }
}

TEST_F(GuildSceneTouch, NoBuildingStartsARequestWhileOneRuns) {
    member(5, 2);
    openHub(0);
    tapStreet({650.f, 270.f});
    ASSERT_EQ(started(), 90);
    tapStreet({1000.f, 250.f});
    EXPECT_EQ(started(), 90);
    EXPECT_EQ(GameManager::getInstance()->guildPendingAction, 3000);
    EXPECT_EQ(h().findAllOf<ServerLoadingPopup>(hub).size(), 1u);
}

}  // namespace
