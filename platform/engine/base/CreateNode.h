#pragma once

#include <new>
#include <utility>

namespace engine {

// Two-phase construction for every Ref-derived class with an init(...) returning bool: news the
// object, runs init with the arguments and hands the object to the frame's autorelease pool.
// Answers null (and frees the object) when init fails.
template <typename T, typename... Args>
T* createNode(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine

// Declares `static Type* create()` over engine::createNode for a class with a default init().
#define ENGINE_CREATE_FUNC(Type) \
    static Type* create() { return ::engine::createNode<Type>(); }
