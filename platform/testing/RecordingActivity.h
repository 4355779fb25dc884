#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/JavaBridge.h"
#include "host/JavaSignature.h"
#include "host/JavaValue.h"
#include "host/NativeCallbacks.h"

namespace engine::testkit {

// A host activity for tests: it answers only the methods it is told to answer (every other one
// is missing, as on a device that lacks it), records every call it answered, and calls the
// library's natives the way the activity would, from whatever thread the test likes.
class RecordingActivity final {
public:
    struct Call {
        std::string method;
        std::string signature;
        host::JavaArgs args;
    };

    explicit RecordingActivity(std::string className, host::JavaBridge& bridge = host::JavaBridge::getInstance());
    ~RecordingActivity();
    RecordingActivity(const RecordingActivity&) = delete;
    RecordingActivity& operator=(const RecordingActivity&) = delete;

    // The method answers this value from now on.
    void answer(const std::string& method, const std::string& signature, host::JavaValue value = {});
    void answerWith(const std::string& method, const std::string& signature, host::JavaFunction fn);
    // Instance methods of the objects this activity hands out.
    void answerInstance(const std::string& method, const std::string& signature, host::JavaFunction fn);
    // The method is missing again.
    void forget(const std::string& method, const std::string& signature);

    std::vector<Call> calls() const;
    std::vector<Call> callsOf(const std::string& method) const;
    std::size_t count(const std::string& method) const;
    // The methods called, in order, as "name(args)" lines such as "getPriceList(3)".
    std::vector<std::string> callLines() const;
    void clearCalls();

    // What the activity calls into the library.
    bool callNative(const std::string& method, const std::string& signature, host::JavaArgs args = {},
                    host::NativeCallbacks::ResultHandler onResult = {});

    const std::string& className() const { return m_className; }

private:
    void record(const std::string& method, const std::string& signature, const host::JavaArgs& args);

    std::string m_className;
    host::JavaBridge& m_bridge;
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
};

}  // namespace engine::testkit
