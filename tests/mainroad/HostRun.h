#pragma once

#include <string>
#include <vector>

#include "GameServer.h"
#include "testing/TemporaryDirectory.h"

namespace mainroad_test {

inline std::string sourceDir() { return THORNVEIL_SOURCE_DIR; }

// The seed, clock and server of the main job (scripts/mainroad.sh).
constexpr unsigned kSeed = 20261227;
constexpr long long kClock = 1767225600;
constexpr int kServerNumber = 13;

// The loopback server as the main job starts it, in this process so that its request records
// and players can be read.
gameserver::GameServerOptions roadServerOptions();
// The same with an example script's players planted (`--example-player NAME KEY`), its player
// for the device key.
gameserver::GameServerOptions exampleServerOptions(const std::string& example, const std::string& device);
// config/everyroad.script's title section: the server chosen, the account loaded, the town free
// to play.
std::string everyRoadTitleSection();

// One run of the host program on a fresh data folder against a server, with the main job's seed
// and clock and its script as far as the first stage's result (a new player with the tutorial's
// hand on the second stage), or the whole of it.
class HostRun final {
public:
    // `extraSettings`: lines added to the deployment settings the run is given.
    explicit HostRun(int serverPort, std::vector<std::string> extraArguments = {}, const std::string& extraSettings = "");
    // The main job's whole script instead: the tutorial to its end.
    void playWholeMainJob();

    // Runs it to its end (at most `timeoutSeconds`); false when it could not run or was stopped.
    bool run(int timeoutSeconds = 300);

    int exitCode() const { return m_exitCode; }
    const std::string& output() const { return m_output; }
    // What it wrote to standard error, and its engine log.
    std::string errors() const;
    std::string log() const;
    std::string dump() const;
    // The "scene <Class> at frame <n>" lines, the classes only.
    std::vector<std::string> scenes() const;
    // The "player: ..." line.
    std::string summary() const;
    // The log lines that tell of a text missing from the text table, of placeholders that do not
    // match their values, or of a picture missing from the size manifest. The town's ticket
    // countdown ("globalstr679") is the town's own and left out.
    std::vector<std::string> unknownResourceLines() const;
    std::string dataFolder() const { return m_dir.path() + "/data"; }
    // The device key the host wrote on its first start (empty before).
    std::string deviceId() const;

private:
    engine::testkit::TemporaryDirectory m_dir;
    std::vector<std::string> m_arguments;
    int m_exitCode = -1;
    std::string m_output;
};

// A new device of a known account from the server list to the title: the server chosen, the
// account's session opened, the title's "Touch the screen to start" drawn.
extern const char* const kServerListToTheTitle;

// A new device of a known account before a run: a data folder that holds nothing but the
// device's id, as an example script played by hand starts from.
void writeDeviceId(const HostRun& host, const std::string& device);
// The one request a new device of a known account has refused: its store is new, so it offers a
// first nickname, and the account made its own long ago (the title follows as for any loaded
// account).
bool isNewDevicesFirstNickname(const gameserver::RequestRecord& request);
// The device of a returning player before a run: its id, the account on the main job's server
// under a nickname, the finished tutorial, and the rune popup's material hints seen that often.
void prepareReturningDevice(const HostRun& host, const std::string& device, const std::string& nickname,
                            int materialHints);
// The device of a run some time later: the tutorial is over on it. The account index it holds
// (-1 when its store does not open).
int finishTutorialOnDevice(const HostRun& run);
// The main road played on `road` to its end and the tutorial then finished on its device: the
// account's index in `userIndex`.
void playTheTutorialThrough(HostRun& road, int& userIndex);
// The requests the server was sent from its `from`th on, each checked answered 200 (a refusal
// is answered 200 too, with its reason, which the failure names).
std::vector<gameserver::RequestRecord> answeredSince(const gameserver::GameServer& server, std::size_t from);

}  // namespace mainroad_test
