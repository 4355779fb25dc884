#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// The picture sizes that resource folders list in their size manifests (see TextureCache), read
// for one list of folders. Reading touches no engine state and writes no log, so it may run on a
// worker thread; what was wrong with the files is kept as log lines for whoever takes it.
class SizeManifest final {
public:
    // The manifest file of each folder, in order; a folder listed twice is read once. The first
    // folder (and within it the first line) that lists a path decides its size.
    static std::unique_ptr<SizeManifest> read(const std::vector<std::string>& folders, const char* fileName);

    SizeManifest(const SizeManifest&) = delete;
    SizeManifest& operator=(const SizeManifest&) = delete;

    // The listed size of a path as the manifests write it, or null.
    const Size* find(std::string_view path) const;
    const std::vector<std::string>& folders() const { return m_folders; }
    // The lines to log about unreadable files and malformed lines, in reading order.
    const std::vector<std::string>& problems() const { return m_problems; }
    // Whether every manifest file still holds what was read (or is still absent), so that a read
    // made earlier may stand for one made now. Reads the files, but parses nothing.
    bool unchanged() const;

private:
    SizeManifest() = default;

    // A manifest file as it was read: absent, unreadable, or the text kept.
    struct Source {
        std::string file;
        bool present = false;
        const std::string* text = nullptr;
    };
    void parse(Source& source, std::string text);

    std::vector<std::string> m_folders;
    std::vector<Source> m_sources;
    // The files' texts, never moved: the table's paths point into them.
    std::deque<std::string> m_texts;
    std::unordered_map<std::string_view, Size> m_sizes;
    std::vector<std::string> m_problems;
};

}  // namespace engine
