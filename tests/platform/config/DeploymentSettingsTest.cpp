/*
 * Pins how DeploymentSettings merges built-in defaults with "key = value" text, what it logs on
 * the way and when its change count moves. Tests register defaults, load text or a file over them
 * and read the result through getString, getInt and has. They share one settings instance, which
 * the fixture resets after each test. A LogCapture is created just before the calls whose log
 * lines matter, so where it stands in a test is part of what is checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>

#include "engine/config/DeploymentSettings.h"
#include "testing/LogCapture.h"
#include "testing/TemporaryDirectory.h"

using engine::DeploymentSettings;
using engine::testkit::LogCapture;

namespace {

class Deployment : public ::testing::Test {
protected:
    // The instance outlives the fixture, so keys left behind would answer reads in the next test
    // of the same process.
    void TearDown() override { settings.reset(); }
    DeploymentSettings& settings = DeploymentSettings::getInstance();
};

}  // namespace

// What one line of the file makes of the key "k".
TEST_F(Deployment, LinesReadAsKeyAndTrimmedValue) {
    // The text is the content of a whole file, which may have several lines, and the value is what
    // "k" must then read as.
    struct Case {
        const char* text;
        const char* value;
    };
    // The first equals sign splits the line, so "k = a=b&c=d" yields "a=b&c=d". A hash starts a
    // comment at the head of a line but is plain text inside a value. Blanks and a carriage return
    // around a value go, while quotes protect the blanks inside them and are dropped themselves.
    // When a key repeats, the last line wins. A "%d" passes through untouched, so whoever reads
    // the value can still use it as a format.
    const Case cases[] = {
        {"k = https://game.example.com/a.php", "https://game.example.com/a.php"},
        {"k=v", "v"},
        {"  k\t=\t spaced value \t", "spaced value"},
        {"k = a=b&c=d", "a=b&c=d"},
        {"k = #notacomment", "#notacomment"},
        {"k = \"  quoted  \"", "  quoted  "},
        {"k = \"\"", ""},
        {"k =", ""},
        {"k = v\r", "v"},
        {"\xEF\xBB\xBFk = after a byte-order mark", "after a byte-order mark"},
        {"k = first\nk = second", "second"},
        {"# k = commented\nk = real", "real"},
        {"k = https://game%d.example.com:5000", "https://game%d.example.com:5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a value from the previous row could stand in for a line that was not read
        // at all.
        settings.reset();
        LogCapture log;
        settings.loadText(c.text, "test.conf");
        EXPECT_EQ(settings.getString("k"), c.value);
    }
}

// A value from the file beats the default for the same key, and keys the file leaves out keep
// theirs. A key known just from a default counts as present.
TEST_F(Deployment, DefaultsHoldWhereTheFileIsSilent) {
    settings.registerDefaults({{"server.live", "https://built-in.example"},
                               {"server.test", "https://test.example"},
                               {"chat.version", "1.0"}});
    settings.loadText("server.live = https://from-file.example\n", "test.conf");
    EXPECT_EQ(settings.getString("server.live"), "https://from-file.example");
    EXPECT_EQ(settings.getString("server.test"), "https://test.example");
    EXPECT_TRUE(settings.has("chat.version"));
    EXPECT_FALSE(settings.has("nothing"));
}

// An unreadable number falls back in two steps. "three" gives way to the registered 3, while
// "broken" has the default "x", which is no number either, and ends at 0. A key with neither value
// nor default is also 0. Signs are accepted on both sides, so "+7" reads as 7.
TEST_F(Deployment, IntegersFallBackToTheBuiltInValue) {
    settings.registerDefaults({{"port", "5000"}, {"count", "3"}, {"broken", "x"}});
    settings.loadText("port = 6000\ncount = three\nnegative = -12\nplus = +7\n", "test.conf");
    // Created after the load, so the counts below cover the reads alone. Each of the three failing
    // reads logs one line.
    LogCapture log;
    EXPECT_EQ(settings.getInt("port"), 6000);
    EXPECT_EQ(settings.getInt("count"), 3);
    EXPECT_EQ(settings.getInt("negative"), -12);
    EXPECT_EQ(settings.getInt("plus"), 7);
    EXPECT_EQ(settings.getInt("broken"), 0);
    EXPECT_EQ(settings.getInt("absent"), 0);
    EXPECT_EQ(log.linesWith("count").size(), 1u);
    EXPECT_EQ(log.linesWith("broken").size(), 1u);
    EXPECT_EQ(log.linesWith("absent").size(), 1u);
}

// The second read returns the same empty text but stays quiet, so code that asks for a missing key
// again and again does not flood the log.
TEST_F(Deployment, AMissingKeyIsLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(settings.getString("publisher.name"), "");
    EXPECT_EQ(settings.getString("publisher.name"), "");
    EXPECT_EQ(log.linesWith("publisher.name").size(), 1u);
}

TEST_F(Deployment, BadLinesAreSkippedWithTheirNumberAndNoValueIsLogged) {
    LogCapture log;
    settings.loadText("ok = 1\nno equals sign s3cret-one\nbad key! = s3cret-two\n"
                      "publisher.key = s3cret-three\npublisher.key = s3cret-four\n",
                      "deploy.conf");
    EXPECT_EQ(settings.getString("ok"), "1");
    EXPECT_EQ(settings.getString("publisher.key"), "s3cret-four");
    EXPECT_FALSE(settings.has("bad key!"));
    EXPECT_EQ(log.linesWith("deploy.conf line 2").size(), 1u);
    EXPECT_EQ(log.linesWith("deploy.conf line 3").size(), 1u);
    EXPECT_EQ(log.linesWith("deploy.conf line 5").size(), 1u);
    EXPECT_FALSE(log.contains("s3cret"));
}

TEST_F(Deployment, TheFileIsReadFromDisk) {
    engine::testkit::TemporaryDirectory dir;
    settings.registerDefault("server.live", "https://built-in.example");
    {
        // The stream lives in its own block so that it is flushed and closed before loadFile opens
        // the same path.
        std::ofstream out(dir.file("thornveil.conf"));
        out << "# deployment\r\nserver.live = https://file.example\r\nextra.key = 1\r\n";
    }
    EXPECT_TRUE(settings.loadFile(dir.file("thornveil.conf")));
    EXPECT_EQ(settings.getString("server.live"), "https://file.example");
    // A key counts as unknown when the file sets it but no default was registered for it;
    // server.live has one, extra.key has not.
    EXPECT_EQ(settings.unknownKeys(), std::vector<std::string>{"extra.key"});

    LogCapture log;
    // A failed load returns false and leaves the values of the earlier load in place.
    EXPECT_FALSE(settings.loadFile(dir.file("missing.conf")));
    EXPECT_EQ(settings.getString("server.live"), "https://file.example");
    EXPECT_EQ(log.linesWith("missing.conf").size(), 1u);
}

// A reader that keeps what it read knows it stale exactly when the count has moved: every
// change moves it, and nothing that only reads does.
TEST_F(Deployment, EveryChangeMovesTheChangeCountAndNoReadDoes) {
    struct Case {
        const char* name;
        std::function<void()> step;
        bool moves;
    };
    // The steps run from top to bottom on the same instance, so the order of the rows is part of
    // the test. Setting a value that is already there still counts as a change. For loaded text it
    // is the accepted lines that count: one good line after bad ones moves the count, while
    // comments, bad lines or a missing file leave it alone.
    const Case cases[] = {
        {"RegisterDefault", [&] { settings.registerDefault("k", "1"); }, true},
        {"RegisterDefaults", [&] { settings.registerDefaults({{"k", "2"}, {"j", "3"}}); }, true},
        {"Set", [&] { settings.set("k", "4"); }, true},
        {"SetTheSameValue", [&] { settings.set("k", "4"); }, true},
        {"FileLine", [&] { settings.loadText("k = 5\n", "a.conf"); }, true},
        {"FileLineAfterBadOnes", [&] { settings.loadText("# note\nno equals\nk = 6\n", "b.conf"); }, true},
        {"Reset", [&] { settings.reset(); }, true},
        {"GetString", [&] { (void)settings.getString("k"); }, false},
        {"GetMissingString", [&] { (void)settings.getString("missing"); }, false},
        {"GetInt", [&] { (void)settings.getInt("k"); }, false},
        {"Has", [&] { (void)settings.has("k"); }, false},
        {"UnknownKeys", [&] { (void)settings.unknownKeys(); }, false},
        {"FileOfCommentsOnly", [&] { settings.loadText("# a\n\n# b\n", "c.conf"); }, false},
        {"FileOfBadLinesOnly", [&] { settings.loadText("no equals\nbad key! = 1\n", "d.conf"); }, false},
        {"MissingFile", [&] { settings.loadFile("/nonexistent/thornveil-deploy.conf"); }, false},
    };
    for (const Case& c : cases) {
        // Taken afresh for each step, so changes made by earlier rows do not count.
        const std::uint64_t before = settings.changeCount();
        c.step();
        // The check asks whether the count moved, not by how much, so registering two defaults at
        // once may add one or two.
        EXPECT_EQ(settings.changeCount() != before, c.moves) << c.name;
    }
}
