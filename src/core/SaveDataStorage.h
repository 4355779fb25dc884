#pragma once

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

// The memory values are GameManager's own: only this class is let in, and it hands them on.
class SaveDataStorage final {
public:
    static GameManager::sMemoryValues& memory() { return GameManager::getInstance()->memoryValues; }
};

// The two homes of SaveData's values and the index checks, shared by its translation units.
namespace savedata {
inline engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
inline auto& memory() { return SaveDataStorage::memory(); }
inline GameManager& manager() { return *GameManager::getInstance(); }

inline bool inRange(int index, int size) { return index >= 0 && index < size; }
inline void logIndexOutOfRange(const char* accessor, int index) {
    engine::log("!!!! SaveData::%s index out of range: %d", accessor, index);
}
}  // namespace savedata
