/*
 * Derives a response's error text once, from the outcome it takes over.
 */
#include "engine/network/HttpResponse.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request, HttpOutcome outcome, std::unique_ptr<PreparedBody> prepared)
    : m_request(request), m_outcome(std::move(outcome)), m_prepared(std::move(prepared)) {
    // Tests m_outcome, since outcome is already moved from; status 404 gives "HTTP 404".
    if (!m_outcome.replied)
        m_error = m_outcome.error.empty() ? "no reply" : m_outcome.error;
    else if (!succeeded())
        m_error = "HTTP " + std::to_string(m_outcome.statusCode);
}

}  // namespace engine
