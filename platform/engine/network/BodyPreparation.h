#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/network/PreparedBody.h"

namespace engine {

// A reply's body on its way to the main thread, with the work its request's owner asked to have
// done on it first. run() does that work on whatever thread gets to it; take() hands the body
// back on the main thread with what the work made. Once take() has come, run() does nothing, so
// the work never runs alongside the completion and never reads a body that has moved on.
class BodyPreparation final {
public:
    using Preparer = std::function<std::unique_ptr<PreparedBody>(const std::string& body)>;

    BodyPreparation(Preparer preparer, std::string body);
    BodyPreparation(const BodyPreparation&) = delete;
    BodyPreparation& operator=(const BodyPreparation&) = delete;

    // Prepares the body unless take() came first, or it was prepared already. A preparer that
    // throws prepares nothing (logged).
    void run();
    // Waits for a run under way and stops one not begun; moves the body to `body` and gives what
    // the run made (null when it did not run or made nothing).
    std::unique_ptr<PreparedBody> take(std::string& body);

private:
    enum class State { Waiting, Running, Done, Taken };

    std::mutex m_mutex;
    std::condition_variable m_done;
    State m_state = State::Waiting;
    Preparer m_preparer;
    std::string m_body;
    std::unique_ptr<PreparedBody> m_result;
};

}  // namespace engine
