#include "KnownFaults.h"

namespace requestfuzz {

const std::vector<KnownFaults::Fault>& KnownFaults::all() {
    static const std::vector<Fault> faults = {
        // A duel's end sent again past the kept key's age pays its points again: the result
        // pages' once-per-battle check and the keys' lifetime are other work in progress.
        {"grant without its spend", "/guildvsend5.php", "a duel's end applied twice"},
        // The daily quests reset whenever the device asks, not by the server's day: the daily
        // rules by the server's clock are other work in progress.
        {"past its limit", "/dayquestinit.php", "the daily quests reset on the device's word"},
        // The fixed tokens of products 13 to 15 stand for themselves and pay each time: the
        // purchases verified once are other work in progress.
        {"grant without its spend", "/diashoporvel3.php", "a purchase token granted again"},
        {"grant without its spend", "/diashop.php", "a purchase token granted again"},
        // A request sent again with its key once its answer is no longer kept (half an hour, at
        // most 4,096 of them) is applied again: the keys' lifetime is other work in progress.
        {"repeat applied again", "*", "was applied a second time"},
    };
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
