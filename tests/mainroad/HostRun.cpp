/*
 * Runs the host program as a child process against a loopback server and gathers what it leaves
 * behind. The constructor writes a configuration and a default script into the run's own temporary
 * folder and builds the arguments; run() then forks, waits under a time limit and keeps the exit
 * code and standard output, which scenes() and summary() pick apart. Standard error, log and dump
 * are read from their files at each call. The free functions work on a run's data folder, so they
 * belong before or after run(), while the host is not using it.
 */
#include "HostRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/storage/SettingsStore.h"
#include <gtest/gtest.h>

namespace mainroad_test {

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The main job's script as far as the first stage's result, where the tutorial's hand points at
// the next stage: the new player most host roads start from.
void writeFirstRoad(const std::string& path) {
    std::ifstream in(sourceDir() + "/config/mainroad.script");
    std::ofstream out(path);
    for (std::string line; std::getline(in, line);) {
        // The cut hangs on this comment in mainroad.script: reword it there and the whole script
        // is copied, with the end line below added after it.
        if (line.rfind("# Stage 1-2 from the result", 0) == 0) break;
        out << line << "\n";
    }
    out << "+60 end\n";
}

}  // namespace

const char* const kServerListToTheTitle =
    "+0 wait-scene ServerChoosePopup\n"
    "+0 wait-text-of globalstr1425 globalstr1393\n"
    "+10 tap-text-of globalstr1425 globalstr1393\n"
    "+0 wait-node RealServerChoosePopup\n"
    "+10 tap-text-of globalstr464\n"
    "+0 wait-scene IntroScene\n"
    "+0 wait-text-of globalstr1208\n";

gameserver::GameServerOptions roadServerOptions() {
    gameserver::GameServerOptions options;
    options.seed = kSeed;
    options.serverNumber = kServerNumber;
    // One entry for each server up to kServerNumber, all 0 but the last: with 13, index 12 holds
    // 1.
    options.serverCodes.assign(kServerNumber, 0);
    options.serverCodes.back() = 1;
    // The same fixed time the host gets through --clock, so both sides agree on it.
    options.clock = [] { return static_cast<std::int64_t>(kClock); };
    options.logSink = [](const std::string&) {};
    return options;
}

gameserver::GameServerOptions exampleServerOptions(const std::string& example, const std::string& device) {
    gameserver::GameServerOptions options = roadServerOptions();
    options.examplePlayer = example;
    options.examplePlayerDevice = device;
    return options;
}

std::string everyRoadTitleSection() {
    std::ifstream in(sourceDir() + "/config/everyroad.script");
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# == area: equipment", 0) == 0) break;
        out << line << "\n";
    }
    return out.str();
}

HostRun::HostRun(int serverPort, std::vector<std::string> extraArguments, const std::string& extraSettings) {
    const std::string base = "http://127.0.0.1:" + std::to_string(serverPort);
    std::ofstream(m_dir.file("thornveil.conf")) << "game.server.live = " << base << "\n"
                                                << "distribution.version = " << base << "/dist/version.php\n"
                                                << "distribution.serverlist = " << base << "/dist/servercode.php\n"
                                                << "ORVEL_REQUEST_URL = " << base << "/platform\n"
                                                << extraSettings;
    // The data folder is only named here, not made: a test checks that a refused script leaves it
    // absent.
    m_arguments = {"--resources", sourceDir() + "/resources", "--data", dataFolder(),
                   "--config", m_dir.file("thornveil.conf"), "--script", m_dir.file("firstroad.script"),
                   "--seed", std::to_string(kSeed), "--clock", std::to_string(kClock),
                   "--log", m_dir.file("host.log"), "--dump", m_dir.file("dump.txt")};
    writeFirstRoad(m_dir.file("firstroad.script"));
    // These come last on purpose: tests pass a second --script or --data and count on it replacing
    // the default before it.
    m_arguments.insert(m_arguments.end(), extraArguments.begin(), extraArguments.end());
}

// Takes effect only before run(). It replaces the value after every --script, one from the extra
// arguments included.
void HostRun::playWholeMainJob() {
    for (size_t i = 0; i + 1 < m_arguments.size(); ++i) {
        if (m_arguments[i] == "--script") m_arguments[i + 1] = sourceDir() + "/config/mainroad.script";
    }
}

// False means the fork failed or the time ran out. A host that crashed still gives true, with exit
// code -1, so callers check exitCode() as well.
bool HostRun::run(int timeoutSeconds) {
    // Everything the child needs is made before the fork: the server's threads run meanwhile.
    const std::string outPath = m_dir.file("stdout.txt");
    const std::string errPath = m_dir.file("stderr.txt");
    std::string binary = THORNVEIL_HOST_BINARY;
    std::vector<std::string> arguments = m_arguments;
    std::vector<char*> argv;
    argv.push_back(binary.data());
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // TZ and the language are dropped so that the values added below are the only ones; the
        // other two would let the caller's environment reach the run.
        if (name != "TZ" && name != "THORNVEIL_LANGUAGE" && name != "THORNVEIL_CONFIG" && name != "THORNVEIL_RESOURCES")
            environment.push_back(entry);
    }
    environment.push_back("TZ=UTC");
    environment.push_back("THORNVEIL_LANGUAGE=en");
    std::vector<char*> envp;
    // Pointers are taken only once the list is complete, since a later push_back could move the
    // strings they point into.
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) return false;
    // Between fork and execve the child must not allocate: another thread may have held the heap's
    // lock at the fork, and here nobody would release it.
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(binary.c_str(), argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and stream buffers
        // inherited from the test process; the parent sees exit code 127.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    bool ended = false;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        // This wait blocks until the killed child is reaped, so its output file no longer grows
        // when it is read below.
        waitpid(pid, &status, 0);
    }
    m_output = readFile(outPath);
    m_exitCode = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
}

std::string HostRun::errors() const { return readFile(m_dir.file("stderr.txt")); }

std::string HostRun::log() const { return readFile(m_dir.file("host.log")); }

std::string HostRun::dump() const { return readFile(m_dir.file("dump.txt")); }

std::vector<std::string> HostRun::scenes() const {
    std::vector<std::string> classes;
    std::istringstream lines(m_output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("scene ", 0) != 0) continue;
        const std::size_t at = line.find(" at frame ");
        // For "scene MainScene at frame 120", the marker is found at 15 and the 9 characters from
        // 6 on are "MainScene".
        classes.push_back(line.substr(6, at == std::string::npos ? std::string::npos : at - 6));
    }
    return classes;
}

std::vector<std::string> HostRun::unknownResourceLines() const {
    std::vector<std::string> found;
    std::istringstream lines(log());
    for (std::string line; std::getline(lines, line);) {
        // Checked first because the bare header would also match "placeholders do not match"
        // below. It is compared as a whole line, so a header with more text after the colon is
        // still reported.
        const bool townCountdown = line.find("globalstr679") != std::string::npos ||
                                   line == "!!!! text placeholders do not match their values: ";
        if (townCountdown) continue;
        if (line.find("!!!! text \"") != std::string::npos || line.find("placeholders do not match") != std::string::npos ||
            line.find("a 64 x 64 placeholder") != std::string::npos)
            found.push_back(line);
    }
    return found;
}

std::string HostRun::summary() const {
    std::istringstream lines(m_output);
    std::string line, last;
    while (std::getline(lines, line)) {
        if (line.rfind("player: ", 0) == 0) last = line;
    }
    return last;
}

// Replaces an id already there. An empty device leaves a file with just a line end.
void writeDeviceId(const HostRun& host, const std::string& device) {
    std::filesystem::create_directories(host.dataFolder());
    std::ofstream(host.dataFolder() + "/device-id") << device << "\n";
}

bool isNewDevicesFirstNickname(const gameserver::RequestRecord& request) {
    return request.path == "/uservalue.php" && request.param("code") == "11" &&
           request.refusal == "the first nickname is already made";
}

void prepareReturningDevice(const HostRun& host, const std::string& device, const std::string& nickname,
                            int materialHints) {
    writeDeviceId(host, device);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // When the store does not open, the device keeps its id but gets none of the settings, and the
    // caller is not told.
    if (!store.open(host.dataFolder() + "/settings.db")) return;
    store.setInt("savsetuuidonoff", 99);
    store.setInt("savsetskilljeryucnt", materialHints);
    store.setInt("savsettutorialcnt", 999);
    store.setInt("savsetidmakeonoff", 1);
    store.setInt("savsetrealphoneservercnt", kServerNumber);
    store.setString("savsetmyidchar", nickname);
    store.setString("savuuid", device);
    store.close();
}

int finishTutorialOnDevice(const HostRun& run) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    if (!store.open(run.dataFolder() + "/settings.db")) return -1;
    // An account index missing from the store gives 0, which playTheTutorialThrough refuses just
    // as it does -1.
    const int userIndex = store.getInt("savsetrecaccessindex", 0);
    store.setInt("savsettutorialcnt", 999);
    store.close();
    return userIndex;
}

std::string HostRun::deviceId() const {
    std::ifstream in(dataFolder() + "/device-id");
    std::string line;
    std::getline(in, line);
    return line;
}

std::vector<gameserver::RequestRecord> answeredSince(const gameserver::GameServer& server, std::size_t from) {
    std::vector<gameserver::RequestRecord> sent = server.requests();
    // The min keeps the iterator in range: of 5 requests, from 3 leaves the last two, and from 9
    // leaves none.
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(std::min(from, sent.size())));
    for (const gameserver::RequestRecord& r : sent) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
    }
    return sent;
}

// Returns void because the ASSERT macros need it, hence the reference. A failed ASSERT leaves only
// this function; the caller goes on unless it checks for the failure.
void playTheTutorialThrough(HostRun& road, int& userIndex) {
    ASSERT_TRUE(road.run());
    ASSERT_EQ(road.exitCode(), 0) << road.errors();
    userIndex = finishTutorialOnDevice(road);
    ASSERT_GT(userIndex, 0);
}

}  // namespace mainroad_test
