// The request map finds every code's own branch, whether the code is one of the game's (found by
// position) or any other int, and keeps the first branch of a code registered twice.
#include <gtest/gtest.h>

#include "NetTestFixture.h"
#include "engine/resources/BackgroundLoader.h"
#include "net/RequestClients.h"
#include "net/RequestDispatch.h"

namespace {

int ranBranch = 0;

template <int Code>
void runs(RequestClients&) {
    ranBranch = Code;
}

TEST_F(NetTestFixture, EveryCodeFindsItsOwnBranchOnBothSidesOfTheGamesRange) {
    RequestDispatch& dispatch = RequestDispatch::getInstance();
    dispatch.add(-3, &runs<-3>);
    dispatch.add(0, &runs<7000>);
    dispatch.add(1023, &runs<1023>);
    dispatch.add(1024, &runs<1024>);
    dispatch.add(5000, &runs<5000>);
    // Second registrations are refused wherever the code sits.
    for (const int code : {-3, 0, 1023, 1024, 5000}) dispatch.add(code, &runs<-1>);

    struct Found {
        int code;
        int ran;  // 0: no branch
    };
    const Found cases[] = {{-3, -3}, {0, 7000}, {1023, 1023}, {1024, 1024}, {5000, 5000},
                           {-4, 0},  {1022, 0}, {1025, 0},    {4999, 0}};
    for (const Found& c : cases) {
        SCOPED_TRACE(c.code);
        ranBranch = 0;
        const RequestDispatch::Branch* branch = dispatch.find(c.code);
        ASSERT_EQ(branch != nullptr, c.ran != 0);
        if (!branch) continue;
        RequestClients clients;
        (*branch)(clients);
        EXPECT_EQ(ranBranch, c.ran);
    }
    EXPECT_EQ(log.linesWith("registered twice: the first branch stays").size(), 5u);
}

// Made on the background loader before the first request, the map is the one every family
// registered in, and only once: the boot screen's first code and the full load's codes are there,
// and no code was registered twice.
TEST_F(NetTestFixture, TheMapMadeAheadHoldsEveryFamilysCodesOnce) {
    RequestDispatch::makeAhead();
    // A request made while the loader still builds the map waits for it.
    const bool serverList = RequestDispatch::getInstance().has(54);
    engine::BackgroundLoader::getInstance().finishAll();
    EXPECT_TRUE(serverList);
    for (const int code : {54, 999, 998, 997, 47}) EXPECT_TRUE(RequestDispatch::getInstance().has(code)) << code;
    RequestDispatch::makeAhead();
    engine::BackgroundLoader::getInstance().finishAll();
    EXPECT_TRUE(log.linesWith("registered twice").empty());
}

}  // namespace
