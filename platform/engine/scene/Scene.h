#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen. A scene fills the window (its content size is the window size)
// and is placed by its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getTypeName() const override { return "Scene"; }

    Camera* getDefaultCamera() const { return m_camera.get(); }
    // Visits the scene through its camera.
    virtual void render(Renderer* renderer);

private:
    RefPtr<Camera> m_camera = Camera::create();
};

}  // namespace engine
