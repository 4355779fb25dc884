#pragma once

#include <functional>

namespace engine {
class Node;
}  // namespace engine

// The minute check's verdict on the server's maintenance window, the same in both towns: inside
// the window a locked notice whose OK ends the game (and whose second button the town may bind),
// within the hour before it a banner naming the window.
class TownServerCheck final {
public:
    static void show(engine::Node* town, std::function<void(bool)> exitGame, std::function<void(bool)> second);

    TownServerCheck() = delete;
};
