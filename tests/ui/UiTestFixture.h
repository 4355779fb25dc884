#pragma once

#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/resources/FileUtils.h"
#include "testing/Harness.h"

// A fresh settings store, the banner test resources, a director at 1/59 s, a silent audio engine
// with both switches on and the game state in English.
class UiTestFixture : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/ui");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        audio::AudioEngine::end();
        save.setbackgroundsoundonoff(1);
        save.seteffectsoundonoff(1);
        GameManager::getInstance()->language = 0;
    }
    void TearDown() override {
        audio::AudioEngine::end();
        TempSettingsStore::TearDown();
    }

    static audio::RecordingAudioBackend& audioRecording() {
        return *audio::AudioEngine::getInstance()->getRecording();
    }
    // The effects played since the last clear, in order.
    static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> files;
        for (const auto& command : audioRecording().commandsOfKind(audio::AudioCommand::Kind::PlayEffect)) {
            files.push_back(command.file);
        }
        return files;
    }

    engine::testkit::Harness harness;
    SaveData save;
};
