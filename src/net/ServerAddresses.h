#pragma once

#include <string>
#include <string_view>

// The addresses of the game's servers and pages, read from the deployment settings; the game's
// built-in values are registered here (ServerAddresses.cpp) as their defaults. No request
// builder holds an address of its own.
class ServerAddresses final {
public:
    // Deployment-setting keys.
    static constexpr std::string_view kGameServerLive = "game.server.live";
    static constexpr std::string_view kGameServerTest = "game.server.test";
    static constexpr std::string_view kVersionPage = "distribution.version";
    static constexpr std::string_view kServerListPage = "distribution.serverlist";
    // A pattern with "{n}" where the server number goes, e.g. "https://admin{n}.example:5000".
    static constexpr std::string_view kAdminHostPattern = "game.server.admin";
    static constexpr std::string_view kAdminVersionAddress = "distribution.admin.version";
    static constexpr std::string_view kAdminServerListAddress = "distribution.admin.serverlist";
    static constexpr std::string_view kCommunityPage = "page.community";

    // Registers the game's defaults of the keys above (done on first use as well).
    static void registerDefaults();

    // The game server's base address (no trailing slash): the test base while
    // GameManager::testServer is set, the live base otherwise. Kept per thread until the next
    // call on that thread.
    static const std::string& gameServerBase();
    static std::string versionPage();
    static std::string serverListPage();
    // The admin host of a server number: the number put into the pattern, 1 for numbers of 1 or
    // less (the first server's host).
    static std::string adminHost(int server);
    static std::string adminVersionAddress();
    // Logs once that the address of the setting is not https (it is used all the same: a test
    // deployment talks plain HTTP to a server on this machine).
    static void warnIfPlain(std::string_view key, const std::string& address);
    static std::string adminServerListAddress();
    static std::string communityPage();

    // The value of one key: the deployment's, else the game's default.
    static std::string setting(std::string_view key);
};
