// thornveil-server: the loopback game server as a process. It prints "listening on
// 127.0.0.1:<port>" as its first line and serves until it is told to stop (SIGINT or SIGTERM).
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ExamplePlayers.h"
#include "GameServer.h"
#include "GameTables.h"
#include "HostileMode.h"
#include "ServerControls.h"

namespace {

// The highest number --server takes; each number is a slot in the server list.
constexpr long long kListSlots = 30;

// Asked for (--help): on standard output. After a bad argument: on standard error.
void usage(std::FILE* to = stderr) {
    std::fprintf(to,
        "usage: thornveil-server [--port N] [--seed N] [--time SECONDS] [--server N] [--lowest-build N]\n"
        "                        [--store-release N] [--maintenance] [--road-player KEY]\n"
        "                        [--example-player NAME KEY] [--resources DIR] [--control-port N]\n"
        "  --port N          listen on port N of 127.0.0.1 (default: a free port)\n"
        "  --seed N          seed of tokens, login stamps and rewards (default 1)\n"
        "  --time SECONDS    pin the server clock to this time (default: the system clock)\n"
        "  --server N        answer as server number N, the only open server of the list, in\n"
        "                    its slot N (default 1; devices in most languages list slots 13 to 30)\n"
        "  --lowest-build N  the lowest client build allowed (default 176)\n"
        "  --store-release N the store release the version page names (default 92)\n"
        "  --maintenance     answer the version check with the maintenance mark\n"
        "  --road-player KEY seed the player of the road through every area for device KEY\n"
        "                    (the 32 hexadecimal digits of the host data folder's device-id file)\n"
        "  --example-player NAME KEY\n"
        "                    seed the players an example script of config/ starts from, its player\n"
        "                    for device KEY (one example a server):\n");
    // The names and scripts come from ExamplePlayers itself, so a new example shows up in this
    // text without a change here.
    for (const gameserver::ExamplePlayers::Example& example : gameserver::ExamplePlayers::examples()) {
        std::fprintf(to, "                      %-16s %s\n", example.name, example.scripts);
    }
    // The one value filled in is the folder the build falls back on, so a new percent sign in this
    // text has to be doubled.
    std::fprintf(to,
        "  --resources DIR   the game's resource folder, whose data tables (crystals, rewards,\n"
        "                    gold mine) it reads at start as the game does (default:\n"
        "                    $THORNVEIL_RESOURCES, else the build's own: %s)\n"
        "  --control-port N  also listen on port N of 127.0.0.1 (0: a free one, printed second as\n"
        "                    \"control on 127.0.0.1:<port>\") for the explorer's controls: the\n"
        "                    clock moved on (POST /clock advance=S), replies spoiled (POST /spoil\n"
        "                    path=P&how=H[&times=N]), every spoiling ended (POST /clear)\n"
        "  --help            this text\n"
        "It prints \"listening on 127.0.0.1:<port>\" first and serves until SIGINT or SIGTERM.\n"
        "Exit codes: 0 stopped, 1 cannot listen, 2 bad arguments, 3 a data table missing or corrupt.\n",
        gameserver::GameTables::builtInFolder().c_str());
}

// Takes the whole text as a decimal number or fails: "80x", an empty text and a number too large
// for long long are refused, while a leading minus sign is read, so each option checks its own
// range.
bool number(const char* text, long long& out) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    // strtoll reports an overflow only through errno and never clears it, so an older error would
    // otherwise make a good number fail.
    errno = 0;
    out = std::strtoll(text, &end, 10);
    return *end == '\0' && errno == 0;
}

// A device key as the host keeps it: 32 hexadecimal digits, read in either case as the host reads
// them, kept in lower case as the device sends it.
bool deviceKey(const char* text, std::string& out) {
    // The length is checked before out is touched; a wrong digit later on leaves out partly
    // filled, which does no harm as the caller then ends the program.
    if (text == nullptr || std::strlen(text) != 32) return false;
    out.clear();
    for (const char* c = text; *c != '\0'; ++c) {
        // The cast is needed because isxdigit is undefined for the negative values a plain char
        // can have.
        if (std::isxdigit(static_cast<unsigned char>(*c)) == 0) return false;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    return true;
}

// What a bad value was, as its message names it (a device key is never shown: it opens an account).
std::string given(const char* text) { return text ? ", not \"" + std::string(text) + "\"" : ""; }

// A bad argument: the line naming it, then the usage.
int refuse(const std::string& why) {
    std::fprintf(stderr, "thornveil-server: %s\n", why.c_str());
    usage();
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    gameserver::GameServerOptions options;
    // The same folder the host reads by default.
    if (const char* resources = std::getenv("THORNVEIL_RESOURCES"); resources != nullptr && *resources != '\0') {
        // Set before the arguments are read, so --resources replaces it; an empty variable counts
        // as unset.
        options.resources = resources;
    }
    long long port = 0;
    // -1 means no controls at all, since 0 already asks for a free port.
    long long controlPort = -1;
    // Arguments are taken from left to right, and an option given twice keeps its last value,
    // except --example-player. The first bad argument ends the program before anything is started.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        long long value = 0;
        // Null after the last argument; number, deviceKey and given all take a null, so a missing
        // value is reported like a bad one.
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        // Worked out ahead of the chain so that one branch can check the value of all seven
        // numeric options before any of them is applied.
        const bool numeric = arg == "--port" || arg == "--seed" || arg == "--time" || arg == "--server" ||
                             arg == "--lowest-build" || arg == "--store-release" || arg == "--control-port";
        if (arg == "--maintenance") {
            options.maintenance = true;
        } else if (arg == "--road-player") {
            if (!deviceKey(next, options.roadPlayerDevice)) {
                return refuse("--road-player needs a device key of 32 hexadecimal digits");
            }
            ++i;
        } else if (arg == "--resources" && next != nullptr && *next != '\0') {
            options.resources = next;
            ++i;
        } else if (arg == "--resources") {
            return refuse("--resources needs a folder");
        } else if (arg == "--example-player") {
            // This option takes two values, so its key stands two places on and needs a bounds
            // check of its own.
            const char* key = i + 2 < argc ? argv[i + 2] : nullptr;
            if (next == nullptr || !gameserver::ExamplePlayers::known(next)) {
                return refuse("--example-player needs an example's name (below)" + given(next));
            }
            if (!deviceKey(key, options.examplePlayerDevice)) {
                return refuse("--example-player " + std::string(next) + " needs a device key of 32 hexadecimal digits");
            }
            // An earlier use left its name here. The key was already overwritten above, but
            // refusing ends the program, so the mixed pair is never used.
            if (!options.examplePlayer.empty()) return refuse("--example-player is given once (one example a server)");
            options.examplePlayer = next;
            // Steps over the name and the key; the loop's own increment then moves past the
            // option.
            i += 2;
        } else if (numeric && !number(next, value)) {
            return refuse(arg + " needs a whole number" + given(next));
        } else if (numeric) {
            ++i;
            if (arg == "--control-port") {
                if (value < 0 || value > 65535) return refuse("--control-port needs a port from 0 to 65535" + given(next));
                controlPort = value;
            } else if (arg == "--port") {
                if (value < 0 || value > 65535) return refuse("--port needs a port from 0 to 65535" + given(next));
                port = value;
            } else if (arg == "--seed") {
                // A negative seed is accepted and wraps around: -1 becomes the largest 64-bit
                // value.
                options.seed = static_cast<std::uint64_t>(value);
            } else if (arg == "--time") {
                // The value is copied into the clock, as the variable ends with this turn of the
                // loop. Every call then answers the same time.
                options.clock = [value] { return static_cast<std::int64_t>(value); };
            } else if (arg == "--server") {
                if (value < 1 || value > kListSlots) {
                    return refuse("--server needs a server number from 1 to " + std::to_string(kListSlots) + given(next));
                }
                options.serverNumber = static_cast<int>(value);
                // One code for each slot up to the chosen one, with only the last one open:
                // --server 3 gives 0, 0, 1. assign replaces the whole list, so an earlier --server
                // leaves nothing behind.
                options.serverCodes.assign(static_cast<std::size_t>(value), 0);
                // Code 1: an open server of the first band.
                options.serverCodes.back() = 1;
            } else if (arg == "--lowest-build") {
                options.lowestBuild = static_cast<int>(value);
            } else {
                options.storeRelease = static_cast<int>(value);
            }
        } else {
            return refuse("unknown argument \"" + arg + "\"");
        }
    }

    // The server's threads inherit this mask, so the stop signals reach only sigwait below.
    sigset_t stopSignals;
    // Has to come before the server and its controls start their threads, as a thread takes over
    // the mask of the one that makes it. Without the block either signal would end the process at
    // once and the stops at the end would not run.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The explorer's controls move the clock the server reads and spoil its replies.
    std::unique_ptr<gameserver::ServerControls> controls;
    if (controlPort >= 0) {
        // The server and the controls share this one object, which is how a control request
        // reaches the replies; it has to be in the options before the server is built from them.
        if (!options.hostile) options.hostile = std::make_shared<gameserver::HostileMode>();
        // The controls take the clock chosen so far, pinned or default, and only then does their
        // own clock replace it in the options.
        controls = std::make_unique<gameserver::ServerControls>(options.clock, options.hostile);
        options.clock = controls->clock();
    }
    gameserver::GameServer server(options);
    if (!server.start(static_cast<int>(port))) {
        // A start can fail for two reasons; a fault in the tables is told apart from a port that
        // cannot be had, and gets its own exit code.
        if (!server.tableFault().empty()) {
            std::fprintf(stderr, "thornveil-server: cannot start: %s\n", server.tableFault().c_str());
            return 3;
        }
        std::fprintf(stderr, "thornveil-server: cannot listen on 127.0.0.1:%lld\n", port);
        return 1;
    }
    // The port is asked of the server and not taken from the argument, since 0 lets the system
    // choose one.
    std::printf("listening on 127.0.0.1:%d\n", server.port());
    if (controls) {
        // Started after the game's port, so that the two lines come out in the order the usage
        // text promises.
        if (!controls->start(static_cast<int>(controlPort))) {
            std::fprintf(stderr, "thornveil-server: cannot listen for the controls on 127.0.0.1:%lld\n", controlPort);
            return 1;
        }
        std::printf("control on 127.0.0.1:%d\n", controls->port());
    }
    // Output to a pipe or a file is held in a buffer, and the process now sleeps in sigwait:
    // without the flush a script waiting for the port would not see the line until the server
    // stopped.
    std::fflush(stdout);

    int received = 0;
    // Sleeps until one of the two blocked signals arrives. Both lead to the same orderly stop, so
    // the signal's number is not looked at.
    sigwait(&stopSignals, &received);
    // Stopped in the reverse order of the start, so no control request comes in while the server
    // is going down.
    if (controls) controls->stop();
    server.stop();
    return 0;
}
