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

// Whether a class is a popup's, as the game names them: "...Popup", or a numbered one
// ("GearInformationPopup2").
bool isPopupClass(const std::string& name);

// The overlay a screen keeps as a part of itself: the chat, a child of the town from stage 5.
inline constexpr const char* kOwnOverlay = "ChattingPopup";

// Whether a popup stands over the scene (shown, or still being made: hidden while it is built over
// frames); the scene's own overlay is none.
bool popupOver(const engine::Node* scene);
