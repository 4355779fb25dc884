#include "net/ServerAddresses.h"

#include <cstdint>
#include <set>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/config/DeploymentSettings.h"

void ServerAddresses::registerDefaults() {
    engine::DeploymentSettings::getInstance().registerDefaults({
        {kGameServerLive, "https://api.thornveil.example"},
        {kGameServerTest, "https://test-api.thornveil.example"},
        {kVersionPage, "https://dist.thornveil.example/version.php"},
        {kServerListPage, "https://dist.thornveil.example/servercode.php"},
        {kAdminHostPattern, "https://admin{n}.thornveil.example:5000"},
        {kAdminVersionAddress, "https://dist.thornveil.example:5000/version"},
        {kAdminServerListAddress, "https://dist.thornveil.example:5000/servercode"},
        {kCommunityPage, "https://community.thornveil.example"},
    });
}

std::string ServerAddresses::setting(std::string_view key) {
    engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
    if (!settings.has(key)) registerDefaults();
    std::string address = settings.getString(key);
    warnIfPlain(key, address);
    return address;
}

void ServerAddresses::warnIfPlain(std::string_view key, const std::string& address) {
    if (address.rfind("https://", 0) == 0) return;
    // Once per key and address: the senders read the address for every request, so the pair
    // warned about last is passed without a lookup.
    static std::set<std::string> warned;
    static std::string lastKey;
    static std::string lastAddress;
    if (key == lastKey && address == lastAddress) return;
    const std::string seen = std::string(key) + " " + address;
    const bool fresh = warned.insert(seen).second;
    lastKey.assign(key);
    lastAddress = address;
    if (!fresh) return;
    engine::log("!!!! deployment setting %.*s is not an https address: requests to it are not protected",
                static_cast<int>(key.size()), key.data());
}

const std::string& ServerAddresses::gameServerBase() {
    // Every request reads it in the frame that sends it: the address read last is kept until
    // the settings change or the other server is chosen. Its warning, if any, was given when it
    // was read (a pair is warned about once).
    struct Kept {
        std::uint64_t changes = 0;
        bool test = false;
        bool read = false;
        std::string address;
    };
    thread_local Kept kept;
    const bool test = GameManager::getInstance()->testServer;
    const std::uint64_t changes = engine::DeploymentSettings::getInstance().changeCount();
    if (!kept.read || kept.changes != changes || kept.test != test) {
        kept.address = setting(test ? kGameServerTest : kGameServerLive);
        kept.changes = changes;
        kept.test = test;
        kept.read = true;
    }
    return kept.address;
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

std::string ServerAddresses::adminServerListAddress() { return setting(kAdminServerListAddress); }

std::string ServerAddresses::communityPage() { return setting(kCommunityPage); }
