#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "testing/TemporaryDirectory.h"

namespace engine::testkit {

// A fresh resource folder for one test: a temporary folder made the file utilities' resource
// root (with no search paths) while the object lives; the previous root and search paths come
// back when it goes.
class ResourceFolder final {
public:
    ResourceFolder();
    ~ResourceFolder();
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    const std::string& path() const { return m_dir.path(); }
    std::string file(std::string_view name) const;

    // Writes a file below the folder, making the folders on its way.
    void write(std::string_view name, std::string_view content) const;
    // A picture file: the PNG signature and header of that size (no pixels, which nothing reads).
    void writePicture(std::string_view name, int width, int height) const;

    static std::string pngBytes(int width, int height);

private:
    TemporaryDirectory m_dir;
    std::string m_previousRoot;
    std::vector<std::string> m_previousSearchPaths;
};

}  // namespace engine::testkit
