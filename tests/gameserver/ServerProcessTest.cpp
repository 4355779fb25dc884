#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "DistributionPages.h"
#include "GameClient.h"
#include "GameServer.h"

namespace {

// thornveil-server as the host script runs it: a child process whose first line names its port.
class ServerProcess final {
public:
    explicit ServerProcess(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            int quiet = open("/dev/null", O_WRONLY);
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
TEST(ServerProcess, SeedsAnExamplesPlayersForTheDeviceNamed) {
    ServerProcess process({"--server", "13", "--example-player", "arena", "a7e0a41aa7e0a41aa7e0a41aa7e0a41a"});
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

TEST(ServerProcess, RefusesArgumentsItDoesNotKnow) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--colour"}, {"--port"}, {"--port", "x"},
             {"--port", "70000"}, {"--seed", "-"}, {"--server", "0"}, {"--server", "31"}, {"--example-player"},
             {"--example-player", "arena"}, {"--example-player", "arena", ""}, {"--example-player", "nowhere", "k1"},
             {"--example-player", "arena", "k1", "--example-player", "cave", "k2"}}) {
        ServerProcess process(args);
        EXPECT_EQ(process.stop(0), 2) << args[0];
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
