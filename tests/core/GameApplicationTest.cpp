/*
 * Launches the application on screens of various sizes and checks what that sets up: the design
 * window, the search path, the first scene, stored values and the drawing surface. Most tests go
 * through launch(), which builds the harness, starts the application and runs one frame. Whatever
 * the launch is meant to find, such as settings, has to be written before that call. The results
 * are then read from the Director, the GameManager and the settings store.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CoreTestFixture.h"
#include "core/GameApplication.h"
#include "engine/app/Application.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

namespace {

// The harness is made inside launch() and not with the fixture, because its screen size differs by
// test and some tests must act before the engine and the game state exist.
class GameApplicationTest : public CoreTestFixture {
protected:
    // Launches on a device screen of the given size, as the host does.
    void launch(float frameWidth, float frameHeight) {
        // The first size is the design window, the second the device screen.
        m_harness = std::make_unique<engine::testkit::Harness>(engine::Size(1280.f, 720.f),
                                                               engine::Size(frameWidth, frameHeight));
        // Clears the path that the base fixture has set, so that a "res" found after the launch
        // was added by the application itself.
        engine::FileUtils::getInstance().setSearchPaths({});
        GameApplication* application = GameApplication::startEntry();
        ASSERT_TRUE(application->launch());
        m_harness->step();
    }

    void TearDown() override {
        // The engine goes down while the settings store of the base fixture is still there. Left
        // to the destructor, it would outlive the store's TearDown.
        m_harness.reset();
        CoreTestFixture::TearDown();
    }

    std::unique_ptr<engine::testkit::Harness> m_harness;
};

// 1080 / 2160 is exactly 0.5, which already counts as very wide. The window grows from 1280 to
// 1520, and the offset is half of the extra 240.
TEST_F(GameApplicationTest, VeryWideScreensGetTheWideDesignWindow) {
    launch(2160.f, 1080.f);
    EXPECT_EQ(engine::Director::getInstance()->getWinSize().width, 1520.f);
    EXPECT_EQ(engine::Director::getInstance()->getWinSize().height, 720.f);
    GameManager* manager = GameManager::getInstance();
    EXPECT_EQ(manager->winWidth, 1520);
    EXPECT_EQ(manager->winHeight, 720);
    EXPECT_EQ(manager->winWidthOffset, 120);
    // Compared as plain text, so the spelling has to match the logged line exactly.
    EXPECT_TRUE(m_harness->logContains("!!!! designResolutionSize sssss  iphonX < 0.5f"));
}

TEST_F(GameApplicationTest, OrdinaryScreensKeepTheDesignWindow) {
    launch(1920.f, 1080.f);
    EXPECT_EQ(engine::Director::getInstance()->getWinSize().width, 1280.f);
    EXPECT_EQ(GameManager::getInstance()->winWidthOffset, 0);
    EXPECT_FALSE(m_harness->logContains("iphonX"));
    // Both sides come from the same kind of double division, so exact equality holds.
    EXPECT_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 59.0);
}

// A device screen and the design width and offset it should lead to; the design height is 720 for
// all of them.
struct ScreenCase {
    float frameWidth, frameHeight;
    float designWidth;
    int offset;
};

class DesignWindow : public GameApplicationTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(DesignWindow, FollowsTheScreensHeightToWidthRatio) {
    const ScreenCase& c = GetParam();
    launch(c.frameWidth, c.frameHeight);
    EXPECT_EQ(engine::Director::getInstance()->getWinSize().width, c.designWidth);
    EXPECT_EQ(engine::Director::getInstance()->getWinSize().height, 720.f);
    EXPECT_EQ(GameManager::getInstance()->winWidthOffset, c.offset);
}

// The limit is height / width: 0.5 for 2400 x 1200 and about 0.46 for 2340 x 1080 give the wide
// window, while 1001 / 2000 = 0.5005 just misses it. The portrait screen has a ratio of 2 and
// keeps 1280.
INSTANTIATE_TEST_SUITE_P(Screens, DesignWindow,
                         ::testing::Values(ScreenCase{2400, 1200, 1520, 120}, ScreenCase{2340, 1080, 1520, 120},
                                           ScreenCase{2000, 1001, 1280, 0}, ScreenCase{1280, 720, 1280, 0},
                                           ScreenCase{1080, 2160, 1280, 0}));

TEST_F(GameApplicationTest, AGameStateBuiltAtLaunchSeesTheSearchPathAndTheWindow) {
    // The game state must not exist yet; built earlier, it would have missed the search path and
    // the window size that the launch sets.
    EXPECT_FALSE(GameManager::hasInstance());
    launch(2160.f, 1080.f);
    EXPECT_TRUE(GameManager::hasInstance());
    const auto paths = engine::FileUtils::getInstance().getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_NE(paths.back().find("res"), std::string::npos);
    // The text can be found only if the game state read its tables through the new search path.
    EXPECT_EQ(GameManager::getInstance()->getLanguageString("globalstr1"), "Hello");
}

// The stored values before a launch, and the scene and server number expected after it. -1 stands
// for a missing key, which is tested apart from a stored 0.
struct FirstSceneCase {
    int uuidonoff;          // -1: never stored
    int realphoneservercnt; // -1: never stored
    const char* scene;
    int serverAfter;        // -1: still not stored
};

class FirstScene : public GameApplicationTest, public ::testing::WithParamInterface<FirstSceneCase> {};

TEST_P(FirstScene, FollowsTheAccountMarker) {
    const FirstSceneCase& c = GetParam();
    // Written before launch(), because the first scene is chosen during it.
    if (c.uuidonoff >= 0) store().setInt("savsetuuidonoff", c.uuidonoff);
    if (c.realphoneservercnt >= 0) store().setInt("savsetrealphoneservercnt", c.realphoneservercnt);
    launch(1280.f, 720.f);
    ASSERT_NE(m_harness->scene(), nullptr);
    EXPECT_EQ(m_harness->scene()->getName(), c.scene);
    if (c.serverAfter < 0) {
        EXPECT_FALSE(store().hasKey("savsetrealphoneservercnt"));
    } else {
        EXPECT_EQ(store().getInt("savsetrealphoneservercnt"), c.serverAfter);
    }
}

// Marker 99 leads to LogoScene and turns a server number that is 0 or missing into 1, but keeps a
// 3. The other markers, 98, 0 and none, lead to ServerChoosePopup and leave the server number as
// it was, even when it is missing.
INSTANTIATE_TEST_SUITE_P(Accounts, FirstScene,
                         ::testing::Values(FirstSceneCase{99, 0, "LogoScene", 1}, FirstSceneCase{99, -1, "LogoScene", 1},
                                           FirstSceneCase{99, 3, "LogoScene", 3},
                                           FirstSceneCase{-1, -1, "ServerChoosePopup", -1},
                                           FirstSceneCase{98, 0, "ServerChoosePopup", 0},
                                           FirstSceneCase{0, 2, "ServerChoosePopup", 2}));

TEST_F(GameApplicationTest, GuildDonationsReadZeroAfterEveryLaunch) {
    // Non-zero amounts are stored for all three kinds, so the zeros read afterwards can't come
    // from an empty store.
    store().setDouble("saveMyGuildDonationValue[0]", 5000.0);
    store().setDouble("saveMyGuildDonationValue[1]", 20000.0);
    store().setDouble("saveMyGuildDonationValue[2]", 30000.0);
    launch(1280.f, 720.f);
    SaveData saveData;
    GameManager* manager = GameManager::getInstance();
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_EQ(saveData.getMyGuildDonationValue(kind), 0.0) << kind;
        EXPECT_EQ(manager->myGuildBuff[kind], 0) << kind;
    }
}

TEST_F(GameApplicationTest, BackgroundStopsTheLoopAndForegroundRestartsIt) {
    launch(1280.f, 720.f);
    engine::Director* director = engine::Director::getInstance();
    // Scene and scene count are noted first, so that coming back can be told apart from starting
    // over with a new scene.
    engine::Scene* scene = director->getRunningScene();
    const std::size_t scenes = director->getSceneCount();
    GameApplication::getInstance()->enterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(director->isPaused());
    // Frames stepped in the background must neither change the scene nor wake the loop.
    m_harness->step(3);
    GameApplication::getInstance()->enterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isPaused());
    m_harness->step();
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(director->getSceneCount(), scenes);
}

// No harness and no launch are needed here. The first application is compared before the second
// startEntry and not touched after it, since that call replaces it.
TEST_F(GameApplicationTest, AStartEntryReplacesTheEarlierApplication) {
    GameApplication* first = GameApplication::startEntry();
    EXPECT_EQ(GameApplication::getInstance(), first);
    GameApplication* second = GameApplication::startEntry();
    EXPECT_EQ(GameApplication::getInstance(), second);
    EXPECT_EQ(engine::Application::getInstance(), second) << "it is the engine's application";
}

// The engine asks for the drawing surface before launching finishes: the application hands over
// 8 bits of each colour and of alpha, depth 24, stencil 8 and no multisampling.
TEST_F(GameApplicationTest, LaunchingHandsTheSurfaceAttributesToTheEngine) {
    // Each value differs from the one expected below, so a match can come only from the launch.
    engine::Application::setSurfaceAttributes(engine::SurfaceAttributes{5, 6, 5, 0, 16, 0, 4});
    launch(1280.f, 720.f);
    const engine::SurfaceAttributes surface = engine::Application::getSurfaceAttributes();
    EXPECT_EQ(surface.red, 8);
    EXPECT_EQ(surface.green, 8);
    EXPECT_EQ(surface.blue, 8);
    EXPECT_EQ(surface.alpha, 8);
    EXPECT_EQ(surface.depth, 24);
    EXPECT_EQ(surface.stencil, 8);
    EXPECT_EQ(surface.multisamplingCount, 0);
    EXPECT_TRUE(GameApplication::getInstance()->isLaunched());
}

}  // namespace
