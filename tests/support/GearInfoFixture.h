#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "audio/AudioEngine.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EffectsPlayed.h"
#include "support/TestWindow.h"
#include "testing/Harness.h"
#include "testing/TemporaryDirectory.h"
#include "ui/AlarmPopup.h"

namespace gearinfo_test {

// The gear information popups as a player meets them: a fresh settings store, the gear screens'
// picture sizes, crystal rows of the fixture's own, a text table in which every key reads as
// itself (the formats the popups fill carry placeholders), a director at 1/59 s on a 1280 or
// 1520 wide window running a scene with a stand-in screen that stands at the wide-screen offset
// (as the equipment screen does), and a silent audio engine. English, 100 diamonds, the player at
// level 1, nothing handed over.
class GearInfoTest : public TempSettingsStore {
public:
    void SetUp() override {
        TempSettingsStore::SetUp();
        const std::string fixtures = THORNVEIL_FIXTURES;
        std::filesystem::create_directories(m_resources.file("Button"));
        std::ofstream(m_resources.file("Button/__CristalList.json")) << R"({"CristalList": [{"Cristal": [
            {"nAb": 1, "nStep": 3, "nGang0": 4, "nGang1": 5},
            {"nAb": 1, "nStep": 9, "nGang0": 0},
            {"nAb": 2, "nStep": 7, "nGang0": 10, "nGang1": 20, "nGang2": 30},
            {"nAb": 3, "nStep": 12, "nGang0": 7, "nGang1": 8, "nGang2": 9},
            {"nAb": 4, "nStep": 14, "nGang0": 1500, "nGang1": 1600, "nGang2": 1700},
            {"nAb": 5, "nStep": 25, "nGang0": 30, "nGang1": 40, "nGang2": 50, "nGang3": 60}]}]})";
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(m_resources.path());
        files.setSearchPaths({fixtures + "/gear/res"});
        files.purgeCachedEntries();
        audio::AudioEngine::end();
        openWindow(1280.f);

        GameManager* manager = gm();
        manager->language = 0;
        manager->textTable = texts();
        manager->cipheredTables = 0;
        CristalManager::getInstance()->createList();

        save.setbackgroundsoundonoff(1);
        save.seteffectsoundonoff(1);
        save.setmydiavalue(100);
        save.settempranklv(9999);
        save.setmainlv(1);
    }

    // The game's and the engine's singletons come back to a new process's state after every test
    // (support/FreshProcess.cpp): only what this fixture owns goes here.
    void TearDown() override {
        m_harness.reset();
        TempSettingsStore::TearDown();
    }

    static GameManager* gm() { return GameManager::getInstance(); }
    engine::testkit::Harness& h() const { return *m_harness; }

    // A window of this design width; its scene holds the stand-in screen at the offset.
    void openWindow(float width) {
        openTestWindow(m_harness, width);
        scene = engine::Scene::create();
        scene->setName("StandInScene");
        screen = engine::Layer::create();
        screen->setName("StandInScreen");
        screen->setPosition(offset(), 0.f);
        scene->addChild(screen, 1);
        m_harness->run(scene);
    }

    // ---- hand-offs
    void hand(int category, int code, int ganghwa = 0) {
        save.setgeardeptouchcnt(category);
        save.setgeartouchcnt(code);
        save.settempganghwacnt(ganghwa);
    }
    // A character's set: its codes of slots 1, 2, 3 and 6, and tempvalue 1.
    void wornSet(int slot1, int slot2, int slot3, int slot6) {
        save.settempvalue(1);
        save.setsetitemgearing1(slot1);
        save.setsetitemgearing2(slot2);
        save.setsetitemgearing3(slot3);
        save.setsetitemgearing5(slot6);
    }

    // ---- input: design points of the 1280 layout (the offset is added here), or world points
    float offset() const { return static_cast<float>(gm()->winWidthOffset); }
    void tap(float x, float y) {
        h().touch(x + offset(), y);
        h().step();
    }
    void press(float x, float y) { h().touchDown(x + offset(), y); }
    void move(float x, float y) { h().touchMove(x + offset(), y); }
    void lift(float x, float y) {
        h().touchUp(x + offset(), y);
        h().step();
    }
    void back() {
        h().backKey();
        h().step();
    }

    // ---- what the player sees
    template <typename T>
    T* named(const engine::Node* root, const std::string& name) const {
        return dynamic_cast<T*>(h().findByName(name, root));
    }
    std::string text(const engine::Node* root, const std::string& name) const {
        const auto* label = named<engine::Label>(root, name);
        return label ? label->getString() : "<no label " + name + ">";
    }
    std::string picture(const engine::Node* root, const std::string& name) const {
        return pictureOf(named<engine::Sprite>(root, name));
    }
    static std::string pictureOf(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }
    static engine::Vec2 worldOf(const engine::Node* node) { return node->convertToWorldSpace(engine::Vec2(0.f, 0.f)); }
    template <typename T>
    std::size_t count() const {
        return h().findAllOf<T>().size();
    }
    std::vector<std::string> bannerTexts() const {
        std::vector<std::string> out;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) {
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) out.push_back(label->getString());
        }
        return out;
    }
    int logged(const std::string& fragment) const {
        int n = 0;
        for (const std::string& line : h().logLines()) n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    static std::size_t buttonSounds() {
        std::size_t n = 0;
        for (const std::string& file : effectsPlayed()) n += file == "Sound/normalbutton.mp3" ? 1 : 0;
        return n;
    }

    // Every key reads as itself in every language, except the formats below.
    static Json::Value texts() {
        Json::Value table(Json::objectValue);
        auto put = [&table](const std::string& key, const std::string& value) {
            for (const char* code : {"en", "kr", "cn", "tw"}) table[key][code] = value;
        };
        for (int n = 1; n <= 2100; ++n) put("globalstr" + std::to_string(n), "globalstr" + std::to_string(n));
        for (int n = 0; n <= 245; ++n) put("itemname" + std::to_string(n), "itemname" + std::to_string(n));
        for (int n = 0; n <= 40; ++n) put("gearpassive" + std::to_string(n), "gearpassive" + std::to_string(n));
        put("globalstr267", "passive %s");
        for (int n = 268; n <= 295; ++n) put("globalstr" + std::to_string(n), "set" + std::to_string(n) + " %d%%");
        put("globalstr887", "worn %d");
        put("globalstr1025", "stun %d s");
        put("globalstr1026", "counter %d%% %d s");
        put("globalstr1027", "haste %d%% %d s");
        put("globalstr1028", "regen %d%%");
        put("globalstr1030", "edge %d");
        put("globalstr1031", "stand %d%% %d s");
        put("globalstr1032", "aura %d%% %d s");
        return table;
    }

    SaveData save;
    engine::Scene* scene = nullptr;
    engine::Layer* screen = nullptr;

private:
    engine::testkit::TemporaryDirectory m_resources;
    std::unique_ptr<engine::testkit::Harness> m_harness;
};

}  // namespace gearinfo_test
