#pragma once

#include <json/value.h>

namespace engine {
class Node;
}  // namespace engine
class ReplyGuard;

// The one-time reward for subscribing to the video channel, as either lobby scene (the town or
// the guild hub) offers it: the offer popup, the claim through GameManager's game-server client,
// the reply and the re-sends after failures. A member of the scene; its popups go on the scene,
// and the claim's callbacks hold a ticket of the scene's reply guard, so none runs after the
// scene has gone.
class ChannelRewardOffer final {
public:
    static constexpr int kReward = 300;

    ChannelRewardOffer(engine::Node& scene, const ReplyGuard& guard) : m_scene(scene), m_guard(guard) {}
    ChannelRewardOffer(const ChannelRewardOffer&) = delete;
    ChannelRewardOffer& operator=(const ChannelRewardOffer&) = delete;

    // The confirmation popup; its OK claims.
    void offer();
    // Sends the claim under the network-wait overlay.
    void claim();
    // The claim's completion: grants the reward, or re-sends 2 s later, or gives up.
    void reply(bool ok, const Json::Value& reply);
    // Sends the claim again (the overlay of the first claim is still up).
    void resend();

private:
    void send();
    void retryOrGiveUp();

    engine::Node& m_scene;
    const ReplyGuard& m_guard;
};
