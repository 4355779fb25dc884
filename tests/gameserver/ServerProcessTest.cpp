#include <httplib.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DistributionPages.h"
#include "GameClient.h"
#include "GameServer.h"
#include "GameTables.h"
#include "core/TableTestSupport.h"
#include "testing/TemporaryDirectory.h"

namespace {

// thornveil-server as the host script runs it: a child process whose first line names its port.
// Its standard error goes to `errorFile` when one is named.
class ServerProcess final {
public:
    explicit ServerProcess(std::vector<std::string> args, const std::string& errorFile = "") {
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            int quiet = errorFile.empty() ? open("/dev/null", O_WRONLY) : open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(quiet, STDERR_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            std::string binary = THORNVEIL_SERVER_BINARY;
            argv.push_back(binary.data());
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        m_out = out[0];
    }

    ~ServerProcess() {
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) close(m_out);
    }

    // The first line of standard output, or what came before the pipe closed or 10 s passed.
    std::string firstLine() {
        std::string line;
        char c = 0;
        pollfd fd{m_out, POLLIN, 0};
        while (poll(&fd, 1, 10000) > 0 && read(m_out, &c, 1) == 1 && c != '\n') line.push_back(c);
        return line;
    }

    // Sends `signal` (0: none) and returns the exit status, -1 when it did not exit normally.
    int stop(int signal) {
        if (signal != 0) kill(m_pid, signal);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    bool m_reaped = false;
};

// A free port below the kernel's range for outgoing connections, so that no other test's client
// can take it between this probe and the server's bind.
int quietFreePort() {
    for (int attempt = 0; attempt < 200; ++attempt) {
        int port = 20000 + (getpid() * 7 + attempt * 13) % 10000;
        int sock = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool bound = bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(sock);
        if (bound) return port;
    }
    return 0;
}

int portOf(const std::string& line) {
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.rfind(prefix, 0) != 0) return 0;
    return std::stoi(line.substr(prefix.size()));
}

TEST(ServerProcess, NamesItsPortFirstServesAndStopsOnTerm) {
    ServerProcess process({"--time", "1700000000", "--seed", "3"});
    std::string line = process.firstLine();
    int port = portOf(line);
    ASSERT_GT(port, 0) << line;
    GameClient client(port);
    EXPECT_EQ(client.distribution(gameserver::DistributionPages::kVersionPath).integer(0, "version0"), 176);
    client.bootNewDevice("device-1");
    EXPECT_EQ(client.userIndex, 1);
    EXPECT_EQ(client.post("current_servertime").integer(0, "current_servertime"), 1700000000);
    EXPECT_EQ(process.stop(SIGTERM), 0);
}

// The explorer's controls listen only when asked, on a port of their own named second.
TEST(ServerProcess, NamesItsControlPortSecondWhenAskedAndMovesItsClockThere) {
    ServerProcess process({"--time", "1700000000", "--control-port", "0"});
    const int port = portOf(process.firstLine());
    ASSERT_GT(port, 0);
    const std::string second = process.firstLine();
    const std::string prefix = "control on 127.0.0.1:";
    ASSERT_EQ(second.rfind(prefix, 0), 0u) << second;
    const int control = std::stoi(second.substr(prefix.size()));
    ASSERT_NE(control, port);
    GameClient client(port);
    client.bootNewDevice("device-1");
    httplib::Client http("127.0.0.1", control);
    const httplib::Result moved = http.Post("/clock", "advance=3600", "application/x-www-form-urlencoded");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->status, 200);
    EXPECT_EQ(client.post("current_servertime").integer(0, "current_servertime"), 1700003600);
    // The game's port answers no control.
    EXPECT_EQ(client.raw("POST", "/clock", "advance=3600").status, 404);
    EXPECT_EQ(process.stop(SIGTERM), 0);
}

TEST(ServerProcess, TakesTheGivenPortAndRefusesABusyOne) {
    gameserver::GameServerOptions options;
    options.logSink = [](const std::string&) {};
    gameserver::GameServer busy(options);
    ASSERT_TRUE(busy.start());
    ServerProcess clash({"--port", std::to_string(busy.port())});
    EXPECT_EQ(clash.stop(0), 1);

    int freePort = quietFreePort();
    ASSERT_GT(freePort, 0);
    ServerProcess process({"--port", std::to_string(freePort), "--maintenance"});
    ASSERT_EQ(portOf(process.firstLine()), freePort);
    GameClient client(freePort);
    EXPECT_EQ(client.distribution(gameserver::DistributionPages::kVersionPath).integer(0, "version0"), 99999);
    EXPECT_EQ(process.stop(SIGINT), 0);
}

TEST(ServerProcess, AnswersAsTheServerNumberItIsGivenAndListsItInItsSlot) {
    ServerProcess process({"--server", "13", "--time", "1700000000"});
    int port = portOf(process.firstLine());
    ASSERT_GT(port, 0);
    GameClient client(port);
    auto list = client.distribution(gameserver::DistributionPages::kServerListPath);
    EXPECT_EQ(list.integer(0, "server13"), 1);
    EXPECT_EQ(list.integer(0, "server1"), 0);
    client.serverNumber = 13;
    client.bootNewDevice("device-13");
    EXPECT_EQ(client.post("current_servertime").integer(0, "current_servertime"), 1700000000);
    // A device that still names server 1 is refused.
    client.serverNumber = 1;
    EXPECT_NE(client.post("current_servertime").status, 200);
    EXPECT_EQ(process.stop(SIGTERM), 0);
}

// The example's player is the account of the device named: the device's session finds it, its
// nickname made long ago (the arena's three rivals came first).
// A key given in capitals is the key the host reads from the same file: the device's lower-case
// key finds the player either way.
TEST(ServerProcess, SeedsAnExamplesPlayersForTheDeviceNamed) {
    for (const char* given : {"a7e0a41aa7e0a41aa7e0a41aa7e0a41a", "A7E0A41AA7E0A41AA7E0A41AA7E0A41A"}) {
        SCOPED_TRACE(given);
        ServerProcess process({"--server", "13", "--example-player", "arena", given});
        const int port = portOf(process.firstLine());
        ASSERT_GT(port, 0);
        GameClient client(port);
        client.serverNumber = 13;
        client.bootKnownDevice("a7e0a41aa7e0a41aa7e0a41aa7e0a41a");
        EXPECT_EQ(client.userIndex, 4);
        EXPECT_EQ(client.post("uservalue", {{"code", "11"}, {"changeid", "Wanderer"}}).integer(0, "return"), 100)
            << "the first nickname is already made";
        EXPECT_EQ(process.stop(SIGTERM), 0);
    }
}

// A bad argument is named on the first line of standard error, the usage after it.
TEST(ServerProcess, RefusesABadArgumentNamingItBeforeTheUsage) {
    const std::string key = "a7e0a41aa7e0a41aa7e0a41aa7e0a41a";
    const struct {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"--prot", "41234"}, "unknown argument \"--prot\""},
        {{"--port"}, "--port needs a whole number"},
        {{"--port", "abc"}, "--port needs a whole number, not \"abc\""},
        {{"--port", "99999"}, "--port needs a port from 0 to 65535, not \"99999\""},
        {{"--seed", "-"}, "--seed needs a whole number, not \"-\""},
        {{"--time", "99999999999999999999"}, "--time needs a whole number, not \"99999999999999999999\""},
        {{"--server", "0"}, "--server needs a server number from 1 to 30, not \"0\""},
        {{"--server", "31"}, "--server needs a server number from 1 to 30, not \"31\""},
        {{"--resources"}, "--resources needs a folder"},
        {{"--example-player"}, "--example-player needs an example's name (below)"},
        {{"--example-player", "nowhere", key}, "--example-player needs an example's name (below), not \"nowhere\""},
        {{"--example-player", "arena"}, "--example-player arena needs a device key of 32 hexadecimal digits"},
        {{"--example-player", "arena", ""}, "--example-player arena needs a device key of 32 hexadecimal digits"},
        {{"--example-player", "arena", "xyz"}, "--example-player arena needs a device key of 32 hexadecimal digits"},
        {{"--example-player", "arena", key, "--example-player", "cave", key},
         "--example-player is given once (one example a server)"},
        {{"--road-player", "xyz"}, "--road-player needs a device key of 32 hexadecimal digits"},
        {{"--road-player", key + "0"}, "--road-player needs a device key of 32 hexadecimal digits"},
        {{"--road-player", "a7e0a41aa7e0a41aa7e0a41aa7e0a41g"}, "--road-player needs a device key of 32 hexadecimal digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        engine::testkit::TemporaryDirectory logs;
        ServerProcess process(c.args, logs.file("server.err"));
        EXPECT_EQ(process.stop(0), 2);
        std::ifstream err(logs.file("server.err"));
        std::string first, second;
        std::getline(err, first);
        std::getline(err, second);
        EXPECT_EQ(first, "thornveil-server: " + std::string(c.line));
        EXPECT_EQ(second.rfind("usage: thornveil-server", 0), 0u) << second;
    }
}

}  // namespace

namespace {

TEST(ServerProcess, AnswersHelpWithItsUsageOnStandardOutputAndStartsNothing) {
    for (const char* asked : {"--help", "-h"}) {
        ServerProcess process({"--seed", "3", asked, "--port", "x"});
        EXPECT_EQ(process.firstLine().rfind("usage: thornveil-server", 0), 0u) << asked;
        EXPECT_EQ(process.stop(0), 0) << asked;
    }
}

}  // namespace

namespace {

std::string textOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the game's resource folder's data tables, one of them then spoiled or taken away.
struct TableCase {
    const char* name;
    const char* file;         // below res/Button
    const char* content;      // what it then holds; null: the file is gone
    bool sealed;              // the content enciphered as the game ships its tables
    const char* table;        // the table the server names
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }

class ServerTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(ServerTables, AMissingOrCorruptTableStopsTheStartWithALineNamingIt) {
    const TableCase& c = GetParam();
    engine::testkit::TemporaryDirectory resources;
    const std::filesystem::path button = std::filesystem::path(resources.path()) / "res" / "Button";
    std::filesystem::create_directories(button);
    for (const char* file : {"_library.txt", "_library2.txt", "_library3.txt", "_plugin.txt", "_plugin2.txt"}) {
        std::filesystem::copy_file(gameserver::GameTables::builtInFolder() + "/res/Button/" + file, button / file);
    }
    std::filesystem::remove(button / c.file);
    if (c.content) std::ofstream(button / c.file, std::ios::binary) << (c.sealed ? table_test::seal(c.content) : c.content);

    engine::testkit::TemporaryDirectory logs;
    ServerProcess process({"--seed", "3", "--resources", resources.path()}, logs.file("server.err"));
    EXPECT_EQ(process.firstLine(), "") << "it never listens";
    EXPECT_EQ(process.stop(0), 3);
    EXPECT_NE(textOf(logs.file("server.err")).find("thornveil-server: cannot start: the game's " + std::string(c.table) +
                                                     " table Button/" + c.file + " in " + resources.path() +
                                                     "/res is missing or corrupt\n"),
              std::string::npos)
        << textOf(logs.file("server.err"));
}

INSTANTIATE_TEST_SUITE_P(Tables, ServerTables, ::testing::Values(
    TableCase{"CrystalsMissing", "_library.txt", nullptr, false, "crystal"},
    TableCase{"CrystalsNotEnciphered", "_library.txt", "not a table", false, "crystal"},
    TableCase{"CrystalsOfAnotherShape", "_library.txt", R"({"CristalList": 3})", true, "crystal"},
    TableCase{"RewardsMissing", "_plugin2.txt", nullptr, false, "reward"},
    TableCase{"RewardsCut", "_plugin2.txt", R"({"RewardList": [{"Reward": [{"nDungeonKind": 1,)", true, "reward"},
    TableCase{"MineLevelsMissing", "_library2.txt", nullptr, false, "gold mine level"},
    TableCase{"MineStepsLeftOut", "_library2.txt", R"({"GoldMakeLvList": [{"GoldMake": [{"nLevel": 1, "nExp": 0}]}]})",
              true, "gold mine enhancement"},
    TableCase{"StonesMissing", "_library3.txt", nullptr, false, "gold mine stone"},
    TableCase{"StonesEmpty", "_library3.txt", "", false, "gold mine stone"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServerProcess, RefusesToStartWithoutAResourceFolder) {
    engine::testkit::TemporaryDirectory logs;
    ServerProcess process({"--resources", "/nonexistent/thornveil"}, logs.file("server.err"));
    EXPECT_EQ(process.stop(0), 3);
    EXPECT_NE(textOf(logs.file("server.err")).find("cannot start: the game's crystal table Button/_library.txt in "
                                                     "/nonexistent/thornveil/res is missing or corrupt"),
              std::string::npos);
    // In the process the same: the start answers false and says why.
    gameserver::GameServerOptions options;
    options.logSink = [](const std::string&) {};
    options.resources = "/nonexistent/thornveil";
    gameserver::GameServer server(options);
    EXPECT_FALSE(server.start());
    EXPECT_EQ(server.port(), 0);
    EXPECT_NE(server.tableFault().find("crystal table"), std::string::npos) << server.tableFault();
}

}  // namespace

namespace {

// The uids of a crystal list's entries of one step at +0, in list order.
std::vector<std::string> crystalsOf(GameClient& client, int category, int step) {
    const GameClient::Reply list = client.post("gear2", {{"category", std::to_string(category)}});
    std::vector<std::string> uids;
    for (long long j = 0; j < list.integer(2, "count"); ++j) {
        const std::string n = std::to_string(j);
        if (list.integer(0, "gearlist" + n) == step && list.integer(3, "ganghwalist" + n) == 0) {
            uids.push_back(std::to_string(list.integer(0, "gearindex" + n)));
        }
    }
    return uids;
}

// The probes of a price, an amount, an experience or a level the device names wrongly, on the
// process started as the roads start it: each is refused with a reason that begins "mismatch: "
// and names both values, and the balances stay as they were.
TEST(ServerProcess, RefusesWhatADeviceNamesWronglyWithTheGamesTables) {
    ServerProcess process({"--seed", "20261227", "--time", "1767225600", "--server", "13", "--resources",
                           gameserver::GameTables::builtInFolder()});
    const int port = portOf(process.firstLine());
    ASSERT_GT(port, 0);
    GameClient client(port);
    client.serverNumber = 13;
    client.bootNewDevice("device-probes");
    // The developer page's crystals of every kind and step, twice, and currencies.
    for (const char* code : {"29", "29", "1"}) ASSERT_EQ(client.post("testcode", {{"code", code}}).integer(0, "success"), 1);
    const std::vector<std::string> step4 = crystalsOf(client, 6, 4);
    ASSERT_EQ(step4.size(), 2u);
    client.post("dailyrewardget");
    const std::string record = "/explore/record.php?user_index=" + std::to_string(client.userIndex);
    const Json::Value before = client.raw("GET", record).root;
    ASSERT_TRUE(before.isObject());

    // The season's other six days (the reward table gives seven), open.
    std::string openSteps;
    for (int n = 1; n < 7; ++n) openSteps += "_0";
    struct Probe {
        const char* page;
        GameClient::Params params;
        const char* verdictKey;
        long long verdict;
        std::string reason;
    };
    const Probe probes[] = {
        // The game's crystal table, kind 1 step 4: a refine 1,000, a separation 50, a +level 100.
        {"cristalsegong2", {{"segong", step4[0] + "_0"}}, "return", 100,
         "mismatch: crystal " + step4[0] + " costs 1000, not 0"},
        {"cristalseperate2", {{"selid", step4[0]}, {"price", "2000000000"}}, "return", 0,
         "mismatch: crystal " + step4[0] + " costs 50, not 2000000000"},
        {"cristalgangwha2", {{"ganwha", step4[0] + "_" + step4[1] + "_0"}}, "return", 100,
         "mismatch: crystal " + step4[0] + " +0 costs 100, not 0"},
        {"cristalmultiseperate2", {{"step", "4"}, {"reward", "2000000000"}, {"seperate", "6_1,7_0,8_0,9_0,10_0"}}, "return", 0,
         "mismatch: the separation pays 50, not 2000000000"},
        // No stones add no experience and leave the mine at level 1.
        {"goldmake_levelup", {{"exp", "2000000000"}, {"nextlv", "1000"}, {"stons", "1_0,2_0,3_0,4_0,5_0"}}, "return", 10000,
         "mismatch: the stones add 0 experience, not 2000000000"},
        // Day 1's step draws 3,000 gold.
        {"dailyrewardset", {{"normal", "3" + openSteps}, {"special", "0" + openSteps}, {"reward", "3_0_2000000000"}}, "return",
         0, "mismatch: daily reward step 1 reward 1 is 2_0_3000, not 3_0_2000000000"},
        {"csdia", {{"cs_dia", "2000000000"}}, "return", 0,
         "mismatch: the platform holds no gift of 2000000000 diamonds for user m" + std::to_string(client.userIndex)},
        {"ganghwagearingbojo2", {{"weaponcode", "20"}, {"bojocode", "1"}, {"ganghwacnt", "0"}}, "return", 0,
         "mismatch: no item 20 +0 of category 4"},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.page);
        EXPECT_EQ(client.post(probe.page, probe.params).integer(0, probe.verdictKey), probe.verdict);
    }
    const Json::Value after = client.raw("GET", record).root;
    EXPECT_EQ(after["gold"].asDouble(), before["gold"].asDouble());
    EXPECT_EQ(after["diamonds"].asInt(), before["diamonds"].asInt());
    EXPECT_EQ(after["gear"].asInt(), before["gear"].asInt());
    std::vector<std::string> reasons;
    for (const Json::Value& line : after["mismatches"]) reasons.push_back(line.asString());
    std::vector<std::string> expected;
    for (const Probe& probe : probes) expected.push_back(std::string("/") + probe.page + ".php: " + probe.reason);
    EXPECT_EQ(reasons, expected);
    EXPECT_EQ(process.stop(SIGTERM), 0);
}

}  // namespace
