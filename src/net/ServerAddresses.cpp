#include "net/ServerAddresses.h"

#include <map>

#include "core/GameManager.h"

namespace {

struct Default {
    std::string_view key;
    std::string_view value;
};

// The game's defaults, used where the deployment's configuration is silent.
constexpr Default kDefaults[] = {
    {ServerAddresses::kGameServerLive, "https://api.thornveil.example"},
    {ServerAddresses::kGameServerTest, "https://test-api.thornveil.example"},
    {ServerAddresses::kVersionPage, "https://dist.thornveil.example/version.php"},
    {ServerAddresses::kServerListPage, "https://dist.thornveil.example/servercode.php"},
    {ServerAddresses::kAdminHostPattern, "https://admin{n}.thornveil.example:5000"},
    {ServerAddresses::kAdminVersionAddress, "https://dist.thornveil.example:5000/version"},
    {ServerAddresses::kAdminServerCodeAddress, "https://dist.thornveil.example:5000/servercode"},
    {ServerAddresses::kCommunityPage, "https://community.thornveil.example"},
};

std::map<std::string, std::string, std::less<>>& overrides() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

}  // namespace

std::string ServerAddresses::defaultValue(std::string_view key) {
    for (const Default& entry : kDefaults) {
        if (entry.key == key) return std::string(entry.value);
    }
    return {};
}

std::string ServerAddresses::setting(std::string_view key) {
    const auto found = overrides().find(key);
    if (found != overrides().end()) return found->second;
    return defaultValue(key);
}

void ServerAddresses::setOverride(std::string_view key, std::string_view value) {
    if (value.empty()) {
        const auto found = overrides().find(key);
        if (found != overrides().end()) overrides().erase(found);
        return;
    }
    overrides()[std::string(key)] = std::string(value);
}

std::string ServerAddresses::gameServerBase() {
    return setting(GameManager::getInstance()->testServer ? kGameServerTest : kGameServerLive);
}

std::string ServerAddresses::versionPage() { return setting(kVersionPage); }

std::string ServerAddresses::serverListPage() { return setting(kServerListPage); }

std::string ServerAddresses::adminHost(int server) {
    std::string host = setting(kAdminHostPattern);
    const std::string number = std::to_string(server > 1 ? server : 1);
    for (std::size_t at = host.find("{n}"); at != std::string::npos; at = host.find("{n}", at + number.size())) {
        host.replace(at, 3, number);
    }
    return host;
}

std::string ServerAddresses::adminVersionAddress() { return setting(kAdminVersionAddress); }

std::string ServerAddresses::adminServerCodeAddress() { return setting(kAdminServerCodeAddress); }

std::string ServerAddresses::communityPage() { return setting(kCommunityPage); }
