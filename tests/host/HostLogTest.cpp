// The host's log file: each line the engine logs lands in it as one text line, as it stands.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "HostLog.h"
#include "engine/base/Log.h"

namespace {

struct LineCase {
    const char* name;
    std::string line;     // what the engine logs
    std::string written;  // what the file holds for it
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class HostLogLines : public ::testing::TestWithParam<LineCase> {
protected:
    void TearDown() override { std::filesystem::remove(path); }
    const std::string path =
        ::testing::TempDir() + "host-log-" + std::to_string(::getpid()) + "-" + GetParam().name + ".log";
};

}  // namespace

TEST_P(HostLogLines, LandInTheFileAsTheyStand) {
    std::vector<std::string> heard;
    {
        HostLog log;
        ASSERT_TRUE(log.open(path));
        log.setListener([&](std::string_view line) { heard.emplace_back(line); });
        engine::Log::write("before");
        engine::Log::write(GetParam().line);
        engine::log("after %d%%", 7);
    }
    EXPECT_EQ(readWhole(path), "before\n" + GetParam().written + "\nafter 7%\n");
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1], GetParam().line) << "the listener hears the whole line";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HostLogLines,
    ::testing::Values(LineCase{"plain", "TextureCache: picture \"a.png\" missing", "TextureCache: picture \"a.png\" missing"},
                      LineCase{"empty", "", ""},
                      LineCase{"percent_signs_kept", "100% %d %s", "100% %d %s"},
                      LineCase{"cut_at_a_nul", std::string("name\0tail", 9), "name"},
                      LineCase{"long", std::string(5000, 'x'), std::string(5000, 'x')},
                      LineCase{"utf8", "\xea\xb8\xb8\xeb\x93\x9c", "\xea\xb8\xb8\xeb\x93\x9c"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The host writes the file between frames: what was logged before a flush is in the file while
// the log is still open (a crash later keeps it), also when a frame logs more than fits at once.
TEST(HostLogFlush, LinesLoggedBeforeAFlushAreInTheOpenFile) {
    const std::string path = ::testing::TempDir() + "host-log-" + std::to_string(::getpid()) + "-flush.log";
    {
        HostLog log;
        ASSERT_TRUE(log.open(path));
        engine::Log::write("frame 1");
        log.flush();
        EXPECT_EQ(readWhole(path), "frame 1\n");

        std::string expected = "frame 1\n";
        for (int i = 0; i < 30000; ++i) {
            const std::string line = "frame 2 line " + std::to_string(i);
            engine::Log::write(line);
            expected += line + "\n";
        }
        log.flush();
        EXPECT_EQ(readWhole(path), expected) << "every line once, in order";
    }
    std::filesystem::remove(path);
}
