#pragma once

#include <string>

#include "engine/storage/SettingsStore.h"
#include "testing/TemporaryDirectory.h"

namespace engine::testkit {

// The settings store opened on a fresh database in a temporary folder for one test, closed
// when the object goes. reopen() is what a restart of the app reads back.
class TemporarySettingsStore final {
public:
    TemporarySettingsStore();
    ~TemporarySettingsStore();
    TemporarySettingsStore(const TemporarySettingsStore&) = delete;
    TemporarySettingsStore& operator=(const TemporarySettingsStore&) = delete;

    SettingsStore& store() const { return SettingsStore::getInstance(); }
    const std::string& path() const { return m_path; }
    void reopen();

private:
    TemporaryDirectory m_folder;
    std::string m_path;
};

}  // namespace engine::testkit
