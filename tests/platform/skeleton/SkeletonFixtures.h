/*
 * Builds paths under the THORNVEIL_FIXTURES folder and loads a skeleton from the .json and .atlas
 * files that share one base name.
 */
#pragma once

#include <memory>
#include <string>

#include "skeleton/SkeletonLoader.h"

// The hand-written skeletons under the test fixtures.
inline std::string skeletonFixture(const std::string& file) {
    return std::string(THORNVEIL_FIXTURES) + "/skeletons/" + file;
}

inline skeleton::SkeletonLoader::Result loadFixture(const std::string& name, float scale = 1.f) {
    return skeleton::SkeletonLoader::load(skeletonFixture(name + ".json"), skeletonFixture(name + ".atlas"), scale);
}
