#include "core/TableCipherKey.h"

#include "engine/config/DeploymentSettings.h"

namespace {
constexpr const char* kCipherKeySetting = "ORVEL_CRYPTO_KEY";
constexpr const char* kDefaultCipherKey = "lanternfox&*!";
}  // namespace

std::string tableCipherKey() {
    engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
    // Registered on first use so that a configuration file read before or after keeps its value.
    if (!settings.has(kCipherKeySetting)) settings.registerDefault(kCipherKeySetting, kDefaultCipherKey);
    return settings.getString(kCipherKeySetting);
}
