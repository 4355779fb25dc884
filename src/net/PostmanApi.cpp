#include "net/PostmanApi.h"

#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerCall.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

std::string PostmanApi::body(const std::string& parameters) const {
    std::string text = "server_dist=" + std::to_string(data.getrealphoneservercnt()) + "&" +
                       "user_index=" + std::to_string(data.getrecaccessindex());
    if (!parameters.empty()) text += "&" + parameters;
    return text;
}

void PostmanApi::post(const std::string& page, const std::string& parameters, Completion completion) {
    const std::string url = ServerAddresses::gameServerBase() + "/" + page;
    const std::string text = body(parameters);
    engine::log("!!!!! 접속주소 : %s ", url.c_str());
    engine::log("!!!!! 접속파라메터 : %s ", text.c_str());
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::POST);
    request->setUrl(url);
    request->setBody(text);
    // Held until the reply has run; the reply of an object that no shared reference owns is
    // read by a fresh one (the completions keep no state of their own).
    std::shared_ptr<PostmanApi> self = weak_from_this().lock();
    const bool sent = ServerCall::send(request, [self, completion](engine::HttpResponse* response) {
        if (self) {
            ((*self).*completion)(response);
        } else {
            PostmanApi reader;
            (reader.*completion)(response);
        }
    });
    if (!sent) {
        engine::log("!!!! already answered, not sent again: %s", url.c_str());
    }
    request->release();
}

void PostmanApi::cavepostRequest(int boxValue, int whatCave) {
    post("caveend.php", FormParams().add("boxvalue", boxValue).add("whatcave", whatCave).text(),
         &PostmanApi::cavepostCompleted);
}

// The verdict of the report: "return" of element 0, an accepted report when the reply names
// none (a flag or a word there fails the reply). It replaces the ticket use's verdict that the
// result scene would read otherwise.
void PostmanApi::cavepostCompleted(engine::HttpResponse* response) { countVerdict(response, false); }

void PostmanApi::chulsucpostRequest() { post("chulsuc.php", "", &PostmanApi::chulsucpostCompleted); }

// The verdict of the attendance: the popup pays the day's bonus on it, and the server books the
// same, so a reply without one (an empty one too), or with a flag or a word for it, fails the
// reply instead; its re-send is answered as the first.
void PostmanApi::chulsucpostCompleted(engine::HttpResponse* response) { countVerdict(response, true); }

void PostmanApi::countVerdict(engine::HttpResponse* response, bool required) {
    if (!ReturnpostApi::replySucceeded(response)) {
        ServerWait::failReply();
        return;
    }
    const ServerReply reply = ServerReply::parse(response->body());
    if (!reply.valid()) {
        ServerWait::failReply();
        return;
    }
    int verdict = 1;
    const Json::Value& head = reply.objectAt(0);
    if (!(required ? ServerReply::requireVerdict(head, "return", verdict)
                   : ServerReply::optionalVerdict(head, "return", verdict))) {
        ServerWait::failReply();
        return;
    }
    data.setserverreturnvalue(verdict);
    ServerWait::countReply();
}
