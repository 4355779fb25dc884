/*
 * Checks that SkeletonLoader::preload reads a skeleton's files ahead, so that a later load need
 * not read them again, and that a failed read is not remembered. CountingReader installs itself as
 * the loader's file reader, counts the requests for each path and passes them on to FileUtils. The
 * test calls finishAll after preloading and before it looks at the counts, since the reads may
 * still be under way until then.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "SkeletonFixtures.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/FileUtils.h"

namespace {

// A file reader that counts what is asked of it, from whichever thread asks.
class CountingReader {
public:
    CountingReader() {
        // The function captures this, so the object must stay alive and in place while the loader
        // can call it.
        skeleton::SkeletonLoader::setFileReader([this](const std::string& path) -> std::optional<std::string> {
            {
                // The lock covers only the count, so threads do not wait for each other's file
                // access.
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_reads[path];
            }
            if (!engine::FileUtils::getInstance().isFileExist(path)) return std::nullopt;
            return engine::FileUtils::getInstance().getStringFromFile(path);
        });
    }
    // Without this the loader would go on calling into a destroyed object.
    ~CountingReader() { skeleton::SkeletonLoader::setFileReader(nullptr); }
    int reads(const std::string& path) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_reads.find(path);
        return it == m_reads.end() ? 0 : it->second;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_reads;
};

TEST(SkeletonPreload, ALaterLoadFindsTheFilesReadAheadAndAFailureIsMetAgain) {
    CountingReader reader;
    const std::string json = skeletonFixture("monster.json");
    const std::string atlas = skeletonFixture("monster.atlas");
    const std::string missing = skeletonFixture("nothing.json");
    skeleton::SkeletonLoader::preload(json, atlas, 1.f);
    skeleton::SkeletonLoader::preload(missing, atlas, 1.f);
    engine::BackgroundLoader::getInstance().finishAll();
    EXPECT_EQ(reader.reads(json), 1);
    EXPECT_EQ(reader.reads(missing), 1);

    const auto loaded = skeleton::SkeletonLoader::load(json, atlas, 1.f);
    EXPECT_TRUE(loaded.error.empty()) << loaded.error;
    EXPECT_FALSE(loaded.data->isEmpty());
    EXPECT_EQ(reader.reads(json), 1) << "read ahead, not again";

    // Nothing is kept of a file that could not be read: its load looks again and says why.
    const auto failed = skeleton::SkeletonLoader::load(missing, atlas, 1.f);
    EXPECT_TRUE(failed.data->isEmpty());
    EXPECT_NE(failed.error.find("nothing.json"), std::string::npos);
    EXPECT_EQ(reader.reads(missing), 2);

    // Files already kept are not read ahead again.
    skeleton::SkeletonLoader::preload(json, atlas, 1.f);
    engine::BackgroundLoader::getInstance().finishAll();
    EXPECT_EQ(reader.reads(json), 1);
}

}  // namespace
