#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/ReplyTree.h"
#include "net/ServerReply.h"

namespace prepared_reply {

// A response as the HTTP client hands it over, with the body prepared on another thread (and
// read there by the request's reader, when it has one).
inline engine::RefPtr<engine::HttpResponse> preparedResponse(const std::string& body,
                                                             ReplyTree::Reader reader = nullptr) {
    std::unique_ptr<engine::PreparedBody> tree;
    std::thread([&] { tree = std::make_unique<ReplyTree>(body, reader); }).join();
    engine::RefPtr<engine::HttpRequest> request(new engine::HttpRequest());
    request->release();
    engine::RefPtr<engine::HttpResponse> response(
        new engine::HttpResponse(request.get(), engine::HttpOutcome::reply(200, body), std::move(tree)));
    response->release();
    return response;
}

// Runs `check` over the reply of `body` parsed on the spot, then over the same reply prepared
// as the HTTP client prepares it: the readers must answer the same of both.
template <typename Check>
void onBothReadings(const std::string& body, Check check) {
    {
        SCOPED_TRACE("parsed on the spot");
        const ServerReply plain = ServerReply::parse(body);
        ASSERT_TRUE(plain.valid());
        check(plain);
    }
    SCOPED_TRACE("prepared");
    const auto response = preparedResponse(body);
    const ReplyTree::Offer offer(response.get());
    const ServerReply reply = ServerReply::parse(response->body());
    ASSERT_TRUE(reply.valid());
    check(reply);
}

}  // namespace prepared_reply
