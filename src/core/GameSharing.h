#pragma once

// The game's door to the host activity's advertising: an ad without reward, the rewarded
// video and its readiness, and the ad client. The video's outcome comes back later through the
// activity's video callbacks, which route it by GameManager::videoAdContext.
class GameSharing final {
public:
    static void showAdmob();
    // `context` is the VIDEO_AD_CONTEXT of the screen that takes the result (0 to 4).
    static void showVideoAds(int context);
    static bool isVideoAvailable();
    // The result is not used by the game.
    static bool admobCreate();

    GameSharing() = delete;
};
