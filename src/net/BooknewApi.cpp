#include "net/BooknewApi.h"

#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/NumberedKey.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerCall.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

constexpr int kBookRedDot = 1;

// The book's "found" marks as the reply gives them.
struct BookMarks {
    int code = 0;
    int book[BooknewApi::kCategories][BooknewApi::kCodes] = {};
};

// The reply's reader proper; it touches nothing shared, so it also runs off the frame.
bool readBookMarks(const ServerReply& reply, BookMarks& marks) {
    if (!reply.valid()) return false;
    // Always all five categories: one the reply lacks reads as nothing found.
    for (int p = 0; p < BooknewApi::kCategories; ++p) {
        const Json::Value& element = reply.objectAt(p);
        marks.code = ServerReply::intOf(element, "code");
        for (int n = 1; n <= BooknewApi::kCodes; ++n) {
            marks.book[p][n - 1] = ServerReply::intOf(element, NumberedKey("value", n));
        }
    }
    return true;
}

using BookMarksReading = ValueReading<BookMarks, &readBookMarks>;

void take(BooknewApi& api, const BookMarks& marks) {
    api.code = marks.code;
    std::memcpy(api.book, marks.book, sizeof api.book);
}

}  // namespace

void BooknewApi::GetRequest(int /*userIndex*/) {
    std::shared_ptr<BooknewApi> self = weak_from_this().lock();
    if (!self) {
        engine::log("!!!! book request from an object nobody holds: not sent");
        return;
    }
    const std::string url = ServerAddresses::gameServerBase() + "/booknewtouch.php?" +
                            "server_dist=" + std::to_string(data.getrealphoneservercnt()) + "&" +
                            "user_index=" + std::to_string(data.getrecaccessindex());
    engine::log("!!!!! 접속주소 : %s ", url.c_str());
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::GET);
    request->setUrl(url);
    ServerCall::send(
        request, [self](engine::HttpResponse* response) { self->GetRequestCompleted(response); },
        &BookMarksReading::reader);
    request->release();
}

bool BooknewApi::ParseJson(const std::string& body) {
    BookMarks marks;
    if (!readBookMarks(ServerReply::parse(body), marks)) return false;
    take(*this, marks);
    return true;
}

void BooknewApi::GetRequestCompleted(engine::HttpResponse* response) {
    // This reply is not logged. It is read where it was prepared, or here when it was not.
    BookMarks marks;
    if (!ReturnpostApi::replySucceeded(response) || !BookMarksReading::readBody(*response, marks)) {
        ServerWait::failReply();
        return;
    }
    take(*this, marks);
    data.setnewredonoff(kBookRedDot, 0);
    bool anyNew = false;
    for (int category = 1; category <= kCategories; ++category) {
        // Code n is star (n - 1) / 5, item (n - 1) % 5.
        data.setbooknewrow(category, book[category - 1], kCodes);
        for (int n = 1; n <= kCodes; ++n) anyNew = anyNew || book[category - 1][n - 1] == 1;
    }
    if (anyNew) data.setnewredonoff(kBookRedDot, 1);
    ServerWait::countReply();
}
