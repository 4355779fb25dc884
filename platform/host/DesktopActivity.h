#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/JavaBridge.h"
#include "host/JavaObject.h"
#include "host/JavaValue.h"

namespace host {

// The host activity as a desktop machine plays it: a device without a store, video client or
// sign-in. Once installed, the methods bound below behave as bound; every other method of the
// class is missing, as on a device that lacks it, so callers take the bridge's missing-method
// road (the bridge logs the first call of each) rather than wait for an answer that never
// comes. The device id is stable: made once and kept in a file in the writable directory.
class DesktopActivity final {
public:
    DesktopActivity(std::string className, std::string writableDirectory);
    ~DesktopActivity();
    DesktopActivity(const DesktopActivity&) = delete;
    DesktopActivity& operator=(const DesktopActivity&) = delete;

    void install(JavaBridge& bridge = JavaBridge::getInstance());
    void uninstall();

    // Bindings; made before or after install.
    void answerDeviceId(const std::string& method);                         // ()Ljava/lang/String;
    void answerText(const std::string& method, std::string text);           // ()Ljava/lang/String;
    void answerBool(const std::string& method, bool value);                 // ()Z
    void acceptClipboardText(const std::string& method);                    // (Ljava/lang/String;)V
    void answerSelf(const std::string& method);                             // ()Ljava/lang/Object;
    void answerInstanceText(const std::string& method,                      // (Ljava/lang/String;)Ljava/lang/String;
                            std::function<std::string(const std::string&)> transform);
    void answerStatic(const std::string& method, const std::string& signature, JavaFunction fn);
    // The method answers its empty value and the activity then calls one of the library's
    // natives, as a device does when a store or video client reports back. Keeps a screen from
    // waiting for an answer the desktop never gives.
    void answerByCallingNative(const std::string& method, const std::string& signature, const std::string& nativeMethod,
                               const std::string& nativeSignature, JavaArgs nativeArgs = {});

    // 32 lower-case hex digits, the same on every run that shares the writable directory. A file
    // that holds no id is never replaced: the id made then lasts the run only.
    std::string deviceId();
    std::string clipboardText() const;
    const std::shared_ptr<JavaObject>& instance() const { return m_instance; }
    const std::string& className() const { return m_className; }

    // The file that keeps the device id.
    static constexpr const char* kDeviceIdFile = "device-id";
    // What the device id file of a writable directory holds, read as a configuration is read (a
    // regular file of a few bytes, opened without blocking): the id in lower case, or why the
    // file is no id ("is not a regular file", "holds no device id ..."); both empty when there
    // is no file.
    struct KeptId {
        std::string id;
        std::string fault;
    };
    static KeptId readDeviceId(const std::string& directory);
    // The id alone; empty when there is none.
    static std::string keptDeviceId(const std::string& directory);
    // Writes the device id file of a writable directory (made owner-only when it is made here):
    // the id is a credential of the account, so the file is readable by its owner only, written
    // aside and linked into place so that a crash never leaves half an id and a file already
    // there is never replaced. False when it cannot be written or a file is there.
    static bool keepDeviceId(const std::string& directory, const std::string& id);

private:
    struct StaticBinding {
        std::string method;
        std::string signature;
        JavaFunction fn;
    };
    struct InstanceBinding {
        std::string method;
        std::string signature;
        JavaBridge::InstanceMethod fn;
    };

    void add(StaticBinding b);

    std::string m_className;
    std::string m_directory;
    std::shared_ptr<JavaObject> m_instance;
    JavaBridge* m_bridge = nullptr;
    std::vector<StaticBinding> m_statics;
    std::vector<InstanceBinding> m_instances;

    mutable std::mutex m_mutex;
    std::string m_deviceId;
    std::string m_clipboard;
};

}  // namespace host
