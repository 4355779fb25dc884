// A game-server request put on the wire with its completion kept as the caller gave it: the
// completion runs once with the reply and is let go with the request.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NetTestFixture.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/ServerCall.h"
#include "net/ServerReply.h"

namespace {

class ServerCallTest : public NetTestFixture {
protected:
    static engine::HttpRequest* post(const std::string& path, const std::string& body) {
        auto* request = new engine::HttpRequest();
        request->setMethod(engine::HttpMethod::POST);
        request->setUrl(page(path));
        request->setBody(body);
        return request;
    }
};

// What the completion holds lives until its reply has run and the request has gone, and no
// longer: a kept copy would hold the client object (and its reply storage) for good.
TEST_F(ServerCallTest, ACallableCompletionRunsOnceWithTheReplyAndIsLetGo) {
    answer("score", Reply::ok(R"([{"v":7}])"));
    auto holder = std::make_shared<int>(0);
    int runs = 0;
    int read = -1;
    engine::HttpRequest* request = post("score", "code=1");
    ASSERT_TRUE(ServerCall::sendCalling(request, [holder, &runs, &read](engine::HttpResponse* response) {
        ++runs;
        read = ServerReply::intOf(ServerReply::parse(response->body()).objectAt(0), "v");
    }));
    request->release();
    EXPECT_EQ(holder.use_count(), 2) << "held by the request until its reply";

    deliver();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(read, 7);
    EXPECT_EQ(holder.use_count(), 1) << "let go with the request";
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(http->requests()[0].body, "code=1");
}

// An empty completion is sent all the same and nothing runs for its reply.
TEST_F(ServerCallTest, AnEmptyCompletionStillSendsTheRequest) {
    answer("score", Reply::ok("[]"));
    engine::HttpRequest* request = post("score", "code=2");
    ASSERT_TRUE(ServerCall::send(request, nullptr));
    request->release();
    deliver();
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(http->requests()[0].url, page("score"));
    EXPECT_EQ(http->requests()[0].body, "code=2");
}

}  // namespace
