#include "battle/ResultBuild.h"

#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

void ResultBuild::replaceWhenBuilt(engine::Scene* scene, std::function<bool()> nextPart,
                                   std::function<void()> beforeShow) {
    if (!scene) return;
    // The scene lives in the build until it shows: the frame's autorelease pool would free it.
    engine::RefPtr<engine::Scene> held(scene);
    engine::Director::getInstance()->buildOverFrames(
        [held, part = std::move(nextPart)]() { return part(); },
        [held, before = std::move(beforeShow)]() {
            if (before) before();
            engine::Director::getInstance()->replaceScene(held.get());
        });
}
