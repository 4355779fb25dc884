// The guild notice board: the list, and writing, editing and deleting a notice.
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"

namespace {

// The verdict of a change: the last element's "returnvalue", 0 (done) for a reply without one;
// one that is there and no number (a flag, a word) refuses the reply.
bool readNoticeVerdict(const std::string& body, const char* what) {
    // The write, modify and delete parsers share this reader, so a change to how a verdict is read
    // reaches these three requests at once.
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    int verdict = 0;
    for (int i = 0; i < reply.size(); ++i) {
        // Reset for each element so that a verdict does not carry over: with 5 in the first
        // element and no "returnvalue" in the second, the result is 0, not 5.
        verdict = 0;
        // Leaving here comes before the store below, so a refused reply keeps the guildReplyValue
        // of the request before it.
        if (!ServerReply::optionalVerdict(reply.objectAt(i), "returnvalue", verdict)) return false;
    }
    GameManager* manager = GameManager::getInstance();
    // A nonzero verdict is still a reply that was read: it is stored and the function returns
    // true. Whoever needs to know whether the change was done has to look at guildReplyValue, not
    // at the parse result.
    manager->guildReplyValue = verdict;
    engine::log("!!!!! %s returnvalue : %d", what, manager->guildReplyValue);
    return true;
}

}  // namespace

// ----- guild_getnotice (94) ---------------------------------------------------------------------

void ReturnpostApi::guildNoticeListRequest(int guildIndex) {
    newRequestData("guild_getnotice", FormParams().add("guild_index", guildIndex).text(),
                   &ReturnpostApi::guildNoticeListRequestCompleted);
}

bool ReturnpostApi::guildNoticeListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // This is the game manager's own list, not a copy. It is cleared after the validity check, so
    // an invalid reply leaves the notices of the last good one in place.
    std::vector<GameManager::sGuildNoticeStruct>& notices = GameManager::getInstance()->guildNotices;
    notices.clear();
    notices.reserve(static_cast<std::size_t>(reply.size()));
    // Each element of the reply is one notice, and the list keeps the reply's order. A valid reply
    // without elements therefore ends as an empty list.
    for (int i = 0; i < reply.size(); ++i) {
        const Json::Value& element = reply.objectAt(i);
        GameManager::sGuildNoticeStruct notice;
        notice.noticeIndex = ServerReply::intOf(element, "notice_index");
        notice.title = ServerReply::textOf(element, "title", "");
        notice.body = ServerReply::textOf(element, "body", "");
        notice.createDate = ServerReply::textOf(element, "create_date", "");
        notice.creatorName = ServerReply::textOf(element, "creator_name", "");
        // The notice is built anew in each turn, so its strings can be moved out instead of
        // copied.
        notices.push_back(std::move(notice));
    }
    return true;
}

void ReturnpostApi::guildNoticeListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildNoticeListParseJson);
}

// ----- guild_addnotice (92) ---------------------------------------------------------------------

void ReturnpostApi::guildNoticeWriteRequest(int guildIndex, const std::string& title, const std::string& body) {
    // The title and text are free text and go through addTyped, while the index is a plain number
    // and goes through add.
    newRequestData(
        "guild_addnotice",
        FormParams().add("guild_index", guildIndex).addTyped("notice_title", title).addTyped("notice_body", body).text(),
        &ReturnpostApi::guildNoticeWriteRequestCompleted);
}

// Takes in the verdict alone. The new notice is not put into guildNotices, which shows it after
// the next guildNoticeListRequest.
bool ReturnpostApi::guildNoticeWriteParseJson(const std::string& body) {
    return readNoticeVerdict(body, "guildNoticeWrite");
}

void ReturnpostApi::guildNoticeWriteRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildNoticeWriteParseJson);
}

// ----- guild_modifynotice (95) ------------------------------------------------------------------

void ReturnpostApi::guildNoticeModifyRequest(int guildIndex, int noticeIndex, const std::string& title,
                                             const std::string& body) {
    // The edit sends both title and text, even if one of them did not change. The notice is named
    // by the "notice_index" that the list reply gave for it.
    newRequestData("guild_modifynotice",
                   FormParams()
                       .add("guild_index", guildIndex)
                       .add("notice_index", noticeIndex)
                       .addTyped("notice_title", title)
                       .addTyped("notice_body", body)
                       .text(),
                   &ReturnpostApi::guildNoticeModifyRequestCompleted);
}

// The entry in guildNotices keeps its old title and text after a done edit, until the list is
// requested again.
bool ReturnpostApi::guildNoticeModifyParseJson(const std::string& body) {
    return readNoticeVerdict(body, "guildNoticeModify");
}

void ReturnpostApi::guildNoticeModifyRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildNoticeModifyParseJson);
}

// ----- guild_delnotice (93) ---------------------------------------------------------------------

void ReturnpostApi::guildNoticeDeleteRequest(int guildIndex, int noticeIndex) {
    newRequestData("guild_delnotice",
                   FormParams().add("guild_index", guildIndex).add("notice_index", noticeIndex).text(),
                   &ReturnpostApi::guildNoticeDeleteRequestCompleted);
}

// The deleted notice stays in guildNotices after a done verdict, so an index taken from that list
// may name a notice that is gone until the list is fetched anew.
bool ReturnpostApi::guildNoticeDeleteParseJson(const std::string& body) {
    return readNoticeVerdict(body, "guildNoticeDelete");
}

void ReturnpostApi::guildNoticeDeleteRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildNoticeDeleteParseJson);
}
