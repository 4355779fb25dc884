/*
 * Checks reference counting through Ref::liveCount: objects handed to the autorelease pool live
 * until it is cleared, unless something else retains them. Each count is compared with one taken
 * at the start of the test, so objects left alive elsewhere don't matter.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/IntegerObject.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

using namespace engine;

TEST(Ref, AutoreleaseFreesWhatNothingRetainsAtPoolClear) {
    int64_t before = Ref::liveCount();
    IntegerObject* kept = IntegerObject::create(1);
    IntegerObject::create(2);
    kept->retain();
    EXPECT_EQ(Ref::liveCount(), before + 2);
    // The clear drops the pool's reference to both objects. The retained one falls from two
    // references to one, and the other is freed.
    AutoreleasePool::current().clear();
    EXPECT_EQ(Ref::liveCount(), before + 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(Ref, DictionaryKeepsValuesAndKeyOrder) {
    RefPtr<Dictionary> d = Dictionary::create();
    d->setObject(IntegerObject::create(5), "b");
    d->setObject(IntegerObject::create(6), "a");
    // Setting "b" again replaces 5 with 7 but keeps the key's first place, so the order stays b,
    // a.
    d->setObject(IntegerObject::create(7), "b");
    AutoreleasePool::current().clear();
    ASSERT_EQ(d->count(), 2u);
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(static_cast<IntegerObject*>(d->objectForKey("b"))->getValue(), 7);
    EXPECT_EQ(d->objectForKey("zz"), nullptr);
}

namespace {
// Hands a further object to the pool while it is freed, as a node's teardown may.
class Chained final : public Ref {
public:
    explicit Chained(int more) : m_more(more) {}
    ~Chained() override {
        if (m_more > 0) (new Chained(m_more - 1))->autorelease();
    }

private:
    int m_more;
};
}  // namespace

// Objects handed to the pool while it is being cleared go in the same clear, frame after frame.
TEST(Ref, PoolClearFreesWhatReleasingAddsOverManyFrames) {
    const int64_t before = Ref::liveCount();
    for (int frame = 1; frame <= 4; ++frame) {
        // In the first frame the 50 objects add 49 more while being freed: 17 chains of one and 16
        // of two.
        for (int i = 0; i < 50 * frame; ++i) (new Chained(i % 3))->autorelease();
        EXPECT_EQ(AutoreleasePool::current().size(), static_cast<std::size_t>(50 * frame));
        AutoreleasePool::current().clear();
        EXPECT_EQ(AutoreleasePool::current().size(), 0u) << "frame " << frame;
        EXPECT_EQ(Ref::liveCount(), before) << "frame " << frame;
    }
}
