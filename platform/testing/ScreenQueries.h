#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace engine::testkit {

class Harness;

// Texts on screen, as a player reads them.

// The first label (in draw order, below `root` or in the running scene) whose text is exactly
// `text`, or null.
Label* findLabel(const Harness& harness, std::string_view text, const Node* root = nullptr);
// Every label whose text contains `piece`.
std::vector<Label*> findLabelsContaining(const Harness& harness, std::string_view piece,
                                         const Node* root = nullptr);
// The texts drawn in the last frame that a player can see: not fully transparent, on the screen
// and not clipped away (a row scrolled out of a list does not count), in draw order.
std::vector<std::string> visibleTexts(const Harness& harness);
// Whether one of the visible texts contains `piece`.
bool seesText(const Harness& harness, std::string_view piece);

// Steps frames until every async texture load has handed over its texture (at most `limit`
// frames, each after waiting up to 0.2 s for the worker when nothing has arrived yet); answers
// whether they all did.
bool finishTextureLoads(Harness& harness, int limit = 600);

}  // namespace engine::testkit
