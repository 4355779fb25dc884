#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "battle/StageMapPopup.h"
#include "battle/StageTouchPopup.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/render/DrawItem.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "ui/AlarmPopup.h"

namespace stage_test {

// Every text shows its own key (in English and Korean), so that a screen tells which key it
// chose; the few texts the screens fill are formats that show their numbers.
inline Json::Value stageTexts() {
    Json::Value table(Json::objectValue);
    auto put = [&table](const std::string& key, const std::string& text) {
        table[key]["en"] = text;
        table[key]["kr"] = text;
    };
    auto family = [&put](const std::string& stem, int from, int to) {
        for (int n = from; n <= to; ++n) put(stem + std::to_string(n), stem + std::to_string(n));
    };
    family("globalstr", 0, 2200);
    family("material", 1, 70);
    family("itemname", 1, 175);
    family("stageDropItem", 1, 35);
    family("stageHelpText", 1, 7);
    for (int c = 1; c <= 7; ++c) put("stageTitle" + std::to_string(c), "Chapter " + std::to_string(c));
    put("globalstr17", "Clear normal %d-%d first");
    put("globalstr18", "Clear hard %d-%d first");
    put("globalstr19", "Clear hell %d-%d first");
    put("globalstr1034", "Normal %d-%d");
    put("globalstr1035", "Hard %d-%d");
    put("globalstr1036", "Hell %d-%d");
    return table;
}

// The campaign screens as a player meets them: a fresh settings store, the screens' picture
// sizes, a director at 1/59 s on a window of the given design width (1520 gives a wide-screen
// offset of 120), a town scene to open the map on, the scripted HTTP transport, a silent audio
// engine with both switches on, the game in English, and a player past the tutorial.
class StageTest : public TempSettingsStore {
protected:
    void SetUp() override { open(1280.f); }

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
        if (!m_storeOpen) {
            TempSettingsStore::SetUp();
            m_storeOpen = true;
        }
        m_harness.reset();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/stages");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(http);
        audio::AudioEngine::end();
        engine::Clock::setWallOverride(kNow);
        m_harness = std::make_unique<engine::testkit::Harness>(engine::Size(designWidth, 720.f));
        save.setbackgroundsoundonoff(1);
        save.seteffectsoundonoff(1);
        save.setbackbuttoncnt(0);
        save.settutorialcnt(999);
        save.setmainlv(10);
        save.setmyticketvalue(5, false);
        save.setmysotangvalue(3);
        save.setautoreonoff(0);
        save.setrealtempvalue16(0);
        save.setrealtempvalue12(0);
        save.setrealtempvalue17(0);
        save.settrainingxxxonoff(0);
        save.setloadingcnt(0);
        save.setserversotangonoff(0);
        save.setalarmcnt(0);
        save.setalarmnew(0);
        save.setalarmremove(0);
        ServerWait::clear();
        ReturnpostApi::attachToGameManager();
        GameManager* manager = GameManager::getInstance();
        manager->language = 0;
        manager->textTable = stageTexts();
        manager->winWidthOffset = static_cast<int>(designWidth) / 2 - 640;
        manager->periodicEventGoods = 0;
        town = engine::Scene::create();
        town->setName("MainScene");
        m_harness->run(town);
    }

    engine::testkit::Harness& h() const { return *m_harness; }
    static int w() { return GameManager::getInstance()->winWidthOffset; }

    // Progress of the three difficulties.
    void progress(int normal, int hard = 1, int hell = 1) {
        save.setnowstage(normal);
        save.setnowstage_2(hard);
        save.setnowstage_3(hell);
    }

    // Opens the map the way the town does and runs its first frame.
    StageMapPopup* openMap() {
        StageMapPopup* map = StageMapPopup::create();
        map->setAnchorPoint(engine::Vec2(0.f, 0.f));
        map->setPosition(engine::Vec2(0.f, 0.f));
        town->addChild(map, 99999);
        h().step();
        return map;
    }

    // Opens the stage detail over the town for a stage, as its openers do, and runs a frame.
    StageTouchPopup* openDetail(int difficulty, int chapter, int stage, engine::Node* over = nullptr) {
        save.setnormalstrongcnt(difficulty);
        save.setrealtempvalue8(chapter);
        save.setrealtempvalue9(stage);
        StageTouchPopup* detail = StageTouchPopup::create();
        detail->setAnchorPoint(engine::Vec2(0.f, 0.f));
        detail->setPosition(engine::Vec2(0.f, 0.f));
        (over ? over : town)->addChild(detail, 99999);
        h().step();
        return detail;
    }

    // A tap at a point relative to the map origin (wide-screen offset + 64, 10).
    void tapOnMap(float x, float y) { h().touch(static_cast<float>(w() + 64) + x, 10.f + y); }
    // A tap at a point of the detail's board, whose corner is at (offset + 381, 136).
    void tapOnBoard(float x, float y) { h().touch(static_cast<float>(w() + 381) + x, 136.f + y); }

    engine::Node* named(const char* name, const engine::Node* root = nullptr) const {
        return m_harness->findByName(name, root);
    }
    bool shown(const char* name, const engine::Node* root = nullptr) const {
        const engine::Node* node = named(name, root);
        return node && m_harness->isShown(node);
    }
    static std::string textOf(const engine::Node* node) {
        const auto* label = dynamic_cast<const engine::Label*>(node);
        return label ? label->getString() : "(no label)";
    }
    static std::string pictureOf(const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) return "(no picture)";
        return sprite->getTexture()->getPath();
    }
    // The centre of a node in the window.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }
    // The bottom-left corner of a node in the window.
    static engine::Vec2 cornerOf(const engine::Node* node) { return node->convertToWorldSpace(engine::Vec2(0.f, 0.f)); }

    // The text of every message banner up, oldest first.
    std::vector<std::string> banners() const {
        std::vector<std::string> texts;
        for (AlarmPopup* banner : m_harness->findAllOf<AlarmPopup>()) {
            if (const engine::Label* label = m_harness->find<engine::Label>(banner)) texts.push_back(label->getString());
        }
        return texts;
    }
    std::string lastBanner() const {
        const std::vector<std::string> texts = banners();
        return texts.empty() ? std::string("(none)") : texts.back();
    }

    static std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }
    std::vector<std::string> pagesRequested() const {
        std::vector<std::string> pages;
        const std::string base = ServerAddresses::gameServerBase() + "/";
        for (const auto& request : http->requests()) {
            std::string url = request.url;
            if (url.rfind(base, 0) == 0) url = url.substr(base.size());
            if (url.size() > 4 && url.compare(url.size() - 4, 4, ".php") == 0) url.resize(url.size() - 4);
            pages.push_back(url);
        }
        return pages;
    }

    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        for (const auto& command : audio::AudioEngine::getInstance()->getRecording()->commandsOfKind(
                 audio::AudioCommand::Kind::PlayEffect)) {
            files.push_back(command.file);
        }
        return files;
    }

    static constexpr int64_t kNow = 1766830000;

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    SaveData save;
    engine::Scene* town = nullptr;

private:
    std::unique_ptr<engine::testkit::Harness> m_harness;
    bool m_storeOpen = false;
};

}  // namespace stage_test
