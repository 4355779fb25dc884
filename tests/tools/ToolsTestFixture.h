#pragma once

#include <string>
#include <vector>

#include "lobby/LobbyTestFixture.h"
#include "net/ServerLoadingPopup.h"
#include "ui/AlarmKind.h"

// The developer tools as a developer meets them: the town's world (fresh settings store, texts
// that read as their keys, the scripted game server at 1/59 s), a developer build unless a test
// says otherwise, and the account the test server knows (user index 42). Pictures are sized by
// the tools' own manifest (fixtures/tools/res/sizes.txt) before the town's.
class ToolsTestFixture : public LobbyTestFixture {
public:
    void SetUp() override {
        LobbyTestFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({std::string(THORNVEIL_FIXTURES) + "/tools/res", "res"});
        files.addSearchPath(std::string(THORNVEIL_FIXTURES) + "/ui/res");
        files.purgeCachedEntries();
        GameManager* manager = GameManager::getInstance();
        manager->developerBuild = 1;
        manager->testServer = 0;
        manager->testServerList = 0;
        manager->devToolValue = 0;
        save.setrecaccessindex(42);
        save.setidmakeonoff(1);  // no nickname entry over the town
    }

    void TearDown() override {
        GameManager* manager = GameManager::getInstance();
        manager->developerBuild = 0;
        manager->testServer = 0;
        manager->testServerList = 0;
        LobbyTestFixture::TearDown();
    }

    // The node's centre in world space, touched.
    void press(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node);
        h().step();
    }
    bool showsKind(int kind) const { return showsBanner(AlarmKind::keyOf(kind)); }
    bool runnerUp() const { return h().find<ServerLoadingPopup>() != nullptr; }
    // Steps until no request is pending (or the limit runs out).
    bool settle(int limit = 600) {
        h().step();
        return h().stepUntil([this] { return save.getwhatserverloading() == 0 && !runnerUp(); }, limit);
    }
};
