#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <json/value.h>

#include "audio/AudioEngine.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/render/DrawItem.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "net/FormParams.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"
#include "support/TestWindow.h"
#include "testing/Harness.h"
#include "testing/ResourceFolder.h"
#include "testing/ScriptedHttpTransport.h"
#include "ui/AlarmKind.h"
#include "ui/AlarmPopup.h"

namespace guild_manage_test {

using Reply = engine::testkit::ScriptedReply;

// The guild management screens as a master or a member meets them: a fresh settings store, a
// resource folder of its own holding the tests' picture sizes, guild tables (member limits 3, 5
// and 20 by level; five notices, titles of 20 and bodies of 300 characters) and word lists
// ("admin", "운영자"), a text table in which every key reads as itself, a director at 1/59 s on a
// 1280 wide window, the scripted game server (every page answers [{"return":1}] unless told
// otherwise), a silent audio engine and a player in guild 7 whose code the test chooses.
class GuildManageTest : public TempSettingsStore {
protected:
    static constexpr int kGuild = 7;

    void SetUp() override {
        TempSettingsStore::SetUp();
        resources = std::make_unique<engine::testkit::ResourceFolder>();
        for (const char* name : {"sizes.txt", "playData.json", "filter.json"}) {
            resources->write(std::string("res/") + name, fixture(name));
        }
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(http);
        http->setUnmatchedReply(Reply::ok(R"([{"return":1}])"));
        audio::AudioEngine::end();
        ReturnpostApi::attachToGameManager();
        GameManager* manager = gm();
        manager->language = 0;
        manager->textTable = texts();
        manager->lobbyMode = 0;
        manager->liveMainScene = nullptr;
        manager->liveGuildScene = nullptr;
        manager->liveGuildInfoPopup = nullptr;
        manager->guildNotices.clear();
        manager->guildAdmissions.clear();
        manager->guildCard = GameManager::sGuildSelectInfo{};
        manager->selectedTexts[0].clear();
        manager->selectedTexts[1].clear();
        manager->guildSelectIndex = 0;
        manager->guildSecondArg = 0;
        manager->guildPendingAction = 0;
        manager->guildContext = 0;
        manager->guildReplyValue = 0;
        manager->guildLevel = 1;
        manager->guildMemberLimit = 3;
        ServerWait::clear();
        savedata.setserverreturnvalue(0);
        savedata.setbackgroundsoundonoff(1);
        savedata.seteffectsoundonoff(1);
        savedata.setbackbuttoncnt(0);
        savedata.setserverGuildIndex(kGuild);
        savedata.setserverGuildCode(1);
        savedata.setalarmcnt(0);
        openWindow(1280.f);
    }

    void TearDown() override {
        harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        audio::AudioEngine::end();
        GameManager* manager = gm();
        manager->guildNotices.clear();
        manager->guildAdmissions.clear();
        manager->guildCard = GameManager::sGuildSelectInfo{};
        manager->liveGuildScene = nullptr;
        manager->liveGuildInfoPopup = nullptr;
        manager->lobbyMode = 0;
        manager->winWidth = 1280;
        manager->winWidthOffset = 0;
        resources.reset();
        engine::FileUtils::getInstance().purgeCachedEntries();
        TempSettingsStore::TearDown();
    }

    static std::string fixture(const std::string& name) {
        std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/guildmanage/res/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A resource of the folder replaced (an empty text stands for a missing file).
    void resource(const std::string& name, const std::string& content) {
        resources->write("res/" + name, content);
        engine::FileUtils::getInstance().purgeCachedEntries();
    }

    // A window of this design width, running an empty scene that stands for the screen below.
    void openWindow(float width) {
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
        openTestWindow(harness, width);
        below = engine::Scene::create();
        below->setName("BelowScene");
        harness->run(below);
    }

    // A popup added as its opener adds it: anchor and position (0, 0); one frame run.
    template <typename Popup>
    Popup* addPopup(Popup* popup, int z = 99999, engine::Node* parent = nullptr) {
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(0.f, 0.f));
        (parent ? parent : below)->addChild(popup, z);
        h().step();
        return popup;
    }

    static GameManager* gm() { return GameManager::getInstance(); }
    engine::testkit::Harness& h() const { return *harness; }
    float offset() const { return static_cast<float>(gm()->winWidthOffset); }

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
    // A form value of a request body, decoded.
    static std::string formValue(const std::string& body, const std::string& key) {
        const std::string marker = key + "=";
        std::size_t at = 0;
        while (at < body.size()) {
            std::size_t end = body.find('&', at);
            if (end == std::string::npos) end = body.size();
            if (body.compare(at, marker.size(), marker) == 0) return decode(body.substr(at + marker.size(), end - at - marker.size()));
            at = end + 1;
        }
        return "<absent>";
    }
    static std::string decode(const std::string& value) {
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] == '%' && i + 2 < value.size()) {
                out.push_back(static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else if (value[i] == '+') {
                out.push_back(' ');
            } else {
                out.push_back(value[i]);
            }
        }
        return out;
    }
    // Steps until no request waits any more (or the limit runs out).
    bool settle(int limit = 240) {
        h().step();
        return h().stepUntil([this] { return savedata.getwhatserverloading() == 0; }, limit);
    }

    // ---- what the player sees
    std::vector<std::string> bannerTexts() const {
        std::vector<std::string> out;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>())
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) out.push_back(label->getString());
        return out;
    }
    bool showsBanner(const std::string& text) const {
        const auto texts = bannerTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The message of a kind shows, by its text key.
    bool showsAlarm(int kind) const { return showsBanner(AlarmKind::keyOf(kind)); }
    bool anyAlarm() const { return !h().findAllOf<AlarmPopup>().empty(); }
    // A screen of that class is up on a screen of the caller's class.
    bool openedOn(const std::string& caller, const std::string& screen) const {
        for (engine::Node* node : h().findAllByType(screen)) {
            const engine::Node* parent = node->getParent();
            if (parent && caller == parent->getTypeName()) return true;
        }
        return false;
    }
    // The world centre of a node's box.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }
    void tapNode(const engine::Node* node) {
        const engine::Vec2 at = centreOf(node);
        h().touch(at.x, at.y);
        h().step();
    }
    // Every node of a name below the root (the running scene by default).
    std::vector<engine::Node*> named(const std::string& name, const engine::Node* root = nullptr) const {
        return h().findAll([&name](const engine::Node* n) { return n->getName() == name; }, root);
    }
    // Drawn (not fully transparent) pictures of a path.
    std::size_t drawn(const std::string& path) const {
        std::size_t n = 0;
        for (const engine::DrawItem* item : h().drawnWithTexture(path))
            if (item->opacity > 0) ++n;
        return n;
    }

    // Every key reads as itself.
    static Json::Value texts() {
        Json::Value table(Json::objectValue);
        for (int n = 1; n <= 2200; ++n) {
            const std::string key = "globalstr" + std::to_string(n);
            table[key]["en"] = key;
            table[key]["kr"] = key;
        }
        return table;
    }

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    std::unique_ptr<engine::testkit::ResourceFolder> resources;
    std::unique_ptr<engine::testkit::Harness> harness;
    SaveData savedata;
    engine::Scene* below = nullptr;
};

}  // namespace guild_manage_test
