#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "host/JavaObject.h"
#include "host/JavaSignature.h"
#include "host/JavaValue.h"

namespace host {

// The native side's door to the host activity: static methods (and instance methods of the
// objects the activity hands out) looked up by class, name and type descriptor.
//
// A call to a method the bridge cannot find, or with arguments or an expected result that do
// not fit the descriptor, is skipped and answers the result type's empty value (false, 0, "");
// the first such call of each method is logged. A method that throws is treated the same way.
// Methods run on the calling thread, outside the bridge's lock, so they may register others.
class JavaBridge final {
public:
    using StaticMethod = JavaFunction;
    using InstanceMethod = std::function<JavaValue(JavaObject& self, const JavaArgs& args)>;

    static JavaBridge& getInstance();

    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;

    // The activity side. Registration fails (false, logged) on a malformed descriptor.
    bool defineStatic(const std::string& className, const std::string& method, const std::string& signature,
                      StaticMethod fn);
    template <typename F>
    bool defineStatic(const std::string& className, const std::string& method, F&& fn) {
        TypedJavaFunction t = typed(std::forward<F>(fn));
        return defineStatic(className, method, t.signature, std::move(t.function));
    }
    bool defineInstance(const std::string& className, const std::string& method, const std::string& signature,
                        InstanceMethod fn);
    void removeStatic(const std::string& className, const std::string& method, const std::string& signature);
    void removeClass(const std::string& className);
    void clear();

    // The native side.
    bool hasStatic(const std::string& className, const std::string& method, const std::string& signature) const;
    bool hasInstance(const std::string& className, const std::string& method, const std::string& signature) const;

    JavaValue callStatic(const std::string& className, const std::string& method, const std::string& signature,
                         const JavaArgs& args = {});
    JavaValue callInstance(const std::shared_ptr<JavaObject>& object, const std::string& method,
                           const std::string& signature, const JavaArgs& args = {});

    template <typename... A>
    void callStaticVoid(const std::string& cls, const std::string& method, const std::string& sig, A&&... args) {
        typedCall('V', cls, method, sig, javaArgs(std::forward<A>(args)...));
    }
    template <typename... A>
    bool callStaticBool(const std::string& cls, const std::string& method, const std::string& sig, A&&... args) {
        return typedCall('Z', cls, method, sig, javaArgs(std::forward<A>(args)...)).asBool();
    }
    template <typename... A>
    int callStaticInt(const std::string& cls, const std::string& method, const std::string& sig, A&&... args) {
        return typedCall('I', cls, method, sig, javaArgs(std::forward<A>(args)...)).asInt();
    }
    template <typename... A>
    std::string callStaticString(const std::string& cls, const std::string& method, const std::string& sig,
                                 A&&... args) {
        return typedCall('S', cls, method, sig, javaArgs(std::forward<A>(args)...)).asString();
    }
    template <typename... A>
    std::shared_ptr<JavaObject> callStaticObject(const std::string& cls, const std::string& method,
                                                 const std::string& sig, A&&... args) {
        return typedCall('L', cls, method, sig, javaArgs(std::forward<A>(args)...)).asObject();
    }
    template <typename... A>
    std::string callStringMethod(const std::shared_ptr<JavaObject>& object, const std::string& method,
                                 const std::string& sig, A&&... args) {
        if (!expectResult('S', object ? object->getClassName() : std::string("null"), method, sig)) return {};
        return callInstance(object, method, sig, javaArgs(std::forward<A>(args)...)).asString();
    }

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    JavaBridge() = default;
    JavaValue typedCall(char expected, const std::string& cls, const std::string& method, const std::string& sig,
                        const JavaArgs& args);
    bool expectResult(char expected, const std::string& cls, const std::string& method, const std::string& sig);
    void complainOnce(const Key& key, const char* what);

    mutable std::mutex m_mutex;
    std::map<Key, StaticMethod> m_statics;
    std::map<Key, InstanceMethod> m_instances;
    std::set<std::pair<Key, std::string>> m_complained;
};

}  // namespace host
