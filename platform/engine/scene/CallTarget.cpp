/*
 * Resolves a virtual member to its code address through a GCC extension.
 */
#include "engine/scene/CallTarget.h"

#include "engine/scene/Node.h"

namespace engine {

const void* callTarget(Node* node, NodeCall call) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    // Reads the node's vtable without making the call, so node must not be null.
    return reinterpret_cast<const void*>(node->*call);
#pragma GCC diagnostic pop
#else
    (void)node;
    (void)call;
    return nullptr;
#endif
}

}  // namespace engine
