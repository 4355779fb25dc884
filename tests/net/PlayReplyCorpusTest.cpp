// The corpus of broken and odd replies through the play and PvP readers: nothing crashes and
// nothing that is not a JSON array is taken for a reply.
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayTestFixture.h"
#include "ReplyCorpusFiles.h"
#include "support/PlayReplyReaderDrill.h"

namespace {

namespace fs = std::filesystem;

class PlayReplyCorpus : public PlayTestFixture {};

TEST_F(PlayReplyCorpus, MalformedRepliesAreFailuresForEveryReader) {
    const std::vector<fs::path> files = corpusFiles("malformed");
    ASSERT_GE(files.size(), 20u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string body = fileText(file);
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
    std::vector<fs::path> files = corpusFiles("odd");
    ASSERT_GE(files.size(), 20u);
    for (const fs::path& file : realisticReplies()) files.push_back(file);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string body = fileText(file);
        // Only the readers whose screens need a value the reply may lack (their verdict among
        // them), or that meet a verdict that is no number, refuse it, as a failure.
        EXPECT_GE(PlayReplyReaderDrill::run(body), PlayReplyReaderDrill::kReaders -
                                                       PlayReplyReaderDrill::kReadersWithRequiredValues -
                                                       PlayReplyReaderDrill::kReadersWithRequiredVerdicts -
                                                       PlayReplyReaderDrill::kReadersWithTypedVerdicts);
        ServerWait::clear();
        PlayReplyReaderDrill::complete(body);
        EXPECT_TRUE(data.getreloadonoff() == 0 || data.getreloadonoff() == 999) << data.getreloadonoff();
        deliver();
    }
}

// The end reports agreed with every number but the verdict spoiled, as a server at the ends of
// the number types would answer them: each opens its result (the tower its scene) without an
// overflow, which the sanitizer build stops on. The tower's report then leaves its floors (the
// tower scene raises a floor below 1 to 1); a value out of a floor's range is refused.
TEST_F(PlayReplyCorpus, AgreedEndReportsWithEveryOtherNumberSpoiledOpenTheirResults) {
    struct Case {
        const char* input;
        int floor;  // the tower's floor the agreed report leaves
    };
    const Case cases[] = {{"[2147483647]", 2147483647}, {"[-2147483648]", 5},   {"[-5]", 5},
                          {"[0]", 1},                   {"[9223372036854775807]", 5}, {"[-9223372036854775808]", 5},
                          {"[1e26]", 5},                {"[1e308]", 5},        {"[\"x\"]", 5},
                          {"[\"2147483647\"]", 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        data.setMuhanStage(5);
        ServerWait::clear();
        PlayReplyReaderDrill::complete(c.input);
        EXPECT_TRUE(data.getreloadonoff() == 0 || data.getreloadonoff() == 999) << data.getreloadonoff();
        EXPECT_EQ(data.getMuhanStage(), c.floor);
        deliver();
    }
}

}  // namespace
