#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <json/reader.h>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EffectsPlayed.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"

// The confirmation dialogs as a player meets them: a fresh settings store, the dialog texts and
// picture sizes, a director at 1/59 s on a window of the given design width (1520 makes the
// wide-screen offset 120), the scripted HTTP transport, a silent audio engine with both sound
// switches on, and the game in English.
class DialogTestFixture : public TempSettingsStore {
protected:
    void SetUp() override { open(1280.f); }
    void TearDown() override {
        m_harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        audio::AudioEngine::end();
        TempSettingsStore::TearDown();
    }

    // A window of this design width.
    void open(float designWidth) {
        if (!m_storeOpen) {
            TempSettingsStore::SetUp();
            m_storeOpen = true;
        }
        m_harness.reset();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/dialogs");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(http);
        audio::AudioEngine::end();
        m_harness = std::make_unique<engine::testkit::Harness>(engine::Size(designWidth, 720.f));
        save.setbackgroundsoundonoff(1);
        save.seteffectsoundonoff(1);
        save.setbackbuttoncnt(0);
        GameManager* manager = GameManager::getInstance();
        manager->language = 0;
        // The game state may have read another folder's texts earlier in this process.
        manager->textTable = dialogTexts();
        manager->winWidthOffset = static_cast<int>(designWidth) / 2 - 640;
        scene = engine::Scene::create();
        m_harness->run(scene);
        layer = engine::Layer::create();
        layer->setPosition(engine::Vec2(static_cast<float>(manager->winWidthOffset), 0.f));
        scene->addChild(layer);
    }

    engine::testkit::Harness& h() { return *m_harness; }

    static Json::Value dialogTexts() {
        std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/dialogs/res/ThornveilGlobal.json", std::ios::binary);
        Json::Value root;
        Json::CharReaderBuilder builder;
        std::string errors;
        if (!Json::parseFromStream(builder, in, &root, &errors)) ADD_FAILURE() << errors;
        return root["language"];
    }

    // Adds a dialog the way its openers do: anchor and position (0, 0).
    template <typename T>
    T* show(T* dialog, engine::Node* parent, int z = 99999) {
        dialog->setAnchorPoint(engine::Vec2(0.f, 0.f));
        dialog->setPosition(engine::Vec2(0.f, 0.f));
        parent->addChild(dialog, z);
        return dialog;
    }

    // The effects played so far, in order.
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    SaveData save;
    engine::Scene* scene = nullptr;
    // The screen's full-window layer, shifted by the wide-screen offset as battle and result
    // layers are.
    engine::Layer* layer = nullptr;

private:
    std::unique_ptr<engine::testkit::Harness> m_harness;
    bool m_storeOpen = false;
};
