/*
 * Checks what the store's typed reads return for values written under the same or another type. A
 * table pairs one write with the result expected from every getter, and the same table is run
 * against memory, against a row read and again after a restart. The remaining tests cover how keys
 * are told apart and which calls count as a pending write. All of them use the one store instance,
 * so the loops clear it before each case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/storage/SettingsKeyRow.h"
#include "engine/storage/SettingsStore.h"
#include "testing/TemporaryDirectory.h"

using engine::SettingsStore;

namespace {

// Every test starts with the store open on a database in a folder of its own. A failed assertion
// in SetUp() makes gtest skip the test body, so no test reads from a store that did not open.
class SettingsStoreRead : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.open(dir.file("settings.db"))); }

    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
};

// What every typed read gives for one stored value. Defaults are chosen so that a read that
// falls back is told apart from a converted value.
struct Conversion {
    const char* name;
    // Prepares the key "k", the only one the reads look at. It may write nothing, as for the
    // missing key, or make several calls, as for the removed one.
    std::function<void(SettingsStore&)> write;
    // From here on, each field is the result expected from one getter when it is given the
    // matching default below.
    int asInt;
    bool asBool;
    float asFloat;
    double asDouble;
    const char* asString;
    int64_t asInt64;
};

// The fractions -7.5 and -8.25 are exact in binary, so they can be compared for equality. With
// true as the bool default, the rows that expect false prove that a stored zero or false is read
// and not replaced.
constexpr int kIntDefault = -77;
constexpr bool kBoolDefault = true;
constexpr float kFloatDefault = -7.5f;
constexpr double kDoubleDefault = -8.25;
const char* const kStringDefault = "fallback";
constexpr int64_t kInt64Default = -99;

const Conversion kConversions[] = {
    {"int", [](SettingsStore& s) { s.setInt("k", 7); }, 7, true, 7.f, 7.0, "7", 7},
    {"negative int", [](SettingsStore& s) { s.setInt("k", INT_MIN); }, INT_MIN, true,
     static_cast<float>(INT_MIN), static_cast<double>(INT_MIN), "-2147483648", INT_MIN},
    {"zero int is false", [](SettingsStore& s) { s.setInt("k", 0); }, 0, false, 0.f, 0.0, "0", 0},
    {"bool", [](SettingsStore& s) { s.setBool("k", true); }, 1, true, 1.f, 1.0, "1", 1},
    {"false bool", [](SettingsStore& s) { s.setBool("k", false); }, 0, false, 0.f, 0.0, "0", 0},
    {"float", [](SettingsStore& s) { s.setFloat("k", 2.5f); }, 2, true, 2.5f, 2.5, "2.5", 2},
    {"float shortest text", [](SettingsStore& s) { s.setFloat("k", 0.1f); }, 0, true, 0.1f,
     static_cast<double>(0.1f), "0.1", 0},
    {"double truncates", [](SettingsStore& s) { s.setDouble("k", -3.75); }, -3, true, -3.75f,
     -3.75, "-3.75", -3},
    {"huge double clamps", [](SettingsStore& s) { s.setDouble("k", 1e300); }, INT_MAX, true,
     std::numeric_limits<float>::infinity(), 1e300, "1e+300", INT64_MAX},
    {"NaN gives the integer defaults",
     [](SettingsStore& s) { s.setDouble("k", std::numeric_limits<double>::quiet_NaN()); },
     kIntDefault, kBoolDefault, std::numeric_limits<float>::quiet_NaN(),
     std::numeric_limits<double>::quiet_NaN(), "nan", kInt64Default},
    {"int64 beyond int clamps", [](SettingsStore& s) { s.setInt64("k", int64_t{1} << 40); },
     INT_MAX, true, 1099511627776.f, 1099511627776.0, "1099511627776", int64_t{1} << 40},
    {"int64 keeps every bit", [](SettingsStore& s) { s.setInt64("k", INT64_MIN + 1); }, INT_MIN,
     true, static_cast<float>(INT64_MIN + 1), static_cast<double>(INT64_MIN + 1),
     "-9223372036854775807", INT64_MIN + 1},
    {"text with an integer", [](SettingsStore& s) { s.setString("k", "12"); }, 12, true, 12.f,
     12.0, "12", 12},
    {"text with spaces around a number", [](SettingsStore& s) { s.setString("k", " 42 "); }, 42,
     true, 42.f, 42.0, " 42 ", 42},
    {"text with a decimal", [](SettingsStore& s) { s.setString("k", "3.5"); }, 3, true, 3.5f, 3.5,
     "3.5", 3},
    {"text with a large integer", [](SettingsStore& s) { s.setString("k", "9000000000"); },
     INT_MAX, true, 9e9f, 9e9, "9000000000", 9000000000},
    {"text that is no number", [](SettingsStore& s) { s.setString("k", "abc"); }, kIntDefault,
     kBoolDefault, kFloatDefault, kDoubleDefault, "abc", kInt64Default},
    {"text with a number and more", [](SettingsStore& s) { s.setString("k", "12abc"); },
     kIntDefault, kBoolDefault, kFloatDefault, kDoubleDefault, "12abc", kInt64Default},
    {"text naming infinity", [](SettingsStore& s) { s.setString("k", "inf"); }, kIntDefault,
     kBoolDefault, kFloatDefault, kDoubleDefault, "inf", kInt64Default},
    {"empty text", [](SettingsStore& s) { s.setString("k", ""); }, kIntDefault, kBoolDefault,
     kFloatDefault, kDoubleDefault, "", kInt64Default},
    {"missing key", [](SettingsStore&) {}, kIntDefault, kBoolDefault, kFloatDefault,
     kDoubleDefault, kStringDefault, kInt64Default},
    {"removed key", [](SettingsStore& s) { s.setInt("k", 5); s.removeKey("k"); }, kIntDefault,
     kBoolDefault, kFloatDefault, kDoubleDefault, kStringDefault, kInt64Default},
};

// NaN is not equal even to itself, so an expected NaN needs a check of its own. Floats are passed
// as doubles, which changes no value, and infinity compares equal as usual.
void expectSameFloat(double expected, double actual, const char* what) {
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what;
    else
        EXPECT_EQ(expected, actual) << what;
}

// Takes the store as const, so checking a case cannot alter it for the reads that follow. The
// trace adds the case's name to each failure, which would otherwise show only the values.
void expectReads(const SettingsStore& store, const Conversion& c) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(store.getInt("k", kIntDefault), c.asInt);
    EXPECT_EQ(store.getBool("k", kBoolDefault), c.asBool);
    expectSameFloat(c.asFloat, store.getFloat("k", kFloatDefault), "float");
    expectSameFloat(c.asDouble, store.getDouble("k", kDoubleDefault), "double");
    EXPECT_EQ(store.getString("k", kStringDefault), c.asString);
    EXPECT_EQ(store.getInt64("k", kInt64Default), c.asInt64);
}

}  // namespace

TEST_F(SettingsStoreRead, EveryTypedReadConvertsOrFallsBack) {
    for (const Conversion& c : kConversions) {
        // Without the clear, the "missing key" case, which writes nothing, would find the value of
        // the case before it.
        store.clear();
        c.write(store);
        expectReads(store, c);
    }
}

// A row's read converts each value as the single read does; the one row is read across the
// clears between the conversions.
TEST_F(SettingsStoreRead, ARowReadConvertsOrFallsBackAsTheIntReadDoes) {
    // Built once, outside the loop, so it has to find "k" again each time the key has been cleared
    // and written anew, and report it missing when it is not there.
    const engine::SettingsKeyRow row({"k"});
    for (const Conversion& c : kConversions) {
        store.clear();
        c.write(store);
        // Starts at 0, which differs from the default, so for a missing key the row read has to
        // fill in -77 itself; a slot left untouched would fail.
        int value = 0;
        store.getInts(row, &value, 1, kIntDefault);
        EXPECT_EQ(value, c.asInt) << c.name;
    }
}

// The stored type survives the database: a float comes back as a float, not as the double it
// is kept in, and a text holding a number stays a text.
TEST_F(SettingsStoreRead, ConversionsAreTheSameAfterARestart) {
    for (const Conversion& c : kConversions) {
        store.clear();
        c.write(store);
        // Nothing is committed before this, so close() must store the clear as well as the write.
        // Otherwise the "missing key" case would get the previous case's value back from the file.
        store.close();
        ASSERT_TRUE(store.open(dir.file("settings.db")));
        expectReads(store, c);
    }
}

// Leaves out the default argument, so each getter falls back to the zero, false or empty text of
// its type. The last line checks that the reads before it did not create the key.
TEST_F(SettingsStoreRead, DefaultsOfTheCallerWhenNothingIsStored) {
    EXPECT_EQ(store.getInt("none"), 0);
    EXPECT_FALSE(store.getBool("none"));
    EXPECT_EQ(store.getFloat("none"), 0.f);
    EXPECT_EQ(store.getDouble("none"), 0.0);
    EXPECT_EQ(store.getString("none"), "");
    EXPECT_EQ(store.getInt64("none"), 0);
    EXPECT_FALSE(store.hasKey("none"));
}

TEST_F(SettingsStoreRead, KeysAreComparedAsWholeByteStrings) {
    store.setInt("sav", 1);
    store.setInt("savx", 2);
    // The explicit length takes in the zero byte and the x behind it. A store that treated keys as
    // C strings would see "sav" here and overwrite the 1 stored above.
    store.setInt(std::string_view("sav\0x", 5), 3);
    EXPECT_EQ(store.getInt("sav"), 1);
    EXPECT_EQ(store.getInt("savx"), 2);
    EXPECT_EQ(store.getInt(std::string_view("sav\0x", 5)), 3);
    EXPECT_EQ(store.getInt("sa", -1), -1);
    EXPECT_EQ(store.keys().size(), 3u);
}

// Keys as long as the game's, each with one byte changed at every place: in the first, a middle
// and the last eight bytes, and in bytes the last eight share with the ones before. Each is a key
// of its own, and the unchanged key keeps its value.
TEST_F(SettingsStoreRead, LongKeysDifferingInOneByteAreKeysOfTheirOwn) {
    // The lengths lie on and around multiples of eight. At length 9, for example, the last eight
    // bytes are 1 to 8 and share bytes 1 to 7 with the first eight, so a change there falls into
    // both groups.
    for (const std::size_t length : {8u, 9u, 15u, 16u, 17u, 24u, 25u, 33u, 40u}) {
        store.clear();
        // The text is exactly 40 bytes long, the greatest length in the list. substr() would
        // quietly return less for a longer one, so a new length above 40 needs a longer text too.
        const std::string base = std::string("savsetrecpostvalue[3][17]_abcdefghijklmn").substr(0, length);
        store.setInt(base, -1);
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = base;
            // The text contains no '#', so each of these keys differs from the base and from all
            // the others. Its value is the place that was changed, which tells which key was found
            // if two are mixed up.
            other[at] = '#';
            store.setInt(other, static_cast<int>(at));
        }
        EXPECT_EQ(store.getInt(base), -1) << length;
        // One key for each changed place and the base itself: 9 keys at length 8, 41 at length 40.
        // Two keys taken for the same would make the count smaller.
        EXPECT_EQ(store.keys().size(), length + 1) << length;
        int wrong = 0;
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = base;
            other[at] = '#';
            // The default is -2 because -1 is the base key's value, so neither a missing key nor a
            // mix-up with the base can pass.
            wrong += store.getInt(other, -2) == static_cast<int>(at) ? 0 : 1;
        }
        EXPECT_EQ(wrong, 0) << length;
        // A key one byte shorter and one a byte longer share all their bytes with the base up to
        // that point, so the length has to take part in the comparison.
        EXPECT_FALSE(store.hasKey(base.substr(0, length - 1))) << length;
        EXPECT_FALSE(store.hasKey(base + "#")) << length;
    }
}

// Each read asks for another type than the last write, so a leftover of the earlier value would
// show. At the end "x" is no number and -1 comes back, not the 0 or 5 stored before.
TEST_F(SettingsStoreRead, AWriteOfAnotherTypeReplacesTheValue) {
    store.setString("k", "hello");
    store.setInt("k", 5);
    EXPECT_EQ(store.getString("k"), "5");
    store.setBool("k", false);
    EXPECT_EQ(store.getInt("k", -1), 0);
    store.setString("k", "x");
    EXPECT_EQ(store.getInt("k", -1), -1);
}

TEST_F(SettingsStoreRead, PendingWritesCountKeysNotCalls) {
    EXPECT_EQ(store.pendingWrites(), 0u);
    store.setInt("a", 1);
    store.setInt("a", 2);
    store.setString("b", "x");
    // Three calls, but "a" was set twice, so two keys are waiting.
    EXPECT_EQ(store.pendingWrites(), 2u);
    store.commitFrame();
    EXPECT_EQ(store.pendingWrites(), 0u);
    // The same value again is no write.
    store.setInt("a", 2);
    store.setString("b", "x");
    EXPECT_EQ(store.pendingWrites(), 0u);
    store.removeKey("a");
    store.removeKey("a");
    store.removeKey("never");
    // Only the first removal of "a" changes something: the second finds it gone, and "never" was
    // not held at all. A removal of a stored key counts as a write because the database still has
    // to learn of it.
    EXPECT_EQ(store.pendingWrites(), 1u);
    store.flush();
    EXPECT_EQ(store.pendingWrites(), 0u);
    // Removed keys leave the list at once and unchanged ones stay, so only "b" remains.
    EXPECT_EQ(store.keys(), std::vector<std::string>{"b"});
}
