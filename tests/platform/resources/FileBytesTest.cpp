#include "engine/resources/FileBytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "testing/TemporaryDirectory.h"

namespace {

using engine::FileBytes;

// Three reading pieces and a bit, so that a difference can sit in any piece.
std::string content() {
    std::string text(40000, ' ');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 23);
    return text;
}

struct HoldsCase {
    const char* label;
    std::string onDisk;
    std::string asked;
    bool holds;
};

TEST(FileBytes, HoldsOnlyTheExactBytes) {
    const std::string text = content();
    std::string lateChange = text;
    lateChange[39990] = '!';
    std::string earlyChange = text;
    earlyChange[0] = '!';
    const HoldsCase cases[] = {
        {"same", text, text, true},
        {"changed in the last piece", text, lateChange, false},
        {"changed in the first piece", text, earlyChange, false},
        {"file shorter", text.substr(0, 39999), text, false},
        {"file longer", text + "x", text, false},
        {"both empty", "", "", true},
        {"empty file", "", "x", false},
    };
    engine::testkit::TemporaryDirectory dir;
    for (const HoldsCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = dir.file("table.txt");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.onDisk;
        EXPECT_EQ(FileBytes::holds(path, c.asked), c.holds);
    }
    EXPECT_FALSE(FileBytes::holds(dir.file("nothing.txt"), "")) << "a missing file holds nothing";
}

struct KnownCase {
    const char* label;
    std::function<void(const std::string& path)> change;
    bool unchanged;
};

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file read and identified is still the one it was, by its state alone, until anything of it
// changes: its bytes and length, the file that lies at its path, or its times.
TEST(FileBytes, AKnownFileIsTheSameUntilAnythingOfItChanges) {
    engine::testkit::TemporaryDirectory dir;
    const std::string text = content();
    const KnownCase cases[] = {
        {"untouched", [](const std::string&) {}, true},
        {"read again", [](const std::string& path) { EXPECT_TRUE(FileBytes::holds(path, content())); }, true},
        {"rewritten longer", [](const std::string& path) { writeFile(path, content() + "x"); }, false},
        {"replaced by a copy of itself",
         [&dir](const std::string& path) {
             const std::string copy = dir.file("copy.txt");
             writeFile(copy, content());
             std::filesystem::rename(copy, path);
         },
         false},
        {"its time set back",
         [](const std::string& path) {
             const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         },
         false},
        {"removed", [](const std::string& path) { std::filesystem::remove(path); }, false},
    };
    for (const KnownCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = dir.file("table.txt");
        writeFile(path, text);
        std::vector<uint8_t> bytes;
        FileBytes::Identity identity;
        // Taken as settled at once: the file was just written.
        ASSERT_TRUE(FileBytes::readKnown(path, bytes, identity, std::chrono::nanoseconds(0)));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
        ASSERT_TRUE(identity.known);
        c.change(path);
        EXPECT_EQ(FileBytes::unchangedSince(path, identity), c.unchanged);
    }
}

// A file changed within the moment before it was read may change again and keep its times: it is
// read, but not known by them, and nothing is vouched for.
TEST(FileBytes, AFileJustChangedIsReadButNotKnown) {
    engine::testkit::TemporaryDirectory dir;
    const std::string path = dir.file("table.txt");
    writeFile(path, "fresh");
    std::vector<uint8_t> bytes;
    FileBytes::Identity identity;
    ASSERT_TRUE(FileBytes::readKnown(path, bytes, identity));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "fresh");
    EXPECT_FALSE(identity.known);
    EXPECT_FALSE(FileBytes::unchangedSince(path, identity));

    bytes.clear();
    EXPECT_FALSE(FileBytes::readKnown(dir.file("nothing.txt"), bytes, identity, std::chrono::nanoseconds(0)));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(identity.known);
}

}  // namespace
