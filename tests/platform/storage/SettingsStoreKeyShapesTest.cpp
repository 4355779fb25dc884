#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/storage/SettingsStore.h"
#include "testing/LogCapture.h"
#include "testing/TemporaryDirectory.h"

using engine::SettingsStore;
using storage_test::inChild;

namespace {

// Keys of every length the store copies and hashes in its own way: none, fewer bytes than a
// word, one or two words, up to 32 bytes and longer, the game's index keys, bytes a text would
// end at or sign-extend, and keys of thousands of bytes.
struct KeyShape {
    const char* name;
    std::string key;
};

const KeyShape kShapes[] = {
    {"empty", ""},
    {"oneByte", "a"},
    {"twoBytes", "ab"},
    {"threeBytes", "abc"},
    {"fourBytes", "abcd"},
    {"sevenBytes", "savsetm"},
    {"eightBytes", "savsetmi"},
    {"nineBytes", "savsetmai"},
    {"sixteenBytes", "savsetmainlv[12]"},
    {"seventeenBytes", "savsetmainlv[123]"},
    {"mailboxKey", "savsetrecpostvalue[3][99]"},
    {"thirtyTwoBytes", "savsetbooknewonoff[12][34]abcdef"},
    {"thirtyThreeBytes", "savsetbooknewonoff[12][34]abcdefg"},
    {"fortyEightBytes", "savsetitemvalue[36][999]_savsetitemvalue[36][99]"},
    {"fortyNineBytes", "savsetitemvalue[36][999]_savsetitemvalue[36][999]"},
    {"nulAndHighBytes", std::string("sav\0set\xff\x80[1][2]\0", 15)},
    {"fourThousandBytes", std::string(4096, 'q')},
    {"longerStill", "savsetlong" + std::string(5000, 'k')},
};

constexpr int kShapeCount = static_cast<int>(std::size(kShapes));

// The key in the middle of other bytes, so that a store reading past either end of it, or
// keeping the caller's bytes instead of its own, finds another key.
std::string amid(const std::string& key, char filler) { return std::string(9, filler) + key + std::string(9, filler); }
std::string_view keyIn(const std::string& buffer) { return std::string_view(buffer).substr(9, buffer.size() - 18); }

void writeEveryShape(SettingsStore& s) {
    for (int i = 0; i < kShapeCount; ++i) {
        std::string buffer = amid(kShapes[i].key, '#');
        s.setInt(keyIn(buffer), 100 + i);
        // The caller's bytes change once the write is made.
        std::fill(buffer.begin(), buffer.end(), '!');
    }
}

// Each shape holds its own value, found through bytes of another buffer; nothing else is held,
// and writing the same values again finds every key already there (no write more is pending).
void expectEveryShape(SettingsStore& s, const char* when) {
    for (int i = 0; i < kShapeCount; ++i) {
        const std::string buffer = amid(kShapes[i].key, '%');
        EXPECT_EQ(s.getInt(keyIn(buffer), -1), 100 + i) << kShapes[i].name << ", " << when;
    }
    std::vector<std::string> held = s.keys();
    std::vector<std::string> written;
    for (const KeyShape& shape : kShapes) written.push_back(shape.key);
    std::sort(held.begin(), held.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(held, written) << when;
    const std::size_t pending = s.pendingWrites();
    writeEveryShape(s);
    EXPECT_EQ(s.pendingWrites(), pending) << when;
}

class SettingsStoreKeyShapes : public ::testing::Test {
protected:
    std::string dbPath() const { return dir.file("settings.db"); }
    void TearDown() override {
        store.reset();
        EXPECT_EQ(log.linesWith("settings store"), std::vector<std::string>{});
    }

    engine::testkit::LogCapture log;
    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
};

// How the keys reach the next process: the store closed (its log folded into the table), or the
// process killed after the frame's commit (the log replayed at open).
struct Restart {
    const char* name;
    bool killed;
};

void PrintTo(const Restart& restart, std::ostream* os) { *os << restart.name; }

class SettingsStoreKeyShapesRestart : public SettingsStoreKeyShapes,
                                      public ::testing::WithParamInterface<Restart> {};

}  // namespace

TEST_F(SettingsStoreKeyShapes, EachIsAKeyOfItsOwnInTheFrameItIsWritten) {
    ASSERT_TRUE(store.open(dbPath()));
    writeEveryShape(store);
    EXPECT_EQ(store.pendingWrites(), static_cast<std::size_t>(kShapeCount));
    expectEveryShape(store, "written");
    // Written again after a clear, into the room the cleared keys left.
    store.commitFrame();
    store.clear();
    writeEveryShape(store);
    expectEveryShape(store, "after a clear");
}

TEST_P(SettingsStoreKeyShapesRestart, EachReadsBackInTheNextProcess) {
    if (GetParam().killed) {
        ASSERT_TRUE(inChild(
            [&] {
                SettingsStore& s = SettingsStore::getInstance();
                s.open(dbPath());
                writeEveryShape(s);
                s.commitFrame();
                s.awaitFrameCommit();
            },
            true));
    } else {
        ASSERT_TRUE(store.open(dbPath()));
        writeEveryShape(store);
        store.commitFrame();
        store.reset();
    }
    ASSERT_TRUE(store.open(dbPath()));
    expectEveryShape(store, "at open");
    store.reset();
    ASSERT_TRUE(store.open(dbPath()));
    expectEveryShape(store, "at the open after");
}

INSTANTIATE_TEST_SUITE_P(Restarts, SettingsStoreKeyShapesRestart,
                         ::testing::Values(Restart{"closed", false}, Restart{"killedAfterTheFrame", true}),
                         [](const ::testing::TestParamInfo<Restart>& info) { return info.param.name; });
