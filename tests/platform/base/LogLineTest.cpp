// Log lines reach the sink byte for byte as printf would write them, whichever way they are
// formatted, and lines logged while a capture runs on a thread wait for the capture's owner.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"

namespace {

// Copies each line that reaches the log sink into a vector for as long as the object lives. The
// sink holds this object's address, so the object has to stay where it was built.
class Lines {
public:
    Lines() {
        // setSink hands back the sink it replaces, which is kept so that it can be restored. The
        // line arrives as a view, so its text is copied to stay readable after the call.
        m_previous = engine::Log::setSink([this](std::string_view line) { m_seen.emplace_back(line); });
    }
    // The old sink returns before the members are destroyed, so no later line can be added to a
    // vector that is gone.
    ~Lines() { engine::Log::setSink(std::move(m_previous)); }
    const std::vector<std::string>& seen() const { return m_seen; }

private:
    engine::Log::Sink m_previous;
    std::vector<std::string> m_seen;
};

// The log call is stored rather than made, so that it runs only once the test has a sink in place
// for it.
struct LineCase {
    const char* name;
    std::function<void()> logIt;
    std::string expected;
};

// Both strings test length: 1500 characters overrun a 1024-byte buffer clearly, while 1024
// characters overrun it only by the closing NUL.
const std::string kLong(1500, 'q');
const std::string kFull(1024, 'r');
// Four letters with no NUL after them.
const char kUnended[4] = {'w', 'x', 'y', 'z'};

std::vector<LineCase> lineCases() {
    return {
        {"plainText", [] { engine::log("!!!!! response Str Start : \n"); }, "!!!!! response Str Start : \n"},
        {"int", [] { engine::log("questValue: %d", 17); }, "questValue: 17"},
        {"zero", [] { engine::log("questValue: %d", 0); }, "questValue: 0"},
        {"lowestInt", [] { engine::log("%d|%i", INT_MIN, -7); }, "-2147483648|-7"},
        {"highestInt", [] { engine::log("%d", INT_MAX); }, "2147483647"},
        {"unsigned", [] { engine::log("%u", 4294967295U); }, "4294967295"},
        {"long", [] { engine::log("code %ld", LONG_MIN); }, "code -9223372036854775808"},
        {"longLong", [] { engine::log("%lld %llu", -1LL, ULLONG_MAX); }, "-1 18446744073709551615"},
        {"size", [] { engine::log("cut : %zu of %zu bytes", std::size_t{16000}, std::size_t{20000}); },
         "cut : 16000 of 20000 bytes"},
        {"texts", [] { engine::log("[%s|%s]", "", "ab"); }, "[|ab]"},
        {"korean", [] { engine::log("!!!!! \xEC\xA0\x91\xEC\x86\x8D : %s ", "http://127.0.0.1:8080/a.php"); },
         "!!!!! \xEC\xA0\x91\xEC\x86\x8D : http://127.0.0.1:8080/a.php "},
        {"cutText", [] { engine::log("%.*s", 3, "abcdef"); }, "abc"},
        {"cutPastItsEnd", [] { engine::log("<%.*s>", 5, "ab\0cd"); }, "<ab>"},
        {"negativeCut", [] { engine::log("%.*s", -1, "abc"); }, "abc"},
        {"cutOfUnendedText", [] { engine::log("%.*s!", 4, kUnended); }, "wxyz!"},
        {"percent", [] { engine::log("100%% %c", 'x'); }, "100% x"},
        {"nulCharacter", [] { engine::log("a%cb", 0); }, std::string("a\0b", 3)},
        {"pingLine",
         [] { engine::log("!!!! pingDelayMax : %d ,  pingDelayAvg : %d,  pingDelayMin : %d ", 31, 12, -2); },
         "!!!! pingDelayMax : 31 ,  pingDelayAvg : 12,  pingDelayMin : -2 "},
        {"width", [] { engine::log("[%5d|%-3d]", 42, 7); }, "[   42|7  ]"},
        {"real", [] { engine::log("!!!!TestTest-6 %.0f", 48213907.0); }, "!!!!TestTest-6 48213907"},
        {"general", [] { engine::log("%g then %d", 0.5, 3); }, "0.5 then 3"},
        {"hex", [] { engine::log("%x", 255); }, "ff"},
        {"nullText",
         [] {
             // Being volatile, the pointer is read at run time, so the compiler can't see a
             // constant null passed to %s and warn about the call or rewrite it.
             const char* volatile none = nullptr;
             engine::log("[%s]", none);
         },
         "[(null)]"},
        {"longLine", [] { engine::log("%s", kLong.c_str()); }, kLong},
        {"longLineAfterAReal", [] { engine::log("%.1f %s", 2.25, kLong.c_str()); }, "2.2 " + kLong},
        {"exactlyTheStackBuffer", [] { engine::log("%s", kFull.c_str()); }, kFull},
    };
}

TEST(LogLine, EachLineReachesTheSinkAsPrintfWritesIt) {
    for (const LineCase& c : lineCases()) {
        // A new collector for each case keeps the count at one line, which also shows that long
        // lines arrive whole and not in pieces.
        Lines lines;
        c.logIt();
        ASSERT_EQ(lines.seen().size(), 1U) << c.name;
        EXPECT_EQ(lines.seen()[0], c.expected) << c.name;
    }
}

TEST(LogCapture, KeepsTheThreadsLinesUntilTheyAreWrittenInOrder) {
    Lines lines;
    engine::LogCapture capture;
    capture.start();
    engine::log("first %d", 1);
    engine::Log::write("second");
    engine::LogCapture inner;
    // While the inner capture runs it takes the thread's lines in place of the outer one. Stopping
    // it makes the outer capture current again, so the third line lands there.
    inner.start();
    engine::log("inner");
    inner.stop();
    engine::log("third %s", "x");
    capture.stop();
    engine::log("after");

    ASSERT_EQ(lines.seen(), std::vector<std::string>{"after"});
    ASSERT_EQ(capture.size(), 3U);
    EXPECT_EQ(capture.line(0), "first 1");
    EXPECT_EQ(capture.line(2), "third x");
    ASSERT_EQ(inner.size(), 1U);

    // Lines come out in the order of the writeAll calls, not the order of logging: "inner" was
    // logged before "third x" but is written after it.
    capture.writeAll();
    inner.writeAll();
    EXPECT_EQ(lines.seen(), (std::vector<std::string>{"after", "first 1", "second", "third x", "inner"}));
}

TEST(LogCapture, CatchesOnlyTheLinesOfItsOwnThread) {
    Lines lines;
    engine::LogCapture capture;
    std::thread worker([&capture] {
        // The capture starts on the worker, not on the thread that built it, and it is the
        // starting thread whose lines it takes.
        capture.start();
        engine::log("worker %d", 2);
        capture.stop();
    });
    // The join comes before the capture is read, so the two threads never use it at the same time.
    worker.join();
    engine::log("main %d", 1);
    ASSERT_EQ(lines.seen(), std::vector<std::string>{"main 1"});
    ASSERT_EQ(capture.size(), 1U);
    EXPECT_EQ(capture.line(0), "worker 2");
}

TEST(LogCapture, AnUnstoppedCaptureStopsWhenItGoes) {
    Lines lines;
    {
        engine::LogCapture capture;
        capture.start();
        // No one calls writeAll, so this line is dropped with the capture and never reaches the
        // sink.
        engine::log("kept");
    }
    engine::log("written");
    EXPECT_EQ(lines.seen(), std::vector<std::string>{"written"});
}

}  // namespace
