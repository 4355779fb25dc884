/*
 * Gives the chat its deployment settings and makes sure that built-in defaults stand behind them.
 * Each getter first passes its key to ensureDefaults and then reads the value from
 * DeploymentSettings, so no start-up call is needed before the first read.
 */
#include "lobby/ChatSettings.h"

#include "engine/config/DeploymentSettings.h"

// Numbers are registered as text as well; the two admin getters read them back as integers.
void ChatSettings::registerDefaults() {
    engine::DeploymentSettings::getInstance().registerDefaults({
        {kApplicationId, "6f1c9a52-3d7e-4b08-9e21-c4a7d05b8e3f"},
        {kApplicationVersion, "1.0"},
        {kAdminServer, "1"},
        {kAdminUserIndex, "31405"},
        {kStaffUserId, "1_Thornveil"},
    });
}

// One absent key registers the whole set, not just that key, so a new setting needs its default in
// the list above.
void ChatSettings::ensureDefaults(std::string_view key) {
    if (!engine::DeploymentSettings::getInstance().has(key)) registerDefaults();
}

std::string ChatSettings::applicationId() {
    ensureDefaults(kApplicationId);
    return engine::DeploymentSettings::getInstance().getString(kApplicationId);
}

std::string ChatSettings::applicationVersion() {
    ensureDefaults(kApplicationVersion);
    return engine::DeploymentSettings::getInstance().getString(kApplicationVersion);
}

int ChatSettings::chatAdminServer() {
    ensureDefaults(kAdminServer);
    return engine::DeploymentSettings::getInstance().getInt(kAdminServer);
}

int ChatSettings::chatAdminUserIndex() {
    ensureDefaults(kAdminUserIndex);
    return engine::DeploymentSettings::getInstance().getInt(kAdminUserIndex);
}

std::string ChatSettings::staffChatUserId() {
    ensureDefaults(kStaffUserId);
    return engine::DeploymentSettings::getInstance().getString(kStaffUserId);
}
