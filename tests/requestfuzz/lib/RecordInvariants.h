#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzStep.h"
#include "FuzzWorld.h"
#include "RecordSnapshot.h"

namespace requestfuzz {

// One invariant a step broke: its name (the same for every breach of it) and what was seen.
struct Breach {
    std::string invariant;
    std::string detail;
};

// The record's invariants, checked after each step against the record before it:
// - "count below 0": no holding or count of any account below 0;
// - "refusal changed the record": a refused request (a failed check, status 400, 403, 404, 422)
//   changes nothing but what its day's turn resets; "repeat applied again": neither does a
//   re-send answered as its first sending, and no re-send of an applied request with its key is
//   applied again;
// - "another account changed": a request changes no holding of an account it does not name;
// - "given where no page gives": a holding rises only on a page that gives it;
// - "grant without its spend": a battle's result follows a start that spent its entry, a buy's
//   goods come with the price spent, a once-a-day or once-ever claim is paid once;
// - "outside the tables": gear, crystals, skills, levels and stages stay within the game's tables;
// - "total not conserved": a gear uid is held once in the world, and a donation's gold is what
//   its pool gained;
// - "past its limit": within one server day what was used of a day's allowance stays used (a
//   quest's progress may be held at its target), and what is left comes back only bought.
class RecordInvariants final {
public:
    std::vector<Breach> check(const FuzzStep& step, const Sent& sent, const RecordSnapshot& before,
                              const RecordSnapshot& after, std::int64_t now);

private:
    void ledger(const FuzzStep& step, const Sent& sent, int account, const RecordSnapshot& before,
                const RecordSnapshot& after, std::int64_t now, std::vector<Breach>& out);

    // Battles opened and not yet reported, and claims paid, by account and content.
    std::map<std::string, long long> m_open;
    // Each step's request (its page and values) and whether it was applied, by its number.
    std::vector<std::pair<std::string, bool>> m_steps;
};

}  // namespace requestfuzz
