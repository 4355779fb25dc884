// Ranking lists of this server and across servers, and the player's own rank.
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/SaveDataRows.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ListVerdict.h"
#include "net/NumberedKey.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

constexpr int kRows = 50;

NumberedKey numbered(std::string_view stem, int i) { return NumberedKey(stem, i, false); }

// The fifty rows of a ranking list and the player's own line, as a list reply gives them.
struct RankList {
    std::string name[kRows];
    int index[kRows] = {};
    int head[kRows] = {};
    int level[kRows] = {};
    double record[kRows] = {};
    int extra[kRows] = {};
    int returnValue = 0;
    int myRank = 0;
    double myRecord = 0.0;
    int myDayTopRank = 0;
    int count = 0;
};

// Elements 0 to 4 hold one column each of the fifty rows, whatever the array's length: rows the
// server leaves out read "unknown" and 0. extraKey is the fifth column's key in element 4.
void readRows(RankList& list, const ServerReply& reply, const char* extraKey) {
    const Json::Value& names = reply.objectAt(0);
    const Json::Value& indexes = reply.objectAt(1);
    const Json::Value& heads = reply.objectAt(2);
    const Json::Value& levels = reply.objectAt(3);
    const Json::Value& records = reply.objectAt(4);
    for (int i = 0; i < kRows; ++i) {
        list.name[i] = ServerReply::textOf(names, numbered("id", i), "unknown");
        list.index[i] = ServerReply::intOf(indexes, numbered("index", i));
        list.head[i] = ServerReply::intOf(heads, numbered("head", i));
        list.level[i] = ServerReply::intOf(levels, numbered("lv", i));
        list.record[i] = ServerReply::realOf(records, numbered("record", i));
        list.extra[i] = ServerReply::intOf(records, numbered(extraKey, i));
    }
    // The list holds fifty rows; a longer reply is cut there.
    int beyond = 0;
    while (ServerReply::hasText(indexes, numbered("index", kRows + beyond)) ||
           ServerReply::hasText(names, numbered("id", kRows + beyond))) {
        ++beyond;
    }
    if (beyond > 0) engine::log("!!!! ranking reply has %d rows beyond %d: not read", beyond, kRows);
}

void takeRows(ReturnpostApi& api, const RankList& list) {
    for (int i = 0; i < kRows; ++i) {
        api.rankName[i] = list.name[i];
        api.rankIndex[i] = list.index[i];
        api.rankHead[i] = list.head[i];
        api.rankLevel[i] = list.level[i];
        api.rankRecord[i] = list.record[i];
        api.rankExtra[i] = list.extra[i];
    }
}

// The "rank" reply's reader proper; it touches nothing shared, so it also runs off the frame.
bool readRankList(const ServerReply& reply, RankList& list) {
    if (!reply.valid() || !ListVerdict::read(reply, list.returnValue)) return false;
    if (list.returnValue != ListVerdict::kAccepted) return true;
    readRows(list, reply, "vsdaytoprank");
    list.myRank = ServerReply::intOf(reply.objectAt(5), "myrank");
    list.myRecord = ServerReply::realOf(reply.objectAt(6), "myrecord");
    list.myDayTopRank = ServerReply::intOf(reply.objectAt(6), "mydaytoprank");
    list.count = ServerReply::intOf(reply.objectAt(7), "count");
    return true;
}

using RankListReading = ValueReading<RankList, &readRankList>;

void takeRankList(ReturnpostApi& api, const RankList& list) {
    takeRows(api, list);
    api.returnValue = list.returnValue;
    api.myRank = list.myRank;
    api.myRecord = list.myRecord;
    api.myDayTopRank = list.myDayTopRank;
    api.rankCount = list.count;
}

void storeRows(ReturnpostApi& api) {
    GameManager* manager = GameManager::getInstance();
    for (int i = 0; i < kRows; ++i) manager->rankNames[i] = api.rankName[i];
    // Column by column: the rows are in memory, and the list reads them back the same way.
    SaveDataRows::setrecrankrow(0, api.rankIndex, kRows);
    SaveDataRows::setrecrankrow(1, api.rankHead, kRows);
    SaveDataRows::setrecrankrow(2, api.rankLevel, kRows);
    SaveDataRows::setrecrankrow(3, api.rankRecord, kRows);
    SaveDataRows::setrecrankrow(7, api.rankExtra, kRows);
    api.data.setrecrankvalue(4, 0, api.myRank);
    api.data.setrecrankvalue(5, 0, api.myRecord);
    api.data.setrecrankvalue(6, 0, api.rankCount);
}

}  // namespace

// ----- rank ---------------------------------------------------------------------------------

void ReturnpostApi::rankpostRequest(int code, int /*userIndex*/) {
    newRequestData("rank", FormParams().add("code", code).text(), &ReturnpostApi::rankpostRequestCompleted,
                   &RankListReading::reader);
}

bool ReturnpostApi::rankParseJson(const std::string& body) {
    RankList list;
    if (!readRankList(ServerReply::parse(body), list)) return false;
    if (list.returnValue == ListVerdict::kAccepted) takeRankList(*this, list);
    returnValue = list.returnValue;
    return true;
}

void ReturnpostApi::rankpostRequestCompleted(engine::HttpResponse* response) {
    // The list is read where its reply was prepared, or here when it was not.
    auto list = std::make_unique<RankList>();
    if (!RankListReading::readReply(*this, response, *list)) return;
    // A refusal leaves the rows the last list stored.
    if (list->returnValue == ListVerdict::kAccepted) {
        takeRankList(*this, *list);
        storeRows(*this);
        data.setrecrankvalue(8, 0, myDayTopRank);
    }
    // The lists' screens read the verdict, never an earlier request's.
    returnValue = list->returnValue;
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}

// ----- drahellmyrank ------------------------------------------------------------------------

void ReturnpostApi::drahellmyrankpostRequest(int code, int /*userIndex*/) {
    newRequestData("drahellmyrank", FormParams().add("code", code).text(),
                   &ReturnpostApi::drahellmyrankpostRequestCompleted);
}

bool ReturnpostApi::drahellmyrankParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    myRank = ServerReply::intOf(reply.objectAt(0), "myrank");
    return true;
}

void ReturnpostApi::drahellmyrankpostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::drahellmyrankParseJson)) return;
    data.setrecrankvalue(4, 0, myRank);
    ServerWait::countReply();
}

// ----- worldrank ----------------------------------------------------------------------------

void ReturnpostApi::worldrankpostRequest(int code) {
    newRequestData("worldrank", FormParams().add("code", code).text(), &ReturnpostApi::worldrankpostRequestCompleted);
}

bool ReturnpostApi::worldrankParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid() || !ListVerdict::read(reply, returnValue)) return false;
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(returnValue);
    if (returnValue != ListVerdict::kAccepted) return true;
    // The fifth column of a cross-server list is the row's server.
    RankList rows;
    readRows(rows, reply, "serverid");
    takeRows(*this, rows);
    myRank = ServerReply::intOf(reply.objectAt(5), "myrank");
    myRecord = ServerReply::realOf(reply.objectAt(6), "myrecord");
    rankCount = ServerReply::intOf(reply.objectAt(7), "count");
    return true;
}

void ReturnpostApi::worldrankpostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::worldrankParseJson)) return;
    // A refusal leaves the rows the last list stored.
    if (returnValue == ListVerdict::kAccepted) storeRows(*this);
    ServerWait::countReply();
}

// ----- worldmyrank --------------------------------------------------------------------------

void ReturnpostApi::worldmyrankpostRequest(int code) {
    newRequestData("worldmyrank", FormParams().add("code", code).text(),
                   &ReturnpostApi::worldmyrankpostRequestCompleted);
}

bool ReturnpostApi::worldmyrankParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    myRank = ServerReply::intOf(head, "myrank");
    data.setrecrankvalue(3, 0, ServerReply::intOf(head, "myscroe"));
    data.setrecrankvalue(2, 0, ServerReply::intOf(head, "raidstage"));
    return true;
}

void ReturnpostApi::worldmyrankpostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::worldmyrankParseJson)) return;
    data.setrecrankvalue(4, 0, myRank);
    ServerWait::countReply();
}
