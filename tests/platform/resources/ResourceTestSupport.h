/*
 * Lets resource tests name and write files inside a temporary directory, and brings the log
 * capture into their namespace.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "testing/LogCapture.h"
#include "testing/TemporaryDirectory.h"

namespace resources_test {

using engine::testkit::LogCapture;

// A temporary folder that can be filled with files below it.
class TempFolder {
public:
    const std::string& path() const { return m_dir.path(); }
    std::string operator/(std::string_view name) const { return m_dir.file(std::string(name)); }

    // Missing parent folders are made first, since ofstream creates none. Binary mode keeps the
    // bytes as given, without newline translation.
    void write(std::string_view name, std::string_view content) const {
        std::filesystem::path p = *this / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }

private:
    engine::testkit::TemporaryDirectory m_dir;
};

}  // namespace resources_test
