// The explorer's clock steps: a reload popup's retry may come long after, so while one stands in
// front the clocks of device and server move on far more often than on any other screen.
#include <gtest/gtest.h>

#include <string>

#include "explore/SessionUpsets.h"

namespace {

TEST(SessionUpsets, MovesTheClocksOnMoreOftenWhileAReloadPopupStands) {
    const struct {
        const char* screen;
        std::uint32_t chance;
    } cases[] = {
        {"MainScene", 12},
        {"MainScene/SettingPopup", 12},
        {"GachaBoxScene", 12},
        {"MainScene/ReloadPopup", 150},
        {"GachaBoxScene/ReloadPopup", 150},
        {"GuildScene/LastIdChangePopup/ReloadPopup", 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(SessionUpsets::clockChanceOn(c.screen), c.chance);
    }
}

}  // namespace
