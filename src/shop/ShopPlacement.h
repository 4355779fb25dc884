#pragma once

namespace engine {
class Node;
}  // namespace engine

// How the shop popups are added and closed: placed so that their origin lies at a window x
// (0 or the wide-screen x-offset) whatever their parent's position, and the message hand-off
// cleared (alarmcnt 9999, alarmnew 0, alarmremove 0) so that a banner still showing goes away.
class ShopPlacement final {
public:
    // Adds `popup` (anchor (0, 0)) to `parent` at z-order `z`, with `tag` unless -1.
    static void addAt(engine::Node* parent, engine::Node* popup, float windowX, int z, int tag = -1);
    static void clearMessage();
    // A message banner of the kind already left in alarmcnt, on `parent` (anchor and position
    // (0, 0)), with `tag` unless -1.
    static void showBanner(engine::Node* parent, int z, int tag = -1);

    ShopPlacement() = delete;
};
