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
    d->setObject(IntegerObject::create(7), "b");
    AutoreleasePool::current().clear();
    ASSERT_EQ(d->count(), 2u);
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(static_cast<IntegerObject*>(d->objectForKey("b"))->getValue(), 7);
    EXPECT_EQ(d->objectForKey("zz"), nullptr);
}
