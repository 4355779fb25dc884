#include "PlayerSummary.h"

#include <cmath>
#include <cstdio>

#include "core/SaveData.h"

std::string PlayerSummary::line() {
    const SaveData data;
    const double gold = data.getmygoldvalue();
    char text[256];
    std::snprintf(text, sizeof text, "player: gold %.0f, diamonds %d, stages %d/%d/%d, tutorial %d, account %s",
                  std::isfinite(gold) ? std::floor(gold) : 0.0, data.getmydiavalue(), data.getnowstage(),
                  data.getnowstage_2(), data.getnowstage_3(), data.gettutorialcnt(),
                  data.getuuidonoff() == 99 ? "yes" : "no");
    return text;
}
