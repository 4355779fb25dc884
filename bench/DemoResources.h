#pragma once

#include <cstddef>
#include <string>

#include "engine/resources/FileUtils.h"
#include "engine/scene/Node.h"

// The demo folder the host plays from, as the benchmarks' pictures and tables.
inline void useDemoResources() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(THORNVEIL_SOURCE_DIR) + "/resources");
    files.setSearchPaths({"res"});
}

// The nodes of a tree, its root among them.
inline std::size_t countNodes(const engine::Node* node) {
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) count += countNodes(child);
    return count;
}
