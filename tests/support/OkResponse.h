#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpOutcome.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

// A reply body as the status-200 response a completion takes; the response holds its request.
inline engine::RefPtr<engine::HttpResponse> okResponse(const std::string& body) {
    engine::RefPtr<engine::HttpRequest> request(new engine::HttpRequest());
    request->release();
    engine::RefPtr<engine::HttpResponse> response(
        new engine::HttpResponse(request.get(), engine::HttpOutcome::reply(200, body)));
    response->release();
    return response;
}
