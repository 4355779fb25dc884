#pragma once

#include <string>
#include <vector>

#include "RecordInvariants.h"

namespace requestfuzz {

// Breaches the fuzzer finds whose mend belongs to other work in progress: each is counted and
// named at the end of a run, and fails it only under --strict. An entry goes once its mend is in.
class KnownFaults final {
public:
    // A page "*" stands for every page, its breach told by `why` in its detail.
    struct Fault {
        const char* invariant;
        const char* page;
        const char* why;
    };
    static const std::vector<Fault>& all();
    // The known fault a breach on `page` is, or null.
    static const Fault* match(const Breach& breach, const std::string& page);
};

}  // namespace requestfuzz
