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
#include "engine/base/LogCapture.h"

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

// A capture's lines (a reply read off the frame) reach the file or standard error and the
// listener as the same lines would one by one: in order, each cut at a NUL in the file.
struct BatchCase {
    const char* name;
    bool toFile;
    std::vector<std::string> kept;
    std::string written;  // what the file or standard error holds, between "before" and "after"
    friend void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }
};

class HostLogBatch : public ::testing::TestWithParam<BatchCase> {
protected:
    void TearDown() override { std::filesystem::remove(path); }
    const std::string path =
        ::testing::TempDir() + "host-log-" + std::to_string(::getpid()) + "-batch-" + GetParam().name + ".log";
};

TEST_P(HostLogBatch, ACapturesLinesLandAsTheSingleLinesWould) {
    const BatchCase& c = GetParam();
    engine::LogCapture capture;
    capture.start();
    for (const std::string& line : c.kept) engine::Log::write(line);
    capture.stop();

    std::vector<std::string> heard;
    std::string written;
    {
        HostLog log;
        if (!c.toFile) ::testing::internal::CaptureStderr();
        ASSERT_TRUE(log.open(c.toFile ? path : std::string()));
        log.setListener([&](std::string_view line) { heard.emplace_back(line); });
        engine::Log::write("before");
        capture.writeAll();
        engine::Log::write("after");
        if (!c.toFile) written = ::testing::internal::GetCapturedStderr();
    }
    if (c.toFile) written = readWhole(path);
    EXPECT_EQ(written, "before\n" + c.written + "after\n");
    std::vector<std::string> expectedHeard{"before"};
    expectedHeard.insert(expectedHeard.end(), c.kept.begin(), c.kept.end());
    expectedHeard.emplace_back("after");
    EXPECT_EQ(heard, expectedHeard) << "the listener hears each whole line, in order";
}

INSTANTIATE_TEST_SUITE_P(
    Batches, HostLogBatch,
    ::testing::Values(
        BatchCase{"file", true, {"questValue: 0", "questValue: 12"}, "questValue: 0\nquestValue: 12\n"},
        BatchCase{"file_empty_line", true, {"", "x"}, "\nx\n"},
        BatchCase{"file_cut_at_a_nul", true, {"a", std::string("name\0tail", 9), "b"}, "a\nname\nb\n"},
        BatchCase{"file_none", true, {}, ""},
        BatchCase{"stderr", false, {"questValue: 0", "questValue: 12"}, "questValue: 0\nquestValue: 12\n"},
        BatchCase{"stderr_cut_at_a_nul", false, {std::string("name\0tail", 9), "b"}, "name\nb\n"}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

// A capture holding more than the pending room: the file still gets each line once, in order.
TEST(HostLogFlush, ACaptureLargerThanThePendingRoomLandsWhole) {
    const std::string path = ::testing::TempDir() + "host-log-" + std::to_string(::getpid()) + "-big-batch.log";
    engine::LogCapture capture;
    capture.start();
    std::string expected = "small\n";
    for (int i = 0; i < 30000; ++i) {
        const std::string line = "kept line " + std::to_string(i);
        engine::Log::write(line);
        expected += line + "\n";
    }
    capture.stop();
    {
        HostLog log;
        ASSERT_TRUE(log.open(path));
        engine::Log::write("small");
        capture.writeAll();
        log.flush();
        EXPECT_EQ(readWhole(path), expected);
    }
    std::filesystem::remove(path);
}

// With a batch listener, a capture's lines reach it in one call, whole and in order, and not the
// single-line listener, which still hears the lines logged one by one; the file or standard error
// gets the same as without it.
class HostLogBatchListener : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override { std::filesystem::remove(path); }
    const std::string path = ::testing::TempDir() + "host-log-" + std::to_string(::getpid()) + "-batch-listener-" +
                             (GetParam() ? "file" : "stderr") + ".log";
};

TEST_P(HostLogBatchListener, HearsACaptureInOneCall) {
    const bool toFile = GetParam();
    engine::LogCapture capture;
    capture.start();
    engine::Log::write("questValue: 0");
    engine::Log::write(std::string("name\0tail", 9));
    engine::Log::write("questValue: 12");
    capture.stop();

    std::vector<std::string> single;
    std::vector<std::vector<std::string>> batches;
    std::string written;
    {
        HostLog log;
        if (!toFile) ::testing::internal::CaptureStderr();
        ASSERT_TRUE(log.open(toFile ? path : std::string()));
        log.setListener([&](std::string_view line) { single.emplace_back(line); });
        log.setBatchListener([&](const engine::LogCapture& lines) {
            std::vector<std::string>& batch = batches.emplace_back();
            for (std::size_t i = 0; i < lines.size(); ++i) batch.emplace_back(lines.line(i));
        });
        engine::Log::write("before");
        capture.writeAll();
        engine::Log::write("after");
        if (!toFile) written = ::testing::internal::GetCapturedStderr();
    }
    if (toFile) written = readWhole(path);
    EXPECT_EQ(written, "before\nquestValue: 0\nname\nquestValue: 12\nafter\n");
    EXPECT_EQ(single, (std::vector<std::string>{"before", "after"}));
    const std::vector<std::vector<std::string>> expected{
        {"questValue: 0", std::string("name\0tail", 9), "questValue: 12"}};
    EXPECT_EQ(batches, expected);
}

INSTANTIATE_TEST_SUITE_P(Destinations, HostLogBatchListener, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "file" : "stderr");
                         });
