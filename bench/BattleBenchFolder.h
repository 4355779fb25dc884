#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporaryDirectory.h"

// A battle benchmark's resource folder: the test skeletons copied to the game's paths, over the
// fixture folders given (texts, sizes, fonts), a settings store of its own and, when asked, a
// scripted server so that a battle's end request never leaves the machine.
class BattleBenchFolder {
public:
    explicit BattleBenchFolder(std::initializer_list<const char*> fixtureFolders = {"battle/res"},
                               bool scriptedServer = false) {
        std::vector<std::string> searchPaths;
        for (const char* folder : fixtureFolders) searchPaths.push_back(std::string(THORNVEIL_FIXTURES) + "/" + folder);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(m_dir.path());
        files.setSearchPaths(searchPaths);
        files.purgeCachedEntries();
        engine::SettingsStore::getInstance().open(m_dir.file("settings.db"));
        if (scriptedServer) {
            m_http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
            engine::HttpClient::getInstance().setTransport(m_http);
        }
    }
    ~BattleBenchFolder() {
        if (m_http) engine::HttpClient::getInstance().setTransport(nullptr);
        engine::SettingsStore::getInstance().close();
    }
    BattleBenchFolder(const BattleBenchFolder&) = delete;
    BattleBenchFolder& operator=(const BattleBenchFolder&) = delete;

    // The fixture skeleton `fixture` (.json and .atlas) at the game's path `base`.
    void copySkeleton(const std::string& base, const std::string& fixture) const {
        const std::string skeletons = std::string(THORNVEIL_FIXTURES) + "/skeletons/";
        for (const char* ext : {".json", ".atlas"}) {
            const std::filesystem::path path = m_dir.file(base + ext);
            std::filesystem::create_directories(path.parent_path());
            std::filesystem::copy_file(skeletons + fixture + ext, path);
        }
    }

private:
    engine::testkit::TemporaryDirectory m_dir;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> m_http;
};
