/*
 * Exercises FileUtils on temporary folders: how a name is resolved through the search paths and
 * then the resource root, which answers are remembered, and how files are read and written.
 * FileUtils is one shared instance, so paths set by one test are still there in the next; the
 * fixture therefore sets the root and clears the search paths before each of its tests. Files
 * written through TempFolder or a plain stream bypass FileUtils, which is how the tests make the
 * disk change behind its cache. The content of each file names its place, so reading it shows
 * which folder won.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ResourceTestSupport.h"
#include "engine/resources/FileUtils.h"

using engine::FileUtils;
using resources_test::LogCapture;
using resources_test::TempFolder;

namespace {

// Root with the same name in several places, so the answer shows which place won.
class FileUtilsPaths : public ::testing::Test {
protected:
    // Clearing the search paths matters as much as setting the root: the instance outlives the
    // fixture, and paths left by an earlier test would be searched before this root.
    void SetUp() override {
        root.write("a/shared.txt", "from a");
        root.write("b/shared.txt", "from b");
        root.write("b/only-b.txt", "b alone");
        root.write("shared.txt", "from root");
        root.write("root-only.txt", "root alone");
        other.write("shared.txt", "from other");
        files.setDefaultResourceRootPath(root.path());
        files.setSearchPaths({});
    }
    TempFolder root;
    TempFolder other;
    FileUtils& files = FileUtils::getInstance();
};

// One look-up: the search paths in order, the name asked for, and the content that proves where it
// was found.
struct LookupCase {
    const char* label;
    std::vector<std::string> searchPaths;  // "@other" stands for the other folder's absolute path
    const char* name;
    const char* expectedContent;  // nullptr: not found
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.label; }

class FileUtilsLookup : public FileUtilsPaths, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(FileUtilsLookup, FirstListedPlaceWinsThenTheRoot) {
    const LookupCase& c = GetParam();
    std::vector<std::string> paths;
    // The folder's path exists only once the fixture is built, while the cases are made earlier,
    // so they carry a placeholder that is replaced here.
    for (const std::string& p : c.searchPaths) paths.push_back(p == "@other" ? other.path() : p);
    files.setSearchPaths(paths);

    std::string full = files.fullPathForFilename(c.name);
    // For a name that is not found, all four ways of asking must agree: empty path, false, empty
    // text and empty data.
    if (!c.expectedContent) {
        EXPECT_EQ(full, "");
        EXPECT_FALSE(files.isFileExist(c.name));
        EXPECT_EQ(files.getStringFromFile(c.name), "");
        EXPECT_TRUE(files.getDataFromFile(c.name).empty());
        return;
    }
    EXPECT_TRUE(files.isFileExist(c.name));
    EXPECT_EQ(files.getStringFromFile(c.name), c.expectedContent) << full;
}

// "b/" and "b" name the same search path, so a trailing slash may be given or left out. The name
// "a" does exist below the root, but as a folder, and so counts as not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileUtilsLookup,
    ::testing::Values(
        LookupCase{"aBeforeB", {"a", "b"}, "shared.txt", "from a"},
        LookupCase{"bBeforeA", {"b/", "a"}, "shared.txt", "from b"},
        LookupCase{"laterPathWhenFirstLacksIt", {"a", "b"}, "only-b.txt", "b alone"},
        LookupCase{"rootAfterEveryPath", {"a", "b"}, "root-only.txt", "root alone"},
        LookupCase{"rootWithoutPaths", {}, "shared.txt", "from root"},
        LookupCase{"absoluteSearchPath", {"@other", "a"}, "shared.txt", "from other"},
        LookupCase{"nowhere", {"a", "b"}, "missing.txt", nullptr},
        LookupCase{"folderIsNotAFile", {}, "a", nullptr},
        LookupCase{"emptyName", {"a"}, "", nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FileUtilsPaths, AddAppendsAtTheEndOrFrontAndKeepsAnExistingPlace) {
    files.addSearchPath("b");
    files.addSearchPath("a");
    EXPECT_EQ(files.getStringFromFile("shared.txt"), "from b");
    // True asks for the front, but "a" is already listed, so the order stays b, a.
    files.addSearchPath("a", true);
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"b/", "a/"}))
        << "a path already listed keeps its place";
    // "b" and "b/" become the same entry; the second is dropped and the first keeps its place.
    files.setSearchPaths({"b", "a", "b/"});
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"b/", "a/"}));
    files.setSearchPaths({"b"});
    // Here "a" is no longer listed, so it does go to the front and wins over "b", which gave the
    // answer for this name at the start.
    files.addSearchPath("a", true);
    EXPECT_EQ(files.getStringFromFile("shared.txt"), "from a") << "a cached answer must not survive a path change";
}

// What is worked out for the paths (the size manifests) is checked against this one number.
TEST_F(FileUtilsPaths, TheGenerationMovesOnWhenThePathsChangeAndOnlyThen) {
    // Only equality with an earlier value is tested; how far the number moves at a change is left
    // open.
    const std::uint64_t start = files.getSearchPathGeneration();
    files.fullPathForFilename("shared.txt");
    files.isFileExist("missing.txt");
    EXPECT_EQ(files.getSearchPathGeneration(), start) << "look-ups change nothing";
    files.addSearchPath("a");
    const std::uint64_t added = files.getSearchPathGeneration();
    EXPECT_NE(added, start);
    files.addSearchPath("a", true);
    EXPECT_EQ(files.getSearchPathGeneration(), added) << "a path already listed stays where it is";
    // The root is the last place searched, so changing it can change answers just as a new search
    // path can.
    files.setDefaultResourceRootPath(other.path());
    EXPECT_NE(files.getSearchPathGeneration(), added);
}

TEST_F(FileUtilsPaths, AbsoluteNamesAndFilesAddedLater) {
    // An absolute name skips the search and comes back unchanged if the file exists, else as an
    // empty path.
    std::string absolute = other / "shared.txt";
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files.fullPathForFilename(other / "nothing.txt"), "");

    files.setSearchPaths({"a"});
    EXPECT_FALSE(files.isFileExist("late.txt"));
    // Written directly to disk, so FileUtils is not told and goes on answering from the remembered
    // miss until the purge.
    root.write("a/late.txt", "arrived");
    EXPECT_FALSE(files.isFileExist("late.txt")) << "a miss in the resources is remembered";
    files.purgeCachedEntries();
    EXPECT_EQ(files.getStringFromFile("late.txt"), "arrived") << "the files on disk changed";
}

// A name looked up and missed, then a file of that name that comes in one way or another: the
// resources do not change during a run, so a miss there is remembered until the folders change or
// the cache is told to forget; a folder the game writes to is looked in again.
struct LateFileCase {
    // The label becomes the test's name, so it may hold only letters, digits and underscores and
    // must be unique within the suite.
    const char* label;
    // "@writable" stands for the writable folder's absolute path.
    std::vector<std::string> searchPaths;
    // True makes the resource root itself the writable folder, so that every search path below it
    // is one the game may write to.
    bool writableIsTheRoot;
    const char* comesTo;  // below the root, or below the writable folder after "@writable/"
    bool byTheGame;       // written through the file utilities, else by another program
    // Runs once the paths are set but before the first look-up, to move the writable path; null
    // does nothing.
    std::function<void(FileUtils&)> beforeTheMiss;
    // Runs between the file's arrival and the second look-up, to purge the cache or change the
    // paths; null leaves the remembered miss as it is.
    std::function<void(FileUtils&)> afterTheFileCame;
    bool found;
};

void PrintTo(const LateFileCase& c, std::ostream* os) { *os << c.label; }

class FileUtilsLateFiles : public FileUtilsPaths, public ::testing::WithParamInterface<LateFileCase> {
protected:
    TempFolder writable;
};

TEST_P(FileUtilsLateFiles, AreFoundWhereFilesMayComeDuringARun) {
    const LateFileCase& c = GetParam();
    // Set for every case, because the shared instance still holds the writable path of the case
    // before.
    files.setWritablePath(c.writableIsTheRoot ? root.path() : writable.path());
    std::vector<std::string> paths;
    for (const std::string& p : c.searchPaths) paths.push_back(p == "@writable" ? writable.path() : p);
    files.setSearchPaths(paths);
    if (c.beforeTheMiss) c.beforeTheMiss(files);
    // The miss has to happen before the file exists: it is what may be remembered, and without it
    // the second look-up would find the file in every case.
    EXPECT_FALSE(files.isFileExist("late.txt"));
    EXPECT_EQ(files.fullPathForFilename("late.txt"), "");

    const std::string at = c.comesTo;
    // rfind from position 0 tests for the prefix alone. "@writable/" has 10 characters, so
    // substr(10) turns "@writable/late.txt" into "late.txt"; any other value is taken below the
    // root.
    const std::string target = at.rfind("@writable/", 0) == 0 ? writable / at.substr(10) : root / at;
    if (c.byTheGame) {
        ASSERT_TRUE(files.writeStringToFile("arrived", target));
    } else {
        // A plain stream creates no folders, so the target's folder is made sure of first.
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        std::ofstream(target, std::ios::binary) << "arrived";
    }
    if (c.afterTheFileCame) c.afterTheFileCame(files);
    EXPECT_EQ(files.isFileExist("late.txt"), c.found);
    EXPECT_EQ(files.getStringFromFile("late.txt"), c.found ? "arrived" : "");
    if (c.found) {
        // The content is the same wherever the file lies, so the path is what shows that it was
        // found in the expected place.
        EXPECT_EQ(files.fullPathForFilename("late.txt"), target);
    }
}

// Pairs of cases differ in one thing. The same late file in "a" stays missing when another program
// writes it, but is found when FileUtils writes it, after a purge, or after a path change, even
// one that adds an unrelated folder. The last two cases move the writable path before the miss:
// what counts is where it points at that time, so a folder it has left is treated as a plain
// resource folder and its miss is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileUtilsLateFiles,
    ::testing::Values(
        LateFileCase{"resourceFolder", {"a"}, false, "a/late.txt", false, nullptr, nullptr, false},
        LateFileCase{"resourceRoot", {"a"}, false, "late.txt", false, nullptr, nullptr, false},
        LateFileCase{"resourceFolderAfterAPurge", {"a"}, false, "a/late.txt", false, nullptr,
                     [](FileUtils& f) { f.purgeCachedEntries(); }, true},
        LateFileCase{"resourceFolderAfterAPathChange", {"a"}, false, "a/late.txt", false, nullptr,
                     [](FileUtils& f) { f.addSearchPath("b"); }, true},
        LateFileCase{"resourceFolderWrittenByTheGame", {"a"}, false, "a/late.txt", true, nullptr, nullptr, true},
        LateFileCase{"writableFolderSearched", {"a", "@writable"}, false, "@writable/late.txt", false, nullptr,
                     nullptr, true},
        LateFileCase{"writableFolderSearchedFirst", {"@writable", "a"}, false, "@writable/late.txt", false,
                     nullptr, nullptr, true},
        LateFileCase{"resourcesInsideTheWritableFolder", {"a", "b"}, true, "b/late.txt", false, nullptr, nullptr,
                     true},
        LateFileCase{"writablePathMovedOverAResourceFolder", {"a", "b"}, false, "b/late.txt", false,
                     [](FileUtils& f) { f.setWritablePath(f.getDefaultResourceRootPath() + "b"); }, nullptr, true},
        LateFileCase{"writablePathMovedAwayFromTheSearchedFolder", {"a", "@writable"}, false, "@writable/late.txt",
                     false, [](FileUtils& f) { f.setWritablePath(f.getDefaultResourceRootPath() + "c"); }, nullptr,
                     false}),
    [](const auto& info) { return std::string(info.param.label); });

// A name found is remembered as well, and a miss is told again after the file came and went.
TEST_F(FileUtilsPaths, AMissInAWritableFolderIsLookedForAgainEachTime) {
    TempFolder writable;
    files.setWritablePath(writable.path());
    files.setSearchPaths({writable.path(), "a"});
    // The writable folder comes first but lacks this name; the search must go on to "a".
    EXPECT_EQ(files.getStringFromFile("shared.txt"), "from a");
    EXPECT_FALSE(files.isFileExist("late.txt"));
    writable.write("late.txt", "first");
    // No purge is needed here, since the miss was in a folder the game writes to.
    EXPECT_EQ(files.getStringFromFile("late.txt"), "first");
    std::filesystem::remove(writable / "late.txt");
    // The file is gone by now; the path comes from the remembered hit, which is not checked
    // against the disk.
    EXPECT_EQ(files.fullPathForFilename("late.txt"), writable / "late.txt") << "a hit is kept, as before";
    // Drops the stale hit, so that the next look-up is a true miss and the second arrival can be
    // tested.
    files.purgeCachedEntries();
    EXPECT_FALSE(files.isFileExist("late.txt"));
    writable.write("late.txt", "second");
    EXPECT_EQ(files.getStringFromFile("late.txt"), "second");
}

TEST_F(FileUtilsPaths, ReadsBytesExactlyIncludingZeroBytes) {
    // The length is given because the literal holds a zero byte; without it the string would end
    // after "x".
    std::string content("x\0y\r\n\xff", 6);
    root.write("bin.dat", content);
    std::vector<uint8_t> data = files.getDataFromFile("bin.dat");
    EXPECT_EQ(std::string(data.begin(), data.end()), content);
    EXPECT_EQ(files.getStringFromFile("bin.dat"), content);

    std::string big(200000, 'q');
    // One odd byte far inside makes a lost or misplaced stretch visible, which equal bytes alone
    // could hide.
    big[123456] = 'Z';
    root.write("big.txt", big);
    EXPECT_EQ(files.getStringFromFile("big.txt"), big);
}

TEST_F(FileUtilsPaths, UnreadableFileGivesEmptyResultAndALogLine) {
    LogCapture capture;
    // A regular file whose reads fail for every user, root included.
    EXPECT_TRUE(files.getDataFromFile("/proc/self/mem").empty());
    EXPECT_TRUE(capture.contains("cannot read /proc/self/mem"));

    // Root may read a file whatever its permission bits say, so this part makes sense only for
    // other users.
    if (::geteuid() != 0) {
        root.write("locked.txt", "secret");
        std::filesystem::permissions(root / "locked.txt", std::filesystem::perms::none);
        EXPECT_EQ(files.getStringFromFile("locked.txt"), "");
        EXPECT_TRUE(capture.contains("cannot read " + (root / "locked.txt")));
    }
}

TEST(FileUtilsWrite, WritablePathIsCreatedAndWritesReplaceWholeFiles) {
    TempFolder base;
    FileUtils& files = FileUtils::getInstance();
    // None of the three folders exists yet, so setting the path has to create the parents too.
    std::string writable = base / "deep/er/writable";
    files.setWritablePath(writable);
    EXPECT_EQ(files.getWritablePath(), writable + "/");
    EXPECT_TRUE(std::filesystem::is_directory(writable));

    // The first text is longer than the second: if the file were overwritten in place without
    // being cut, the tail of the first would remain. The relative name is placed below the
    // writable path.
    ASSERT_TRUE(files.writeStringToFile("first version, long", "save/state.txt"));
    ASSERT_TRUE(files.writeStringToFile("second", "save/state.txt"));
    EXPECT_EQ(files.getStringFromFile(writable + "/save/state.txt"), "second");

    std::vector<uint8_t> bytes = {0, 1, 2, 255, 0};
    ASSERT_TRUE(files.writeDataToFile(bytes, writable + "/blob.bin"));
    EXPECT_EQ(files.getDataFromFile(writable + "/blob.bin"), bytes);

    int entries = 0;
    // A finished write may leave no temporary file behind, neither by its name nor by the count of
    // entries, which includes folders.
    for (const auto& e : std::filesystem::recursive_directory_iterator(writable)) {
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
        ++entries;
    }
    EXPECT_EQ(entries, 3);  // save/, save/state.txt, blob.bin
}

TEST(FileUtilsWrite, FailedWriteIsReportedAndLeavesTheOldFile) {
    TempFolder base;
    FileUtils& files = FileUtils::getInstance();
    files.setWritablePath(base.path());
    // A regular file where a folder is needed makes the write fail for every user, even root,
    // unlike a permission bit.
    base.write("blocker", "a file where a folder is needed");
    ASSERT_TRUE(files.writeStringToFile("kept", "kept.txt"));

    LogCapture capture;
    EXPECT_FALSE(files.writeStringToFile("x", "blocker/inside.txt"));
    EXPECT_TRUE(capture.contains("cannot write"));
    EXPECT_FALSE(files.writeStringToFile("x", ""));

    // Here the parent is fine but the target itself is a folder, so the failure comes at a
    // different point than for "blocker".
    std::filesystem::create_directory(base / "kept.txt.dir");
    EXPECT_FALSE(files.writeStringToFile("x", "kept.txt.dir")) << "a folder cannot be replaced by a file";
    EXPECT_EQ(files.getStringFromFile(base / "kept.txt"), "kept");
}

}  // namespace

namespace {

TEST_F(FileUtilsPaths, ARelativeRootIsHeldAbsoluteSoResolvedPathsReadBack) {
    const std::filesystem::path base = std::filesystem::path(root.path()).parent_path();
    const std::filesystem::path before = std::filesystem::current_path();
    // Makes the root's bare folder name valid as a relative path. The current folder belongs to
    // the whole process, so it is put back before the assertions, where a failing ASSERT would
    // leave the test early.
    std::filesystem::current_path(base);
    files.setDefaultResourceRootPath(std::filesystem::path(root.path()).filename().string());
    const std::string resolved = files.fullPathForFilename("root-only.txt");
    std::filesystem::current_path(before);

    ASSERT_FALSE(resolved.empty());
    EXPECT_EQ(resolved.front(), '/');
    // Read from the old current folder: a path still relative to the temporary one would not be
    // found.
    EXPECT_EQ(files.getStringFromFile(resolved), "root alone");
    EXPECT_EQ(files.getStringFromFile("root-only.txt"), "root alone");
}

}  // namespace
