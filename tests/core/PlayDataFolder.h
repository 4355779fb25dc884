/*
 * Gives tests a temporary resource root, so that lookups of playData.json through FileUtils find
 * what the test wrote.
 */
#pragma once

#include <fstream>
#include <string>

#include "TempSettingsStore.h"
#include "engine/resources/FileUtils.h"
#include "testing/TemporaryDirectory.h"

// A resource folder of its own whose "playData.json" each case writes (or leaves out).
class PlayDataFolder : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(folder.path());
        files.setSearchPaths({});
        files.purgeCachedEntries();
    }

    void write(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the cache is purged and the next read sees it.
        std::ofstream(folder.file("playData.json"), std::ios::binary | std::ios::trunc) << text;
        engine::FileUtils::getInstance().purgeCachedEntries();
    }

    engine::testkit::TemporaryDirectory folder;
};
