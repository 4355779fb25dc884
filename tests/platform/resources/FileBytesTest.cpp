#include "engine/resources/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

}  // namespace
