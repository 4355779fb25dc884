#pragma once

#include <algorithm>
#include <filesystem>
#include <vector>

// The reply files the corpus tests go through, in name order: the files of a folder of
// tests/fixtures/replies, the broken or odd corpus ("malformed", "odd"), or the realistic replies.
inline std::vector<std::filesystem::path> replyFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}
inline std::vector<std::filesystem::path> corpusFiles(const char* folder) {
    return replyFiles(std::filesystem::path(THORNVEIL_FIXTURES) / "replies" / "corpus" / folder);
}
inline std::vector<std::filesystem::path> realisticReplies() {
    return replyFiles(std::filesystem::path(THORNVEIL_FIXTURES) / "replies");
}
