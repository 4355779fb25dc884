// The corpus of broken and odd replies, kept as a regression test for the reply readers (the
// fuzz target starts from the same files): nothing crashes, nothing that is not a JSON array is
// taken for a reply, and no credential of an odd reply reaches the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "NetTestFixture.h"
#include "ReplyCorpusFiles.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "support/ReplyReaderDrill.h"

namespace {

namespace fs = std::filesystem;

// The maintenance-window reader is the one reader whose reply is an object.
constexpr unsigned kServerCheckReader = 1u << 13;

class ReplyCorpus : public NetTestFixture {};

TEST_F(ReplyCorpus, MalformedRepliesAreFailuresForEveryReader) {
    const std::vector<fs::path> files = corpusFiles("malformed");
    ASSERT_GE(files.size(), 20u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string body = fileText(file);
        EXPECT_FALSE(ServerReply::parse(body).valid());
        EXPECT_EQ(ReplyReaderDrill::run(body) & ~kServerCheckReader, 0u);

        ServerWait::clear();
        data.setnowloadingcnt(1);
        ReplyReaderDrill::complete(body);
        EXPECT_EQ(data.getreloadonoff(), 999);
        EXPECT_EQ(data.getnowloadingcnt(), 0);
    }
}

TEST_F(ReplyCorpus, OddRepliesAreReadWithoutHarm) {
    const std::vector<fs::path> files = corpusFiles("odd");
    ASSERT_GE(files.size(), 20u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string body = fileText(file);
        EXPECT_TRUE(ServerReply::parse(body).valid());
        ReplyReaderDrill::run(body);
        ReplyReaderDrill::complete(body);
    }
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("TTTTTTTTTT"), std::string::npos) << "an access token in the log";
    }
}

TEST_F(ReplyCorpus, ValuesOfOtherTypesReadAsTheirDefaultsOrAsNumbersOrRefuseTheReply) {
    auto api = ReturnpostApi::create();
    ASSERT_TRUE(api->versionParseJson(fixtureText("replies/corpus/odd/numbers-as-text.json")));
    EXPECT_EQ(api->versionValue[0], 176);
    ASSERT_TRUE(api->versionParseJson(fixtureText("replies/corpus/odd/huge-numbers.json")));
    EXPECT_EQ(api->versionValue[0], 2147483647);
    // A session whose user index is no account number, or that has none, is no session.
    api->accessIndexValue = 4711;
    EXPECT_FALSE(api->sessionParseJson(fixtureText("replies/corpus/odd/huge-numbers.json")));
    EXPECT_FALSE(api->sessionParseJson(fixtureText("replies/corpus/odd/wrong-containers.json")));
    EXPECT_EQ(api->accessIndexValue, 4711);
    EXPECT_FALSE(api->userallvalueParseJson(fixtureText("replies/corpus/odd/wrong-containers.json")));
}

}  // namespace
