// Guild lists and cards: the recommended guilds, my guild's card, another guild's card, the guild
// I applied to, the search and the applicants to my guild.
#include <utility>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GuildCardMembers.h"
#include "net/GuildListRows.h"
#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

GameManager* manager() { return GameManager::getInstance(); }

// My guild's card as the reply gives it, read off the frame; its index is the stored one.
bool readMyGuildCard(const ServerReply& reply, GameManager::sGuildSelectInfo& card) {
    // Nothing here touches the game manager or the saved data, as this reader also runs off the
    // frame. A refused reply returns before the card is written.
    if (!reply.valid()) return false;
    // The reply is positional: each field sits in its own element, so both the element number and
    // the key have to match what the server sends.
    card.mark = ServerReply::intOf(reply.objectAt(0), "guildmark");
    card.guildName = ServerReply::textOf(reply.objectAt(1), "guildname", "");
    card.memberCount = ServerReply::intOf(reply.objectAt(2), "guildcount");
    card.ranking = ServerReply::intOf(reply.objectAt(3), "guildranking");
    card.masterName = ServerReply::textOf(reply.objectAt(4), "guildmastername", "");
    // The members come as four parallel columns, elements 5 to 8, and one row count serves them
    // all. Member 2, for example, is row 2 of "index", "userface", "lv" and "username", read from
    // four different elements.
    const int rows = GuildReply::memberRows(reply, 5);
    card.members.reserve(static_cast<std::size_t>(rows));
    for (int k = 0; k < rows; ++k) {
        GameManager::sGuildUserInfo member;
        member.userIndex = ServerReply::intOf(reply.objectAt(5), GuildReply::rowKey("index", k));
        member.face = ServerReply::intOf(reply.objectAt(6), GuildReply::rowKey("userface", k));
        member.level = ServerReply::intOf(reply.objectAt(7), GuildReply::rowKey("lv", k));
        member.userName = ServerReply::textOf(reply.objectAt(8), GuildReply::rowKey("username", k), "");
        // Rows are appended, so the card handed in has to start without members; the callers below
        // pass a fresh one.
        card.members.push_back(member);
    }
    return true;
}

using MyGuildCardReading = ValueReading<GameManager::sGuildSelectInfo, &readMyGuildCard>;

// The card replaces the one before it whole.
void storeMyGuildCard(const SaveData& data, GameManager::sGuildSelectInfo card) {
    // The reply is read without a guild index. It is filled in here, on storing, so the card gets
    // the index saved at that moment rather than the one saved when the request went out.
    card.guildIndex = data.getserverGuildIndex();
    // The approval reply later appends to this card's members and the mark change rewrites its
    // mark. Moving a new card in ends any reference still held to the old member rows.
    manager()->guildCard = std::move(card);
}

}  // namespace

// ----- guildrecommend (72) ----------------------------------------------------------------------

void ReturnpostApi::guildRecommendListRequest() {
    // The same false goes to the reader, the parser and the completion of this list; change it in
    // all three together, or one reply would be read in two ways.
    newRequestData("guildrecommend", "", &ReturnpostApi::guildRecommendListRequestCompleted,
                   GuildListRows::reader(false));
}

bool ReturnpostApi::guildRecommendListParseJson(const std::string& body) {
    return GuildListRows::parse(body, false);
}

void ReturnpostApi::guildRecommendListRequestCompleted(engine::HttpResponse* response) {
    GuildListRows::complete(*this, response, false);
}

// ----- guildmyguildvalue2 (73, 158) -------------------------------------------------------------

void ReturnpostApi::guildMyGuildInfoRequest() {
    // With the reader given here the reply can be prepared off the frame; the completion then does
    // the storing, which writes shared state.
    newRequestData("guildmyguildvalue2", "", &ReturnpostApi::guildMyGuildInfoRequestCompleted,
                   &MyGuildCardReading::reader);
}

bool ReturnpostApi::guildMyGuildInfoParseJson(const std::string& body) {
    GameManager::sGuildSelectInfo card;
    // Reading into a local card keeps the stored one intact when the reply is refused.
    if (!readMyGuildCard(ServerReply::parse(body), card)) return false;
    storeMyGuildCard(data, std::move(card));
    return true;
}

void ReturnpostApi::guildMyGuildInfoRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    GameManager::sGuildSelectInfo card;
    if (!MyGuildCardReading::readReply(*this, response, card)) return;
    storeMyGuildCard(data, std::move(card));
    // Counted after the card is stored, so whoever waits for the reply finds the new card in
    // place.
    ServerWait::countReply();
}

// ----- guildallrankdetail3 (74) -----------------------------------------------------------------

void ReturnpostApi::guildSelectGuildInfoRequest(int guildIndex) {
    // A refused index ends the call before anything is sent, so no completion follows from it.
    if (GuildReply::refusesGuildIndex(guildIndex)) return;
    // The server index is taken from the manager at sending, so guildSelectServer has to be set
    // before this call.
    newRequestData("guildallrankdetail3",
                   FormParams().add("guild_index", guildIndex).add("serverindex", manager()->guildSelectServer).text(),
                   &ReturnpostApi::guildSelectGuildInfoRequestCompleted, GuildCardMembers::reader());
}

bool ReturnpostApi::guildSelectGuildInfoParseJson(const std::string& body) {
    GuildCardMembers::Values members;
    if (!GuildCardMembers::read(ServerReply::parse(body), members)) return false;
    GuildCardMembers::store(std::move(members));
    return true;
}

void ReturnpostApi::guildSelectGuildInfoRequestCompleted(engine::HttpResponse* response) {
    GuildCardMembers::complete(*this, response);
}

// ----- guildmyapplyguild (76) -------------------------------------------------------------------

void ReturnpostApi::guildAdmissionStanByRequest() {
    newRequestData("guildmyapplyguild", "", &ReturnpostApi::guildAdmissionStanByRequestCompleted);
}

bool ReturnpostApi::guildAdmissionStanByParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // Row 0 is shared with the guild search: whichever reply comes later replaces the other's
    // guild. The row is indexed, not appended, so it has to exist already.
    GameManager::sGuildListRow& row = manager()->guildSearchResults[0];
    // Reset first, because this reply sets neither autoJoin nor points, and those of an earlier
    // search would otherwise stay in the row.
    row = GameManager::sGuildListRow{};
    manager()->guildSelectIndex = 1;
    row.rank = ServerReply::intOf(reply.objectAt(0), "rank");
    row.memberCount = ServerReply::intOf(reply.objectAt(1), "guildcount");
    row.mark = ServerReply::intOf(reply.objectAt(2), "guildmark");
    row.name = ServerReply::textOf(reply.objectAt(3), "guildname", "");
    row.guildIndex = ServerReply::intOf(reply.objectAt(4), "guildindex");
    row.level = ServerReply::intOf(reply.objectAt(5), "guildlevel");
    return true;
}

void ReturnpostApi::guildAdmissionStanByRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildAdmissionStanByParseJson);
}

// ----- guildsearch3 / guildvssearch (78) --------------------------------------------------------

void ReturnpostApi::guildSearchRequest(const std::string& name) {
    engine::log("!!!!!  guildSearchRequest  guildname : =%s ", name.c_str());
    // guildVsMode picks the request here and the rank's key when the reply is parsed, so it must
    // not change while the search is under way.
    newRequestData(manager()->guildVsMode ? "guildvssearch" : "guildsearch3",
                   FormParams().addTyped("guildname", name).text(), &ReturnpostApi::guildSearchRequestCompleted);
}

bool ReturnpostApi::guildSearchParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GameManager* gm = manager();
    gm->guildSelectIndex = 1;
    // The row below is filled whatever "find" says, so a screen has to look at this value, not at
    // the row, to tell whether a guild was found.
    gm->guildSecondArg = ServerReply::intOf(reply.objectAt(0), "find");
    GameManager::sGuildListRow& row = gm->guildSearchResults[0];
    row = GameManager::sGuildListRow{};
    // The elements are not in the order of the applied guild's reply: the rank is in element 4
    // here and in element 0 there.
    row.rank = ServerReply::intOf(reply.objectAt(4), gm->guildVsMode ? "guildranksave" : "guildrank");
    row.memberCount = ServerReply::intOf(reply.objectAt(3), "guildcount");
    row.mark = ServerReply::intOf(reply.objectAt(2), "guildmark");
    // Taken when the reply is parsed, not from the text that was sent, so selectedName has to keep
    // the searched name until then.
    row.name = gm->selectedName;  // the reply carries no name
    row.guildIndex = ServerReply::intOf(reply.objectAt(1), "index");
    row.autoJoin = ServerReply::intOf(reply.objectAt(5), "guildautojoin");
    row.level = ServerReply::intOf(reply.objectAt(6), "guildlevel");
    row.points = ServerReply::intOf(reply.objectAt(7), "guildpoint");
    return true;
}

void ReturnpostApi::guildSearchRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildSearchParseJson);
}

// ----- guildapplylist (81) ----------------------------------------------------------------------

void ReturnpostApi::guildAdmissionListRequest() {
    newRequestData("guildapplylist", "", &ReturnpostApi::guildAdmissionListRequestCompleted);
}

bool ReturnpostApi::guildAdmissionListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GameManager* gm = manager();
    // Cleared after the validity check: a refused reply keeps the old applicants, while a valid
    // one without rows leaves the list empty.
    gm->guildAdmissions.clear();
    // Element 0 decides the number of rows, held to kApplicantRows; that one number then sizes the
    // list and runs the loop.
    const int rows =
        GuildReply::within(GuildReply::rowCount(reply.objectAt(0)), GuildReply::kApplicantRows, "guild applicants");
    // The searches set this field to 1 and the approval's parser compares it with 2, so it serves
    // as the applicant count just until it is next written.
    gm->guildSelectIndex = rows;
    gm->guildAdmissions.reserve(static_cast<std::size_t>(rows));
    for (int k = 0; k < rows; ++k) {
        GameManager::sGuildAdmissionList applicant;
        applicant.userIndex = ServerReply::intOf(reply.objectAt(0), GuildReply::rowKey("index", k));
        applicant.face = ServerReply::intOf(reply.objectAt(1), GuildReply::rowKey("userface", k));
        applicant.level = ServerReply::intOf(reply.objectAt(2), GuildReply::rowKey("lv", k));
        applicant.userName = ServerReply::textOf(reply.objectAt(3), GuildReply::rowKey("username", k), "");
        gm->guildAdmissions.push_back(applicant);
    }
    // The approval's reply puts its verdict in this same field, so the automatic admission setting
    // has to be read before an approval or refusal is answered.
    gm->guildContext = ServerReply::intOf(reply.objectAt(4), "autojoin");
    return true;
}

void ReturnpostApi::guildAdmissionListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildAdmissionListParseJson);
}
