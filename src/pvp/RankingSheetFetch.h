#pragma once

namespace engine {
class Node;
}

struct RankingRows;

// The fetch of a listed player's build that both ranking popups send for a tapped row, and what
// they do with its reply.
class RankingSheetFetch final {
public:
    // Message 46 for a row without a player; otherwise the banner reset, the request (locally
    // `localCode`: 39 for the ranking list, 5 for the all-contents popup; 130 across servers with
    // the kind and the row's server) and the sheet's hand-off: rankvalue, tempranklv,
    // GameManager::rankSelectedKey and "savrankinfor".
    static void send(engine::Node* owner, const RankingRows& rows, int row, bool crossServer, int kind, int localCode);
    // A finished fetch: 10000 message 191; across servers 11000 message 193 and 0 message 70;
    // otherwise the sheet pushed over the running scene.
    static void answered(engine::Node* owner, bool crossServer);

    RankingSheetFetch() = delete;
};
