#pragma once

#include "engine/base/Color.h"
#include "engine/director/TransitionScene.h"

namespace engine {

// Fades the old scene out into a colour (black by default) over the first half, then the new
// scene in from it over the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    using TransitionScene::init;
    bool init(float duration, Scene* scene, const Color3B& color);
    const char* getTypeName() const override { return "TransitionFade"; }
    const Color3B& getFadeColor() const { return m_color; }

protected:
    void drawScenes(Renderer* renderer, float progress) override;

private:
    Color3B m_color = Color3B::BLACK;
};

}  // namespace engine
