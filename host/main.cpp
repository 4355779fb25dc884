#include <cstdlib>
#include <cstring>
#include <string>

#include "DesktopAppActivity.h"
#include "core/GameApplication.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/SettingsStore.h"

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
    const std::string writableDirectory = writable && *writable ? writable : "writable";
    auto activity = makeDesktopAppActivity(writableDirectory);
    activity->install();

    // The device: its resource folder, writable folder and settings, and a 1280 x 720 screen.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const char* resources = std::getenv("THORNVEIL_RESOURCES");
    files.setDefaultResourceRootPath(resources && *resources ? resources : "resources");
    files.setWritablePath(writableDirectory);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.open(files.getWritablePath() + "settings.db");

    engine::Director* director = engine::Director::getInstance();
    director->addFrameEndHook([&store] { store.commitFrame(); });
    director->setFrameSize(1280.f, 720.f);

    GameApplication* application = GameApplication::startEntry();
    if (!application->applicationDidFinishLaunching()) return 1;

    const auto dt = static_cast<float>(director->getAnimationInterval());
    long ran = 0;
    for (; ran < frames && !director->isEnded(); ++ran) director->mainLoop(dt);
    director->end();
    director->mainLoop(dt);
    engine::log("thornveil host: %ld frames", ran);
    store.close();
    return 0;
}
