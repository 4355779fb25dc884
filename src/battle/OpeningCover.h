#pragma once

namespace engine {
struct AffineTransform;
class Node;
class Renderer;
class Sprite;
}  // namespace engine

// A scene that opens out of black under a cover of its own (a layer's picture, fully opaque over
// the whole screen) shows only that cover on its first frame, so that frame draws the cover alone.
// It still puts the scene's visible nodes in draw order, as the whole draw would have, so the next
// frame, when the cover begins to clear, draws the scene as it would have after a whole first draw.
class OpeningCover final {
public:
    // Draws `cover` alone when it is a shown child of `layer`, itself a shown child of `scene`,
    // stands at full opacity and holds the whole visible screen; else draws nothing and says so.
    static bool drawAlone(engine::Renderer* renderer, engine::Node* scene, const engine::AffineTransform& parentTransform,
                          engine::Node* layer, engine::Sprite* cover);
};
