#pragma once

#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

// What core's start-up and its overlays need of the layers above it. Core declares these; the
// library's top (src/GameWiring.cpp) defines them, once, for the whole game: core names no screen
// and no part of the transport, and no start-up order can find one of them unset.
class GameWiring final {
public:
    GameWiring() = delete;

    // The areas' native callbacks of the host activity (sign-in, the lobby's, the store's).
    static void defineNatives();
    // The first scene of a launch: the logo when the device has an account, else the server list.
    static engine::Scene* firstScene(bool deviceHasAccount);
    // The game state's own client of the game server, for the background ticket sync.
    static void attachGameClient();
    // The network-wait overlay on the parent.
    static void showNetworkLoading(engine::Node* parent);
    // The yellow banner that says the text was copied to the clipboard, on the parent.
    static void showCopiedBanner(engine::Node* parent, const std::string& text);
};
