#pragma once

#include <memory>

// What a screen holds (as a plain member) to be called back by a request that answers later
// outside the request runner. The request keeps only a ticket; when the screen goes, or
// withdraws, the ticket expires and the reply's callback is dropped instead of running on a
// screen that is no longer there.
class ReplyGuard final {
public:
    ReplyGuard() : m_alive(std::make_shared<char>(0)) {}
    ReplyGuard(const ReplyGuard&) = delete;
    ReplyGuard& operator=(const ReplyGuard&) = delete;

    std::weak_ptr<const void> ticket() const { return m_alive; }
    // Callbacks handed out so far will not run; later tickets work again.
    void withdraw() { m_alive = std::make_shared<char>(0); }

private:
    std::shared_ptr<char> m_alive;
};
