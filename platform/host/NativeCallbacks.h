#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>

#include "host/JavaSignature.h"
#include "host/JavaValue.h"

namespace host {

// The functions the native library exports to the host activity (purchase results,
// promotions, videos, sign-in, auto-pause ...), by class, method and descriptor.
//
// The activity may call from any thread: post() only checks the call and queues it on the main
// thread's queue, so a native runs when the director drains that queue at the start of the next
// frame, and never before. A native that is not defined by then, or arguments that do not fit,
// are logged and dropped; a result handler then receives the result type's empty value.
class NativeCallbacks final {
public:
    using Native = JavaFunction;
    using ResultHandler = std::function<void(const JavaValue& result)>;

    static NativeCallbacks& getInstance();

    NativeCallbacks(const NativeCallbacks&) = delete;
    NativeCallbacks& operator=(const NativeCallbacks&) = delete;

    // The library side.
    bool define(const std::string& className, const std::string& method, const std::string& signature, Native fn);
    template <typename F>
    bool define(const std::string& className, const std::string& method, F&& fn) {
        TypedJavaFunction t = typed(std::forward<F>(fn));
        return define(className, method, t.signature, std::move(t.function));
    }
    void remove(const std::string& className, const std::string& method, const std::string& signature);
    void clear();
    bool isDefined(const std::string& className, const std::string& method, const std::string& signature) const;

    // The activity side, any thread. False (logged) when the descriptor is malformed or the
    // arguments do not fit it; the result handler, when given, runs on the main thread after
    // the native.
    bool post(const std::string& className, const std::string& method, const std::string& signature, JavaArgs args,
              ResultHandler onResult = {});

    // The symbol the activity looks for: "Java_" + the class with "/" as "_" + "_" + the method.
    static std::string exportedName(const std::string& className, const std::string& method);

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    NativeCallbacks() = default;
    void run(const Key& key, const JavaArgs& args, const ResultHandler& onResult);

    mutable std::mutex m_mutex;
    std::map<Key, Native> m_natives;
};

}  // namespace host
