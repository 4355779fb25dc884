#include "lobby/TownEntryResets.h"

#include "core/SaveData.h"

namespace {
// The doll battle's end, reported by the town the battle hands over to.
constexpr int kWarEndReport = 163;
}  // namespace

void TownEntryResets::apply(SaveData& data) {
    data.settrainingxxxonoff(0);
    data.setvspurebackbuttononoff(0);
    data.setbackmainsoundonoff(0);
    // A battle's end still to be reported carries its outcome (the report and the summary's
    // sound read it).
    if (data.getwhatserverloading() != kWarEndReport) data.setgameovercnt(0);
    data.setalarmcnt(0);
    data.setalarmnew(0);
    data.setalarmremove(0);
    data.setmainvaluenew(0);
    data.setloadingcnt(0);
    data.setrealtempvalue16(0);
    data.setrealtempvalue18(0);
    data.setrealtempvalue19(0);
    data.setvsautocnt(0);
    data.setautoreonoff(0);
    data.setticketpackcnt(0);
    data.setconformcnt2(0);
}
