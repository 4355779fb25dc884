// thornveil: the desktop host. Starts the game as the phone's activity would, runs its frames
// headless, plays a script of touches and keys into it, and tells what happened: each scene it
// enters, the player's state at the end, the screen as text. `thornveil --help` has the options
// and the script format.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DesktopAppActivity.h"
#include "DeviceIdFile.h"
#include "FrameTimer.h"
#include "HostFolders.h"
#include "HostLog.h"
#include "HostOptions.h"
#include "HostStop.h"
#include "HugeHeapPages.h"
#include "HugeTextPages.h"
#include "InputScript.h"
#include "LockstepHttpTransport.h"
#include "PinnedClock.h"
#include "PlayerSummary.h"
#include "SceneTracker.h"
#include "ScriptRunner.h"
#include "TreeDump.h"
#include "explore/Explorer.h"
#include "shot/ScreenShot.h"
#include "shot/ShotFolder.h"
#include "audio/AudioEngine.h"
#include "chat/ChatHub.h"
#include "chat/HubTransport.h"
#include "core/GameApplication.h"
#include "core/GameManager.h"
#include "engine/app/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/BoundedFile.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "lobby/ChatSettings.h"

namespace {

enum Exit { kDone = 0, kLaunchFailed = 1, kBadArguments = 2, kScriptFailed = 3 };

// The longest configuration or script the host reads; both are a few hundred lines at most.
constexpr std::size_t kLongestInputFile = 1024 * 1024;

// A file the host was told to read, checked before anything of it is used: a regular file that
// can be read, no longer than the limit, UTF-8 text (a byte-order mark is dropped). False with a
// message on standard error.
bool readInputFile(const char* what, const std::string& path, std::string& text) {
    engine::BoundedFile::Result read = engine::BoundedFile::read(path, kLongestInputFile);
    if (!read.ok) {
        std::fprintf(stderr, "thornveil: the %s %s %s\n", what, path.c_str(), read.error.c_str());
        return false;
    }
    if (!engine::BoundedFile::isUtf8(read.text)) {
        std::fprintf(stderr, "thornveil: the %s %s is not UTF-8 text\n", what, path.c_str());
        return false;
    }
    if (read.text.compare(0, 3, "\xEF\xBB\xBF") == 0) read.text.erase(0, 3);
    text = std::move(read.text);
    return true;
}

// The script, read whole before the run: a line it cannot read, or one that needs what the
// command line did not give, refuses it before any frame runs.
bool readScript(const HostOptions& options, std::vector<ScriptLine>& lines) {
    std::string text;
    if (!readInputFile("script", options.script, text)) return false;
    std::string error;
    if (!InputScript::parse(text, options.scriptValues, lines, error)) {
        std::fprintf(stderr, "thornveil: %s: %s\n", options.script.c_str(), error.c_str());
        return false;
    }
    const ScriptLine* shot = InputScript::firstOf(lines, ScriptLine::Kind::Shot);
    if (shot != nullptr && options.shots.empty()) {
        std::fprintf(stderr, "thornveil: %s: line %d: a shot needs a folder for its picture (--shots DIR)\n",
                     options.script.c_str(), shot->number);
        return false;
    }
    return true;
}

// The data folder holds the settings store and the device id, a credential of the account: it
// is readable by its owner only, also when it was made before.
void keepDataFolderPrivate(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (error || !fs::is_directory(status)) return;
    if ((status.permissions() & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none) return;
    fs::permissions(folder, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, error);
    engine::log("thornveil host: the data folder %s was open to others; it is the owner's alone now", folder.c_str());
}

bool writeDump(const std::string& target, const std::string& text) {
    if (target == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    std::ofstream out(target, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    // Before any other thread runs: the code is moved under their feet otherwise.
    const HugeTextPages::Result hugeText = HugeTextPages::moveProgram();
    // A few times what the second road's heap holds at its largest (about 5 MiB).
    const HugeHeapPages::Result hugeHeap = HugeHeapPages::reserve(24u * 1024 * 1024);
    HostOptions options;
    std::string error;
    if (!HostOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "thornveil: %s\n%s\n", error.c_str(), HostOptions::briefUsage());
        return kBadArguments;
    }
    if (options.help) {
        std::fputs(HostOptions::usage().c_str(), stdout);
        return kDone;
    }
    std::vector<ScriptLine> lines;
    if (!options.script.empty() && !readScript(options, lines)) return kBadArguments;
    if (std::string why; !HostFolders::checkResources(options.resources, why) ||
                         !HostFolders::prepareData(options.dataFolder, why) ||
                         !HostFolders::prepareShots(options.shots, why)) {
        std::fprintf(stderr, "thornveil: %s\n", why.c_str());
        return kBadArguments;
    }
    ScriptRunner script(std::move(lines));
    const std::unique_ptr<Explorer> explorer = Explorer::fromOptions(options);
    if (explorer && !explorer->open()) return kBadArguments;

    HostLog log;
    if (!log.open(options.log)) {
        std::fprintf(stderr, "thornveil: cannot write the log to %s\n", options.log.c_str());
        return kBadArguments;
    }
    log.setListener([&script, &explorer](std::string_view line) {
        script.noteLog(line);
        if (explorer) explorer->noteLog(line);
    });
    log.setBatchListener([&script, &explorer](const engine::LogCapture& lines) {
        script.noteLogs(lines);
        if (explorer) explorer->noteLogs(lines);
    });
    if (hugeText.moved) {
        engine::log("thornveil host: %zu KiB of the program on large pages", hugeText.moved / 1024);
    } else {
        engine::log("thornveil host: the program stays on small pages: %s", hugeText.why.c_str());
    }
    if (hugeHeap.onLargePages) {
        engine::log("thornveil host: %zu KiB of the heap on large pages", hugeHeap.onLargePages / 1024);
    } else {
        engine::log("thornveil host: the heap stays on small pages: %s", hugeHeap.why.c_str());
    }

    // Repeatable runs: one seed for the game's random numbers and the device, one clock.
    // The device locale the game starts in: the option, else the environment's.
    std::string locale = options.language;
    if (locale.empty()) {
        const char* fromEnvironment = std::getenv("THORNVEIL_LANGUAGE");
        locale = fromEnvironment ? fromEnvironment : "";
    }
    engine::Application::setLocaleProvider([locale] { return locale; });
    if (options.seed) {
        std::srand(*options.seed);
        seedDeviceIdFile(options.dataFolder, *options.seed);
    }
    std::optional<PinnedClock> pinned;
    if (options.clock) {
        pinned.emplace(*options.clock);
        pinned->start();
        if (explorer) explorer->useClock(&*pinned);
    }

    engine::DeploymentSettings& deployment = engine::DeploymentSettings::getInstance();
    if (!options.config.empty()) {
        std::string text;
        if (!readInputFile("configuration", options.config, text)) return kBadArguments;
        deployment.loadText(text, options.config);
    }
    engine::HttpClient& http = engine::HttpClient::getInstance();
    http.applyDeploymentSettings(deployment);
    // The chat meets the in-process hub, which serves the deployment's chat application only;
    // the script speaks for the other players there.
    chat::ChatHub::shared().setApplicationId(ExitGames::Common::JString(ChatSettings::applicationId()));
    chat::Transport::setDefaultFactory([] { return std::make_unique<chat::HubTransport>(chat::ChatHub::shared()); });
    const auto transport = std::make_shared<LockstepHttpTransport>();
    http.setTransport(Explorer::transportFor(options, transport));

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(options.dataFolder);
    keepDataFolderPrivate(options.dataFolder);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.open(files.getWritablePath() + "settings.db");

    auto activity = makeDesktopAppActivity(options.dataFolder);
    activity->install();
    script.setActivity(activity.get());
    script.setTextOfKey([](const std::string& key) { return GameManager::getInstance()->getLanguageString(key); });
    ShotFolder shots(options.shots, options.screenshotScale);
    if (!options.shots.empty()) {
        script.setShotTaker([&shots](const engine::Director& director, const std::string& name, std::string& why) {
            return shots.take(director, name, why);
        });
    }

    // Absolute, since a resolved path is resolved again against the search paths on reading.
    std::error_code absoluteError;
    const std::filesystem::path resources = std::filesystem::absolute(options.resources, absoluteError);
    files.setDefaultResourceRootPath(absoluteError ? options.resources : resources.string());
    engine::TextureCache::getInstance().setReadsOnCaller(true);
    // Sounds that the resources lack stay silent.
    audio::AudioEngine::getInstance()->setFileCheck(
        [](const std::string& file) { return engine::FileUtils::getInstance().isFileExist(file); });

    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1280.f, 720.f);
    // The writes of each frame reach the database when the frame ends (below, once the frame is
    // timed); a flush inside a frame goes with them, so the frame's later writes do not wait for
    // the store's writer.
    store.setFlushAtFrameEnd(true);

    // The engine's launch: the surface attributes, then launching finished.
    GameApplication* application = GameApplication::startEntry();
    if (!application->launch()) return kLaunchFailed;
    // The size manifests of the launch's search paths are read before the first frame rather than
    // at its first placeholder.
    engine::TextureCache::getInstance().prepareSizeManifests();
    if (options.testServer) GameManager::getInstance()->testServer = 1;
    engine::Renderer::setCheckingKeptItems(options.checkDraws);

    SceneTracker scenes(stdout);
    engine::BackgroundLoader& background = engine::BackgroundLoader::getInstance();
    FrameTimer timer([&transport] { return transport->waited(); },
                     options.framesOver ? std::optional(std::chrono::microseconds(*options.framesOver)) : std::nullopt);
    const auto dt = static_cast<float>(director->getAnimationInterval());
    long frame = 0;
    ScriptRunner::State state = script.state();
    HostStop::install();
    for (; frame < options.frames && !director->isEnded() && HostStop::requested() == 0; ++frame) {
        // The frame before's commit reaches the database outside the timed frame, as it does in the
        // vsync wait on a device, and before the script's touches run game code.
        store.awaitFrameCommit();
        // A commit that a flush asked for goes to the disk as it is taken in, just above; its wait
        // for the disk stays out of the frame too.
        if (store.diskFlushUnderWay()) store.awaitDiskFlush();
        state = script.beforeFrame(*director, frame);
        // An explored run goes on from where its start's script ends.
        if ((state == ScriptRunner::State::Ended && !explorer) || state == ScriptRunner::State::Failed) break;
        if (explorer && !explorer->beforeFrame(*director, frame, state != ScriptRunner::State::Playing)) break;
        // The requests of the frame before go to the server now, outside the timed frame; then the
        // loads the game asked for ahead (a reply's body among them), which run off the frame
        // thread and end here, so that a run meets them done in the same frame on every machine.
        transport->exchangeWaiting();
        background.finishAll();
        timer.beforeFrame();
        director->mainLoop(dt);
        timer.afterFrame(*director, frame);
        // After the frame's end, not in it: the writer shares the frame's processor here, and
        // woken while the frame still ran, it could take the processor for its whole commit (a
        // few hundred microseconds on the frames that write the most), as it cannot on a device,
        // where it runs on another core. The next frame waits for it before any game code runs.
        store.commitFrame();
        log.flush();
        scenes.afterFrame(*director, frame);
        if (pinned) pinned->afterFrame(director->isBuildingOverFrames());
        if (explorer && !explorer->afterFrame(*director, frame)) {
            ++frame;
            break;
        }
    }
    // The server hears every request the run sent, the last frame's too.
    transport->exchangeWaiting();
    // A step ended the process for a restart: nothing more of the game runs.
    if (explorer && explorer->restartAsked()) {
        log.flush();
        explorer->restartNow();
    }
    if (state == ScriptRunner::State::Failed) {
        std::fprintf(stderr, "thornveil: the script failed at frame %ld: %s\n", frame, script.failure().c_str());
    }
    // A run whose frames ran out while its script still played did not do what the script says.
    // (A game that ends itself, as an account's deletion ends it, ends the script with it.)
    const bool stoppedShort = state == ScriptRunner::State::Playing && !director->isEnded() && HostStop::requested() == 0;
    if (stoppedShort) {
        std::fprintf(stderr, "thornveil: the script did not end: frame limit %ld reached at line %d\n", options.frames,
                     script.currentLine());
    }

    if (HostStop::requested() != 0) {
        std::fprintf(stderr, "thornveil: the run was stopped (%s) at frame %ld; the data folder %s keeps what the game "
                     "stored until then\n", HostStop::requested() == SIGINT ? "Ctrl-C" : "SIGTERM", frame,
                     options.dataFolder.c_str());
    }
    std::printf("%s\n", PlayerSummary::line().c_str());
    if (const std::string slowest = timer.line(); !slowest.empty()) std::printf("%s\n", slowest.c_str());
    std::fflush(stdout);
    bool dumped = true;
    if (!options.dump.empty()) dumped = writeDump(options.dump, TreeDump::screen(*director));
    std::string shotError;
    const bool shot = options.screenshot.empty() ||
                      ScreenShot::writeFrame(*director, options.screenshot, options.screenshotScale, shotError);

    director->end();
    director->mainLoop(dt);
    http.shutdown();
    // What the requests' completions still had to say.
    director->mainLoop(dt);
    store.close();
    engine::log("thornveil host: %ld frames", frame);
    if (!dumped) {
        std::fprintf(stderr, "thornveil: cannot write the dump to %s\n", options.dump.c_str());
        return kBadArguments;
    }
    if (!shot) {
        std::fprintf(stderr, "thornveil: %s\n", shotError.c_str());
        return kBadArguments;
    }
    if (state == ScriptRunner::State::Failed) return kScriptFailed;
    // Stopped as a shell reports a program a signal ended.
    if (HostStop::requested() != 0) return 128 + HostStop::requested();
    // An explored run's breach is its answer, wherever it stopped the run.
    if (explorer && explorer->exitCode() != Explorer::kNoBreach) return explorer->exitCode();
    return stoppedShort ? kScriptFailed : kDone;
}
