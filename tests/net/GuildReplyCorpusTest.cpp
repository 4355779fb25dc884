// The shared corpus of broken and odd replies through every guild reader and completion: nothing
// crashes, a body that is no JSON array is never read as a reply, and whatever arrives stays
// within the tables the guild screens show.
#include <filesystem>

#include "GuildReplyCase.h"
#include "ReplyCorpusFiles.h"
#include "support/OkResponse.h"

namespace {

namespace fs = std::filesystem;

using Reader = bool (ReturnpostApi::*)(const std::string&);
using Completion = void (ReturnpostApi::*)(engine::HttpResponse*);

// Readers that refuse a body that is not a JSON array. The mark change is not among them: a reply
// without a readable verdict is taken as the change done, as the server always answered it.
const Reader kReaders[] = {
    &ReturnpostApi::guildCreateParseJson,
    &ReturnpostApi::guildJoin,
    &ReturnpostApi::guildJoinAndRejectionParseJson,
    &ReturnpostApi::guildCodeUpdateParseJson,
    &ReturnpostApi::guildRecommendListParseJson,
    &ReturnpostApi::guildMyGuildInfoParseJson,
    &ReturnpostApi::guildSelectGuildInfoParseJson,
    &ReturnpostApi::guildAdmissionStanByParseJson,
    &ReturnpostApi::guildSearchParseJson,
    &ReturnpostApi::guildAdmissionListParseJson,
    &ReturnpostApi::guildSelectUserInfoParseJson,
    &ReturnpostApi::guildAllRankingParseJson,
    &ReturnpostApi::guildAllDefendTopRankingParseJson,
    &ReturnpostApi::guildFirstClassRankInfoParseJson,
    &ReturnpostApi::guildVsPointRankingParseJson,
    &ReturnpostApi::guildWeekVsPointRankingParseJson,
    &ReturnpostApi::guildWorldRankingParseJson,
    &ReturnpostApi::guildDefendTopInfoParseJson,
    &ReturnpostApi::guildDefendTopMissionCompleteParseJson,
    &ReturnpostApi::guildNoticeListParseJson,
    &ReturnpostApi::guildNoticeWriteParseJson,
    &ReturnpostApi::guildNoticeModifyParseJson,
    &ReturnpostApi::guildNoticeDeleteParseJson,
    &ReturnpostApi::guildDonationParseJson,
    &ReturnpostApi::guildShopBuyParseJson,
    &ReturnpostApi::guildBufUpdateParseJson,
    &ReturnpostApi::SetGuildVsParseJson,
    &ReturnpostApi::guildVsRecommendListParseJson,
    &ReturnpostApi::guildWorldDollInfoListParseJson,
    &ReturnpostApi::guildWorldDollChangeListParseJson,
    &ReturnpostApi::guildWorldDollNameListParseJson,
    &ReturnpostApi::guildWorldDollUpgradeListParseJson,
    &ReturnpostApi::guildWorldDollDonationListParseJson,
    &ReturnpostApi::guildVsWorldRecommendListParseJson,
    &ReturnpostApi::guildWorldStateCheckListParseJson,
    &ReturnpostApi::guildWorldGuildVsListParseJson,
    &ReturnpostApi::guildWorldGuildMatchingListParseJson,
    &ReturnpostApi::guildWorldGuildStartListParseJson,
    &ReturnpostApi::guildWorldGuildEndListParseJson,
    &ReturnpostApi::guildWorldGuildShopListParseJson,
};

// Kept apart from the readers because it also holds completions with no entry in that table, such
// as the leave, ban and mark change ones. A new guild completion has to be added here by hand to
// meet the corpus. The order counts too: the completions run one after another on the same state,
// so each starts from what the previous ones left.
const Completion kCompletions[] = {
    &ReturnpostApi::guildCreateRequestCompleted,
    &ReturnpostApi::guildJoinRequestCompleted,
    &ReturnpostApi::guildDropRequestCompleted,
    &ReturnpostApi::guildAdmissionAutoRequestCompleted,
    &ReturnpostApi::guildJoinAndRejectionRequestCompleted,
    &ReturnpostApi::guildSuccessionRequestCompleted,
    &ReturnpostApi::guildBanRequestCompleted,
    &ReturnpostApi::guildPopupOkRequestCompleted,
    &ReturnpostApi::guildAdmissionCancelRequestCompleted,
    &ReturnpostApi::guildMarkChangeRequestCompleted,
    &ReturnpostApi::guildCodeUpdateRequestCompleted,
    &ReturnpostApi::guildMasterDropRequestCompleted,
    &ReturnpostApi::guildRecommendListRequestCompleted,
    &ReturnpostApi::guildMyGuildInfoRequestCompleted,
    &ReturnpostApi::guildSelectGuildInfoRequestCompleted,
    &ReturnpostApi::guildAdmissionStanByRequestCompleted,
    &ReturnpostApi::guildSearchRequestCompleted,
    &ReturnpostApi::guildAdmissionListRequestCompleted,
    &ReturnpostApi::guildSelectUserInfoRequestCompleted,
    &ReturnpostApi::guildAllRankingRequestCompleted,
    &ReturnpostApi::guildAllDefendTopRankingRequestCompleted,
    &ReturnpostApi::guildFirstClassRankInfoRequestCompleted,
    &ReturnpostApi::guildVsPointRankingRequestCompleted,
    &ReturnpostApi::guildWeekVsPointRankingRequestCompleted,
    &ReturnpostApi::guildWorldRankingRequestCompleted,
    &ReturnpostApi::guildDefendTopInfoRequestCompleted,
    &ReturnpostApi::guildDefendTopMissionCompleteRequestCompleted,
    &ReturnpostApi::guildNoticeListRequestCompleted,
    &ReturnpostApi::guildNoticeWriteRequestCompleted,
    &ReturnpostApi::guildNoticeModifyRequestCompleted,
    &ReturnpostApi::guildNoticeDeleteRequestCompleted,
    &ReturnpostApi::guildDonationRequestCompleted,
    &ReturnpostApi::guildShopBuyRequestCompleted,
    &ReturnpostApi::guildBufUpdateRequestCompleted,
    &ReturnpostApi::SetGuildVsRequestCompleted,
    &ReturnpostApi::guildVsRecommendListRequestCompleted,
    &ReturnpostApi::guildSelectGuildVsInfoRequestCompleted,
    &ReturnpostApi::guildWorldDollInfoListRequestCompleted,
    &ReturnpostApi::guildWorldDollChangeListRequestCompleted,
    &ReturnpostApi::guildWorldDollNameListRequestCompleted,
    &ReturnpostApi::guildWorldDollUpgradeListRequestCompleted,
    &ReturnpostApi::guildWorldDollDonationListRequestCompleted,
    &ReturnpostApi::guildVsWorldRecommendListRequestCompleted,
    &ReturnpostApi::guildWorldStateCheckListRequestCompleted,
    &ReturnpostApi::guildWorldGuildVsListRequestCompleted,
    &ReturnpostApi::guildWorldGuildMatchingListRequestCompleted,
    &ReturnpostApi::guildWorldGuildStartListRequestCompleted,
    &ReturnpostApi::guildWorldGuildEndListRequestCompleted,
    &ReturnpostApi::guildWorldGuildShopListRequestCompleted,
};

// Hands one body to the completions directly, without a request having been sent for any of them.
void completeAll(ReturnpostApi& api, const std::string& body) {
    // The local reference keeps the response alive for the whole loop, since the completions get
    // only the raw pointer, and they all share this one object.
    const engine::RefPtr<engine::HttpResponse> response = okResponse(body);
    for (const Completion completion : kCompletions) (api.*completion)(response.get());
}

// Reads the shared GameManager, so it judges whatever ran since the last reset. The checks are
// EXPECTs, so one table over its bound does not hide another.
void expectWithinTables() {
    const GameManager& m = gm();
    EXPECT_GE(m.guildSelectIndex, 0);
    // Container sizes are unsigned, so only the upper end can go wrong: 20 members pass, 21 fail.
    EXPECT_LE(m.guildCard.members.size(), 20u);
    EXPECT_LE(m.guildAdmissions.size(), 30u);
    // The row counts are plain numbers beside their tables and could also end up negative, so both
    // ends are checked: 0 and 50 pass, -1 and 51 fail.
    EXPECT_GE(m.guildRanking.rowCount, 0);
    EXPECT_LE(m.guildRanking.rowCount, 50);
    EXPECT_GE(m.guildDefendRanking.rowCount, 0);
    EXPECT_LE(m.guildDefendRanking.rowCount, 50);
}

// Gives these tests a suite name of their own. Unlike GuildReplies, it does not reset the guild
// state in SetUp, so each test does that itself for every file.
class GuildReplyCorpus : public NetTestFixture {};

TEST_F(GuildReplyCorpus, MalformedRepliesAreFailures) {
    const std::vector<fs::path> files = corpusFiles("malformed");
    // With no files found, the loop below would run zero times and the test would pass without
    // having checked anything.
    ASSERT_FALSE(files.empty());
    // One client serves all files, so whatever a reply leaves inside it is still there for the
    // next file. Only the GameManager values start afresh.
    auto api = ReturnpostApi::create();
    for (const fs::path& file : files) {
        // Failed EXPECTs do not stop the loop, so several files can fail in one run. The trace
        // puts the file's name on each failure.
        SCOPED_TRACE(file.filename().string());
        const std::string body = fileText(file);
        // Without the reset, a table overfilled by one file would be reported again under the
        // names of the files after it.
        resetGuildState();
        // The readers are called directly because their return value is the verdict under test,
        // and the completions return nothing that could be checked.
        for (const Reader reader : kReaders) EXPECT_FALSE(((*api).*reader)(body));
        completeAll(*api, body);
        expectWithinTables();
        // A completion may send a follow-up request. Delivering inside the loop settles it under
        // this file's trace and before the next reset.
        deliver();
    }
}

TEST_F(GuildReplyCorpus, OddRepliesAreReadWithinTheTables) {
    const std::vector<fs::path> files = corpusFiles("odd");
    ASSERT_FALSE(files.empty());
    auto api = ReturnpostApi::create();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string body = fileText(file);
        resetGuildState();
        // The result is dropped on purpose: an odd reply may be accepted or refused, and either is
        // fine as long as the tables hold.
        for (const Reader reader : kReaders) ((*api).*reader)(body);
        // Checked once before the completions run and once after, so a failure shows whether a
        // reader or a completion went over a bound.
        expectWithinTables();
        completeAll(*api, body);
        expectWithinTables();
        deliver();
    }
}

}  // namespace
