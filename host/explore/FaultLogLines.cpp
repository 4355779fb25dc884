/*
 * Sorts one log line by searching it for fixed fragments; nothing is kept between calls, so the
 * answer rests on the line alone.
 */
#include "FaultLogLines.h"

namespace {

struct Pattern {
    std::string_view text;
    FaultLogLines::Kind kind;
};

constexpr Pattern kPatterns[] = {
    {"!!!! text \"", FaultLogLines::Kind::UnresolvedText},                  // a key the table lacks
    {"placeholders do not match their values", FaultLogLines::Kind::UnresolvedText},
    {"index out of range", FaultLogLines::Kind::Fault},                     // a stored value's index
    {"already has a parent; not added", FaultLogLines::Kind::Fault},
    {"a scene already runs", FaultLogLines::Kind::Fault},
    {"began twice", FaultLogLines::Kind::Fault},
    {"registered twice", FaultLogLines::Kind::Fault},
    {"could not be built", FaultLogLines::Kind::Fault},
    {"from an object nobody holds", FaultLogLines::Kind::Fault},
    {"terminate called", FaultLogLines::Kind::Fault},
};

// With nothing after the colon this line still holds the second pattern's fragment, so it is
// compared whole, before the table is searched.
constexpr std::string_view kEmptyPlaceholders = "!!!! text placeholders do not match their values: ";

}  // namespace

FaultLogLines::Kind FaultLogLines::of(std::string_view line) {
    if (line == kEmptyPlaceholders) return Kind::None;
    // The first entry found decides: a line holding two fragments gets the kind of the one higher
    // in the table.
    for (const Pattern& pattern : kPatterns) {
        if (line.find(pattern.text) != std::string_view::npos) return pattern.kind;
    }
    return Kind::None;
}
