// The facade's older page-server layer: form posts to pages under pageServerAddress and the one
// completion that logs their answers and reads the "SETTING" document. No screen calls it.
#include <pugixml.hpp>

#include "engine/app/MessageBox.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ServerReply.h"
#include "net/ServerHelper.h"

namespace {
// Page answers reach the log cut to this many bytes.
constexpr std::size_t kLoggedAnswer = 1000;
}  // namespace

// Common gate of the page calls. internetConnected turns true after a readable getCurrentTime
// reply or a "SETTING" answer, so one of these has to come before a page call goes out.
bool ServerHelper::pageLayerOpen() const { return !bannedUser && internetConnected; }

// The page name is appended with no separator, so pageServerAddress must end with its own slash.
// The tag is not part of the form; it comes back with the response and selects the branch in
// ControllServerData.
void ServerHelper::postPage(const char* page, const FormParams& body, const char* tag) {
    RequestServer(pageServerAddress + page, body.text(), tag);
}

void ServerHelper::InsertUserData() {
    if (!pageLayerOpen()) return;
    postPage("InsertData.php", FormParams().add("gameid", GetUserId()).add("g_date", engine::Clock::wallSeconds()),
             "INSERT_DATA");
}

// Tests the two halves of pageLayerOpen one by one, so the log tells where a call stopped: FFFF112
// alone means banned, FFFF112 and FFFF113 mean not connected, and all three mean the request was
// posted.
void ServerHelper::CheckName(const std::string& name, const std::string& supportName) {
    engine::log("FFFF112");
    if (bannedUser) return;
    engine::log("FFFF113");
    if (!internetConnected) return;
    engine::log("FFFF114");
    FormParams body;
    body.add("name", name);
    // support_name is left out altogether when empty, rather than sent as an empty field.
    if (!supportName.empty()) body.add("support_name", supportName);
    body.add("temp", engine::Clock::wallSeconds());
    postPage("NameChk.php", body, "CHK_NAME");
}

// isFriend changes just the page; the fields and the tag are the same, so the completion cannot
// tell the two kinds of answer apart by tag.
void ServerHelper::GetEnemmyFromServer(int race, int level, bool isFriend) {
    if (!pageLayerOpen()) return;
    postPage(isFriend ? "GetEnemyFriend.php" : "GetEnemy.php",
             FormParams().add("race", race).add("level", level).add("gameid", GetUserId()).add("temp",
                                                                                             engine::Clock::wallSeconds()),
             "GET_ENEMY");
}

void ServerHelper::GetRaceWarTimeAndDestroy() {
    if (!pageLayerOpen()) return;
    postPage("GetTime.php", FormParams().add("temp", engine::Clock::wallSeconds()), "GET_TIME");
}

void ServerHelper::InsertRaceWarResult(int race, int destroy) {
    if (!pageLayerOpen()) return;
    postPage("InsertWarResult.php",
             FormParams().add("userid", GetUserId()).add("race", race).add("destroy", destroy).add(
                 "temp", engine::Clock::wallSeconds()),
             "INSERT_RACE");
}

// Common body of the three war calls below, including their gate, so those need no check of their
// own.
void ServerHelper::postWarPage(const char* page, int warId, const char* tag) {
    if (!pageLayerOpen()) return;
    postPage(page, FormParams().add("userid", GetUserId()).add("warid", warId).add("temp", engine::Clock::wallSeconds()),
             tag);
}

void ServerHelper::GetRewardFromRaceWar(int warId) { postWarPage("GetReward.php", warId, "GET_REWARD"); }

void ServerHelper::GetResultFromRaceWar(int warId) { postWarPage("GetResult.php", warId, "GET_RESULT"); }

// Posts the same page and fields as GetResultFromRaceWar; the separate tag is what tells the two
// answers apart.
void ServerHelper::GetResultFromRaceWar2(int warId) { postWarPage("GetResult.php", warId, "GET_RESULT2"); }

void ServerHelper::DeleteTempIdData(const std::string& tempId) {
    if (!pageLayerOpen()) return;
    postPage("DeleteTempData.php", FormParams().add("tempid", tempId).add("temp", engine::Clock::wallSeconds()),
             "DELETE_TEMP");
}

void ServerHelper::RequestServer(const std::string& url, const std::string& body, const std::string& tag) {
    engine::RefPtr<engine::HttpRequest> request(new engine::HttpRequest());
    // The RefPtr holds its own reference, so the one that came with new is given up here;
    // otherwise the request would never be freed.
    request->release();
    request->setMethod(engine::HttpMethod::POST);
    request->setUrl(url);
    request->setBody(body);
    request->setTag(tag);
    // The lambda copies this reference, so the facade outlives the request even if its other
    // owners let go first.
    engine::RefPtr<ServerHelper> self(this);
    request->setCompletion(
        [self](engine::HttpClient* client, engine::HttpResponse* response) { self->onHttpRequestCompleted(client, response); });
    engine::HttpClient::getInstance().send(request.get());
}

void ServerHelper::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr) return;
    // A response without a request gets an empty tag, which matches no branch later, so its body
    // is just logged.
    const std::string tag = response->request() ? response->request()->tag() : std::string();
    if (!tag.empty()) engine::log("SERVER: %s completed", tag.c_str());
    engine::log("SERVER: statusCode - %ld", response->statusCode());
    const std::string& text = response->body();
    engine::log("SERVER : make_response_str - %s", ServerReply::bounded(text, "page answer", kLoggedAnswer).c_str());
    // Passes on the full body, not the cut log text: a "SETTING" document longer than 1000 bytes
    // must reach the parser whole.
    ControllServerData(tag, response->statusCode(), text);
}

void ServerHelper::ControllServerData(const std::string& tag, long status, const std::string& text) {
    const std::string shown = ServerReply::bounded(text, "page answer", kLoggedAnswer);
    engine::log("%s %ld\n%s", tag.c_str(), status, shown.c_str());
    if (tag == "SETTING") {
        // Set before the document is read, so the page calls open whatever the parsing gives.
        internetConnected = true;
        readSettingAnswer(text);
    } else if (tag == "INSERT_DATA") {
        engine::log("INSERT_DATA: %s", shown.c_str());
    } else if (tag == "GET_REWARD") {
        engine::log("GET_REWARD: %s", shown.c_str());
    } else if (tag == "GET_RESULT" || tag == "GET_RESULT2") {
        engine::log("GET_RESULT: %s", shown.c_str());
    } else if (tag == "DELETE_TEMP") {
        engine::log("DELETE_TEMP: %s", shown.c_str());
    } else if (tag == "CHK_NAME") {
        engine::log("CHK_NAME: %s", shown.c_str());
    }
}

void ServerHelper::readSettingAnswer(const std::string& text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) {
        engine::MessageBox::show("Can't load xml data", "Error");
        // A failed load can leave the nodes parsed up to the error. The reset drops them, so the
        // loop below finds no item and ends at once.
        document.reset();
    }
    // pugixml returns an empty node for a missing child, so the chain needs no checks: if any
    // level is absent, the loop does not run.
    for (pugi::xml_node item = document.child("zabob").child("items").child("item"); item;
         item = item.next_sibling("item")) {
        engine::log("lunar_event: %s", item.child("ios_offerwall").text().get());
        // A missing or non-numeric client_coupon reads as 0 and logs false, as does any number
        // other than 1.
        engine::log(item.child("client_coupon").text().as_int() == 1 ? "coupon true" : "coupon false");
    }
}
