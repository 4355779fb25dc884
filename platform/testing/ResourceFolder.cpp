/*
 * Points the file utilities at a temporary folder for the object's life, and fills it with files,
 * including header-only pictures.
 */
#include "testing/ResourceFolder.h"

#include <filesystem>
#include <fstream>

#include "engine/resources/FileUtils.h"

namespace engine::testkit {

namespace {
// Appends the highest byte first, as PNG wants: 1280 becomes the bytes 00 00 05 00.
void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}
}  // namespace

ResourceFolder::ResourceFolder() {
    FileUtils& files = FileUtils::getInstance();
    m_previousRoot = files.getDefaultResourceRootPath();
    m_previousSearchPaths = files.getSearchPaths();
    files.setDefaultResourceRootPath(m_dir.path());
    files.setSearchPaths({});
}

ResourceFolder::~ResourceFolder() {
    FileUtils& files = FileUtils::getInstance();
    files.setDefaultResourceRootPath(m_previousRoot);
    files.setSearchPaths(m_previousSearchPaths);
}

std::string ResourceFolder::file(std::string_view name) const { return m_dir.file(std::string(name)); }

void ResourceFolder::write(std::string_view name, std::string_view content) const {
    std::filesystem::path p = file(name);
    std::filesystem::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // cache is purged.
    std::ofstream(p, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    // Keeps a lookup cached before this write from hiding the new file.
    FileUtils::getInstance().purgeCachedEntries();
}

void ResourceFolder::writePicture(std::string_view name, int width, int height) const {
    write(name, pngBytes(width, height));
}

std::string ResourceFolder::pngBytes(int width, int height) {
    std::string b = "\x89PNG\r\n\x1A\n";
    // Length of the header data: 4 bytes each for width and height, plus the 5 appended after
    // them.
    put32(b, 13);
    b += "IHDR";
    put32(b, static_cast<uint32_t>(width));
    put32(b, static_cast<uint32_t>(height));
    // The explicit length keeps the zero bytes, where a plain C string would end early.
    b += std::string("\x08\x06\x00\x00\x00", 5);
    put32(b, 0);  // checksum: not read
    return b;
}

}  // namespace engine::testkit
