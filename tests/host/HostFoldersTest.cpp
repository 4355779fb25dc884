// The folders a run needs, checked before its first frame: a data folder that keeps nothing, or a
// device id file that holds no id, refuses the run with the folder or the file named, and nothing
// that is not the host's own changes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "HostFolders.h"
#include "testing/TemporaryDirectory.h"

namespace {

mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct DataCase {
    const char* name;
    // Makes what the folder names under the test's folder; answers the folder's path.
    std::function<std::string(const engine::testkit::TemporaryDirectory& under)> make;
    const char* refusal;  // null: taken
};

TEST(HostFolders, ADataFolderIsTakenOnlyWhereItKeepsWhatIsWritten) {
    using Dir = engine::testkit::TemporaryDirectory;
    const DataCase cases[] = {
        {"a new folder", [](const Dir& d) { return d.path() + "/data/rowan"; }, nullptr},
        {"a folder there",
         [](const Dir& d) {
             std::filesystem::create_directories(d.path() + "/data");
             return d.path() + "/data";
         },
         nullptr},
        {"an id in capitals",
         [](const Dir& d) {
             std::ofstream(d.file("device-id")) << "5EED0A115EED0A115EED0A115EED0A11\n";
             return d.path();
         },
         nullptr},
        {"under /proc", [](const Dir&) { return std::string("/proc/thornveil-data"); },
         "the data folder /proc/thornveil-data cannot be made: "},
        {"/proc itself", [](const Dir&) { return std::string("/proc"); }, "the data folder /proc cannot be written: "},
        {"under a regular file",
         [](const Dir& d) {
             std::ofstream(d.file("notes")) << "notes\n";
             return d.path() + "/notes/data";
         },
         "/notes/data cannot be made: "},
        {"a regular file",
         [](const Dir& d) {
             std::ofstream(d.file("notes")) << "notes\n";
             return d.file("notes");
         },
         "/notes is not a folder"},
        {"an id file of no id",
         [](const Dir& d) {
             std::ofstream(d.file("device-id")) << "xyz\n";
             return d.path();
         },
         "/device-id holds no device id (32 hexadecimal digits); it is left as it is"},
        {"an id file that is a folder",
         [](const Dir& d) {
             std::filesystem::create_directory(d.file("device-id"));
             return d.path();
         },
         "/device-id is a folder, not a file"},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        Dir under;
        const std::string folder = c.make(under);
        const std::string notes = under.file("notes");
        if (std::filesystem::exists(notes)) ::chmod(notes.c_str(), 0644);
        std::string why;
        const bool taken = HostFolders::prepareData(folder, why);
        if (c.refusal == nullptr) {
            EXPECT_TRUE(taken) << why;
            EXPECT_TRUE(std::filesystem::is_directory(folder));
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}),
                      std::filesystem::exists(folder + "/device-id") ? 1 : 0)
                << "the check left a file behind";
        } else {
            EXPECT_FALSE(taken);
            EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
        }
        if (std::filesystem::exists(notes)) {
            EXPECT_EQ(modeOf(notes), 0644u) << "a file that is not the host's changed its mode";
            EXPECT_EQ(contentOf(notes), "notes\n");
        }
        if (std::filesystem::is_regular_file(under.file("device-id"))) {
            EXPECT_NE(contentOf(under.file("device-id")), "") << "the id file was emptied";
        }
    }
}

TEST(HostFolders, ANewDataFolderIsItsOwnersAlone) {
    const mode_t before = ::umask(0);
    engine::testkit::TemporaryDirectory under;
    std::string why;
    EXPECT_TRUE(HostFolders::prepareData(under.path() + "/data", why)) << why;
    ::umask(before);
    EXPECT_EQ(modeOf(under.path() + "/data"), 0700u);
}

TEST(HostFolders, AResourceFolderHoldsTheGamesResFolder) {
    engine::testkit::TemporaryDirectory under;
    std::filesystem::create_directories(under.path() + "/good/res");
    std::filesystem::create_directories(under.path() + "/empty");
    std::ofstream(under.file("file")) << "x";
    const struct {
        std::string folder;
        const char* refusal;
    } cases[] = {
        {under.path() + "/good", nullptr},
        {under.path() + "/missing", "/missing is not there"},
        {under.file("file"), "/file is not a folder"},
        {under.path() + "/empty", "/empty has no res folder of the game's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string why;
        const bool taken = HostFolders::checkResources(c.folder, why);
        EXPECT_EQ(taken, c.refusal == nullptr) << why;
        if (c.refusal != nullptr) {
            EXPECT_NE(why.find("the resource folder " + c.folder), std::string::npos) << why;
            EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
        }
    }
}

// The shots' folder is made and tried before the run as the data folder is: a regular file there
// refuses the run rather than its first shot.
TEST(HostFolders, AShotsFolderIsMadeOrRefusedBeforeTheRun) {
    engine::testkit::TemporaryDirectory under;
    std::ofstream(under.file("notes")) << "notes\n";
    std::string why;
    EXPECT_TRUE(HostFolders::prepareShots("", why)) << "no folder given, none needed";
    EXPECT_TRUE(HostFolders::prepareShots(under.path() + "/shots/town", why)) << why;
    EXPECT_TRUE(std::filesystem::is_directory(under.path() + "/shots/town"));
    EXPECT_FALSE(HostFolders::prepareShots(under.file("notes"), why));
    EXPECT_EQ(why, "the shots folder " + under.file("notes") + " is not a folder");
    EXPECT_EQ(contentOf(under.file("notes")), "notes\n");
}

}  // namespace
