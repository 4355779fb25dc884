#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

// The C++ class of a node ("LogoScene", "engine::Sprite"), as the host prints it. Null gives "".
// Each type is demangled once on each thread; the name lasts as long as the thread.
const std::string& nodeClassName(const engine::Node* node);

// The class a scene is known by: its own, or for a bare engine::Scene that only wraps a screen
// built as a layer (the battle), the class of that screen.
std::string sceneClassName(const engine::Node* scene);

// Whether the tree under `root` (itself included) holds a node of class `name`.
bool treeHasClass(const engine::Node* root, const std::string& name);
