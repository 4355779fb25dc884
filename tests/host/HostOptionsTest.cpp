// The host's command line: what each option sets, what it refuses, and the environment's
// defaults beneath it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "HostOptions.h"

namespace {

// Both variables feed the parsed defaults, so a value exported in the developer's shell would
// change what the tests see. Clearing them leaves the built-in defaults as the starting point of
// each test.
class HostOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("THORNVEIL_CONFIG");
        unsetenv("THORNVEIL_RESOURCES");
    }
    // A test that calls setenv changes the whole process, so its values are dropped here before
    // the next test or suite runs.
    void TearDown() override { SetUp(); }

    // Each call starts from a fresh HostOptions, so nothing carries over between two parses in one
    // test. The check is an EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value; after a refusal the caller goes on with whatever the options then hold.
    static HostOptions parse(const std::vector<std::string>& args) {
        HostOptions options;
        std::string error;
        EXPECT_TRUE(HostOptions::parse(args, options, error)) << error;
        return options;
    }
};

TEST_F(HostOptionsTest, EveryOptionLandsInItsField) {
    // The seed is 2^32 - 1, the largest one accepted; the refusal test below uses the next number
    // up. The lone "-" after --dump must be read as a value although it starts like an option.
    const HostOptions o = parse({"--resources", "demo", "--data", "out", "--config", "local.conf", "--frames", "900",
                                 "--script", "road.script", "--seed", "4294967295", "--clock", "1767225600",
                                 "--dump", "-", "--log", "host.log", "--language", "ko", "--test-server",
                                 "--frames-over", "169"});
    EXPECT_EQ(o.resources, "demo");
    EXPECT_EQ(o.dataFolder, "out");
    EXPECT_EQ(o.config, "local.conf");
    // --script is given too, and the explicit count still holds rather than the scripted cap.
    EXPECT_EQ(o.frames, 900);
    EXPECT_EQ(o.script, "road.script");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.clock, 1767225600);
    EXPECT_EQ(o.dump, "-");
    EXPECT_EQ(o.log, "host.log");
    EXPECT_EQ(o.language, "ko");
    EXPECT_TRUE(o.testServer);
    EXPECT_EQ(o.framesOver, 169);
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.explore);
}

TEST_F(HostOptionsTest, AnExploredRunAndAReplayEndWithTheirSteps) {
    // --script alone would set the scripted cap; with --explore beside it the frame count is
    // lifted instead, so the steps decide the length of the run.
    const HostOptions explored = parse({"--script", "start.script", "--explore", "7", "--steps", "100000", "--record",
                                        "steps.script", "--plant-stuck-reply", "rank"});
    EXPECT_EQ(explored.explore, 7u);
    EXPECT_EQ(explored.steps, 100000);
    EXPECT_EQ(explored.record, "steps.script");
    EXPECT_EQ(explored.plantStuckReply, "rank");
    EXPECT_EQ(explored.frames, std::numeric_limits<long>::max());
    // The text after --plant is kept whole, its "=" included, unlike --set, which splits there.
    EXPECT_EQ(parse({"--explore", "7", "--plant", "missing-text=globalstr1767"}).plant, "missing-text=globalstr1767");
    const HostOptions replayed = parse({"--script", "start.script", "--replay", "steps.script", "--plant", "lost-reply"});
    EXPECT_EQ(replayed.replay, "steps.script");
    EXPECT_EQ(replayed.plant, "lost-reply");
    EXPECT_FALSE(replayed.explore);
    EXPECT_EQ(replayed.frames, std::numeric_limits<long>::max());
    // An explicit --frames still bounds an explored run; only the default gives way.
    EXPECT_EQ(parse({"--explore", "1", "--frames", "50"}).frames, 50);
    EXPECT_EQ(parse({"--explore", "1"}).steps, 300);
}

TEST_F(HostOptionsTest, DefaultsAndTheEnvironmentBeneathTheArguments) {
    // An empty argument list is valid and leaves the built-in values. Seed, clock and framesOver
    // stay without a value, which keeps "not given" apart from a given 0.
    HostOptions plain = parse({});
    EXPECT_EQ(plain.frames, 120);
    EXPECT_EQ(plain.resources, "resources");
    EXPECT_EQ(plain.dataFolder, "run");
    EXPECT_TRUE(plain.config.empty());
    EXPECT_FALSE(plain.seed.has_value());
    EXPECT_FALSE(plain.clock.has_value());
    EXPECT_FALSE(plain.testServer);
    EXPECT_FALSE(plain.framesOver.has_value());

    // The last argument makes setenv replace a value that is already there. The parses below see
    // the new values, so the environment has to be read on each call and not once per process.
    setenv("THORNVEIL_CONFIG", "from-env.conf", 1);
    setenv("THORNVEIL_RESOURCES", "env-resources", 1);
    EXPECT_EQ(parse({}).config, "from-env.conf");
    EXPECT_EQ(parse({}).resources, "env-resources");
    // THORNVEIL_CONFIG is still set here, which is what shows that the argument wins over it.
    EXPECT_EQ(parse({"--config", "given.conf"}).config, "given.conf");
}

// Each row needs at least two arguments, because the trace message reads args[0] and args[1].
struct FramesCase {
    std::vector<std::string> args;
    long frames;
};

TEST_F(HostOptionsTest, FramesComeFromFramesSecondsOrTheScriptedCap) {
    // Seconds turn into frames at 59 a second: 1 gives 59, 2 gives 118, and 0 is allowed and gives
    // 0. The scripted cap only fills in for a missing count, so --frames 10 holds whether it
    // stands before or after --script.
    const FramesCase cases[] = {
        {{"--seconds", "1"}, 59},
        {{"--seconds", "0.5"}, 30},  // 29.5 frames, rounded up
        {{"--seconds", "2"}, 118},
        {{"--seconds", "0"}, 0},
        {{"--script", "s"}, HostOptions::kScriptedFrames},
        {{"--script", "s", "--frames", "10"}, 10},
        {{"--frames", "10", "--script", "s"}, 10},
        {{"--seconds", "1", "--frames", "7"}, 7},  // the later one wins
    };
    for (const FramesCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        EXPECT_EQ(parse(c.args).frames, c.frames);
    }
}

TEST_F(HostOptionsTest, SetGivesTheScriptItsValuesTheLastOfANameHolding) {
    // A setting is split at its first "=": "nickname=Rowan=2" gives the name "nickname" and the
    // text "Rowan=2". The --seed between the settings checks that --set takes exactly one
    // argument.
    const HostOptions o = parse({"--set", "nickname=Birch", "--seed", "7", "--set", "server=globalstr1393", "--set",
                                 "nickname=Rowan=2", "--set", "empty="});
    // Comparing the whole map also catches a name too many. The entry for "empty" has to be there
    // with an empty text, as that differs from a name never given.
    const std::map<std::string, std::string> expected = {
        {"nickname", "Rowan=2"}, {"server", "globalstr1393"}, {"empty", ""}};
    EXPECT_EQ(o.scriptValues, expected);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(parse({}).scriptValues.empty());
}

// The message is compared in full, so rewording one in the parser means changing it here as well.
struct RefusalCase {
    std::vector<std::string> args;
    const char* error;
};

TEST_F(HostOptionsTest, RefusesWhatItCannotRead) {
    // The rows sit at the edges of what is accepted: a missing value, an empty one, trailing
    // characters as in "12x", a negative number, "nan", and 4294967296, one more than the largest
    // seed. An empty value for --data or --replay is refused just like a missing one.
    const RefusalCase cases[] = {
        {{"--colour"}, "unknown argument \"--colour\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "many"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--seconds", "-2"}, "--seconds needs a number of seconds"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--clock", "soon"}, "--clock needs seconds since the epoch"},
        {{"--data", ""}, "--data needs a value"},
        {{"--frames-over", "-5"}, "--frames-over needs a whole number of microseconds"},
        {{"--explore", "-1"}, "--explore needs a seed from 0 to 4294967295"},
        {{"--steps", "0"}, "--steps needs a whole number above 0"},
        {{"--replay", ""}, "--replay needs a value"},
        {{"--explore", "1", "--replay", "r.script"}, "--explore and --replay exclude each other"},
        {{"--set"}, "--set needs NAME=TEXT (NAME: a letter or '_', then letters, digits, '_' and '-')"},
        {{"--set", "nickname"}, "--set needs NAME=TEXT (NAME: a letter or '_', then letters, digits, '_' and '-')"},
        {{"--set", "=Birch"}, "--set needs NAME=TEXT (NAME: a letter or '_', then letters, digits, '_' and '-')"},
        {{"--set", "nick name=Birch"}, "--set needs NAME=TEXT (NAME: a letter or '_', then letters, digits, '_' and '-')"},
        {{"--set", "nickname=Bir\nch"}, "--set nickname: the text must be one line"},
    };
    for (const RefusalCase& c : cases) {
        // Only the option is named in the trace, since some rows hold a single argument.
        SCOPED_TRACE(c.args[0]);
        HostOptions options;
        std::string error;
        EXPECT_FALSE(HostOptions::parse(c.args, options, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(HostOptionsTest, HelpIsAskedForAndDescribesTheScript) {
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
    const std::string usage = HostOptions::usage();
    // These are plain substring searches: they prove that a word appears somewhere in the help,
    // not where or how it is explained.
    for (const char* word : {"--script", "wait-scene", "tap-text", "+N", "--seed", "--clock", "--dump", "--set NAME=TEXT",
                             "${NAME}", "wait-text-of KEY", "tap-text-of KEY", "--shots"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

// Every exit code the host ends with, in one list: the run's own and the explorer's.
TEST_F(HostOptionsTest, HelpListsEveryExitCodeInOnePlace) {
    const std::string usage = HostOptions::usage();
    const std::size_t list = usage.find("\nExit codes:\n");
    ASSERT_NE(list, std::string::npos);
    std::size_t at = list;
    // Each text starts with the line break and indent, so a digit elsewhere in the help cannot
    // match.
    for (const char* code : {"\n  0  done", "\n  1  the game did not launch", "\n  2  bad arguments",
                             "\n  3  the script failed", "\n  4  an explored or replayed run breached",
                             "\n  5  a replayed step could not be played"}) {
        // The search starts from the previous hit, so the codes must also stand in rising order.
        const std::size_t found = usage.find(code, at);
        EXPECT_NE(found, std::string::npos) << code;
        // After a miss the position stays put, so the codes that follow are still searched for and
        // reported on their own.
        if (found != std::string::npos) at = found;
    }
    // The match at list begins with a line break, so the heading's own text starts at list + 1.
    // Searching from list + 2 skips that heading and finds only a second one.
    EXPECT_EQ(usage.find("Exit codes", list + 2), std::string::npos) << "one list only";
}

}  // namespace
