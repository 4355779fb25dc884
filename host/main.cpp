#include <cstdlib>
#include <cstring>
#include <string>

#include "DesktopAppActivity.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

// --frames N (default 120): how many frames the host runs before it ends.
bool readFrames(int argc, char** argv, long& frames) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") != 0) {
            engine::log("thornveil host: unknown argument \"%s\"", argv[i]);
            return false;
        }
        if (i + 1 >= argc) return false;
        char* end = nullptr;
        frames = std::strtol(argv[++i], &end, 10);
        if (!end || *end != '\0' || frames < 0) {
            engine::log("thornveil host: --frames needs a whole number");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 120;
    if (!readFrames(argc, argv, frames)) return 2;

    const char* writable = std::getenv("THORNVEIL_WRITABLE_PATH");
    auto activity = makeDesktopAppActivity(writable && *writable ? writable : "writable");
    activity->install();

    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1280.f, 720.f);
    director->setDesignResolutionSize(1280.f, 720.f, engine::ResolutionPolicy::SHOW_ALL);
    director->setAnimationInterval(1.0 / 59.0);
    director->runWithScene(engine::Scene::create());

    const auto dt = static_cast<float>(director->getAnimationInterval());
    long ran = 0;
    for (; ran < frames && !director->isEnded(); ++ran) director->mainLoop(dt);
    director->end();
    director->mainLoop(dt);
    engine::log("thornveil host: %ld frames", ran);
    return 0;
}
