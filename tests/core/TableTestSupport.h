#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/GameManager.h"
#include "core/TableCipherKey.h"
#include "core/ZelOrvelCrypto.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/resources/FileUtils.h"
#include "testing/LogCapture.h"
#include "testing/TemporaryDirectory.h"

namespace table_test {

// The enciphered fixture tables (and their plain developer files) under tests/fixtures/tables.
inline std::string fixtureRoot() { return std::string(THORNVEIL_FIXTURES) + "/tables"; }

inline void useResources(const std::string& root, bool ciphered = true) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(root);
    files.setSearchPaths({});
    GameManager::getInstance()->cipheredTables = ciphered ? 1 : 0;
}

inline std::string seal(const std::string& plain) {
    char* out = nullptr;
    Orvel::ZelOrvelCrypto(tableCipherKey()).aesEncrypt256(plain, &out);
    std::string text(out ? out : "");
    std::free(out);
    return text;
}

// A resource folder of the test's own, for tables made on the spot.
class TableFolder {
public:
    TableFolder() { useResources(m_dir.path()); }
    void write(const std::string& name, const std::string& content) const {
        std::filesystem::path p = m_dir.file(name);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void writeSealed(const std::string& name, const std::string& plain) const { write(name, seal(plain)); }
    const std::string& path() const { return m_dir.path(); }

private:
    engine::testkit::TemporaryDirectory m_dir;
};

}  // namespace table_test
