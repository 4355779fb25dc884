/*
 * Hands a reply body from run() to take() through a state guarded by one mutex, which is released
 * while the preparer works.
 */
#include "engine/network/BodyPreparation.h"

#include <exception>

#include "engine/base/Log.h"

namespace engine {

BodyPreparation::BodyPreparation(Preparer preparer, std::string body)
    : m_preparer(std::move(preparer)), m_body(std::move(body)) {}

void BodyPreparation::run() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Anything but Waiting means another run() has started or take() has the body.
        if (m_state != State::Waiting) return;
        m_state = State::Running;
    }
    // Only this thread touches the body and the preparer while the state is Running.
    std::unique_ptr<PreparedBody> made;
    try {
        if (m_preparer) made = m_preparer(m_body);
    } catch (const std::exception& e) {
        log("HttpClient: preparing a reply failed (%s); its completion does the work", e.what());
    } catch (...) {
        log("HttpClient: preparing a reply failed; its completion does the work");
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_result = std::move(made);
        m_state = State::Done;
    }
    m_done.notify_all();
}

std::unique_ptr<PreparedBody> BodyPreparation::take(std::string& body) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Running is the one state worth waiting for; from Waiting the call goes straight on, and
    // Taken then turns a late run() away.
    m_done.wait(lock, [this] { return m_state != State::Running; });
    m_state = State::Taken;
    body = std::move(m_body);
    // Frees what the preparer captured here, even if a queued task still holds this object.
    m_preparer = nullptr;
    return std::move(m_result);
}

}  // namespace engine
