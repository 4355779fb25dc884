#pragma once

#include "engine/director/TransitionScene.h"

namespace engine {

// Blends the old scene out over the new one.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);
    const char* getTypeName() const override { return "TransitionCrossFade"; }

protected:
    void drawScenes(Renderer* renderer, float progress) override;
};

}  // namespace engine
