#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NodePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A node class of the game's kind: larger than any engine node, freed through a Node pointer.
class WideNode final : public Node {
public:
    ENGINE_CREATE_FUNC(WideNode)
    char payload[700] = {};
};

}  // namespace

// Blocks of sizes on both sides of each size-class edge, all alive at once and filled to their
// last byte: none may overlap another or come back misaligned.
TEST(NodePool, BlocksOfEverySizeAreSeparateAndAligned) {
    const std::size_t sizes[] = {1, 15, 16, 17, 31, 32, 33, 200, 1023, 1024, 1025, 2047, 2048, 2049, 5000};
    std::vector<unsigned char*> blocks;
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            auto* block = static_cast<unsigned char*>(NodePool::allocate(sizes[i]));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << sizes[i];
            std::memset(block, static_cast<int>(blocks.size() + 1), sizes[i]);
            blocks.push_back(block);
        }
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::size_t size = sizes[b % std::size(sizes)];
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(blocks[b][i], static_cast<unsigned char>(b + 1)) << "block " << b << " of " << size << " bytes";
    }
    for (std::size_t b = 0; b < blocks.size(); ++b) NodePool::release(blocks[b], sizes[b % std::size(sizes)]);
}

// A freed block serves the next request of its size class, and only of that class.
TEST(NodePool, FreedBlockServesTheNextOfItsSize) {
    if (!NodePool::pooling()) GTEST_SKIP() << "plain allocations under the address sanitizer";
    void* first = NodePool::allocate(40);
    const std::size_t waiting = NodePool::freeBlocks(40);
    NodePool::release(first, 40);
    EXPECT_EQ(NodePool::freeBlocks(33), waiting + 1);
    void* other = NodePool::allocate(64);
    EXPECT_NE(other, first);
    EXPECT_EQ(NodePool::allocate(48), first);
    EXPECT_EQ(NodePool::freeBlocks(40), waiting);
    NodePool::release(other, 64);
    NodePool::release(first, 48);
}

// Nodes go back to the list of their own class's size when the pool lets them go, whatever
// pointer type they are freed through.
TEST(NodePool, NodesReturnBlocksOfTheirOwnSize) {
    if (!NodePool::pooling()) GTEST_SKIP() << "plain allocations under the address sanitizer";
    ASSERT_NE(sizeof(WideNode) / NodePool::kGranule, sizeof(Sprite) / NodePool::kGranule);
    Node* wide = WideNode::create();
    Node* parent = Sprite::create();
    const std::size_t wideBefore = NodePool::freeBlocks(sizeof(WideNode));
    const std::size_t spriteBefore = NodePool::freeBlocks(sizeof(Sprite));
    parent->retain();
    parent->addChild(wide);
    AutoreleasePool::current().clear();
    EXPECT_EQ(NodePool::freeBlocks(sizeof(WideNode)), wideBefore);
    parent->release();
    EXPECT_EQ(NodePool::freeBlocks(sizeof(WideNode)), wideBefore + 1);
    EXPECT_EQ(NodePool::freeBlocks(sizeof(Sprite)), spriteBefore + 1);
    // The next node of the size takes the block back.
    Node* again = WideNode::create();
    EXPECT_EQ(again, wide);
    AutoreleasePool::current().clear();
}
