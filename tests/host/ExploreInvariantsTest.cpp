// What the explorer takes for a text left unresolved on a screen: a key of any of the table's
// families shown as it stands, or a placeholder left in a text.
#include <gtest/gtest.h>

#include "explore/ExploreInvariants.h"

namespace {

TEST(ExploreInvariants, TellsKeysAndPlaceholdersFromTexts) {
    const struct {
        const char* text;
        bool unresolved;
    } cases[] = {
        {"globalstr131", true},
        {"globalstr12-3", true},
        {"stageTitle5", true},
        {"stageHelpText12", true},
        {"itemname40", true},
        {"guildShopName3", true},
        {"Wave %d", true},
        {"Clear {0} first", true},
        {"globalstr", false},
        {"globalstr12-", false},
        {"stageTitle", false},
        {"Stage 5", false},
        {"100%", false},
        {"21,000", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExploreInvariants::unresolved(c.text), c.unresolved);
    }
}

}  // namespace
