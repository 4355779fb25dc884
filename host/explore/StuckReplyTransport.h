#pragma once

#include <memory>
#include <string>

#include "engine/network/HttpTransport.h"

// A planted fault for the explorer's own tests: the first request to a page goes nowhere and is
// never answered nor given up, so the wait that sent it stays set. Every other request goes to
// the transport it wraps.
class StuckReplyTransport final : public engine::HttpTransport {
public:
    StuckReplyTransport(std::shared_ptr<engine::HttpTransport> inner, std::string page)
        : m_inner(std::move(inner)), m_page("/" + std::move(page) + ".php") {}

    bool blocking() const override { return m_inner->blocking(); }
    void exchange(const engine::HttpExchange& request, const Reply& reply) override;

private:
    std::shared_ptr<engine::HttpTransport> m_inner;
    std::string m_page;
    bool m_held = false;
    // The held request's reply, kept (never called) so that the client's job stays alive.
    Reply m_heldReply;
};
