#pragma once

namespace engine {

class Node;

// A node's virtual member without arguments (onEnter, cleanup, ...).
using NodeCall = void (Node::*)();

// Where `call` goes for `node`: its class's own form, or the one it inherits. Compared with what
// a plain Node's goes to, it tells whether a class changes that call, so walks can skip classes
// that do not. Null where the compiler cannot tell; then every class counts as changing it.
const void* callTarget(Node* node, NodeCall call);

}  // namespace engine
