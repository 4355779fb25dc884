/*
 * Keeps two maps under one mutex: values read from a file or set by the host, and registered
 * defaults. Lookups try the values first and then the defaults, so the order of registering and
 * loading does not matter. Each change raises a counter while the lock is held, which lets readers
 * refresh what they cached. Complaints about a key are remembered, so that a setting read again
 * and again does not fill the log.
 */
#include "engine/config/DeploymentSettings.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/resources/BoundedFile.h"

namespace engine {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Rejects the empty key and any character outside the allowed set, so blanks inside a key make its
// line invalid.
bool validKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The whole text has to be a number: "12abc" fails although from_chars reads the 12. A leading '+'
// is removed first because from_chars does not accept one. An out-of-range number fails too.
bool parseInt(std::string_view text, int& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

DeploymentSettings& DeploymentSettings::getInstance() {
    static DeploymentSettings settings;
    return settings;
}

void DeploymentSettings::registerDefault(std::string key, std::string value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_defaults.insert_or_assign(std::move(key), std::move(value));
    changed();
}

void DeploymentSettings::registerDefaults(
    std::initializer_list<std::pair<std::string_view, std::string_view>> defaults) {
    // Each call takes the lock itself; holding the non-recursive mutex around the loop would
    // deadlock.
    for (const auto& [key, value] : defaults) registerDefault(std::string(key), std::string(value));
}

bool DeploymentSettings::loadFile(const std::string& path) {
    // A configuration is a few hundred lines: a folder, a device or a file of megabytes is none.
    constexpr std::size_t kLongest = 1024 * 1024;
    const BoundedFile::Result read = BoundedFile::read(path, kLongest);
    if (!read.ok) {
        log("deployment settings: %s %s; built-in values are used", path.c_str(), read.error.c_str());
        return false;
    }
    loadText(read.text, path);
    return true;
}

void DeploymentSettings::loadText(std::string_view text, std::string_view origin) {
    // Drops a UTF-8 byte order mark, which would otherwise become part of the first key and make
    // it invalid.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::string where(origin);
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline: then end is npos, the line is all that remains, and
        // the text becomes empty, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Lets files with CRLF line ends read the same as those with LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            log("deployment settings: %s line %zu ignored: no '='", where.c_str(), lineNumber);
            continue;
        }
        std::string_view key = trim(line.substr(0, eq));
        std::string_view value = trim(line.substr(eq + 1));
        if (!validKey(key)) {
            log("deployment settings: %s line %zu ignored: not a key", where.c_str(), lineNumber);
            continue;
        }
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        // Quotes go after trimming, so blanks inside them survive.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Locked line by line, so another thread can see a file half loaded.
        std::lock_guard<std::mutex> lock(m_mutex);
        auto [it, added] = m_values.insert_or_assign(std::string(key), std::string(value));
        changed();
        // This also happens when an earlier file or set() gave the key its value. The lock is
        // still held here, which keeps the iterator valid.
        if (!added)
            log("deployment settings: %s line %zu sets %s again; the later value holds",
                where.c_str(), lineNumber, it->first.c_str());
    }
}

void DeploymentSettings::set(std::string key, std::string value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values.insert_or_assign(std::move(key), std::move(value));
    changed();
}

// The caller must hold m_mutex, and may use the pointer only as long as it does, since a later
// change can replace or remove the text. The values come first, so even an empty value in the file
// hides the default.
const std::string* DeploymentSettings::find(std::string_view key) const {
    auto it = m_values.find(key);
    if (it != m_values.end()) return &it->second;
    auto def = m_defaults.find(key);
    if (def != m_defaults.end()) return &def->second;
    return nullptr;
}

// The caller must hold m_mutex, which also guards m_complained. Only the key is remembered and not
// the reason, so a second, different complaint about the same key stays silent until reset().
void DeploymentSettings::complainOnce(std::string_view key, const char* what) const {
    if (m_complained.find(key) != m_complained.end()) return;
    m_complained.emplace(key);
    log("deployment settings: %.*s %s", static_cast<int>(key.size()), key.data(), what);
}

std::string DeploymentSettings::getString(std::string_view key) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copied while the lock is held, as the pointer from find() must not outlive it.
    if (const std::string* value = find(key)) return *value;
    complainOnce(key, "has no value");
    return {};
}

// Does not use find(), because a value that fails to parse must still fall back to the default.
// With "abc" in the file and "30" registered, it logs once and returns 30.
int DeploymentSettings::getInt(std::string_view key) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int out = 0;
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        if (parseInt(it->second, out)) return out;
        complainOnce(key, "is no integer in the file; the built-in value is used");
    }
    auto def = m_defaults.find(key);
    if (def != m_defaults.end() && parseInt(def->second, out)) return out;
    complainOnce(key, def == m_defaults.end() ? "has no value" : "has no integer value");
    // Not out, which a failed parse such as "12abc" may have left at 12.
    return 0;
}

bool DeploymentSettings::has(std::string_view key) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return find(key) != nullptr;
}

std::vector<std::string> DeploymentSettings::unknownKeys() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& [key, value] : m_values) {
        if (m_defaults.find(key) == m_defaults.end()) out.push_back(key);
    }
    // The map has no order of its own; sorting makes the result the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

void DeploymentSettings::reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_defaults.clear();
    m_values.clear();
    m_complained.clear();
    // The counter goes on rising instead of restarting, so a reader's remembered count cannot
    // match by chance after a reset.
    changed();
}

}  // namespace engine
