#include "NodeClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/Node.h"

std::string nodeClassName(const engine::Node* node) {
    if (node == nullptr) return {};
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

std::string sceneClassName(const engine::Node* scene) {
    std::string name = nodeClassName(scene);
    if (scene == nullptr || name != "engine::Scene" || scene->getChildren().empty()) return name;
    return nodeClassName(scene->getChildren().front());
}

bool treeHasClass(const engine::Node* root, const std::string& name) {
    if (root == nullptr) return false;
    if (nodeClassName(root) == name) return true;
    for (const engine::Node* child : root->getChildren()) {
        if (treeHasClass(child, name)) return true;
    }
    return false;
}
