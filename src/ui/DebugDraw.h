#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class DrawNode;
}  // namespace engine

// Outlines for checking layout and hit areas while developing: lines and rectangle outlines in
// the layer's own coordinates, all kept until the layer goes.
class DebugDraw : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(DebugDraw)

    DebugDraw() = default;
    ~DebugDraw() override;
    DebugDraw(const DebugDraw&) = delete;
    DebugDraw& operator=(const DebugDraw&) = delete;

    const char* getTypeName() const override { return "DebugDraw"; }

    bool init() override;
    // Colour components from 0 to 1, alpha 1.
    void appendLine(float startX, float startY, float endX, float endY, float r, float g, float b);
    // The closed outline through (x, y), (x + w, y), (x + w, y + h), (x, y + h), unfilled.
    void appendBox(float x, float y, float width, float height, float r, float g, float b);

    engine::DrawNode* getDrawNode() const { return m_drawNode; }

private:
    engine::DrawNode* m_drawNode = nullptr;  // a child of the layer
};
