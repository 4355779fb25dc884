#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds resource files through an ordered list of search paths and reads or writes whole files.
//
// A relative search path is taken below the default resource root, which the host sets; the root
// itself is searched after every listed path. Lookups are cached until the paths change, misses
// too: the resource folders do not change during a run, so a sound or picture the resources lack
// costs no file system call after its first look-up. A folder in the writable path is the
// exception, since the game and its downloads add files there: it is looked in again on every
// miss. Reads never fail loudly: a missing file gives empty text or no bytes. Safe to call from
// worker threads.
class FileUtils final {
public:
    static FileUtils& getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The folder the host points at; relative search paths and names resolve below it.
    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;

    // Replaces the list. Each path is kept with a trailing "/"; duplicates keep their first place.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Adds one path at the end of the list, or at its front when asked; a path already listed
    // stays where it is.
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    // Moves on whenever the root or the search paths change, so that what was worked out for
    // them (the folders to look in, the size manifests) can be checked with one comparison.
    std::uint64_t getSearchPathGeneration() const { return m_generation.load(std::memory_order_acquire); }

    // The full path of the first existing file of that name through the search paths, or empty
    // text when none exists. An absolute name is answered as it stands when it exists.
    std::string fullPathForFilename(std::string_view filename) const;
    bool isFileExist(std::string_view filename) const;
    // Forgets the lookups made so far, misses included (the files on disk changed).
    void purgeCachedEntries();
    // What a new process starts with: no root, no search paths, the default writable path.
    void reset();

    // The whole file as text; empty text when it is missing or unreadable.
    std::string getStringFromFile(std::string_view filename) const;
    // The whole file as bytes; empty when it is missing or unreadable.
    std::vector<uint8_t> getDataFromFile(std::string_view filename) const;

    // Where the game may write. Created when it does not exist yet; always ends with "/".
    // Until the host sets one it is a folder below the system's temporary directory.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Writes a whole file, replacing it: the data goes to a temporary file first, which is then
    // renamed over the target, so a crash never leaves a half-written file. A relative path is
    // taken below the writable path. Returns false (with a log line) when the file could not be
    // written.
    bool writeStringToFile(std::string_view text, const std::string& path) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;

private:
    FileUtils();
    std::string resolveLocked(std::string_view filename) const;
    // The folders a relative name is looked for in, in order, after the root or the paths changed.
    void pathsChangedLocked();
    // Which folders may gain files during the run, after they or the writable path changed.
    void foldersChangedLocked();
    bool writeBytes(const void* data, std::size_t size, const std::string& path) const;

    mutable std::mutex m_mutex;
    std::string m_defaultRoot;
    std::vector<std::string> m_searchPaths;
    mutable std::string m_writablePath;
    // The search paths made absolute, then the root when no path names it, each listed once.
    std::vector<std::string> m_lookupFolders;
    // Those of them that lie in the writable path or hold it: a miss there is not remembered.
    std::vector<std::string> m_changingFolders;
    std::atomic<std::uint64_t> m_generation{0};
    // Names are looked up by view, without a copy.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    // A name's full path, or empty text when no folder but a changing one may hold it.
    mutable std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> m_fullPathCache;
    // The candidate path of a lookup, kept so that a miss allocates nothing.
    mutable std::string m_candidate;
};

}  // namespace engine
