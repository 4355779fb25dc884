#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the desktop host was asked to do, from its command line and environment.
struct HostOptions {
    // Frames run at most; the run also ends when the script says "end".
    long frames = 120;
    // The resource folder (the game adds "res" below it).
    std::string resources = "resources";
    // Where the host keeps what it writes (the settings store, the device id).
    std::string dataFolder = "run";
    // The deployment settings file; none means the built-in values.
    std::string config;
    // A script of touches, keys and waits (see the help text).
    std::string script;
    // What the script's "${NAME}" stand for (--set NAME=TEXT).
    std::map<std::string, std::string> scriptValues;
    // Seeds srand and the device id of a fresh data folder.
    std::optional<std::uint32_t> seed;
    // Pins the wall clock to these seconds since the epoch, and the monotonic clock; both then
    // advance with the frames.
    std::optional<std::int64_t> clock;
    // Where the scene tree and draw list go at the end: a file, "-" for standard output.
    std::string dump;
    // Where the picture of the last frame goes (a PNG), where the script's shots go (a folder),
    // and the pictures' pixels per design point.
    std::string screenshot;
    std::string shots;
    double screenshotScale = 1.0;
    // Where the engine's log goes: a file; standard error when empty.
    std::string log;
    // Frames that take longer than this many microseconds are listed on standard error.
    std::optional<long> framesOver;
    // The device language handed to the game (e.g. "en", "ko").
    std::string language;
    // Runs the game as on the test server (GameManager::testServer), with its test-only buttons.
    // Random play from this seed once the script (the start) is through (host/explore).
    std::optional<std::uint32_t> explore;
    long steps = 300;
    // Or the steps of an explored run played again, under the same invariants.
    std::string replay;
    // Where the explored steps go; "<data folder>/explored.script" when empty.
    std::string record;
    // A test hook: the first request to this page (e.g. "gear2") is never answered.
    std::string plantStuckReply;
    // A test hook: one fault planted for the explorer to find (host/explore/ExplorePlants.h).
    std::string plant;
    // The local server's control port (thornveil-server --control-port): an explored run moves
    // the server's clock with the device's and has it spoil replies; 0 when none.
    int serverControl = 0;
    // What a run that ended for a restart (exit code 6) left to go on from (host/explore).
    std::string resume;
    // The texts known cut or drawn over another that the explorer passes over (host/explore).
    std::string knownTexts;
    bool testServer = false;
    bool checkDraws = false;
    bool help = false;

    static constexpr long kFramesPerSecond = 59;
    // The frame cap of a scripted run when neither --frames nor --seconds is given: ten minutes.
    static constexpr long kScriptedFrames = 10 * 60 * kFramesPerSecond;

    // Reads the arguments (without the program name) over the environment's defaults
    // ($THORNVEIL_CONFIG, $THORNVEIL_RESOURCES). False with a message on a bad argument.
    static bool parse(const std::vector<std::string>& args, HostOptions& options, std::string& error);
    static std::string usage();
    // The line after a bad argument's: where the whole usage is.
    static const char* briefUsage();
};
