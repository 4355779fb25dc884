#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpOutcome.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/PreparedBody.h"

namespace engine {

// The end of one exchange, handed to the request's completion on the main thread.
class HttpResponse final : public Ref {
public:
    HttpResponse(HttpRequest* request, HttpOutcome outcome, std::unique_ptr<PreparedBody> prepared = nullptr);

    // The request as it was sent (tag and user data included).
    HttpRequest* request() const { return m_request.get(); }
    // A reply arrived and its status is 2xx.
    bool succeeded() const { return m_outcome.replied && m_outcome.statusCode >= 200 && m_outcome.statusCode < 300; }
    // Whether any reply arrived (false for a transport failure).
    bool replied() const { return m_outcome.replied; }
    // The reply's HTTP status; 0 when no reply arrived.
    long statusCode() const { return m_outcome.statusCode; }
    const std::string& body() const { return m_outcome.body; }
    // Why no reply arrived, or "HTTP <status>" for a reply outside 2xx; empty on success.
    const std::string& errorText() const { return m_error; }
    // What the request's preparer made of the body; null when it has none, or the body did not
    // qualify (no 2xx reply, or past the size limit). The completion may take from it.
    PreparedBody* prepared() const { return m_prepared.get(); }

private:
    RefPtr<HttpRequest> m_request;
    HttpOutcome m_outcome;
    std::string m_error;
    std::unique_ptr<PreparedBody> m_prepared;
};

}  // namespace engine
