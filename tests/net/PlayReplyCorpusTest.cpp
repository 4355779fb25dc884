// The corpus of broken and odd replies through the play and PvP readers: nothing crashes and
// nothing that is not a JSON array is taken for a reply.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlayTestFixture.h"
#include "support/PlayReplyReaderDrill.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpus(const char* folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(THORNVEIL_FIXTURES) / "replies" / "corpus" / folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The realistic replies of the families as well.
std::vector<fs::path> realistic() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(THORNVEIL_FIXTURES) / "replies")) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PlayReplyCorpus : public PlayTestFixture {};

TEST_F(PlayReplyCorpus, MalformedRepliesAreFailuresForEveryReader) {
    const std::vector<fs::path> files = corpus("malformed");
    ASSERT_GE(files.size(), 20u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string body = contents(file);
        data.setskilllv(1, 4);
        EXPECT_EQ(PlayReplyReaderDrill::run(body), 0);
        ServerWait::clear();
        data.setnowloadingcnt(1);
        PlayReplyReaderDrill::complete(body);
        EXPECT_EQ(data.getreloadonoff(), 999);
        EXPECT_EQ(data.getnowloadingcnt(), 0);
        EXPECT_EQ(data.getskilllv(1), 4);
    }
}

TEST_F(PlayReplyCorpus, OddAndRealisticRepliesAreReadWithoutHarm) {
    std::vector<fs::path> files = corpus("odd");
    ASSERT_GE(files.size(), 20u);
    for (const fs::path& file : realistic()) files.push_back(file);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string body = contents(file);
        EXPECT_EQ(PlayReplyReaderDrill::run(body), PlayReplyReaderDrill::kReaders);
        ServerWait::clear();
        PlayReplyReaderDrill::complete(body);
        EXPECT_EQ(data.getreloadonoff(), 0);
        deliver();
    }
}

}  // namespace
