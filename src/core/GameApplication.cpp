#include "core/GameApplication.h"

#include "core/AppActivityNatives.h"
#include "core/GameManager.h"
#include "core/GameWiring.h"
#include "core/SaveData.h"
#include "core/ZelOrvelCrypto.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"

namespace {
std::unique_ptr<GameApplication> g_application;
}  // namespace

GameApplication* GameApplication::startEntry() {
    engine::log("thornveil: native start entry");
    g_application.reset();
    g_application.reset(new GameApplication());
    AppActivityNatives::define();
    GameWiring::defineNatives();
    return g_application.get();
}

GameApplication* GameApplication::getInstance() { return g_application.get(); }

GameApplication::~GameApplication() = default;

void GameApplication::initSurfaceAttributes() { setSurfaceAttributes(kSurface); }

engine::Scene* GameApplication::createFirstScene(bool deviceHasAccount) {
    return GameWiring::firstScene(deviceHasAccount);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();

    float designWidth = kDesignWidth;
    const engine::Size frame = director->getView()->getFrameSize();
    const int width = static_cast<int>(frame.width);
    const int height = static_cast<int>(frame.height);
    const float ratio = static_cast<float>(height * 10) / static_cast<float>(width * 10);
    engine::log("!!!! 비율 : %.2f,  w : %d, h :%d", ratio, width, height);
    if (ratio <= kWideThreshold) {
        designWidth = kWideDesignWidth;
        engine::log("!!!! designResolutionSize sssss  iphonX < 0.5f");
    }

    director->setDesignResolutionSize(designWidth, kDesignHeight, engine::ResolutionPolicy::SHOW_ALL);
    const engine::Size window = director->getWinSize();
    engine::log("!!!! 화면 사이즈 w : %d, h :%d", static_cast<int>(window.width), static_cast<int>(window.height));
    director->setAnimationInterval(kFrameInterval);

    // Launching goes on whatever the two shared sheets yield: screens fall back to placeholders.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("thornVeil.plist");
    engine::AnimationCache::getInstance().addAnimationsWithFile("animations.plist");

    engine::FileUtils::getInstance().addSearchPath("res");
    // The cipher's first use (provider look-ups, the random generator's seeding) is paid here
    // rather than inside the first frames that open a table or seal a request.
    Orvel::ZelOrvelCrypto::prepare();

    // The first of these builds the game state, so it sees this launch's window and search path.
    SaveData saveData;
    saveData.setMyGuildDonationValue(0, 0.0);
    saveData.setMyGuildDonationValue(1, 0.0);
    saveData.setMyGuildDonationValue(2, 0.0);
    // The game state's own client sends the background ticket sync.
    GameWiring::attachGameClient();

    const bool deviceHasAccount = saveData.getuuidonoff() == 99;
    if (deviceHasAccount && saveData.getrealphoneservercnt() == 0) {
        saveData.setrealphoneservercnt(1);
    }
    director->runWithScene(createFirstScene(deviceHasAccount));

    engine::log("thornveil: launching done");
    engine::log("design resolution: %f", static_cast<double>(director->getWinSize().width));
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->pause();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    director->resume();
}
