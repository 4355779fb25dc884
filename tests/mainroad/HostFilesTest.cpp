// The host program given bad files or folders: each is named with its reason and the host ends
// with exit code 2 before it starts the game, touching nothing that is not its own; and what the
// host writes (the data folder, the device id, the settings store, its log) is for its owner only.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "testing/TemporaryDirectory.h"

namespace {

using mainroad_test::HostRun;

mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

struct BadFileCase {
    const char* name;
    const char* option;
    // "@dir": a folder, "@big": 2 MB of text, "@latin1": not UTF-8, "@link": a link to /dev/zero,
    // "@notes": a regular file of the user's, "@no-id": a folder whose device id file holds no
    // id, else a path
    const char* file;
    const char* reason;
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.option << " " << c.file; }

class HostFiles : public ::testing::TestWithParam<BadFileCase> {
protected:
    std::string fileFor(const std::string& file) {
        if (file == "@dir") return folder.path();
        if (file == "@big") {
            std::ofstream(folder.file("big.txt")) << std::string(2 * 1024 * 1024, '#');
            return folder.file("big.txt");
        }
        if (file == "@latin1") {
            std::ofstream(folder.file("latin1.txt")) << "# caf\xE9\n+0 end\n";
            return folder.file("latin1.txt");
        }
        if (file == "@notes" || file == "@no-id") {
            std::ofstream(folder.file("notes")) << "notes\n";
            ::chmod(folder.file("notes").c_str(), 0644);
            std::filesystem::create_directories(folder.file("data"));
            std::ofstream(folder.file("data/device-id")) << "xyz\n";
            return folder.file(file == "@notes" ? "notes" : "data");
        }
        if (file == "@link") {
            std::filesystem::create_symlink("/dev/zero", folder.file("zero"));
            return folder.file("zero");
        }
        return file;
    }
    engine::testkit::TemporaryDirectory folder;
};

TEST_P(HostFiles, AreRefusedWithTheirReasonAndExitCodeTwo) {
    const BadFileCase& c = GetParam();
    HostRun host(1, {c.option, fileFor(c.file), "--frames", "5"});
    ASSERT_TRUE(host.run(60));
    EXPECT_EQ(host.exitCode(), 2) << host.errors();
    EXPECT_NE(host.errors().find(c.reason), std::string::npos) << host.errors();
    EXPECT_EQ(host.output().find("scene "), std::string::npos) << "the game started";
    if (std::filesystem::exists(folder.file("notes"))) {
        EXPECT_EQ(modeOf(folder.file("notes")), 0644u) << "a file of the user's changed its mode";
        std::ifstream notes(folder.file("notes"));
        std::string line;
        EXPECT_TRUE(std::getline(notes, line) && line == "notes") << "a file of the user's changed";
        std::ifstream id(folder.file("data/device-id"));
        EXPECT_TRUE(std::getline(id, line) && line == "xyz") << "the device id file was written over";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostFiles,
    ::testing::Values(BadFileCase{"ConfigFolder", "--config", "@dir", "is a folder, not a file"},
                      BadFileCase{"ConfigZero", "--config", "/dev/zero", "is not a regular file"},
                      BadFileCase{"ConfigLinkToZero", "--config", "@link", "is not a regular file"},
                      BadFileCase{"ConfigTooLong", "--config", "@big", "is longer than 1048576 bytes"},
                      BadFileCase{"ConfigMissing", "--config", "/nonexistent/thornveil.conf", "cannot be read"},
                      BadFileCase{"ScriptZero", "--script", "/dev/zero", "is not a regular file"},
                      BadFileCase{"ScriptFolder", "--script", "@dir", "is a folder, not a file"},
                      BadFileCase{"ScriptTooLong", "--script", "@big", "is longer than 1048576 bytes"},
                      BadFileCase{"ScriptNotUtf8", "--script", "@latin1", "is not UTF-8 text"},
                      BadFileCase{"DataUnderProc", "--data", "/proc/thornveil-data",
                                  "the data folder /proc/thornveil-data cannot be made: "},
                      BadFileCase{"DataProc", "--data", "/proc", "the data folder /proc cannot be written: "},
                      BadFileCase{"DataARegularFile", "--data", "@notes", "/notes is not a folder"},
                      BadFileCase{"DeviceIdOfNoId", "--data", "@no-id",
                                  "/data/device-id holds no device id (32 hexadecimal digits); it is left as it is"},
                      BadFileCase{"ResourcesMissing", "--resources", "/nonexistent/thornveil-resources",
                                  "the resource folder /nonexistent/thornveil-resources is not there"},
                      BadFileCase{"ShotsARegularFile", "--shots", "@notes", "the shots folder "}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// A bad option is named on the first line, the way to the whole usage on the one after it, and
// nothing else is said: the line that says what went wrong is not lost among the usage's.
TEST(HostArguments, ABadOneIsNamedFirstAndTheUsageTakesOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"--dmp", "-"}, "thornveil: unknown argument \"--dmp\""},
        {{"--frames", "many"}, "thornveil: --frames needs a whole number"},
        {{"--steps", "abc"}, "thornveil: --steps needs a whole number above 0"},
        {{"--seed"}, "thornveil: --seed needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        HostRun host(1, c.args);
        ASSERT_TRUE(host.run(60));
        EXPECT_EQ(host.exitCode(), 2);
        std::istringstream errors(host.errors());
        std::vector<std::string> lines;
        for (std::string line; std::getline(errors, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), 2u) << host.errors();
        EXPECT_EQ(lines[0], c.line);
        EXPECT_EQ(lines[1].rfind("usage: thornveil [options] (thornveil --help lists them", 0), 0u) << lines[1];
    }
}

// A script may begin with a byte-order mark, as the configuration may.
TEST(HostScript, AByteOrderMarkIsAccepted) {
    engine::testkit::TemporaryDirectory folder;
    std::ofstream(folder.file("bom.script")) << "\xEF\xBB\xBF# a script saved by an editor that marks UTF-8\n+3 end\n";
    std::ofstream(folder.file("bom.conf")) << "\xEF\xBB\xBF# settings\n";
    HostRun host(1, {"--script", folder.file("bom.script"), "--config", folder.file("bom.conf")});
    ASSERT_TRUE(host.run(60));
    EXPECT_EQ(host.exitCode(), 0) << host.errors();
}

struct NeedCase {
    const char* name;
    const char* script;
    const char* option;  // what the line needs, with its value under the run's folder
    const char* value;
    const char* refusal;
};

void PrintTo(const NeedCase& c, std::ostream* os) { *os << c.name; }

class HostScriptNeeds : public ::testing::TestWithParam<NeedCase> {};

// A script line that needs what the command line did not give refuses the script when it is read,
// before the game starts, as an option it cannot read does; given it, the script plays.
TEST_P(HostScriptNeeds, ALineWithoutWhatItNeedsRefusesTheScriptBeforeTheRun) {
    const NeedCase& c = GetParam();
    engine::testkit::TemporaryDirectory folder;
    std::ofstream(folder.file("needs.script")) << c.script;
    HostRun without(1, {"--script", folder.file("needs.script")});
    ASSERT_TRUE(without.run(60));
    EXPECT_EQ(without.exitCode(), 2) << without.errors();
    EXPECT_NE(without.errors().find(c.refusal), std::string::npos) << without.errors();
    EXPECT_EQ(without.output().find("scene "), std::string::npos) << "the game started";
    EXPECT_FALSE(std::filesystem::exists(without.dataFolder())) << "nothing was written";

    const std::string value = c.value[0] == '/' ? folder.path() + c.value : c.value;
    HostRun with(1, {"--script", folder.file("needs.script"), c.option, value});
    ASSERT_TRUE(with.run(60));
    EXPECT_EQ(with.exitCode(), 0) << with.errors();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HostScriptNeeds,
    ::testing::Values(NeedCase{"AShotWithoutAShotsFolder", "# the town\n+20 idle\n+1 shot town\n+1 end\n", "--shots",
                               "/shots", "needs.script: line 3: a shot needs a folder for its picture (--shots DIR)"},
                      NeedCase{"AValueNotGiven", "+5 idle\n+2 ${last}\n", "--set", "last=end",
                               "needs.script: line 2: no value for ${last}: give one with --set last=TEXT"}),
    [](const ::testing::TestParamInfo<NeedCase>& info) { return std::string(info.param.name); });

// A run whose frames end while its script still has lines left did not play the script: it fails,
// naming the frame limit and the line it stood at; a script done before the limit is no failure.
TEST(HostScript, ARunThatEndsBeforeItsScriptFailsWithExitCodeThree) {
    engine::testkit::TemporaryDirectory folder;
    std::ofstream(folder.file("short.script")) << "# waits for a scene that never comes\n+0 wait-limit 100000\n"
                                                  "+0 wait-scene NoSuchScene\n+0 end\n";
    std::ofstream(folder.file("done.script")) << "+2 touch 1 1\n";
    HostRun stopped(1, {"--script", folder.file("short.script"), "--frames", "40"});
    ASSERT_TRUE(stopped.run(60));
    EXPECT_EQ(stopped.exitCode(), 3);
    EXPECT_NE(stopped.errors().find("the script did not end: frame limit 40 reached at line 3"), std::string::npos)
        << stopped.errors();
    HostRun done(1, {"--script", folder.file("done.script"), "--frames", "40"});
    ASSERT_TRUE(done.run(60));
    EXPECT_EQ(done.exitCode(), 0) << done.errors();
}

// The device id opens the account and the store holds it: what the host writes is its owner's
// alone, whatever the umask; a data folder open to others from before is narrowed.
TEST(HostDataFolder, EverythingWrittenIsForTheOwnerOnly) {
    engine::testkit::TemporaryDirectory folder;
    std::ofstream(folder.file("short.script")) << "30 end\n";
    HostRun host(1, {"--script", folder.file("short.script")});
    std::filesystem::create_directories(host.dataFolder());
    ::chmod(host.dataFolder().c_str(), 0755);
    const mode_t before = ::umask(0);
    ASSERT_TRUE(host.run(60));
    ::umask(before);
    EXPECT_EQ(host.exitCode(), 0) << host.errors();
    EXPECT_EQ(modeOf(host.dataFolder()), 0700u);
    EXPECT_EQ(modeOf(host.dataFolder() + "/device-id"), 0600u);
    EXPECT_EQ(modeOf(host.dataFolder() + "/settings.db"), 0600u);
    EXPECT_EQ(modeOf(std::filesystem::path(host.dataFolder()).parent_path().string() + "/host.log"), 0600u);
}

}  // namespace
