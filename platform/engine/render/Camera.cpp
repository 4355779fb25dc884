/*
 * Creates autoreleased cameras and holds the visiting-camera pointer, which retains nothing.
 */
#include "engine/render/Camera.h"

namespace engine {

Camera* Camera::s_visiting = nullptr;

Camera* Camera::create() {
    auto* camera = new Camera();
    camera->autorelease();
    return camera;
}

}  // namespace engine
