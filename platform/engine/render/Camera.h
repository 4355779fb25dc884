#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// The 2D camera a scene is seen through: it shifts what is drawn by its offset. Each scene owns
// one; while a scene is drawn its camera is the visiting camera.
class Camera final : public Ref {
public:
    static Camera* create();

    void setOffset(const Vec2& offset) { m_offset = offset; }
    const Vec2& getOffset() const { return m_offset; }
    AffineTransform getViewTransform() const { return AffineTransform::translation(-m_offset.x, -m_offset.y); }

    // The camera of the scene being drawn right now, null outside drawing.
    static Camera* getVisitingCamera() { return s_visiting; }
    static void setVisitingCamera(Camera* camera) { s_visiting = camera; }

private:
    Camera() = default;
    Vec2 m_offset;
    static Camera* s_visiting;
};

}  // namespace engine
