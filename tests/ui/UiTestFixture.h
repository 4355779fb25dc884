#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/EffectsPlayed.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"

// A fresh settings store, the banner test resources, a director at 1/59 s running an empty
// scene, the scripted HTTP transport, a silent audio engine with both switches on, and the game
// state in English. The director goes before the store closes, so that nodes leaving at the end
// still find their values.
class UiTestFixture : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/ui");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(http);
        audio::AudioEngine::end();
        m_harness = std::make_unique<engine::testkit::Harness>();
        save.setbackgroundsoundonoff(1);
        save.seteffectsoundonoff(1);
        GameManager::getInstance()->language = 0;
        scene = engine::Scene::create();
        m_harness->run(scene);
    }
    void TearDown() override {
        m_harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        audio::AudioEngine::end();
        TempSettingsStore::TearDown();
    }

    engine::testkit::Harness& harness() { return *m_harness; }

    static audio::RecordingAudioBackend& audioRecording() {
        return *audio::AudioEngine::getInstance()->getRecording();
    }

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    SaveData save;
    engine::Scene* scene = nullptr;

private:
    std::unique_ptr<engine::testkit::Harness> m_harness;
};
