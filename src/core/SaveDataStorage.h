#pragma once

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

// The two homes of SaveData's values, shared by its translation units.
class SaveDataStorage final {
public:
    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    static GameManager::sMemoryValues& memory() { return GameManager::getInstance()->memoryValues; }
    static GameManager& manager() { return *GameManager::getInstance(); }

    static bool inRange(int index, int size) { return index >= 0 && index < size; }
    static void logIndexOutOfRange(const char* accessor, int index) {
        engine::log("!!!! SaveData::%s index out of range: %d", accessor, index);
    }
};

// The short names SaveData's accessors are written with, one line each.
namespace savedata {
inline engine::SettingsStore& store() { return SaveDataStorage::store(); }
inline auto& memory() { return SaveDataStorage::memory(); }
inline bool inRange(int index, int size) { return SaveDataStorage::inRange(index, size); }
inline void logIndexOutOfRange(const char* accessor, int index) { SaveDataStorage::logIndexOutOfRange(accessor, index); }
}  // namespace savedata
