#pragma once

#include <optional>

#include "NetTestFixture.h"
#include "engine/base/Clock.h"

// The net fixture with both clocks held still, so that the reply logger's delays read the same
// however and whenever a reply is taken.
class PinnedClockFixture : public NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        engine::Clock::setWallOverride(1766900000);
        engine::Clock::setMonotonicOverride(5'000'000'000);
    }
    void TearDown() override {
        engine::Clock::setWallOverride(std::nullopt);
        engine::Clock::setMonotonicOverride(std::nullopt);
        NetTestFixture::TearDown();
    }
};
