#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/storage/SettingsStore.h"

// Opens the settings store on an empty database of its own for one test.
class TempSettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = ::testing::TempDir() + "core_settings_" + std::to_string(::getpid()) + ".db";
        std::remove(m_path.c_str());
        ASSERT_TRUE(store().open(m_path));
    }

    void TearDown() override {
        store().close();
        std::remove(m_path.c_str());
    }

    // Closes and opens the database again, as a new run of the app would.
    void reopen() {
        store().flush();
        store().close();
        ASSERT_TRUE(store().open(m_path));
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

    static std::vector<std::string> sortedKeys() {
        std::vector<std::string> keys = store().keys();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    std::string m_path;
};
