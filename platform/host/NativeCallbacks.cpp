#include "host/NativeCallbacks.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace host {

NativeCallbacks& NativeCallbacks::getInstance() {
    static NativeCallbacks natives;
    return natives;
}

bool NativeCallbacks::define(const std::string& className, const std::string& method, const std::string& signature,
                             Native fn) {
    if (!JavaSignature::parse(signature) || !fn) {
        engine::log("host: cannot export %s%s: bad descriptor or no function",
                    exportedName(className, method).c_str(), signature.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_natives[{className, method, signature}] = std::move(fn);
    return true;
}

void NativeCallbacks::remove(const std::string& className, const std::string& method, const std::string& signature) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_natives.erase({className, method, signature});
}

void NativeCallbacks::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_natives.clear();
}

bool NativeCallbacks::isDefined(const std::string& className, const std::string& method,
                                const std::string& signature) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_natives.count({className, method, signature}) != 0;
}

bool NativeCallbacks::post(const std::string& className, const std::string& method, const std::string& signature,
                           JavaArgs args, ResultHandler onResult) {
    auto sig = JavaSignature::parse(signature);
    if (!sig || !sig->accepts(args)) {
        engine::log("host: call of %s%s dropped: %s", exportedName(className, method).c_str(), signature.c_str(),
                    sig ? "arguments do not fit" : "malformed descriptor");
        return false;
    }
    Key key{className, method, signature};
    engine::MainThreadQueue::instance().post(
        [this, key = std::move(key), args = std::move(args), onResult = std::move(onResult)] {
            run(key, args, onResult);
        });
    return true;
}

void NativeCallbacks::run(const Key& key, const JavaArgs& args, const ResultHandler& onResult) {
    const auto& [cls, method, signature] = key;
    auto sig = JavaSignature::parse(signature);
    Native fn;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (auto it = m_natives.find(key); it != m_natives.end()) fn = it->second;
    }
    JavaValue result = sig->defaultResult();
    if (!fn) {
        engine::log("host: %s%s is not exported, call dropped", exportedName(cls, method).c_str(), signature.c_str());
    } else {
        bool fitted = true;
        result = sig->coerceResult(fn(args), fitted);
        if (!fitted)
            engine::log("host: %s%s answered another type", exportedName(cls, method).c_str(), signature.c_str());
    }
    if (onResult) onResult(result);
}

std::string NativeCallbacks::exportedName(const std::string& className, const std::string& method) {
    std::string name = "Java_";
    for (char c : className) name += c == '/' ? '_' : c;
    return name + "_" + method;
}

}  // namespace host
