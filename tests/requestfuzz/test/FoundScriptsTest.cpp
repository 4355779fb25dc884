// The breaches the fuzzer found, shrunk, kept as scripts in tests/requestfuzz/found: each
// replays on a new server with no breach now that its fault is mended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RequestFuzzer.h"

namespace {

TEST(FoundScripts, EachReplaysWithoutItsBreach) {
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(THORNVEIL_REQUESTFUZZ_FOUND)) {
        if (entry.path().extension() != ".requests") continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        const auto found = requestfuzz::RequestFuzzer::replayScript(text.str(), true, error);
        EXPECT_EQ(error, "") << entry.path();
        EXPECT_FALSE(found) << entry.path() << ": " << (found ? found->breach.invariant + ": " + found->breach.detail : "");
        ++replayed;
    }
    EXPECT_GE(replayed, 3);
}

}  // namespace
