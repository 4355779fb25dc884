#include "host/DesktopActivity.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/base/Log.h"
#include "host/NativeCallbacks.h"

namespace host {

namespace {

bool isDeviceId(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

std::string freshDeviceId() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {  // 4 x 32 bits, two digits per byte
        uint32_t v = rd();
        for (int j = 0; j < 4; ++j) {
            id += hex[(v >> (j * 8 + 4)) & 0xF];
            id += hex[(v >> (j * 8)) & 0xF];
        }
    }
    return id;
}

}  // namespace

DesktopActivity::DesktopActivity(std::string className, std::string writableDirectory)
    : m_className(std::move(className)),
      m_directory(std::move(writableDirectory)),
      m_instance(std::make_shared<JavaObject>(m_className)) {}

DesktopActivity::~DesktopActivity() { uninstall(); }

void DesktopActivity::install(JavaBridge& bridge) {
    if (m_bridge) uninstall();
    m_bridge = &bridge;
    for (const auto& b : m_statics) bridge.defineStatic(m_className, b.method, b.signature, b.fn);
    for (const auto& b : m_instances) bridge.defineInstance(m_className, b.method, b.signature, b.fn);
}

void DesktopActivity::uninstall() {
    if (!m_bridge) return;
    m_bridge->removeClass(m_className);
    m_bridge = nullptr;
}

void DesktopActivity::add(StaticBinding b) {
    if (m_bridge) m_bridge->defineStatic(m_className, b.method, b.signature, b.fn);
    m_statics.push_back(std::move(b));
}

void DesktopActivity::answerDeviceId(const std::string& method) {
    add({method, "()Ljava/lang/String;", [this](const JavaArgs&) { return JavaValue(deviceId()); }});
}

void DesktopActivity::answerText(const std::string& method, std::string text) {
    add({method, "()Ljava/lang/String;", [text = std::move(text)](const JavaArgs&) { return JavaValue(text); }});
}

void DesktopActivity::answerBool(const std::string& method, bool value) {
    add({method, "()Z", [value](const JavaArgs&) { return JavaValue(value); }});
}

void DesktopActivity::acceptClipboardText(const std::string& method) {
    add({method, "(Ljava/lang/String;)V", [this](const JavaArgs& args) {
             std::lock_guard<std::mutex> lock(m_mutex);
             m_clipboard = args[0].asString();
             return JavaValue();
         }});
}

void DesktopActivity::answerSelf(const std::string& method) {
    add({method, "()Ljava/lang/Object;", [this](const JavaArgs&) { return JavaValue(m_instance); }});
}

void DesktopActivity::answerInstanceText(const std::string& method,
                                         std::function<std::string(const std::string&)> transform) {
    InstanceBinding b{method, "(Ljava/lang/String;)Ljava/lang/String;",
                      [transform = std::move(transform)](JavaObject&, const JavaArgs& args) {
                          return JavaValue(transform ? transform(args[0].asString()) : args[0].asString());
                      }};
    if (m_bridge) m_bridge->defineInstance(m_className, b.method, b.signature, b.fn);
    m_instances.push_back(std::move(b));
}

void DesktopActivity::answerStatic(const std::string& method, const std::string& signature, JavaFunction fn) {
    add({method, signature, std::move(fn)});
}

void DesktopActivity::answerByCallingNative(const std::string& method, const std::string& signature,
                                            const std::string& nativeMethod, const std::string& nativeSignature,
                                            JavaArgs nativeArgs) {
    auto sig = JavaSignature::parse(signature);
    JavaValue empty = sig ? sig->defaultResult() : JavaValue();
    add({method, signature, [this, empty, nativeMethod, nativeSignature, nativeArgs](const JavaArgs&) {
             NativeCallbacks::getInstance().post(m_className, nativeMethod, nativeSignature, nativeArgs);
             return empty;
         }});
}

std::string DesktopActivity::deviceId() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_deviceId.empty()) return m_deviceId;
    namespace fs = std::filesystem;
    fs::path file = fs::path(m_directory) / kDeviceIdFile;
    {
        std::ifstream in(file);
        std::string kept;
        if (in && std::getline(in, kept)) {
            while (!kept.empty() && std::isspace(static_cast<unsigned char>(kept.back()))) kept.pop_back();
            if (isDeviceId(kept)) return m_deviceId = kept;
            engine::log("host: device id file %s is unreadable, making a new id", file.string().c_str());
        }
    }
    m_deviceId = freshDeviceId();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Written aside and renamed, so a crash never leaves half an id behind.
    fs::path temp = file;
    temp += ".tmp";
    bool kept = false;
    {
        std::ofstream out(temp, std::ios::trunc);
        out << m_deviceId << '\n';
        kept = static_cast<bool>(out);
    }
    if (kept) {
        fs::rename(temp, file, ec);
        kept = !ec;
    }
    if (!kept) engine::log("host: cannot keep the device id in %s; it lasts this run only", file.string().c_str());
    return m_deviceId;
}

std::string DesktopActivity::clipboardText() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clipboard;
}

}  // namespace host
