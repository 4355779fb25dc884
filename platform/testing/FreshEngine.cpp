/*
 * Returns the engine's singletons to a clean start in a fixed order: running loads and network
 * work end first, then queued completions run, then the game's state goes, and the caches, host
 * bridge and settings are emptied last. The queue is run ahead of those last resets because its
 * completions may still use what they clear.
 */
#include "testing/FreshEngine.h"

#include "audio/AudioEngine.h"
#include "engine/app/Application.h"
#include "engine/app/MessageBox.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Keyboard.h"
#include "host/CafeSdk.h"
#include "host/JavaBridge.h"
#include "host/NativeCallbacks.h"

namespace engine::testkit {

namespace {

// Completions may post more work; a few rounds take it all.
void runQueue() {
    // A round that drains nothing ends the loop; the cap of 16 stops work that keeps reposting
    // itself from hanging the reset.
    for (int round = 0; round < 16 && MainThreadQueue::instance().drain() > 0; ++round) {
    }
    AutoreleasePool::current().clear();
}

}  // namespace

void FreshEngine::reset(void (*dropGame)()) {
    // A load still running reads through the file utilities about to be reset.
    BackgroundLoader::getInstance().finishAll();
    HttpClient& http = HttpClient::getInstance();
    // Shut down before the queue runs; the client's own reset waits until completions and the game
    // are done with it.
    http.shutdown();
    Director::getInstance()->removeAllFrameEndHooks();
    Director::getInstance()->reset();
    // Every test checks that the parts of its screens that keep their draws draw the same anew.
    Renderer::setCheckingKeptItems(true);
    AutoreleasePool::current().clear();
    runQueue();
    if (dropGame) {
        dropGame();
        // Dropping the game may post work or autorelease objects of its own, so both are emptied
        // again.
        runQueue();
    }

    http.reset();
    ui::Keyboard::getInstance().close();
    TextureCache::getInstance().reset();
    Label::forgetCheckedFonts();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    AnimationCache::getInstance().removeAllAnimations();
    FileUtils::getInstance().reset();
    host::JavaBridge::getInstance().clear();
    host::NativeCallbacks::getInstance().clear();
    cafe::CafeSdk::setCafeListener(nullptr);
    cafe::CafeSdk::setNaverIdLoginListener(nullptr);
    cafe::CafeSdk::setNaverIdLoginGetProfileListener(nullptr);
    audio::AudioEngine::end();
    DeploymentSettings::getInstance().reset();
    Clock::setWallOverride(std::nullopt);
    Clock::setMonotonicOverride(std::nullopt);
    Application::resetDeviceState();
    MessageBox::clear();
    SettingsStore::getInstance().reset();
    // Repeated because completions and dropGame ran after the first reset and may have touched the
    // director.
    Director::getInstance()->reset();
}

}  // namespace engine::testkit
