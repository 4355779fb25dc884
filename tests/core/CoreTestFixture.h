#pragma once

#include <string>

#include "TempSettingsStore.h"
#include "engine/resources/FileUtils.h"

// A fresh settings store and the core test resources ("ThornveilGlobal.json", "playData.json",
// the fonts). The game state is built on first use, after SetUp.
class CoreTestFixture : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        useResources("core");
    }

    static void useResources(const std::string& folder) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/" + folder);
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
    }
};
