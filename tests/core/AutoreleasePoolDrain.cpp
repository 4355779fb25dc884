#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

namespace {

// Outside a running director no frame ever ends, so what code under test autoreleased (converted
// documents, for instance) would still wait in the pool at exit. Drain it as a frame end would.
class AutoreleasePoolDrain final : public ::testing::Environment {
public:
    void TearDown() override { engine::AutoreleasePool::current().clear(); }
};

[[maybe_unused]] ::testing::Environment* const g_drain =
    ::testing::AddGlobalTestEnvironment(new AutoreleasePoolDrain);

}  // namespace
