/*
 * Installs functions on the Java bridge under one class name, each noting its call before
 * producing an answer. The call list is guarded by a mutex, since calls may arrive on other
 * threads, and readers get copies. Traffic the other way, into the library, goes through
 * callNative().
 */
#include "testing/RecordingActivity.h"

namespace engine::testkit {

RecordingActivity::RecordingActivity(std::string className, host::JavaBridge& bridge)
    : m_className(std::move(className)), m_bridge(bridge) {}

// The installed functions capture this, so the whole class leaves the bridge here; the bridge must
// outlive this object.
RecordingActivity::~RecordingActivity() { m_bridge.removeClass(m_className); }

void RecordingActivity::record(const std::string& method, const std::string& signature, const host::JavaArgs& args) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(Call{method, signature, args});
}

void RecordingActivity::answer(const std::string& method, const std::string& signature, host::JavaValue value) {
    // A fixed answer is a function that ignores its arguments and returns the stored value each
    // time.
    answerWith(method, signature, [value = std::move(value)](const host::JavaArgs&) { return value; });
}

void RecordingActivity::answerWith(const std::string& method, const std::string& signature, host::JavaFunction fn) {
    m_bridge.defineStatic(m_className, method, signature,
                          [this, method, signature, fn = std::move(fn)](const host::JavaArgs& args) {
                              // Recorded first, with the lock already released when fn runs, so fn
                              // may itself read calls() and will find this call there.
                              record(method, signature, args);
                              // An empty function answers a default JavaValue; the call is still
                              // recorded.
                              return fn ? fn(args) : host::JavaValue();
                          });
}

void RecordingActivity::answerInstance(const std::string& method, const std::string& signature, host::JavaFunction fn) {
    m_bridge.defineInstance(m_className, method, signature,
                            [this, method, signature, fn = std::move(fn)](host::JavaObject&, const host::JavaArgs& args) {
                                record(method, signature, args);
                                return fn ? fn(args) : host::JavaValue();
                            });
}

void RecordingActivity::forget(const std::string& method, const std::string& signature) {
    // Removes the static method only: instance answers and the calls recorded so far stay.
    m_bridge.removeStatic(m_className, method, signature);
}

std::vector<RecordingActivity::Call> RecordingActivity::calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<RecordingActivity::Call> RecordingActivity::callsOf(const std::string& method) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Call> out;
    for (const auto& c : m_calls)
        if (c.method == method) out.push_back(c);
    return out;
}

std::size_t RecordingActivity::count(const std::string& method) const { return callsOf(method).size(); }

std::vector<std::string> RecordingActivity::callLines() const {
    std::vector<std::string> lines;
    for (const auto& c : calls()) {
        std::string line = c.method + "(";
        // The separator goes before every argument but the first: 3 and 5 become "(3, 5)".
        for (std::size_t i = 0; i < c.args.size(); ++i) line += (i ? ", " : "") + c.args[i].describe();
        lines.push_back(line + ")");
    }
    return lines;
}

void RecordingActivity::clearCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

bool RecordingActivity::callNative(const std::string& method, const std::string& signature, host::JavaArgs args,
                                   host::NativeCallbacks::ResultHandler onResult) {
    // Posted under this activity's class name to the shared NativeCallbacks, whichever bridge was
    // passed to the constructor.
    return host::NativeCallbacks::getInstance().post(m_className, method, signature, std::move(args),
                                                     std::move(onResult));
}

}  // namespace engine::testkit
