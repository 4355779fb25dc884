/*
 * Serves skeleton and atlas files from one cache that all callers share. One mutex guards the
 * cache, the reader and the generation, and is held only for short look-ups and changes; load
 * reads and parses outside it. Two threads may therefore read the same files at once, and the
 * first result stored is the one kept. A preload is a load on the background loader whose result
 * is picked up from the cache.
 */
#include "skeleton/SkeletonLoader.h"

#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <tuple>

#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/FileUtils.h"
#include "skeleton/SkeletonJson.h"

namespace skeleton {

namespace {

std::mutex g_mutex;
SkeletonLoader::FileReader g_reader;
// Looked up by the caller's own strings: a battle makes a dozen skeletons of kept files in a frame,
// and copying both paths into a key for each cost more than the look-up.
using Key = std::tuple<std::string, std::string, float>;
std::map<Key, SkeletonLoader::Result, std::less<>> g_cache;

// Holds references, so the key must not outlive the arguments. scale is a reference too: taken by
// value, it would leave the tuple pointing at a parameter already gone.
auto lookupKey(const std::string& jsonPath, const std::string& atlasPath, const float& scale) {
    return std::forward_as_tuple(jsonPath, atlasPath, scale);
}
// Moves on whenever the kept data is dropped, so that a load begun before keeps nothing after.
unsigned g_generation = 0;

// Through the file utilities' search paths (an absolute path is taken as it stands).
std::optional<std::string> readResource(const std::string& path) {
    std::string full = engine::FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

void SkeletonLoader::setFileReader(FileReader reader) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_reader = std::move(reader);
    g_cache.clear();
    ++g_generation;
}

void SkeletonLoader::clearCache() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cache.clear();
    ++g_generation;
}

void SkeletonLoader::preload(const std::string& jsonPath, const std::string& atlasPath, float scale) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_cache.find(lookupKey(jsonPath, atlasPath, scale)) != g_cache.end()) return;
    }
    // The paths are captured by copy, since the caller's strings may be gone when the task runs.
    // The lock is released before this, as load takes the same mutex.
    engine::BackgroundLoader::getInstance().post([jsonPath, atlasPath, scale] { load(jsonPath, atlasPath, scale); });
}

SkeletonLoader::Result SkeletonLoader::load(const std::string& jsonPath, const std::string& atlasPath, float scale) {
    FileReader reader;
    unsigned generation = 0;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (auto it = g_cache.find(lookupKey(jsonPath, atlasPath, scale)); it != g_cache.end()) return it->second;
        // Copied so that the reader runs without the lock, even if setFileReader replaces it
        // meanwhile.
        reader = g_reader;
        generation = g_generation;
    }
    auto read = [&](const std::string& path) { return reader ? reader(path) : readResource(path); };

    Result result;
    std::optional<std::string> atlasText = atlasPath.empty() ? std::nullopt : read(atlasPath);
    std::string atlasError;
    if (atlasText) {
        result.atlas = Atlas::parse(*atlasText, &atlasError);
        if (!result.atlas) atlasError = "atlas \"" + atlasPath + "\" is unreadable (" + atlasError + ")";
    } else {
        atlasError = "no atlas \"" + atlasPath + "\"";
    }

    std::optional<std::string> jsonText = read(jsonPath);
    if (!jsonText) {
        result.data = std::make_shared<SkeletonData>();
        result.error = "no skeleton file \"" + jsonPath + "\"";
        return result;
    }
    SkeletonJson json(scale, result.atlas.get());
    std::shared_ptr<SkeletonData> data = json.readText(*jsonText);
    if (!data) {
        result.data = std::make_shared<SkeletonData>();
        result.error = "skeleton file \"" + jsonPath + "\" is unreadable (" + json.getError() + ")";
        return result;
    }
    result.data = std::move(data);
    result.error = atlasError;
    // Only a result without an error is kept, so a failed file is read again by the next load.
    // That includes a load with no atlas: its data is usable but never cached.
    if (result.error.empty()) {
        std::lock_guard<std::mutex> lock(g_mutex);
        // If the generation was 4 at the start and clearCache has made it 5, the caller still gets
        // the result but the cache doesn't.
        if (generation == g_generation) g_cache.emplace(Key(jsonPath, atlasPath, scale), result);
    }
    return result;
}

}  // namespace skeleton
