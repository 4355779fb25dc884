// The explorer's planted faults are named one a run, each with the argument it needs.
#include <gtest/gtest.h>

#include "explore/ExplorePlants.h"

namespace {

// An option is a fault's name, with =ARGUMENT only where the fault needs one. An argument too
// many, a missing one and an empty one after the equals sign are each refused.
TEST(ExplorePlants, ParsesEachFaultAndRefusesTheRest) {
    const struct {
        const char* option;
        bool parsed;
        const char* error;
    } cases[] = {
        {"double-credit", true, ""},
        {"town-over-town", true, ""},
        {"missing-text=globalstr1767", true, ""},
        {"lost-reply", true, ""},
        {"stale-balance", true, ""},
        {"back-to-new-town", true, ""},
        {"wait-left-set", true, ""},
        {"text-over-text", true, ""},
        {"wait-left-set=8", false, "--plant wait-left-set takes no argument"},
        {"missing-text", false, "--plant missing-text needs =ARGUMENT"},
        {"missing-text=", false, "--plant missing-text needs =ARGUMENT"},
        {"double-credit=2", false, "--plant double-credit takes no argument"},
        {"stuck-reply", false, "--plant names no fault: \"stuck-reply\""},
        {"", false, "--plant names no fault: \"\""},
    };
    // The plant and the error are made anew for each case, so nothing left by an earlier one can
    // satisfy the checks: a refusal must leave the plant empty, and a success must leave the error
    // empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        std::optional<ExplorePlants> plant;
        std::string error;
        EXPECT_EQ(ExplorePlants::parse(c.option, plant, error), c.parsed);
        EXPECT_EQ(plant.has_value(), c.parsed);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
