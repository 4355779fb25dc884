// Server time, the periodic account check, the dormant maintenance-window reader, the chat ban
// request, the developer test code and the game-master command.
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ReplyLedger.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

// ----- current_servertime -------------------------------------------------------------------

void ReturnpostApi::getCurrentTimeRequest() {
    // The request has no parameters, hence the empty form text.
    newRequestData("current_servertime", "", &ReturnpostApi::getCurrentTimeRequestCompleted);
}

// Fills three slots from the first element: 0 is the server time, 1 the remain_inittime04 value
// and 2 the remain_inittime12 value. The completion copies them by position, so the two methods
// must keep the same order.
bool ReturnpostApi::getCurrentTimeParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    currentTimeValue[0] = ServerReply::intOf(head, "current_servertime");
    currentTimeValue[1] = ServerReply::intOf(head, "remain_inittime04");
    currentTimeValue[2] = ServerReply::intOf(head, "remain_inittime12");
    return true;
}

// GameManager receives the three values only from an accepted reply, and all of them before the
// count.
void ReturnpostApi::getCurrentTimeRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::getCurrentTimeParseJson)) return;
    GameManager* manager = GameManager::getInstance();
    manager->currentServerTime = currentTimeValue[0];
    manager->remainInitTime04 = currentTimeValue[1];
    manager->remainInitTime12 = currentTimeValue[2];
    ServerWait::countReply();
}

// ----- servercheck (the lobby's periodic check) ---------------------------------------------

void ReturnpostApi::cyclicCheck(CheckCallback callback) {
    // Stored before the request goes out, so the completion can find it. There is one slot: a
    // second call replaces the callback of the first, and a reply still on its way will then call
    // the newer one.
    cyclicCheckCallback = std::move(callback);
    // This must be a named local declared before the request. It lives until the end of the method
    // and so covers the newRequestData call, while an unnamed temporary would be gone before that
    // call began.
    ReplyLedger::Untracked outside;
    newRequestData("servercheck", "", &ReturnpostApi::cyclicCheckCompleted);
}

// Writes its results straight to their destinations instead of to members that a completion copies
// later. The chat block goes to GameManager and the hackuser value to storeSanction.
bool ReturnpostApi::cyclicCheckParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    GameManager::getInstance()->chattingBlock = ServerReply::intOf(head, "chatting_block");
    storeSanction(ServerReply::intOf(head, "hackuser"));
    return true;
}

// Calls the success test and the parser directly instead of using readReply, and does not count
// the reply on either path.
void ReturnpostApi::cyclicCheckCompleted(engine::HttpResponse* response) {
    logText(response);
    // The order of the two tests matters: the body is read only once the response is known to have
    // succeeded.
    if (!replySucceeded(response) || !cyclicCheckParseJson(response->body())) {
        // A background check: its failure is not the failure of whatever request a screen is
        // waiting for, so the wait values stay as they are.
        engine::log("!!!! periodic check failed");
        return;
    }
    // The callback hears only of success, with true; after a failure it is not called at all. It
    // is not cleared afterwards, so it stays in place for the next check.
    if (cyclicCheckCallback) cyclicCheckCallback(true);
}

// ----- maintenance window (reader only) -----------------------------------------------------

void ReturnpostApi::serverCheck(CheckCallback /*callback*/) {
    // The maintenance window has no request of its own: nothing is sent or kept.
}

// Expects one plain JSON object at the top level, so it uses parseValue, unlike the readers that
// go through ServerReply::parse and pick an element with objectAt.
bool ReturnpostApi::serverCheckParseJson(const std::string& body) {
    Json::Value root;
    if (!ServerReply::parseValue(body, root) || !root.isObject()) return false;
    GameManager* manager = GameManager::getInstance();
    manager->serverCheckStart = ServerReply::intOf(root, "servercheck_startdate");
    manager->serverCheckEnd = ServerReply::intOf(root, "servercheck_enddate");
    // The same GameManager field that the server time request fills.
    manager->currentServerTime = ServerReply::intOf(root, "current_servertime");
    if (serverCheckCallback) serverCheckCallback(true);
    return true;
}

void ReturnpostApi::serverCheckCompleted(engine::HttpResponse* response) {
    logText(response);
    if (!replySucceeded(response) || !serverCheckParseJson(response->body())) {
        engine::log("!!!! maintenance window check failed");
    }
}

// ----- chatting_block -----------------------------------------------------------------------

void ReturnpostApi::chattingBlockRequest() {
    newRequestData("chatting_block", "", &ReturnpostApi::chattingBlockRequestCompleted);
}

bool ReturnpostApi::chattingBlockParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    chattingBlockValue = ServerReply::intOf(reply.objectAt(0), "chatting_block");
    return true;
}

// Stores the block value as it came and raises a separate flag from it.
void ReturnpostApi::chattingBlockRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::chattingBlockParseJson)) return;
    GameManager* manager = GameManager::getInstance();
    manager->chattingBlock = chattingBlockValue;
    // The flag is only raised here, not lowered. A value of 3 gives chattingBlock 3 and
    // chatBlocked 1; a value of 0 gives chattingBlock 0 and leaves chatBlocked as it was. The
    // periodic check updates chattingBlock alone.
    if (chattingBlockValue != 0) manager->chatBlocked = 1;
    ServerWait::countReply();
}

// ----- testcode -----------------------------------------------------------------------------

void ReturnpostApi::testCodeRequest(int code) {
    newRequestData("testcode", FormParams().add("code", code).text(), &ReturnpostApi::testCodeRequestCompleted);
}

bool ReturnpostApi::testCodeParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    testCodeSuccess = ServerReply::intOf(reply.objectAt(0), "success");
    return true;
}

// Splits on the success value: 1 starts a reload of the account, anything else may shorten the
// wait that was set up for two replies.
void ReturnpostApi::testCodeRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::testCodeParseJson)) return;
    // In the other branch, a loading state of 1000 with a count of 2 is cut to 1. Any other
    // loading state, or a count already at 1 or less, is left alone.
    if (testCodeSuccess == 1) {
        // A code that changed the account: load it again (its reply counts on its own).
        userallvaluepostRequest(data.getrecaccessindex());
        engine::log("!!!!! testCodeParse  success : 1 ,  user_index : %d ", data.getrecaccessindex());
    } else if (data.getwhatserverloading() == 1000 && data.getfullloadingcnt() > 1) {
        // No user load follows: the wait is for this reply alone.
        data.setfullloadingcnt(1);
    }
    // Reached on both paths, and after the loading count has been lowered, so this reply is
    // counted with the new total already in place.
    ServerWait::countReply();
}

// ----- orvelcsmobile (game-master command) --------------------------------------------------

void ReturnpostApi::adminRequest(int code, int index, int server, const std::string& /*note*/) {
    // The server number travels as its own argument and is not part of the form, which holds only
    // code and index. The note is not sent.
    adminRequestData(server, "orvelcsmobile", FormParams().add("code", code).add("index", index).text(),
                     &ReturnpostApi::adminRequestCompleted, true, false, false);
}

// The first element holds the result, the second the googlekey text and the third the nickname.
// Result 69 needs both texts, 98 and 99 need neither, and any other result, such as 1, needs only
// the nickname.
bool ReturnpostApi::adminParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    int result = 0;
    if (!reply.valid() || !ServerReply::optionalVerdict(reply.objectAt(0), "return", result)) return false;
    const bool wantsKey = result == 69;
    const bool wantsName = result != 98 && result != 99;
    // The texts the result calls for must be there: a reply without them is not stored at all.
    if (wantsKey && !ServerReply::hasText(reply.objectAt(1), "googlekey")) return false;
    if (wantsName && !ServerReply::hasText(reply.objectAt(2), "nickname")) return false;
    // The members are written only from here on, after the last check that can refuse the reply. A
    // text the result does not call for is not cleared and keeps its earlier content.
    adminReturn = result;
    if (wantsKey) adminGoogleKey = ServerReply::textOf(reply.objectAt(1), "googlekey", "");
    if (wantsName) adminNicknameText = ServerReply::textOf(reply.objectAt(2), "nickname", "");
    return true;
}

void ReturnpostApi::adminRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::adminParseJson)) return;
    GameManager* manager = GameManager::getInstance();
    // These two conditions must match wantsKey and wantsName in the parser. If they were wider, a
    // text left over from an earlier command would be shown as the answer to this one.
    if (adminReturn == 69) manager->sessionText = adminGoogleKey;
    if (adminReturn != 98 && adminReturn != 99) manager->selectedTexts[0] = adminNicknameText;
    manager->guildReplyValue = adminReturn;
    ServerWait::countReply();
}
