#pragma once

#include <string>
#include <vector>

class ObjRewardInfo;

namespace gameserver {

// One reward the device drew and names: its kind, item index and amount ("kind_index_amount").
struct RewardEntry {
    int kind = 0;
    int index = 0;
    int amount = 0;
};

// The rewards a device draws from rows of the game's reward table (the infinite tower's floors,
// the daily-reward steps), one entry per row in table order, checked against those rows: each
// entry's kind, index and amount must be one the row can draw.
class RewardRows final {
public:
    // The "kind_index_amount" entries joined by ","; false when the text is not such a list.
    static bool parse(const std::string& text, std::vector<RewardEntry>& out);
    // Empty when the entries are what the rows draw; else the reason, "mismatch: " and both
    // sides: `what` names the rows ("tower floor 3").
    static std::string mismatchOf(const std::vector<const ObjRewardInfo*>& rows, const std::vector<RewardEntry>& entries,
                                  const std::string& what);
    // Whether one entry may have been drawn from the row.
    static bool drawnFrom(const ObjRewardInfo& row, const RewardEntry& entry);

    RewardRows() = delete;
};

}  // namespace gameserver
