#include <cstdlib>
#include <cstring>
#include <string>

#include "DesktopAppActivity.h"
#include "audio/AudioEngine.h"
#include "core/GameApplication.h"
#include "engine/base/Log.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace {

struct Options {
    long frames = 120;
    // The deployment settings file; none means the built-in values.
    std::string config;
    // Where the host keeps what it writes (the settings store).
    std::string dataFolder = "run";
};

// --frames N (default 120): how many frames the host runs before it ends.
// --config FILE: the deployment settings (else $THORNVEIL_CONFIG when set).
// --data FOLDER (default "run"): the writable folder.
bool readOptions(int argc, char** argv, Options& options) {
    if (const char* env = std::getenv("THORNVEIL_CONFIG")) options.config = env;
    for (int i = 1; i < argc; ++i) {
        const bool known = std::strcmp(argv[i], "--frames") == 0 ||
                           std::strcmp(argv[i], "--config") == 0 ||
                           std::strcmp(argv[i], "--data") == 0;
        if (!known) {
            engine::log("thornveil host: unknown argument \"%s\"", argv[i]);
            return false;
        }
        if (i + 1 >= argc) {
            engine::log("thornveil host: %s needs a value", argv[i]);
            return false;
        }
        const char* name = argv[i];
        const char* value = argv[++i];
        if (std::strcmp(name, "--config") == 0) {
            options.config = value;
        } else if (std::strcmp(name, "--data") == 0) {
            options.dataFolder = value;
        } else {
            char* end = nullptr;
            options.frames = std::strtol(value, &end, 10);
            if (!end || *end != '\0' || options.frames < 0) {
                engine::log("thornveil host: --frames needs a whole number");
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) return 2;

    engine::DeploymentSettings& deployment = engine::DeploymentSettings::getInstance();
    if (!options.config.empty()) deployment.loadFile(options.config);
    engine::HttpClient& http = engine::HttpClient::getInstance();
    http.applyDeploymentSettings(deployment);

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(options.dataFolder);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.open(files.getWritablePath() + "settings.db");

    auto activity = makeDesktopAppActivity(options.dataFolder);
    activity->install();

    // The app's resources: $THORNVEIL_RESOURCES, else the demo folder "resources".
    const char* resources = std::getenv("THORNVEIL_RESOURCES");
    files.setDefaultResourceRootPath(resources && *resources ? resources : "resources");
    // Sounds that the resources lack stay silent.
    audio::AudioEngine::getInstance()->setFileCheck(
        [](const std::string& file) { return engine::FileUtils::getInstance().isFileExist(file); });

    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1280.f, 720.f);
    // The writes of each frame reach the database when the frame ends.
    director->addFrameEndHook([&store] { store.commitFrame(); });

    GameApplication* application = GameApplication::startEntry();
    if (!application->applicationDidFinishLaunching()) return 1;

    const auto dt = static_cast<float>(director->getAnimationInterval());
    long ran = 0;
    for (; ran < options.frames && !director->isEnded(); ++ran) director->mainLoop(dt);
    director->end();
    director->mainLoop(dt);
    http.shutdown();
    // What the requests' completions still had to say.
    director->mainLoop(dt);
    store.close();
    engine::log("thornveil host: %ld frames", ran);
    return 0;
}
