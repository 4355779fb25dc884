#pragma once

#include <cstdlib>
#include <string>

#include "TempSettingsStore.h"

// A fresh settings store and the core test resources ("ThornveilGlobal.json", "playData.json",
// the fonts). The game state is built on first use, after SetUp.
class CoreTestFixture : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        useResources("core");
    }

    static void useResources(const std::string& folder) {
        ::setenv("THORNVEIL_RESOURCES", (std::string(THORNVEIL_FIXTURES) + "/" + folder).c_str(), 1);
    }
};
