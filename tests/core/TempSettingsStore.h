#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "testing/TemporarySettingsStore.h"

// The settings store on an empty database of its own for one test.
class TempSettingsStore : public ::testing::Test {
protected:
    void SetUp() override { m_store = std::make_unique<engine::testkit::TemporarySettingsStore>(); }
    void TearDown() override { m_store.reset(); }

    // Closes and opens the database again, as a new run of the app would.
    void reopen() { m_store->reopen(); }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

    static std::vector<std::string> sortedKeys() {
        std::vector<std::string> keys = store().keys();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

private:
    std::unique_ptr<engine::testkit::TemporarySettingsStore> m_store;
};
