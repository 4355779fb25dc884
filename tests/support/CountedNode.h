#pragma once

#include "engine/base/CreateNode.h"
#include "engine/scene/Node.h"

// A node that counts its own end: a test fills a tree with them to see when, and over how many
// frames, the tree is freed. Each test sets `freed` to 0 first.
class CountedNode final : public engine::Node {
public:
    ENGINE_CREATE_FUNC(CountedNode)
    ~CountedNode() override { ++freed; }
    inline static int freed = 0;
};
