#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Node;

enum class DrawKind : uint8_t {
    QUAD,       // sprites (with a texture) and colour layers (without one)
    LABEL,      // text
    PRIMITIVE,  // draw-node shapes
};

// One thing the renderer drew in a frame, as tests and tools read it back.
struct DrawItem {
    DrawKind kind = DrawKind::QUAD;
    int tag = -1;  // beside the kind, in the room the node's alignment leaves
    // Identity of the node that drew it; only valid while that node lives.
    const Node* node = nullptr;
    const char* typeName = "";
    RefPtr<Texture2D> texture;  // null for colour quads, labels without a font picture and shapes
    Rect textureRect;           // the part of the texture shown
    std::string text;           // labels
    const char* shape = "";     // primitives: "dot", "segment", "polygon", "line"
    Rect rect;                  // bounding box in world (design) points
    Color3B color;
    uint8_t opacity = 255;      // after cascades and transitions
    float globalZ = 0.f;
    int localZ = 0;
    bool flippedX = false;
    bool flippedY = false;
    bool clipped = false;       // drawn inside a clip; then clip holds it in world points
    // The opacity before a transition's fade, in the room before the clip: an item kept from the
    // frame before takes the new frame's fade from it.
    uint8_t unfaded = 255;
    Rect clip;
    // The name the drawing node gave the text (see newTextName), or 0: an item holding a node's
    // text under its name holds exactly that text, and the node need not compare it again.
    uint64_t textName = 0;

    const std::string& texturePath() const;

    // A name no other text is given: a node names each new text it draws, once.
    static uint64_t newTextName();

    // Back to the values of a new item, keeping the room its text had: the renderer fills the
    // same items frame after frame, and most labels draw the same text every frame.
    void reuse() {
        reuseKeepingPictureAndText();
        texture = nullptr;
        text.clear();
        textName = 0;
    }
    // The same but for the picture and the text, which the caller then sets: a node filling again
    // the item it filled the frame before finds both as it left them, and need not write them.
    void reuseKeepingPictureAndText() {
        kind = DrawKind::QUAD;
        node = nullptr;
        typeName = "";
        tag = -1;
        textureRect = Rect();
        shape = "";
        rect = Rect();
        color = Color3B();
        opacity = 255;
        unfaded = 255;
        globalZ = 0.f;
        localZ = 0;
        flippedX = false;
        flippedY = false;
        clipped = false;
        clip = Rect();
    }
};

}  // namespace engine
