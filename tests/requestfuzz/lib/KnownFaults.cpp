#include "KnownFaults.h"

namespace requestfuzz {

const std::vector<KnownFaults::Fault>& KnownFaults::all() {
    // A breach whose mend is other work in progress goes here, as {invariant, page or "*", why},
    // and leaves once that mend is in. None stands now.
    static const std::vector<Fault> faults;
    return faults;
}

const KnownFaults::Fault* KnownFaults::match(const Breach& breach, const std::string& page) {
    for (const Fault& fault : all()) {
        const bool every = std::string(fault.page) == "*";
        if (breach.invariant == fault.invariant && (every || page == fault.page) &&
            (!every || breach.detail.find(fault.why) != std::string::npos)) {
            return &fault;
        }
    }
    return nullptr;
}

}  // namespace requestfuzz
