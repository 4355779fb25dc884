/*
 * Swallows the first exchange whose path ends in the page and passes the others on.
 */
#include "StuckReplyTransport.h"

#include "engine/base/Log.h"
#include "engine/network/HttpExchange.h"

void StuckReplyTransport::exchange(const engine::HttpExchange& request, const Reply& reply) {
    const std::size_t query = request.url.find('?');
    const std::string path = request.url.substr(0, query);
    // The size test comes first: for a shorter path the subtraction would wrap round.
    if (!m_held && path.size() >= m_page.size() && path.compare(path.size() - m_page.size(), m_page.size(), m_page) == 0) {
        m_held = true;
        m_heldReply = reply;
        engine::log("explore: the request to %s is held back for good (a planted fault)", m_page.c_str());
        return;
    }
    m_inner->exchange(request, reply);
}
