#pragma once

namespace engine {
class Node;
}

// The collection book's reward for the first look at a newly found entry. The book reports the
// look to the server (request 25) and, once the server has accepted it, opens the entry's viewer
// with SaveData realtempvalue17 at 1; the viewer pays on its first frame. The 15 diamonds are
// added on the device: the server granted them with its acceptance.
class FirstLookReward final {
public:
    static constexpr int kDiamonds = 15;
    static constexpr int kMessageKind = 66;

    // mainvaluenew 3 (the balances changed), 15 diamonds more, realtempvalue17 0 (so that it is
    // paid once), and message 66 on the viewer at z-order 100000, so that it goes with the viewer.
    static void pay(engine::Node* viewer);
    // The same without the message, for a viewer that goes before its first frame (the back key in
    // the frame it shows): the server has granted the diamonds already, so the device takes them
    // in all the same.
    static void payLeaving();

    FirstLookReward() = delete;
};
