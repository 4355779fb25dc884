#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "battle/GaginPopup.h"
#include "battle/SkillUpgradePopup.h"
#include "battle/UpgradeSkillPopup.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/network/HttpClient.h"
#include "engine/render/DrawItem.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"
#include "support/EffectsPlayed.h"
#include "support/PlainSuccess.h"
#include "support/TestWindow.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "ui/AlarmPopup.h"
#include "ui/LabelTTFScroll.h"

namespace skill_test {

using Reply = engine::testkit::ScriptedReply;

// The skill screens as a player meets them: a fresh settings store, their picture sizes, a text
// table in which every key reads as itself but the formats the screens fill (value formats
// "v%.1f", skill 2's first two rows "v%s", grade-6 descriptions "d%.0f", the required level
// "Lv.%d", the floating skill lines "s%.1f", the result line "[%s]"), a director at 1/59 s on a
// 1280 or 1520 wide window, the scripted game server (a plain success unless told otherwise),
// a silent audio engine with both switches on, the game in English, and a player at level 60
// with 10,000,000 gold, the tutorial done, campaign progress 70 (every skill open), every skill
// at grade 1 and tier 1 without runes and an empty first bag. The screen below is an empty scene
// standing for the town.
class SkillScreenTest : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/skills");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(http);
        http->setUnmatchedReply(Reply::ok(kPlainSuccess));
        audio::AudioEngine::end();
        ReturnpostApi::attachToGameManager();
        GameManager* manager = gm();
        manager->language = 0;
        manager->textTable = texts();
        manager->liveMainScene = nullptr;
        ServerWait::clear();
        savedata.setserverreturnvalue(0);
        savedata.setbackgroundsoundonoff(1);
        savedata.seteffectsoundonoff(1);
        savedata.setbackbuttoncnt(0);
        savedata.setalarmcnt(9999);
        savedata.setmainlv(60);
        savedata.setmygoldvalue(10000000.0);
        savedata.settutorialcnt(999);
        savedata.setnowstage(70);
        savedata.setskilljeryucnt(10);
        savedata.setmainvaluenew(0);
        savedata.setconformcnt2(0);
        for (int s = 1; s <= 5; ++s) setSkill(s, 1, 1, 0);
        for (int i = 0; i < 35; ++i) savedata.setbagvalue(i, 0);
        openWindow(1280.f);
    }

    void TearDown() override {
        harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        audio::AudioEngine::end();
        gm()->winWidth = 1280;
        gm()->winWidthOffset = 0;
        TempSettingsStore::TearDown();
    }

    void openWindow(float width) {
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
        openTestWindow(harness, width);
        below = engine::Scene::create();
        below->setName("BelowScene");
        harness->run(below);
    }

    // A skill's grade, tier and the first `runes` rune slots set.
    void setSkill(int skill, int grade, int tier, int runes) {
        savedata.setskilllv(skill, grade);
        savedata.setserverskillupcnt(skill - 1, tier);
        for (int k = 0; k < 6; ++k) savedata.setskilllunonoff(skill, k, k < runes ? 1 : 0);
    }
    void setRunes(int skill, std::initializer_list<int> slots) {
        for (int k = 0; k < 6; ++k) savedata.setskilllunonoff(skill, k, 0);
        for (int slot : slots) savedata.setskilllunonoff(skill, slot - 1, 1);
    }
    std::vector<int> runesOf(int skill) const {
        std::vector<int> out;
        for (int k = 0; k < 6; ++k) out.push_back(savedata.getskilllunonoff(skill, k));
        return out;
    }

    // The screen as the town opens it: anchor and position (0, 0), z 99999; one frame run, and
    // then the frames its hidden build takes, until it shows.
    SkillUpgradePopup* openScreen() {
        SkillUpgradePopup* popup = addAtOrigin(SkillUpgradePopup::create());
        if (popup) {
            EXPECT_TRUE(h().stepUntil([&] { return popup->isVisible(); }, kBuildFrames));
        }
        return popup;
    }
    // The frames after the open on which the screen is made hidden, a part a frame.
    static constexpr int kBuildFrames = 19;
    // A screen or popup over the scene below as its opener adds it; one frame run.
    template <typename Popup>
    Popup* addAtOrigin(Popup* popup) {
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(0.f, 0.f));
        below->addChild(popup, 99999);
        h().step();
        return popup;
    }
    SkillUpgradePopup* screen() const { return h().find<SkillUpgradePopup>(); }
    GaginPopup* runePopup() const { return h().find<GaginPopup>(); }

    static GameManager* gm() { return GameManager::getInstance(); }
    engine::testkit::Harness& h() const { return *harness; }
    float offset() const { return static_cast<float>(gm()->winWidthOffset); }
    // A point of the skill screen, from its frame's lower left corner (211 + x-offset, 90).
    engine::Vec2 pt(float x, float y) const { return {211.f + offset() + x, 90.f + y}; }
    // The centre of rune slot k, from the frame's corner.
    static engine::Vec2 runeCentre(int k) {
        const float x[7] = {0.f, 165.f, 317.f, 97.f, 387.f, 168.f, 318.f};
        const float y[7] = {0.f, 420.f, 420.f, 294.f, 294.f, 166.f, 166.f};
        return {x[k], y[k]};
    }
    engine::Vec2 rune(int k) const { return pt(runeCentre(k).x, runeCentre(k).y); }
    engine::Vec2 tab(int s) const { return pt(88.f + 170.f * static_cast<float>(s - 1), 560.f); }
    engine::Vec2 upgrade() const { return pt(320.f, 50.f); }
    engine::Vec2 closeButton() const { return pt(930.f, 520.f); }

    // A whole tap: down, one frame, up, one frame.
    void tap(const engine::Vec2& at) {
        h().touchDown(at.x, at.y);
        h().step();
        h().touchUp(at.x, at.y);
        h().step();
    }

    // ---- the game server
    static std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }
    void answer(const std::string& path, const std::string& body, int times = -1) {
        http->on(engine::HttpMethod::POST, page(path), Reply::ok(body), times);
    }
    std::size_t sent(const std::string& path) const { return http->requestsTo(page(path)).size(); }
    std::string lastBodyOf(const std::string& path) const {
        const auto asked = http->requestsTo(page(path));
        return asked.empty() ? std::string() : asked.back().body;
    }
    bool settle(int limit = 240) {
        h().step();
        return h().stepUntil([this] { return savedata.getwhatserverloading() == 0; }, limit);
    }

    // ---- what the player sees
    engine::Node* named(const std::string& name, const engine::Node* root = nullptr) const {
        return h().findByName(name, root);
    }
    template <typename T>
    T* namedAs(const std::string& name, const engine::Node* root = nullptr) const {
        return dynamic_cast<T*>(named(name, root));
    }
    bool shown(const std::string& name, const engine::Node* root = nullptr) const {
        engine::Node* node = named(name, root);
        return node && h().isShown(node);
    }
    std::string labelText(const std::string& name, const engine::Node* root = nullptr) const {
        auto* label = namedAs<engine::Label>(name, root);
        return label ? label->getString() : std::string("<none>");
    }
    std::string scrollText(const std::string& name, const engine::Node* root = nullptr) const {
        auto* label = namedAs<LabelTTFScroll>(name, root);
        return label && label->getLabel() ? label->getLabel()->getString() : std::string("<none>");
    }
    // The picture a sprite shows, by its texture's path.
    std::string picture(const std::string& name, const engine::Node* root = nullptr) const;

    std::vector<std::string> bannerTexts() const {
        std::vector<std::string> out;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>())
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) out.push_back(label->getString());
        return out;
    }
    // The message of a kind shows (its text key reads as itself: kind 8 is "globalstr8", 29
    // "globalstr31", 65 "globalstr66").
    bool showsAlarm(int kind) const {
        const int key = kind <= 17 ? kind : kind <= 40 ? kind + 2 : kind + 1;
        const std::string text = "globalstr" + std::to_string(key);
        const auto all = bannerTexts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    bool anyAlarm() const { return !h().findAllOf<AlarmPopup>().empty(); }
    // The banners gone, as when they have faded.
    void dismissBanners() {
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) banner->removeFromParent();
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
    }
    static std::size_t played(const std::string& file) {
        const std::vector<std::string> all = effectsPlayed();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), file));
    }

    static Json::Value texts() {
        Json::Value table(Json::objectValue);
        for (int n = 1; n <= 2100; ++n) {
            const std::string key = "globalstr" + std::to_string(n);
            table[key]["en"] = key;
        }
        for (int s = 1; s <= 5; ++s) {
            for (int t = 1; t <= 5; ++t) {
                const int format = 946 + 16 * (s - 1) + t;
                table["globalstr" + std::to_string(format)]["en"] = s == 2 && t <= 2 ? "v%s" : "v%.1f";
            }
            table["globalstr" + std::to_string(899 + s)]["en"] = "s%.1f";
            for (int k : {909, 910}) table["globalstr" + std::to_string(k + 6 * (s - 1))]["en"] = "d%.0f";
        }
        table["globalstr935"]["en"] = "Lv.%d";
        table["globalstr17"]["en"] = "clear %d-%d";
        table["globalstr1307"]["en"] = "[%s]";
        for (int n = 1; n <= 35; ++n) table["material" + std::to_string(n)]["en"] = "material" + std::to_string(n);
        return table;
    }

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    std::unique_ptr<engine::testkit::Harness> harness;
    SaveData savedata;
    engine::Scene* below = nullptr;
};

inline std::string SkillScreenTest::picture(const std::string& name, const engine::Node* root) const {
    auto* sprite = namedAs<engine::Sprite>(name, root);
    if (!sprite || !sprite->getTexture()) return "<none>";
    return sprite->getTexture()->getPath();
}

}  // namespace skill_test
