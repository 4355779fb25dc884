#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"
#include "testing/Harness.h"
#include "testing/RecordingActivity.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporaryDirectory.h"

namespace boot_test {

inline std::string fixtures() { return THORNVEIL_FIXTURES; }

// The resource folder of the boot screens: the title's skeletons are the test skeletons, the
// texts, forbidden words and picture sizes come from the boot fixtures, the fonts from the core
// fixtures and the data tables from the table fixtures.
class BootResources {
public:
    BootResources() {
        const std::string skeletons = fixtures() + "/skeletons/";
        for (const char* name : {"fighter", "pet"}) {
            copy(std::string("MainScene/") + name + ".json", skeletons + name + ".json");
            copy(std::string("MainScene/") + name + ".atlas", skeletons + name + ".atlas");
        }
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(m_dir.path());
        files.setSearchPaths({fixtures() + "/boot/res", fixtures() + "/core/res", fixtures() + "/tables"});
        files.purgeCachedEntries();
        engine::TextureCache::getInstance().removeAllTextures();
    }

private:
    void copy(const std::string& name, const std::string& from) {
        const std::filesystem::path path = m_dir.file(name);
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(from, path);
    }

    engine::testkit::TemporaryDirectory m_dir;
};

// A boot screen driven as the engine drives it: 1/59 s frames, a fresh settings store, the
// scripted game and distribution servers, a recording host activity and the game state in
// English on a 1280-wide window.
class BootTest : public TempSettingsStore {
protected:
    using Reply = engine::testkit::ScriptedReply;

    void SetUp() override {
        TempSettingsStore::SetUp();
        // The director first: the game state takes the window size from it when it is made.
        harness = std::make_unique<engine::testkit::Harness>();
        resources = std::make_unique<BootResources>();
        engine::HttpClient::getInstance().setTransport(http);
        audio::AudioEngine::end();
        ServerAddresses::registerDefaults();
        GameManager* manager = GameManager::getInstance();
        manager->language = 0;
        manager->testServer = 0;
        manager->loginStamp = 0;
        manager->accessIndex = -1;
        manager->waitOverlayCount = 0;
        manager->eventRetryCount = 0;
        manager->sessionText.clear();
        ServerWait::clear();
        activity = std::make_unique<engine::testkit::RecordingActivity>(HostActivity::kClassName);
    }

    void TearDown() override {
        harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        activity.reset();
        engine::HttpClient::getInstance().setTransport(nullptr);
        engine::DeploymentSettings::getInstance().reset();
        audio::AudioEngine::end();
        resources.reset();
        TempSettingsStore::TearDown();
    }

    static GameManager* gm() { return GameManager::getInstance(); }
    engine::testkit::Harness& h() { return *harness; }

    static std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }

    void answer(const std::string& path, Reply reply, int times = -1) {
        http->on(engine::HttpMethod::POST, page(path), std::move(reply), times);
    }
    void answerGet(const std::string& path, Reply reply, int times = -1) {
        http->on(engine::HttpMethod::GET, page(path) + "*", std::move(reply), times);
    }
    void answerVersion(int lowestBuild, int storeRelease = 92, int times = -1) {
        http->on(engine::HttpMethod::POST, ServerAddresses::versionPage(),
                 Reply::ok("[{\"version0\":" + std::to_string(lowestBuild) + ",\"version1\":0,\"ios_version\":0," +
                           "\"android_version\":" + std::to_string(storeRelease) + "}]"),
                 times);
    }
    void answerServerList(const std::vector<int>& codes, int times = -1) {
        std::string body = "[{";
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (i) body += ",";
            body += "\"server" + std::to_string(i + 1) + "\":" + std::to_string(codes[i]);
        }
        body += "}]";
        http->on(engine::HttpMethod::POST, ServerAddresses::serverListPage(), Reply::ok(body), times);
    }
    // A title ranking of seven elements with the given sanction value and login stamp.
    static std::string titleRanking(int hack = 0, int stamp = 1766830001) {
        return "[{\"sangdeid0\":\"Aria\",\"sangdeid1\":\"Bram\",\"sangdeid2\":\"Cato\"},"
               "{\"sangdegear0\":3,\"sangdegear1\":5,\"sangdegear2\":28},"
               "{\"sangdegear0\":21,\"sangdegear1\":2,\"sangdegear2\":16},"
               "{\"sangdegear0\":7,\"sangdegear1\":9,\"sangdegear2\":30},"
               "{\"sangdegear0\":4,\"sangdegear1\":0,\"sangdegear2\":30},"
               "{\"hack\":" + std::to_string(hack) + ",\"chatting_block\":0},"
               "{\"unitime\":" + std::to_string(stamp) + "}]";
    }

    // The host activity's device identifiers.
    void answerIdentifiers(const std::string& uuid = "device-7f00aa01") {
        activity->answer("getUUIDTokenJNIFunction", "()Ljava/lang/String;", uuid);
        activity->answer("getFcmTokenJNIFunction", "()Ljava/lang/String;", "push-token-1");
        activity->answer("getVersionInfo", "()Ljava/lang/String;", "1.0.92");
        activity->answer("getDeviceID", "()Ljava/lang/String;", "device-id-1");
    }

    // The paths of the game-server and distribution requests sent, in order ("dist:version"
    // and "dist:servercode" for the two distribution pages).
    std::vector<std::string> sentPaths() const {
        std::vector<std::string> paths;
        const std::string base = ServerAddresses::gameServerBase() + "/";
        for (const auto& exchange : http->requests()) {
            std::string url = exchange.url.substr(0, exchange.url.find('?'));
            if (url == ServerAddresses::versionPage()) {
                paths.push_back("dist:version");
            } else if (url == ServerAddresses::serverListPage()) {
                paths.push_back("dist:servercode");
            } else if (url.rfind(base, 0) == 0) {
                url = url.substr(base.size());
                if (url.size() > 4 && url.substr(url.size() - 4) == ".php") url.resize(url.size() - 4);
                paths.push_back(url);
            } else {
                paths.push_back(url);
            }
        }
        return paths;
    }

    // The body of the last request sent to a path.
    std::string lastBodyTo(const std::string& path) const {
        std::string body;
        for (const auto& exchange : http->requests()) {
            if (exchange.url.substr(0, exchange.url.find('?')) == page(path)) body = exchange.body;
        }
        return body;
    }

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    std::unique_ptr<engine::testkit::Harness> harness;
    std::unique_ptr<BootResources> resources;
    std::unique_ptr<engine::testkit::RecordingActivity> activity;
    SaveData data;
};

}  // namespace boot_test
