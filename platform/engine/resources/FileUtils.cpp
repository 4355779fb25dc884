/*
 * Resolves resource names to paths through an ordered list of folders and writes files by
 * replacing them whole. Setters rebuild the folder list, which in turn works out the folders that
 * may gain files, empties the name cache and, when the root or search paths changed, moves the
 * generation on. Lookups then answer from that cache or ask the file system. One mutex guards all
 * of this; methods ending in `Locked` expect it to be held, while file contents are read and
 * written outside it.
 */
#include "engine/resources/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/resources/FileBytes.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Empty text stays empty: adding a slash would turn "no folder" into the root of the file system.
std::string asDirectory(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// A plain stat: screens look up many missing pictures and sounds, and a path object made for
// each look-up cost more than the look-up.
bool isRegularFile(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Where the game writes until the host says otherwise.
std::string defaultWritablePath() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    return asDirectory((base / ("engine-writable-" + std::to_string(::getuid()))).string());
}

// The folder as the file system reaches it (links followed), for telling whether two overlap.
std::string reachedAs(const std::string& folder) {
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist yet, so a writable folder can be
    // compared before it is created.
    fs::path reached = fs::weakly_canonical(folder, ec);
    if (ec) reached = fs::path(folder).lexically_normal();
    return asDirectory(reached.string());
}

// Both sides need their trailing slash: "/data/save/" is no prefix of "/data/saves/", while
// without the slashes the two would seem to overlap.
bool overlap(const std::string& a, const std::string& b) {
    return a.compare(0, b.size(), b) == 0 || b.compare(0, a.size(), a) == 0;
}

bool ensureDirectory(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    if (ec) {
        log("FileUtils: cannot create folder %s: %s", path.c_str(), ec.message().c_str());
        return false;
    }
    // The writable folder holds the player's stored values: owner only.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

// One write() may take fewer bytes than asked, so the loop moves on by what was taken. On failure
// errno is left for the caller to report.
bool writeAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

// The names looked up gather over a run (pictures, sounds and data files, found or not, a
// thousand and more): the cache gets its room at once, so that no screen's frame pays to re-hash it.
FileUtils::FileUtils() {
    m_fullPathCache.reserve(4096);
    // No lock is needed, since no other thread can hold the object yet. The call also takes the
    // generation from 0 to 1, so a user that starts from 0 sees a change at its first check.
    pathsChangedLocked();
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Held absolute: a resolved path read again must not be resolved a second time against the root.
    std::error_code ec;
    const std::filesystem::path absolute = path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, ec);
    // With the working directory "/game", "res/../data" is held as "/game/data/". If no absolute
    // form can be made, the path is kept as given.
    m_defaultRoot = asDirectory(ec || absolute.empty() ? path : absolute.lexically_normal().string());
    pathsChangedLocked();
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_defaultRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    for (const std::string& p : paths) {
        std::string dir = asDirectory(p);
        // Compared after the slash is added, so "img" and "img/" count as one path.
        if (std::find(m_searchPaths.begin(), m_searchPaths.end(), dir) == m_searchPaths.end())
            m_searchPaths.push_back(std::move(dir));
    }
    pathsChangedLocked();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string dir = asDirectory(path);
    // Returning here leaves the cache and the generation alone, as nothing changed.
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), dir) != m_searchPaths.end()) return;
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), std::move(dir));
    else
        m_searchPaths.push_back(std::move(dir));
    pathsChangedLocked();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

// With the root "/game/" and the paths "hd/" and "/dl/", the folders become "/game/hd/", "/dl/"
// and "/game/". An empty search path stands for the root and so fixes its place in the order.
void FileUtils::pathsChangedLocked() {
    m_lookupFolders.clear();
    bool rootListed = false;
    for (const std::string& sp : m_searchPaths) {
        std::string dir = isAbsolute(sp) ? sp : m_defaultRoot + sp;
        if (dir == m_defaultRoot) rootListed = true;
        // A folder reached twice answers the same twice.
        if (std::find(m_lookupFolders.begin(), m_lookupFolders.end(), dir) == m_lookupFolders.end())
            m_lookupFolders.push_back(std::move(dir));
    }
    if (!rootListed) m_lookupFolders.push_back(m_defaultRoot);
    // Must follow the loop, as it sorts out the folders just listed.
    foldersChangedLocked();
    m_generation.fetch_add(1, std::memory_order_acq_rel);
}

void FileUtils::foldersChangedLocked() {
    // An unset writable path is judged by the default it would get, so the overlap is right before
    // anyone asks for that path.
    const std::string writable = reachedAs(m_writablePath.empty() ? defaultWritablePath() : m_writablePath);
    m_changingFolders.clear();
    for (const std::string& dir : m_lookupFolders) {
        if (overlap(reachedAs(dir), writable)) m_changingFolders.push_back(dir);
    }
    // An empty entry means that only the changing folders need another look; once that set
    // differs, the old entries no longer hold.
    m_fullPathCache.clear();
}

// A name is in one of three states: not in the cache (all folders are searched), cached as empty
// (only the changing folders are searched) or cached with a path (answered without touching the
// disk). Absolute names bypass the cache and are checked each time.
std::string FileUtils::resolveLocked(std::string_view filename) const {
    if (filename.empty()) return {};
    if (isAbsolute(filename)) {
        std::string name(filename);
        return isRegularFile(name.c_str()) ? name : std::string();
    }
    auto it = m_fullPathCache.find(filename);
    if (it != m_fullPathCache.end() && !it->second.empty()) return it->second;
    // A name missed before can only have come since into a folder the game writes to.
    const std::vector<std::string>& folders = it == m_fullPathCache.end() ? m_lookupFolders : m_changingFolders;
    for (const std::string& dir : folders) {
        // The shared buffer keeps its capacity between lookups; it is one more reason why the
        // mutex must be held.
        m_candidate.assign(dir).append(filename);
        if (!isRegularFile(m_candidate.c_str())) continue;
        if (it == m_fullPathCache.end()) return m_fullPathCache.emplace(filename, m_candidate).first->second;
        return it->second = m_candidate;
    }
    if (it == m_fullPathCache.end()) m_fullPathCache.emplace(filename, std::string());
    return {};
}

std::string FileUtils::fullPathForFilename(std::string_view filename) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return resolveLocked(filename);
}

bool FileUtils::isFileExist(std::string_view filename) const {
    return !fullPathForFilename(filename).empty();
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fullPathCache.clear();
}

void FileUtils::reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_defaultRoot.clear();
    m_searchPaths.clear();
    m_writablePath.clear();
    // Moves the generation on instead of setting it back, so values remembered from before the
    // reset do not match.
    pathsChangedLocked();
}

// A missing file and an empty one give the same result; isFileExist tells them apart.
std::string FileUtils::getStringFromFile(std::string_view filename) const {
    std::vector<uint8_t> bytes = getDataFromFile(filename);
    // One block copy: built from the vector's iterators, the text was copied a byte at a time.
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> FileUtils::getDataFromFile(std::string_view filename) const {
    // The lock is released once the path is known, so a long read does not hold up lookups on
    // other threads.
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return {};
    std::vector<uint8_t> bytes;
    std::string error;
    if (!FileBytes::read(path, bytes, error)) {
        log("FileUtils: cannot read %s: %s", path.c_str(), error.c_str());
        return {};
    }
    return bytes;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_writablePath.empty()) m_writablePath = defaultWritablePath();
    ensureDirectory(m_writablePath);
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = asDirectory(path);
    ensureDirectory(m_writablePath);
    // The lookup folders stay the same, only which of them may change is worked out anew, so the
    // generation does not move.
    foldersChangedLocked();
}

bool FileUtils::writeStringToFile(std::string_view text, const std::string& path) const {
    return writeBytes(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeBytes(data.data(), data.size(), path);
}

bool FileUtils::writeBytes(const void* data, std::size_t size, const std::string& path) const {
    if (path.empty()) {
        log("FileUtils: cannot write a file without a name");
        return false;
    }
    // getWritablePath takes the mutex itself, and std::mutex is not recursive, so this method must
    // not hold it here.
    std::string target = isAbsolute(path) ? path : getWritablePath() + path;
    fs::path parent = fs::path(target).parent_path();
    std::error_code ec;
    if (!parent.empty() && !fs::is_directory(parent, ec)) fs::create_directories(parent, ec);

    // The temporary file lies beside the target because rename() replaces a file in one step only
    // within one file system.
    std::string temp = target + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    // The data is forced to disk before the rename, so the target's name is not moved to contents
    // still waiting to be written.
    bool ok = writeAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    // Kept now because close and unlink may overwrite errno before the log line is made.
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        log("FileUtils: cannot write %s: %s", target.c_str(), std::strerror(savedErrno));
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // All names go, not just this one: the new file may lie in an earlier folder than a path
        // already cached.
        m_fullPathCache.clear();
    }
    return true;
}

}  // namespace engine
