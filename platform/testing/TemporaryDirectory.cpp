/*
 * Creates a uniquely named folder with mkdtemp and deletes its whole tree on destruction. A failed
 * creation throws, while cleanup errors go into an error_code and are dropped.
 */
#include "testing/TemporaryDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace engine::testkit {

TemporaryDirectory::TemporaryDirectory() {
    // An unset or empty TMPDIR falls back to /tmp.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/thornveil-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary folder");
    m_path = buf.data();
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ec;
    // Tests may take the owner's rights away to provoke failures; give them back first.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Must come before the increment, which opens a subfolder and would fail without the
        // rights.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(m_path, ec);
}

std::string TemporaryDirectory::file(const std::string& name) const { return m_path + "/" + name; }

}  // namespace engine::testkit
