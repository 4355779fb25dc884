#pragma once

#include <cstdint>
#include <string>

// The part of the two lobby scenes (MainScene, GuildScene) that the platform facade's replies
// reach: the ban notice their tick shows, and the promotion purchase and its grant. The scenes
// derive from it; GameManager::liveMainScene and liveGuildScene are found through it.
class LobbyPlatformTarget {
public:
    virtual ~LobbyPlatformTarget() = default;

    // Starts the store purchase of a promotion product through the activity.
    virtual void startPurchase(const std::string& product) = 0;
    // Asks the game server for the grant of a verified purchase (request 61).
    virtual void requestDiaFromServer() = 0;

    // Raised by the facade's ban reply; the scene's tick shows the notice and leaves for the logo.
    uint8_t bannedNoticePending = 0;
};
