/*
 * Pays the diamonds in payLeaving, which pay calls before it adds the message to the viewer.
 */
#include "gear/FirstLookReward.h"

#include "core/Saturate.h"
#include "core/SaveData.h"
#include "ui/AlarmPopup.h"
#include "ui/PopupPlacement.h"

namespace {
constexpr int kBalancesChanged = 3;
constexpr int kMessageZ = 100000;
}  // namespace

void FirstLookReward::payLeaving() {
    SaveData savedata;
    savedata.setmainvaluenew(kBalancesChanged);
    savedata.setmydiavalue(Saturate::add(savedata.getmydiavalue(), kDiamonds));
    savedata.setrealtempvalue17(0);
}

void FirstLookReward::pay(engine::Node* viewer) {
    payLeaving();
    // Stored before the popup is built, since the number is not passed to it.
    SaveData().setalarmcnt(kMessageKind);
    PopupPlacement::addTo<AlarmPopup>(viewer, engine::Vec2(0.f, 0.f), kMessageZ);
}
