#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that shows the change from the running scene to a new one over a duration. Hand it to
// Director::replaceScene or pushScene in place of the new scene. While it runs, the new scene has
// entered (its onEnter ran, so it acts and ticks) and the old one still runs; touches and keys are
// held back. It ends in the frame in which its duration is reached (counted from the frame after
// the one that started it); then the old scene exits (and is cleaned up when it was replaced)
// and the new one gets onEnterTransitionDidFinish.
//
// This base class cuts to the new scene after the duration; derived transitions draw the blend.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    using Scene::init;
    bool init(float duration, Scene* scene);
    const char* getTypeName() const override { return "TransitionScene"; }

    Scene* getInScene() const { return m_inScene.get(); }
    Scene* getOutScene() const { return m_outScene.get(); }
    float getDuration() const { return m_duration; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const { return m_finished; }

    // The director's side.
    void start(Scene* outScene, bool cleanupOutScene);
    bool cleansUpOutScene() const { return m_cleanupOut; }
    void advance(float dt);

    void render(Renderer* renderer) override;

protected:
    // Queues what shows at the given progress; the base shows the old scene, then the new.
    virtual void drawScenes(Renderer* renderer, float progress);
    void drawScene(Scene* scene, Renderer* renderer);

private:
    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    float m_duration = 0.f;
    double m_elapsed = 0.0;
    bool m_finished = false;
    bool m_cleanupOut = true;
};

}  // namespace engine
