#include "host/JavaBridge.h"

#include <exception>

#include "engine/base/Log.h"

namespace host {

namespace {

std::string describeKey(const std::string& cls, const std::string& method, const std::string& sig) {
    return cls + "." + method + sig;
}

// The result letter a typed call reads as what the signature declares.
bool resultMatches(char expected, char declared) {
    if (expected == declared) return true;
    return expected == 'L' && declared == 'S';
}

}  // namespace

JavaBridge& JavaBridge::getInstance() {
    static JavaBridge bridge;
    return bridge;
}

bool JavaBridge::defineStatic(const std::string& className, const std::string& method,
                              const std::string& signature, StaticMethod fn) {
    if (!JavaSignature::parse(signature) || !fn) {
        engine::log("host: cannot register %s: bad descriptor or no method",
                    describeKey(className, method, signature).c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_statics[{className, method, signature}] = std::move(fn);
    return true;
}

bool JavaBridge::defineInstance(const std::string& className, const std::string& method,
                                const std::string& signature, InstanceMethod fn) {
    if (!JavaSignature::parse(signature) || !fn) {
        engine::log("host: cannot register %s: bad descriptor or no method",
                    describeKey(className, method, signature).c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_instances[{className, method, signature}] = std::move(fn);
    return true;
}

void JavaBridge::removeStatic(const std::string& className, const std::string& method, const std::string& signature) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_statics.erase({className, method, signature});
}

void JavaBridge::removeClass(const std::string& className) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::erase_if(m_statics, [&](const auto& kv) { return std::get<0>(kv.first) == className; });
    std::erase_if(m_instances, [&](const auto& kv) { return std::get<0>(kv.first) == className; });
}

void JavaBridge::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_statics.clear();
    m_instances.clear();
    m_complained.clear();
}

bool JavaBridge::hasStatic(const std::string& className, const std::string& method, const std::string& signature) const {
    if (!JavaSignature::parse(signature)) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_statics.count({className, method, signature}) != 0;
}

bool JavaBridge::hasInstance(const std::string& className, const std::string& method,
                             const std::string& signature) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_instances.count({className, method, signature}) != 0;
}

void JavaBridge::complainOnce(const Key& key, const char* what) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_complained.insert({key, what}).second) return;
    }
    engine::log("host: %s %s, call skipped",
                what, describeKey(std::get<0>(key), std::get<1>(key), std::get<2>(key)).c_str());
}

JavaValue JavaBridge::callStatic(const std::string& className, const std::string& method,
                                 const std::string& signature, const JavaArgs& args) {
    Key key{className, method, signature};
    auto sig = JavaSignature::parse(signature);
    if (!sig) {
        complainOnce(key, "malformed descriptor for");
        return {};
    }
    StaticMethod fn;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (auto it = m_statics.find(key); it != m_statics.end()) fn = it->second;
    }
    if (!fn) {
        complainOnce(key, "no static method");
        return sig->defaultResult();
    }
    if (!sig->accepts(args)) {
        complainOnce(key, "arguments do not fit");
        return sig->defaultResult();
    }
    JavaValue answered;
    try {
        answered = fn(args);
    } catch (const std::exception& e) {
        engine::log("host: %s threw: %s", describeKey(className, method, signature).c_str(), e.what());
        return sig->defaultResult();
    } catch (...) {
        engine::log("host: %s threw", describeKey(className, method, signature).c_str());
        return sig->defaultResult();
    }
    bool fitted = true;
    JavaValue result = sig->coerceResult(answered, fitted);
    if (!fitted) complainOnce(key, "result does not fit");
    return result;
}

JavaValue JavaBridge::callInstance(const std::shared_ptr<JavaObject>& object, const std::string& method,
                                   const std::string& signature, const JavaArgs& args) {
    Key key{object ? object->getClassName() : std::string("null"), method, signature};
    auto sig = JavaSignature::parse(signature);
    if (!sig) {
        complainOnce(key, "malformed descriptor for");
        return {};
    }
    if (!object) {
        complainOnce(key, "no object for");
        return sig->defaultResult();
    }
    InstanceMethod fn;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (auto it = m_instances.find(key); it != m_instances.end()) fn = it->second;
    }
    if (!fn) {
        complainOnce(key, "no instance method");
        return sig->defaultResult();
    }
    if (!sig->accepts(args)) {
        complainOnce(key, "arguments do not fit");
        return sig->defaultResult();
    }
    JavaValue answered;
    try {
        answered = fn(*object, args);
    } catch (...) {
        engine::log("host: %s threw", describeKey(std::get<0>(key), method, signature).c_str());
        return sig->defaultResult();
    }
    bool fitted = true;
    JavaValue result = sig->coerceResult(answered, fitted);
    if (!fitted) complainOnce(key, "result does not fit");
    return result;
}

bool JavaBridge::expectResult(char expected, const std::string& cls, const std::string& method, const std::string& sig) {
    auto parsed = JavaSignature::parse(sig);
    if (parsed && resultMatches(expected, parsed->result())) return true;
    complainOnce({cls, method, sig}, parsed ? "result type is not what the caller reads for" : "malformed descriptor for");
    return false;
}

JavaValue JavaBridge::typedCall(char expected, const std::string& cls, const std::string& method, const std::string& sig,
                                const JavaArgs& args) {
    if (!expectResult(expected, cls, method, sig)) return {};
    return callStatic(cls, method, sig, args);
}

}  // namespace host
