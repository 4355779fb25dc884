// Account and session endpoints: account making, session, sign-in link, push token, server
// choice and account deletion.
#include <cstdio>
#include <limits>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "net/FormParams.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

namespace {

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

// Shortest device identity the session request sends.
constexpr std::size_t kShortestPhoneKey = 3;

// The client text of the session request: store, versions and the stored round-trip times.
std::string clientText() {
    // Market codes 1 and 2 are the ones that give a text. For any other code the result is empty,
    // and the session request then passes an empty clientVer to its form.
    const GameManager* manager = GameManager::getInstance();
    const char* market = manager->marketCode == 1 ? "gpg" : manager->marketCode == 2 ? "one" : nullptr;
    if (!market) return {};
    // A negative stored time is reported as 0: -1 becomes 0, while 45 stays 45.
    const auto positive = [](int value) { return value < 0 ? 0 : value; };
    // With market code 1, version 1.2, build 34, version text 1.2.0 and stored times 40, 55 and
    // 90, the result is "gpg(1.2),34 1.2.0 p(40,55,90)". The times go in the order minimum,
    // average, maximum.
    return std::string(market) + "(" + manager->clientVersion + ")," + std::to_string(manager->clientBuild) + " " +
           manager->appVersionText + " p(" + std::to_string(positive(store().getInt("pingDelayMin"))) + "," +
           std::to_string(positive(store().getInt("pingDelayAvg"))) + "," +
           std::to_string(positive(store().getInt("pingDelayMax"))) + ")";
}

}  // namespace

// ----- user5 --------------------------------------------------------------------------------

void ReturnpostApi::usermakepostRequest(const std::string& phoneKey) {
    engine::log("!!!!! user make request");
    newRequestData("user5", FormParams().add("phone_key", phoneKey).text(),
                   &ReturnpostApi::usermakepostRequestCompleted);
}

// Takes the verdict from the last element of the reply. userMakeReturn is written only after every
// check has passed, so a refused reply leaves the earlier value in place.
bool ReturnpostApi::usermakeParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // The verdict decides whether the device has an account at all (0 ends the game): a reply
    // without one is a failure to retry, not a refusal.
    int verdict = 0;
    // The size test has to come first, because an empty array would otherwise ask for element -1.
    // The limits span the whole int range, so 0 and negative numbers pass as real verdicts.
    if (reply.size() == 0 || !ServerReply::requireInt(reply.objectAt(reply.size() - 1), "return",
                                                      std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max(), verdict)) {
        return false;
    }
    userMakeReturn = verdict;
    return true;
}

// Runs the parser through readReply and stops there if the reply is refused, so neither the save
// data nor the reply count is touched by this method in that case.
void ReturnpostApi::usermakepostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::usermakeParseJson)) return;
    data.setserverreturnvalue(0);
    // The verdict has to be the second of the two calls; in the reverse order the last value
    // handed over would be 0 whatever the server answered.
    data.setserverreturnvalue(userMakeReturn);
    ServerWait::countReply();
}

// ----- session ------------------------------------------------------------------------------

void ReturnpostApi::sessionpostRequest(const std::string& phoneKey, int loginKind) {
    // A two-character key stops here and a three-character key goes on. On refusal nothing is
    // sent, so no completion will run; the only result is the message left in sessionText.
    if (phoneKey.size() < kShortestPhoneKey) {
        engine::log("!!!!! session refused: the device identity is too short");
        GameManager* manager = GameManager::getInstance();
        manager->sessionText = manager->getLanguageString("globalstr1682");
        return;
    }
    newRequestData("session",
                   FormParams().add("phone_key", phoneKey).add("code", loginKind).add("clientVer", clientText()).text(),
                   &ReturnpostApi::sessionpostRequestCompleted);
}

// Reads the last element of the reply. The index is checked before either member is written, so a
// refused reply changes neither the token nor the index.
bool ReturnpostApi::sessionParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid() || reply.size() == 0) return false;
    // The account every later request names: an index that is missing, mistyped or no account
    // number at all (0, negative, past the int range) is no session.
    const Json::Value& element = reply.objectAt(reply.size() - 1);
    int index = 0;
    if (!ServerReply::requireInt(element, "index", 1, std::numeric_limits<int>::max(), index)) return false;
    // The token is optional where the index is not: "unknown" is handed in as the fallback text,
    // and the session is still accepted.
    accessToken = ServerReply::textOf(element, "access_token", "unknown");
    accessIndexValue = index;
    return true;
}

// Logging and acceptance are separate steps here, with the reset of the ping values between them.
// The reset therefore also happens when the reply is refused. The request has already been built
// by then, so clientText reported the values from before the reset.
void ReturnpostApi::sessionpostRequestCompleted(engine::HttpResponse* response) {
    logText(response);
    // A new session starts new round-trip statistics (the average keeps its earlier samples).
    store().setInt("pingDelayMin", 999999);
    store().setInt("pingDelayMax", 0);
    // Until something stores new times, clientText would now report p(999999,0,0).
    store().setInt("pingDelayAvg", 0);
    if (!acceptReply(response, &ReturnpostApi::sessionParseJson)) return;
    // The accepted index is kept in two places, the save data and GameManager. Both are set before
    // the reply is counted, so code that waits for the count finds them filled.
    data.setrecaccessindex(accessIndexValue);
    GameManager::getInstance()->accessIndex = accessIndexValue;
    engine::log("access_index: %d", accessIndexValue);
    store().setString("savaccesstoken", accessToken);
    ServerWait::countReply();
}

// ----- googleloginserver --------------------------------------------------------------------

void ReturnpostApi::googleloginpostRequest(const std::string& uid, int code, int /*userIndex*/) {
    // Only the uid and the code go into the form; the third parameter is accepted but not sent.
    newRequestData("googleloginserver", FormParams().add("googleloginuid", uid).add("code", code).text(),
                   &ReturnpostApi::googleloginpostRequestCompleted);
}

bool ReturnpostApi::googleloginParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // Each pass overwrites both members, so with several elements the last one wins. An empty
    // array skips the loop: the members keep what they held, and the reply still counts as read.
    for (int e = 0; e < reply.size(); ++e) {
        const Json::Value& element = reply.objectAt(e);
        googleLoginResult = ServerReply::intOf(element, "uservalue0");
        googleLoginNickname = ServerReply::textOf(element, "uservalue1", "unknown");
    }
    return true;
}

// On an accepted reply the nickname goes into the settings store and the result into the server
// return value, both ahead of the count.
void ReturnpostApi::googleloginpostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::googleloginParseJson)) return;
    store().setString("savgooglenickname", googleLoginNickname);
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(googleLoginResult);
    ServerWait::countReply();
}

// ----- pushtoken ----------------------------------------------------------------------------

void ReturnpostApi::pushtokenpostRequest(const std::string& token) {
    const std::string parameters = FormParams().add("pushtoken", token).text();
    engine::log("pushtoken : %s", parameters.c_str());
    newRequestData("pushtoken", parameters, &ReturnpostApi::pushtokenpostRequestCompleted);
}

void ReturnpostApi::pushtokenpostRequestCompleted(engine::HttpResponse* response) {
    // Nothing of the reply is used, but it must be a reply of the game server.
    completeReply(response, &ReturnpostApi::replyIsArray);
}

// ----- selectserver -------------------------------------------------------------------------

void ReturnpostApi::selectserverpostRequest(int userIndex, int serverNo, int code) {
    newRequestData("selectserver",
                   FormParams().add("user_index", userIndex).add("server_no", serverNo).add("code", code).text(),
                   &ReturnpostApi::selectserverpostRequestCompleted);
}

// Looks at the first element, where the session and account making readers take the last one.
bool ReturnpostApi::selectserverParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    // Cleared before anything is checked, so the verdict of an earlier server choice cannot remain
    // after this reply.
    selectServerReturn = 0;
    return reply.valid() && ServerReply::optionalVerdict(reply.objectAt(0), "return", selectServerReturn);
}

void ReturnpostApi::selectserverpostRequestCompleted(engine::HttpResponse* response) {
    // This completion does not log its reply.
    if (!acceptReply(response, &ReturnpostApi::selectserverParseJson)) return;
    // The result of this request goes into the user server count, not into the server return value
    // that account making, sign-in and deletion use.
    data.setuserservercnt(0);
    data.setuserservercnt(selectServerReturn);
    ServerWait::countReply();
}

// ----- deluser ------------------------------------------------------------------------------

void ReturnpostApi::deleteRequest() { newRequestData("deluser", "", &ReturnpostApi::deleteRequestCompleted); }

// This reader stores the verdict in the save data itself, because its completion only hands the
// reply to completeReply and has no step of its own for it. Both setters come after the checks, so
// a refused reply leaves the old value there.
bool ReturnpostApi::deleteParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    int verdict = 0;
    if (!reply.valid() || !ServerReply::optionalVerdict(reply.objectAt(0), "return", verdict)) return false;
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(verdict);
    return true;
}

void ReturnpostApi::deleteRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::deleteParseJson);
}
