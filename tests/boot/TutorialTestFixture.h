#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <json/reader.h>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "boot/TutorialDragonScene.h"
#include "boot/TutorialSkillButton.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "net/ServerAddresses.h"
#include "skeleton/SkeletonAnimation.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporaryDirectory.h"

namespace tutorial_test {

inline std::string fixtures() { return THORNVEIL_FIXTURES; }

// The tutorial's resource folder: the test skeletons at the game's paths, the tutorial's texts,
// forbidden words and picture sizes. Pictures are left missing: they come up as placeholders of
// their own path (sized by the manifest where it lists them).
class TutorialResources {
public:
    TutorialResources() {
        copySkeleton("MainScene/fighter", "fighter");
        copySkeleton("MainScene/dragon/dragonRaid1/dragon", "dragon");
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(m_dir.path());
        files.setSearchPaths({fixtures() + "/tutorial/res"});
        files.purgeCachedEntries();
    }

    std::string file(const std::string& name) const { return m_dir.file(name); }

private:
    void copySkeleton(const std::string& base, const std::string& fixture) {
        for (const char* ext : {".json", ".atlas"}) {
            const std::filesystem::path path = m_dir.file(base + ext);
            std::filesystem::create_directories(path.parent_path());
            std::filesystem::copy_file(fixtures() + "/skeletons/" + fixture + ext, path);
        }
    }

    engine::testkit::TemporaryDirectory m_dir;
};

// The tutorial as a new player meets it: a fresh settings store, fixed 1/59 s frames on a
// 1280- (or 1520-) wide window, the scripted HTTP transport, a silent audio engine with both
// sound switches on, the game in English and the wall clock pinned (so that the battle's
// random draws repeat).
class TutorialTest : public TempSettingsStore {
protected:
    static constexpr int64_t kClock = 1700000000;

    void SetUp() override {
        TempSettingsStore::SetUp();
        open(1280.f);
    }

    void TearDown() override {
        m_harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        engine::HttpClient::getInstance().setTransport(nullptr);
        audio::AudioEngine::end();
        engine::Clock::setWallOverride(std::nullopt);
        TempSettingsStore::TearDown();
    }

    void open(float designWidth) {
        m_harness.reset();
        m_resources = std::make_unique<TutorialResources>();
        engine::HttpClient::getInstance().setTransport(http);
        audio::AudioEngine::end();
        m_harness = std::make_unique<engine::testkit::Harness>(engine::Size(designWidth, 720.f));
        engine::Clock::setWallOverride(kClock);
        savedata.setbackgroundsoundonoff(1);
        savedata.seteffectsoundonoff(1);
        savedata.setbackbuttoncnt(0);
        // A new player: the step's in-memory copy may hold another test's value in this process.
        savedata.settutorialcnt(0);
        GameManager* gm = GameManager::getInstance();
        gm->language = 0;
        gm->textTable = texts();
        gm->winWidth = static_cast<int>(designWidth);
        gm->winHeight = 720;
        gm->winWidthOffset = static_cast<int>(designWidth) / 2 - 640;
    }

    engine::testkit::Harness& h() { return *m_harness; }
    static GameManager* gm() { return GameManager::getInstance(); }
    const TutorialResources& resources() const { return *m_resources; }

    static Json::Value texts() {
        std::ifstream in(fixtures() + "/tutorial/res/ThornveilGlobal.json", std::ios::binary);
        Json::Value root;
        Json::CharReaderBuilder builder;
        std::string errors;
        if (!Json::parseFromStream(builder, in, &root, &errors)) ADD_FAILURE() << errors;
        return root["language"];
    }

    static std::string text(const std::string& key) { return gm()->getLanguageString(key); }

    // ---- the dragon battle
    TutorialDragonScene* startBattle() {
        TutorialDragonScene* scene = TutorialDragonScene::createScene();
        h().run(scene);
        battle = scene;
        buttons = h().find<TutorialSkillButton>();
        // Frames run until the battle's first tick: from here on frame n is tick n when nothing
        // holds the clock.
        while (buttons->entryCoverOpacity == 255) h().step();
        return scene;
    }

    int dragonStep() const { return savedata.gettutorialdragoncnt(); }

    // The centre of skill button k (0..4) on the window.
    engine::Vec2 buttonCentre(int k) const {
        return engine::Vec2(static_cast<float>(gm()->winWidthOffset) + 273.f + 150.f * static_cast<float>(k) + 66.f,
                            76.f);
    }
    void tapButton(int k) { h().touch(buttonCentre(k)); }

    // Steps until the predicate holds; answers the frames stepped (-1 when `limit` ran out).
    int framesUntil(const std::function<bool()>& predicate, int limit = 5000) {
        for (int n = 0; n <= limit; ++n) {
            if (predicate()) return n;
            h().step();
        }
        return -1;
    }

    // The buttons of the five prompts in the script's order, and the step each waits at.
    struct PromptCase {
        int waitStep;
        int button;
        int tick;
        int handX;
    };
    static constexpr PromptCase kPrompts[5] = {
        {1, 4, 260, 873}, {3, 0, 380, 273}, {5, 3, 550, 723}, {7, 1, 630, 423}, {9, 2, 730, 573},
    };

    // Plays the battle up to the prompt `index` (0..4) by answering the earlier ones.
    void playToPrompt(int index) {
        for (int i = 0; i <= index; ++i) {
            ASSERT_GE(framesUntil([&] { return dragonStep() == kPrompts[i].waitStep; }), 0) << "prompt " << i;
            if (i < index) tapButton(kPrompts[i].button);
        }
    }

    // ---- the game server
    static std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }
    void answer(const std::string& path, engine::testkit::ScriptedReply reply, int times = -1) {
        http->on(engine::HttpMethod::POST, page(path), std::move(reply), times);
    }
    std::vector<engine::HttpExchange> sent(const std::string& path) const { return http->requestsTo(page(path)); }

    // ---- what the player sees
    // Whether a message banner shows the text of the key.
    bool showsMessage(const std::string& key) { return h().showsText(text(key)); }

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    SaveData savedata;
    TutorialDragonScene* battle = nullptr;
    TutorialSkillButton* buttons = nullptr;

private:
    std::unique_ptr<TutorialResources> m_resources;
    std::unique_ptr<engine::testkit::Harness> m_harness;
};

}  // namespace tutorial_test
