/*
 * Sets up a root node of the window's size and draws its tree through its own camera, which is
 * registered as the visiting camera while the visit lasts.
 */
#include "engine/scene/Scene.h"

#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

Scene* Scene::create() { return createNode<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Scene::render(Renderer* renderer) {
    Camera* previous = Camera::getVisitingCamera();
    Camera::setVisitingCamera(m_camera.get());
    visit(renderer, m_camera->getViewTransform());
    // Putting the earlier camera back lets one render run inside another.
    Camera::setVisitingCamera(previous);
}

}  // namespace engine
