#pragma once

#include <string>

namespace engine {
class Director;
class Node;
}  // namespace engine

// Why the screen in front takes no touch yet, as a player would be told: a transition runs, the
// next screen is still being made, or the town waits for the store's promotion check, which it
// makes a couple of seconds after it is entered and during which its own touches (the buildings)
// are declined. Empty when none of these holds.
class TouchHold final {
public:
    // For a tap on `tapped` (a node drawn, null for the screen as a whole): a control or a popup
    // over the town takes its own touches during the town's check.
    static std::string why(const engine::Director& director, const engine::Node* tapped = nullptr);
};
