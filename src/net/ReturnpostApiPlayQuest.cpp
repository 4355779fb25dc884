// Daily quests (reward marks, claims, progress, the daily reset) and the tutorial reward.
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

// Quest 19 (number 20) is the account-link quest, whose mark comes from the full user load.
constexpr int kLinkQuest = 19;
constexpr int kQuests = 25;

// The reward marks of the last element read.
struct QuestMarks {
    int elements = 0;
    int taken[kQuests] = {};
};

// The "quest2" reply's reader proper; it touches nothing shared, so it also runs off the frame.
bool readQuestMarks(const ServerReply& reply, QuestMarks& marks) {
    if (!reply.valid()) return false;
    for (int e = 0; e < reply.size(); ++e) {
        const Json::Value& element = reply.objectAt(e);
        for (int n = 1; n <= kQuests; ++n) {
            char key[16];
            std::snprintf(key, sizeof key, "suryung%02d", n);
            marks.taken[n - 1] = ServerReply::intOf(element, key);
        }
        ++marks.elements;
    }
    return true;
}

using QuestMarksReading = ValueReading<QuestMarks, &readQuestMarks>;

// Every element overwrites the marks, so a reply without elements leaves them as they were.
void take(ReturnpostApi& api, const QuestMarks& marks) {
    if (marks.elements > 0) std::memcpy(api.questRewardTaken, marks.taken, sizeof marks.taken);
}

}  // namespace

// ----- quest2 (GET) -------------------------------------------------------------------------

void ReturnpostApi::questgetRequest(int /*userIndex*/) {
    newRequestGETData("quest2", &ReturnpostApi::questgetCompleted, &QuestMarksReading::reader);
}

bool ReturnpostApi::questgetParseJson(const std::string& body) {
    QuestMarks marks;
    if (!readQuestMarks(ServerReply::parse(body), marks)) return false;
    take(*this, marks);
    return true;
}

void ReturnpostApi::questgetCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    QuestMarks marks;
    if (!QuestMarksReading::readReply(*this, response, marks)) return;
    take(*this, marks);
    for (int i = 0; i < 25; ++i) {
        if (i != kLinkQuest) data.setquesttodayonoff(i, questRewardTaken[i]);
    }
    ServerWait::countReply();
}

// ----- quest3 -------------------------------------------------------------------------------

void ReturnpostApi::questpostRequest(int code) {
    newRequestData("quest3", FormParams().add("code", code).text(), &ReturnpostApi::questpostRequestCompleted);
}

bool ReturnpostApi::questpostParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    // The last element's verdict decides whether the device pays the quest's reward as the server
    // did: one left out (an empty answer too) or no number refuses the reply (it is sent again).
    return reply.valid() && reply.lastVerdict(returnValue, true);
}

void ReturnpostApi::questpostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::questpostParseJson)) return;
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}

// ----- questvalue ---------------------------------------------------------------------------

void ReturnpostApi::questAddRequest(int code) {
    newRequestData("questvalue", FormParams().add("code", code).text(), &ReturnpostApi::questAddCompleted);
}

bool ReturnpostApi::questAddParseJson(const std::string& body) {
    const bool parsed = ServerReply::parse(body).valid();
    engine::log(parsed ? "questAddParseJson success" : "questAddParseJson failed");
    return parsed;
}

void ReturnpostApi::questAddCompleted(engine::HttpResponse* response) {
    // This reply is not logged.
    if (acceptReply(response, &ReturnpostApi::questAddParseJson)) ServerWait::countReply();
}

// ----- dayquestinit, tutorialbosang ----------------------------------------------------------

void ReturnpostApi::dayquestinitpostRequest() {
    newRequestData("dayquestinit", "", &ReturnpostApi::dayquestinitpostRequestCompleted);
}

void ReturnpostApi::dayquestinitpostRequestCompleted(engine::HttpResponse* response) {
    // Nothing of the reply is used, but it must be a reply of the game server.
    completeReply(response, &ReturnpostApi::replyIsArray);
}

void ReturnpostApi::tutorialbosangpostRequest() {
    newRequestData("tutorialbosang", "", &ReturnpostApi::tutorialbosangpostRequestCompleted);
}

void ReturnpostApi::tutorialbosangpostRequestCompleted(engine::HttpResponse* response) {
    logText(response);
    const ServerReply reply = ServerReply::parse(response->body());
    // The verdict decides whether the device grants the reward too (1: granted by the server): a
    // reply without one leaves the device and the server disagreeing, so it fails as no reply.
    int verdict = 0;
    if (!replySucceeded(response) || !reply.valid() ||
        !ServerReply::requireInt(reply.objectAt(0), "return", std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max(), verdict)) {
        ServerWait::failReply();
        return;
    }
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(verdict);
    ServerWait::countReply();
}
