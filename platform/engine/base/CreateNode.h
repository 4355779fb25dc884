#pragma once

#include <new>
#include <utility>

namespace engine {

// Two-phase construction with any initialiser: news the object, runs `init(object)` and hands
// the object to the frame's autorelease pool. Answers null (and frees the object) when the
// initialiser answers false.
template <typename T, typename Init>
T* createNodeWith(Init&& init) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!init(object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same for every Ref-derived class with an init(...) returning bool, run with the arguments.
template <typename T, typename... Args>
T* createNode(Args&&... args) {
    return createNodeWith<T>([&](T* object) { return object->init(std::forward<Args>(args)...); });
}

}  // namespace engine

// Declares `static Type* create()` over engine::createNode for a class with a default init().
#define ENGINE_CREATE_FUNC(Type) \
    static Type* create() { return ::engine::createNode<Type>(); }
