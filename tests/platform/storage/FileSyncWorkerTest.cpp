#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/FileSyncWorker.h"
#include "testing/LogCapture.h"
#include "testing/TemporaryDirectory.h"

using engine::FileSyncWorker;
using engine::testkit::LogCapture;
using engine::testkit::TemporaryDirectory;

namespace {

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The files a case asks to flush, made in a fresh folder, and what the flushes report.
struct FlushCase {
    const char* name;
    std::function<std::vector<std::string>(const TemporaryDirectory&)> files;
    bool synced;
    const char* logged;  // a text some log line holds, or null when nothing is logged
};

class FileSyncWorkerFlushes : public ::testing::TestWithParam<FlushCase> {};

}  // namespace

TEST_P(FileSyncWorkerFlushes, ReportsWhetherEveryExistingFileReachedTheDisk) {
    TemporaryDirectory dir;
    LogCapture log;
    FileSyncWorker worker;
    const std::vector<std::string> files = GetParam().files(dir);
    for (const std::string& file : files) worker.request(file);
    EXPECT_EQ(worker.wait(), GetParam().synced);
    if (GetParam().logged)
        EXPECT_TRUE(log.contains(GetParam().logged));
    else
        EXPECT_TRUE(log.lines().empty());
    // A wait reports the requests since the one before.
    EXPECT_TRUE(worker.wait());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileSyncWorkerFlushes,
    ::testing::Values(
        FlushCase{"nothingAsked", [](const TemporaryDirectory&) { return std::vector<std::string>{}; }, true,
                  nullptr},
        FlushCase{"severalFilesAndRepeats",
                  [](const TemporaryDirectory& d) {
                      writeFile(d.file("a.db"), "one");
                      writeFile(d.file("a.db-wal"), "two");
                      return std::vector<std::string>{d.file("a.db-wal"), d.file("a.db"), d.file("a.db-wal")};
                  },
                  true, nullptr},
        // A database in the rollback-journal mode has no write-ahead log.
        FlushCase{"missingFileSkipped",
                  [](const TemporaryDirectory& d) {
                      writeFile(d.file("a.db"), "one");
                      return std::vector<std::string>{d.file("a.db-wal"), d.file("a.db")};
                  },
                  true, nullptr},
        FlushCase{"linkNotFollowed",
                  [](const TemporaryDirectory& d) {
                      writeFile(d.file("target"), "one");
                      ::symlink(d.file("target").c_str(), d.file("a.db").c_str());
                      return std::vector<std::string>{d.file("a.db")};
                  },
                  false, "to flush it to the disk"}),
    [](const ::testing::TestParamInfo<FlushCase>& info) { return info.param.name; });

// A child forked while the parent's worker thread runs has no such thread: its flushes and waits
// still finish instead of waiting for good.
TEST(FileSyncWorker, WorksInAForkedChild) {
    TemporaryDirectory dir;
    writeFile(dir.file("a.db"), "one");
    FileSyncWorker worker;
    worker.request(dir.file("a.db"));
    ASSERT_TRUE(worker.wait());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        worker.request(dir.file("a.db"));
        ::_exit(worker.wait() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The parent's worker is untouched by the child.
    worker.request(dir.file("a.db"));
    EXPECT_TRUE(worker.wait());
}
