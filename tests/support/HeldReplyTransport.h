#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "engine/network/CurlHttpTransport.h"
#include "engine/network/HttpExchange.h"

// Real HTTP, with the reply to one sending of one page held on its way back: the server has
// answered (and applied) the request, the device hears of it only when the test lets it go. The
// client's one queue waits behind it, as behind a slow network.
class HeldReplyTransport final : public engine::HttpTransport {
public:
    // Holds the reply to the `sending`-th request (from 1) to the page ("/diause.php").
    HeldReplyTransport(std::string page, int sending) : m_page(std::move(page)), m_sending(sending) {}
    ~HeldReplyTransport() override { release(); }

    bool blocking() const override { return true; }

    void exchange(const engine::HttpExchange& request, const Reply& reply) override {
        engine::HttpOutcome outcome = engine::CurlHttpTransport::perform(request);
        {
            std::unique_lock<std::mutex> lock(m_lock);
            const std::string path = request.url.substr(0, request.url.find('?'));
            const bool ofThePage = path.size() >= m_page.size() &&
                                   path.compare(path.size() - m_page.size(), m_page.size(), m_page) == 0;
            if (ofThePage && ++m_seen == m_sending && !m_released) {
                m_holding = true;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return m_released; });
                m_holding = false;
            }
        }
        reply(std::move(outcome));
    }

    // Whether the server has answered the request and its reply waits: the requests sent after
    // it wait with it.
    bool held() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_holding;
    }
    // Waits (a few seconds at most) until the server has answered the request whose reply is held.
    bool waitUntilHolding() {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [this] { return m_holding; });
    }
    // Lets the held reply (and every later one) go.
    void release() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_released = true;
        m_changed.notify_all();
    }

private:
    const std::string m_page;
    const int m_sending;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    int m_seen = 0;
    bool m_holding = false;
    bool m_released = false;
};
