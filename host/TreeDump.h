#pragma once

#include <string>

namespace engine {
class Director;
class Node;
}  // namespace engine

// The screen as text: the running scene's node tree and the last frame's draw list, one line a
// node or drawn item, with numbers rounded so that two runs of one road compare line by line.
class TreeDump final {
public:
    static std::string sceneTree(const engine::Node* root);
    static std::string drawList(const engine::Director& director);
    // Both, each under its heading.
    static std::string screen(const engine::Director& director);
};
