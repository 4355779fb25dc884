#include "PlayerSummary.h"

#include <cmath>
#include <cstdio>

#include "core/SaveData.h"

std::string PlayerSummary::line() {
    const SaveData data;
    const char* account = data.getuuidonoff() == 99 ? "yes" : "no";
    char text[256];
    // The title's full load brings the balances and the stages (stage 1 at the least): before it,
    // zeros would read as a player who lost them.
    if (data.getnowstage() == 0) {
        std::snprintf(text, sizeof text,
                      "player: no balances on the device yet (the title's full load has not run), tutorial %d, account %s",
                      data.gettutorialcnt(), account);
        return text;
    }
    const double gold = data.getmygoldvalue();
    std::snprintf(text, sizeof text, "player: gold %.0f, diamonds %d, stages %d/%d/%d, tutorial %d, account %s",
                  std::isfinite(gold) ? std::floor(gold) : 0.0, data.getmydiavalue(), data.getnowstage(),
                  data.getnowstage_2(), data.getnowstage_3(), data.gettutorialcnt(), account);
    return text;
}
