#pragma once

#include <string_view>

class TableRecord;

namespace Orvel {

// The outcome a platform reply reports: whether its text is a JSON object, its "success" and,
// on success, its "info". Read from the parser's own tree, so any thread may read it (no engine
// object is made), to what the facade's dictionary readers make of the same text, with the same
// lines: the parser's, and the line of an "info" outside the int range.
struct PlatformOutcome {
    bool parsed = false;
    bool success = false;
    int info = -1;

    static PlatformOutcome read(std::string_view text);

    // The line of a number that the int readers hold to the int range (none when it fits).
    static void noteIntRange(std::string_view key, double value);
    // The int reader of the facade's dictionaries, on a record of the parser's tree.
    static int readInt(const TableRecord& record, std::string_view key);
};

}  // namespace Orvel
