/*
 * Keeps the guard in SaveData, where separate popups share it: take() sets it to 3, and three
 * countDown() calls bring it back to 0.
 */
#include "ui/BackKeyGuard.h"

#include "core/SaveData.h"
#include "core/Sound.h"

namespace {
constexpr int kGuardFrames = 3;
}

bool BackKeyGuard::take(engine::KeyCode key) {
    SaveData savedata;
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return false;
    Sound().normalbuttonsound();
    savedata.setbackbuttoncnt(kGuardFrames);
    return true;
}

void BackKeyGuard::countDown() {
    SaveData savedata;
    if (savedata.getbackbuttoncnt() > 0) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
}
