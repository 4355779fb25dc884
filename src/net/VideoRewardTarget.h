#pragma once

#include <cstdint>

// The part of the two lobby scenes (MainScene, GuildScene) that the video reward replies write:
// the reward to toast on the scene's next tick, and the lobby's red dots. The scenes derive from
// it; GameManager::liveMainScene and liveGuildScene are found through it.
class VideoRewardTarget {
public:
    virtual ~VideoRewardTarget() = default;

    // Redraws the red dots of the lobby's bottom buttons (the town scene's own).
    virtual void newredFunction() {}

    // The message of a daily video the server refused, by its verdict: its wait not over (123),
    // the day's videos taken (120); 0 for a video it rewarded.
    static int videoRefusalKind(int verdict) {
        if (verdict == kVideoWaitNotOver) return 123;
        if (verdict == kVideosTakenToday) return 120;
        return 0;
    }
    static constexpr int kVideosTakenToday = 100;
    static constexpr int kVideoWaitNotOver = 1000;

    uint8_t videoRewardPending = 0;
    int videoRewardDia = 0;
    int videoRewardTickets = 0;
};
