#include "KnownFaults.h"

namespace requestfuzz {

const std::vector<KnownFaults::Fault>& KnownFaults::all() {
    static const std::vector<Fault> faults = {
        // A duel's end sent again past the kept key's age pays its points again: the result
        // pages' once-per-battle check and the keys' lifetime are other work in progress.
        {"grant without its spend", "/guildvsend5.php", "a duel's end applied twice"},
    };
    return faults;
}

const KnownFaults::Fault* KnownFaults::match(const Breach& breach, const std::string& page) {
    for (const Fault& fault : all()) {
        if (breach.invariant == fault.invariant && page == fault.page) return &fault;
    }
    return nullptr;
}

}  // namespace requestfuzz
