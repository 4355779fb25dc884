#pragma once

#include <string>
#include <string_view>

// The addresses of the game's servers, read from the deployment settings by key (the game's own
// defaults are in ServerAddresses.cpp). No request builder holds an address of its own.
class ServerAddresses final {
public:
    // Deployment-setting keys.
    static constexpr std::string_view kGameServerLive = "game_server.live_base";
    static constexpr std::string_view kGameServerTest = "game_server.test_base";
    static constexpr std::string_view kVersionPage = "distribution.version_page";
    static constexpr std::string_view kServerListPage = "distribution.server_list_page";
    // A pattern with "{n}" where the server number goes, e.g. "https://admin{n}.example:5000".
    static constexpr std::string_view kAdminHostPattern = "game_server.admin_host_pattern";
    static constexpr std::string_view kAdminVersionAddress = "distribution.admin_version";
    static constexpr std::string_view kAdminServerCodeAddress = "distribution.admin_servercode";
    static constexpr std::string_view kCommunityPage = "pages.community";

    // The game server's base address (no trailing slash): the test base while
    // GameManager::testServer is set, the live base otherwise.
    static std::string gameServerBase();
    static std::string versionPage();
    static std::string serverListPage();
    // The admin host of a server number: the number put into the pattern, 1 for numbers of 1 or
    // less (the first server's host).
    static std::string adminHost(int server);
    static std::string adminVersionAddress();
    static std::string adminServerCodeAddress();
    static std::string communityPage();

    // The value of one key, or the game's default.
    static std::string setting(std::string_view key);
    // Replaces a value (the host's configuration file, tests); an empty value restores the default.
    static void setOverride(std::string_view key, std::string_view value);
    // The game's built-in value of a key; empty for an unknown key.
    static std::string defaultValue(std::string_view key);
};
