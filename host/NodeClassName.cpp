/*
 * Names nodes by their run-time C++ class and answers questions about the scene tree from those
 * names. nodeClassName is the base the others build on: it looks the type up in a per-thread cache
 * and demangles on a miss. The tree is only read.
 */
#include "NodeClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Node.h"

namespace {

std::string demangled(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result must go to free, not delete; on failure
    // the mangled name serves instead.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace

const std::string& nodeClassName(const engine::Node* node) {
    static const std::string none;
    if (node == nullptr) return none;
    // Demangling costs microseconds and the explorer asks for every node of the tree each frame:
    // each type is demangled once.
    thread_local std::unordered_map<std::type_index, std::string> names;
    const std::type_info& type = typeid(*node);
    auto found = names.find(type);
    if (found == names.end()) found = names.emplace(type, demangled(type.name())).first;
    // References into an unordered_map survive rehashing, so names handed out earlier stay valid
    // as the cache grows.
    return found->second;
}

std::string sceneClassName(const engine::Node* scene) {
    const std::string& name = nodeClassName(scene);
    if (scene == nullptr || name != "engine::Scene" || scene->getChildren().empty()) return name;
    return nodeClassName(scene->getChildren().front());
}

bool treeHasClass(const engine::Node* root, const std::string& name) {
    if (root == nullptr) return false;
    // Compares exact names; a derived class does not count as its base.
    if (nodeClassName(root) == name) return true;
    for (const engine::Node* child : root->getChildren()) {
        if (treeHasClass(child, name)) return true;
    }
    return false;
}

bool isPopupClass(const std::string& name) {
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    // "Popup12" ends at 5 once its digits are dropped and matches.
    return end >= 5 && name.compare(end - 5, 5, "Popup") == 0;
}

bool popupOver(const engine::Node* scene) {
    if (scene == nullptr) return false;
    // Looks at direct children only, not deeper.
    for (const engine::Node* child : scene->getChildren()) {
        const std::string& name = nodeClassName(child);
        if (name != kOwnOverlay && isPopupClass(name)) return true;
    }
    return false;
}
