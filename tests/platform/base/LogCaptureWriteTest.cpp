// A capture's kept lines are written as one batch: where they would have gone line by line, in
// their order, with no other thread's line between them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"

namespace {

using Lines = std::vector<std::string>;

// What reached the log's sinks: `single` line by line, `batches` through the form for many lines.
struct Seen {
    Lines single;
    std::vector<Lines> batches;
};

void keepInto(engine::LogCapture& capture, const Lines& lines) {
    capture.start();
    for (const std::string& line : lines) engine::Log::write(line);
    capture.stop();
}

struct WriteCase {
    const char* name;
    bool sink;       // a line sink installed
    bool linesSink;  // and its form for many lines
    bool nested;     // another capture runs on this thread when the lines are written
    Lines kept;
    Seen expected;
    // What the outer capture holds afterwards (nested cases only).
    Lines outerHolds;
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<WriteCase> writeCases() {
    return {
        {"noLines", true, true, false, {}, {{}, {}}, {}},
        {"oneByOneWithoutAFormForMany", true, false, false, {"questValue: 3", "", "!!!! b"},
         {{"questValue: 3", "", "!!!! b"}, {}}, {}},
        {"atOnceThroughTheFormForMany", true, true, false, {"questValue: 3", "", "!!!! b"},
         {{}, {{"questValue: 3", "", "!!!! b"}}}, {}},
        {"aNulInsideALineKept", true, true, false, {std::string("na\0me", 5), "x"},
         {{}, {{std::string("na\0me", 5), "x"}}}, {}},
        {"keptByTheCaptureRunningHere", true, true, true, {"first", "second"}, {{}, {}},
         {"before", "first", "second"}},
        {"nestedOneByOne", true, false, true, {"only"}, {{}, {}}, {"before", "only"}},
    };
}

class LogCaptureWrite : public ::testing::TestWithParam<WriteCase> {
protected:
    void SetUp() override {
        const WriteCase& c = GetParam();
        m_previous = engine::Log::setSink(
            c.sink ? engine::Log::Sink([this](std::string_view line) { m_seen.single.emplace_back(line); })
                   : engine::Log::Sink());
        if (c.linesSink) {
            engine::LogCapture::setLinesSink([this](const engine::LogCapture& lines) {
                Lines batch;
                for (std::size_t i = 0; i < lines.size(); ++i) batch.emplace_back(lines.line(i));
                m_seen.batches.push_back(batch);
            });
        }
    }
    void TearDown() override { engine::Log::setSink(std::move(m_previous)); }

    Seen m_seen;

private:
    engine::Log::Sink m_previous;
};

}  // namespace

TEST_P(LogCaptureWrite, LinesGoWhereTheyWouldHaveGoneInOrder) {
    const WriteCase& c = GetParam();
    engine::LogCapture capture;
    keepInto(capture, c.kept);
    ASSERT_EQ(capture.size(), c.kept.size());

    engine::LogCapture outer;
    if (c.nested) {
        outer.start();
        engine::Log::write("before");
    }
    capture.writeAll();
    if (c.nested) outer.stop();

    EXPECT_EQ(m_seen.single, c.expected.single);
    EXPECT_EQ(m_seen.batches, c.expected.batches);
    Lines held;
    for (std::size_t i = 0; i < outer.size(); ++i) held.emplace_back(outer.line(i));
    EXPECT_EQ(held, c.outerHolds);
    EXPECT_EQ(capture.size(), c.kept.size()) << "writing leaves the capture's lines";
}

INSTANTIATE_TEST_SUITE_P(Cases, LogCaptureWrite, ::testing::ValuesIn(writeCases()),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// The outer capture hands on, at once, the lines a nested capture handed it.
TEST(LogCaptureWriteNested, HandedOnLinesReachTheSinkInTheOrderTheyWereLogged) {
    Lines seen;
    engine::Log::Sink previous =
        engine::Log::setSink([&seen](std::string_view line) { seen.emplace_back(line); });
    {
        engine::LogCapture outer;
        engine::LogCapture inner;
        outer.start();
        engine::Log::write("a");
        inner.start();
        engine::Log::write("b");
        engine::Log::write("c");
        inner.stop();
        inner.writeAll();
        engine::Log::write("d");
        outer.stop();
        outer.writeAll();
    }
    engine::Log::setSink(std::move(previous));
    EXPECT_EQ(seen, (Lines{"a", "b", "c", "d"}));
}

// A sink installed after the form for many lines takes a capture's lines itself: the form went
// with the sink it came with.
TEST(LogCaptureWriteSinks, ReplacingTheSinkDropsItsFormForMany) {
    Lines single;
    int batches = 0;
    engine::Log::Sink previous = engine::Log::setSink([](std::string_view) {});
    engine::LogCapture::setLinesSink([&batches](const engine::LogCapture&) { ++batches; });
    engine::Log::setSink([&single](std::string_view line) { single.emplace_back(line); });

    engine::LogCapture capture;
    keepInto(capture, {"one", "two"});
    capture.writeAll();
    engine::Log::setSink(std::move(previous));

    EXPECT_EQ(batches, 0);
    EXPECT_EQ(single, (Lines{"one", "two"}));
}

struct StderrCase {
    const char* name;
    bool quiet;
    std::string expected;
};

class LogCaptureWriteStderr : public ::testing::TestWithParam<StderrCase> {
protected:
    void TearDown() override { engine::Log::setQuiet(false); }
};

// Without a sink the lines go to standard error, one line end after each, unless quiet.
TEST_P(LogCaptureWriteStderr, WithoutASinkTheLinesGoToStandardError) {
    engine::Log::Sink previous = engine::Log::setSink({});
    engine::Log::setQuiet(GetParam().quiet);
    engine::LogCapture capture;
    keepInto(capture, {"first", "", "third"});
    ::testing::internal::CaptureStderr();
    capture.writeAll();
    const std::string written = ::testing::internal::GetCapturedStderr();
    engine::Log::setSink(std::move(previous));
    EXPECT_EQ(written, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogCaptureWriteStderr,
                         ::testing::Values(StderrCase{"loud", false, "first\n\nthird\n"},
                                           StderrCase{"quiet", true, ""}),
                         [](const ::testing::TestParamInfo<StderrCase>& info) { return std::string(info.param.name); });

// A line another thread logs while a capture's lines are being written comes after all of them.
TEST(LogCaptureWriteThreads, NoOtherThreadsLineComesBetweenTheLines) {
    Lines seen;
    std::thread other;
    engine::Log::Sink previous = engine::Log::setSink([&](std::string_view line) {
        seen.emplace_back(line);
        if (line == "first") {
            other = std::thread([] { engine::Log::write("other thread"); });
            // Time for the other thread to reach the log while the batch is under way.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    engine::LogCapture capture;
    keepInto(capture, {"first", "second", "third"});
    capture.writeAll();
    other.join();
    engine::Log::setSink(std::move(previous));
    EXPECT_EQ(seen, (Lines{"first", "second", "third", "other thread"}));
}
