#include "engine/network/HttpResponse.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request, HttpOutcome outcome)
    : m_request(request), m_outcome(std::move(outcome)) {
    if (!m_outcome.replied)
        m_error = m_outcome.error.empty() ? "no reply" : m_outcome.error;
    else if (!succeeded())
        m_error = "HTTP " + std::to_string(m_outcome.statusCode);
}

}  // namespace engine
