#include "host/DesktopActivity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/resources/BoundedFile.h"
#include "host/NativeCallbacks.h"

namespace host {

namespace {

// Hexadecimal digits in either case: an id written in capitals is the same id.
bool isDeviceId(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// A device id file written before ids were kept owner-only is narrowed when it is read.
void narrowToOwner(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0077) != 0) ::fchmod(fd, st.st_mode & 0700);
    ::close(fd);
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

DesktopActivity::KeptId DesktopActivity::readDeviceId(const std::string& directory) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(directory) / kDeviceIdFile;
    std::error_code error;
    KeptId kept;
    if (fs::symlink_status(file, error).type() == fs::file_type::not_found) return kept;
    // An id and its line end, with room for a carriage return or stray blanks.
    constexpr std::size_t kLongest = 64;
    const engine::BoundedFile::Result read = engine::BoundedFile::read(file.string(), kLongest);
    if (!read.ok) {
        kept.fault = read.error;
        return kept;
    }
    std::string text = read.text.substr(0, read.text.find('\n'));
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (!isDeviceId(text)) {
        kept.fault = "holds no device id (32 hexadecimal digits)";
        return kept;
    }
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    narrowToOwner(file.string());
    kept.id = std::move(text);
    return kept;
}

std::string DesktopActivity::keptDeviceId(const std::string& directory) { return readDeviceId(directory).id; }

std::string DesktopActivity::deviceId() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_deviceId.empty()) return m_deviceId;
    const KeptId kept = readDeviceId(m_directory);
    if (!kept.id.empty()) return m_deviceId = kept.id;
    m_deviceId = freshDeviceId();
    const std::string file = (std::filesystem::path(m_directory) / kDeviceIdFile).string();
    // A file that is there holds what may be another account's id in a form not read yet: it is
    // left as it is.
    if (!kept.fault.empty()) {
        engine::log("host: device id file %s %s; it is left as it is and a new id lasts this run only", file.c_str(),
                    kept.fault.c_str());
    } else if (!keepDeviceId(m_directory, m_deviceId)) {
        engine::log("host: cannot keep the device id in %s; it lasts this run only", file.c_str());
    }
    return m_deviceId;
}

bool DesktopActivity::keepDeviceId(const std::string& directory, const std::string& id) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Only a folder made here is narrowed: a path that names something else is not the host's.
    if (!fs::is_directory(directory, ec) && fs::create_directories(directory, ec)) {
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    const fs::path file = fs::path(directory) / kDeviceIdFile;
    const std::string temp = file.string() + ".tmp";
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const std::string line = id + "\n";
    bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    written = ::close(fd) == 0 && written;
    // Linked rather than renamed into place: a file that came meanwhile is never replaced.
    bool placed = written && ::link(temp.c_str(), file.c_str()) == 0;
    // A file system without links: renamed, where no file is there.
    if (!placed && written && errno != EEXIST && !fs::exists(fs::symlink_status(file, ec))) {
        placed = ::rename(temp.c_str(), file.c_str()) == 0;
    }
    ::unlink(temp.c_str());
    return placed;
}

std::string DesktopActivity::clipboardText() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clipboard;
}

}  // namespace host
