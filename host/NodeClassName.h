#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

// The C++ class of a node ("LogoScene", "engine::Sprite"), as the host prints it. Null gives "".
std::string nodeClassName(const engine::Node* node);
